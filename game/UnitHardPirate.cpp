#include "UnitHardPirate.h"

#include "UnitClass.h"
#include "UnitLayoutSampler.h"
#include "UnitLevelTurn.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <vector>

namespace {

using TCell = TWoundedShip::TCell;

// Draws once among the cells of the highest score above 0, columns outer and
// rows inner; false when every score is 0.
template <typename TScore>
bool DrawBest(TPirat& board, TScore score, std::uint8_t& x, std::uint8_t& y)
{
    std::vector<TCell> best;
    int top = 0;
    for (int cx = 1; cx <= board.SizeX; ++cx)
        for (int cy = 1; cy <= board.SizeY; ++cy) {
            const int s = score(cx, cy);
            if (s > top)
                best.clear(), top = s;
            if (s == top && s > 0)
                best.push_back({cx, cy});
        }
    if (best.empty())
        return false;
    const TCell chosen = best[board.Generator().Random(static_cast<std::uint32_t>(best.size()))];
    x = static_cast<std::uint8_t>(chosen.x);
    y = static_cast<std::uint8_t>(chosen.y);
    return true;
}

// With no fleet that fits what is known (a damaged board only), the search
// of the normal level decides.
bool SearchLikeliest(TPirat& board, std::uint8_t& x, std::uint8_t& y)
{
    thread_local TLayoutSampler sampler;
    if (sampler.Sample(board, board.Generator(), kHardSamples) > 0 &&
        DrawBest(board, [](int cx, int cy) { return sampler.Hits(cx, cy); }, x, y))
        return true;
    x = y = 0;
    board.ChooseSearchShot(x, y, board.LargestAfloat());
    return x != 0;
}

// Only a cell next to an end of the run of hits is fired at, so the hits
// stay one unbroken run; among those, the one most places of the ship cover.
bool FinishLikeliest(TPirat& board, std::uint8_t& x, std::uint8_t& y)
{
    const TWoundedShip ship = TWoundedShip::Of(board);
    if (ship.hits.empty())
        return false;
    const TCell first = ship.hits.front();
    const TCell last = ship.hits.back();
    const bool row = ship.axis != TWoundedShip::TAxis::AlongColumn;
    const bool column = ship.axis != TWoundedShip::TAxis::AlongRow;
    const auto nextToRun = [&](int cx, int cy) {
        return (row && cy == first.y && (cx == first.x - 1 || cx == last.x + 1)) ||
               (column && cx == first.x && (cy == first.y - 1 || cy == last.y + 1));
    };
    const auto covers = [&](int cx, int cy) {
        if (!nextToRun(cx, cy) || board.ShotMap.at(cx, cy) != 0)
            return 0;
        int count = 0;
        for (const TWoundedShip::TPlacement& place : ship.Placements(board)) {
            const bool across = place.axis == TWoundedShip::TAxis::AlongRow;
            count += across ? cy == place.y && cx >= place.x && cx < place.x + ship.length
                            : cx == place.x && cy >= place.y && cy < place.y + ship.length;
        }
        return count;
    };
    return DrawBest(board, covers, x, y);
}

bool ChooseHard(TPirat& board, std::uint8_t& x, std::uint8_t& y)
{
    return board.Wounded ? FinishLikeliest(board, x, y) : SearchLikeliest(board, x, y);
}

} // namespace

TTurnEnd HodPirataHard(TPirat& playerBoard, const TShotListener& onShot)
{
    return PlayTurnWith(playerBoard, onShot, ChooseHard);
}
