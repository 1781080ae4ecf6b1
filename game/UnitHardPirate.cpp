// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitHardPirate.h"

#include "UnitClass.h"
#include "UnitFinishPlan.h"
#include "UnitFleetPosterior.h"
#include "UnitLevelTurn.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <vector>

namespace {

// Draws once among the cells of the highest score above 0, columns outer and
// rows inner; false when every score is 0.
template <typename TScore>
bool DrawBest(TPirat& board, TScore score, std::uint8_t& x, std::uint8_t& y)
{
    std::vector<TCell> best;
    decltype(score(1, 1)) top = 0;
    for (int cx = 1; cx <= board.SizeX; ++cx)
        for (int cy = 1; cy <= board.SizeY; ++cy) {
            const auto s = score(cx, cy);
            if (s > top)
                best.clear(), top = s;
            if (s == top && s > 0)
                best.push_back({cx, cy});
        }
    return DrawCell(board, best, x, y);
}

// Only a cell next to an end of the run of hits is fired at, so the hits
// stay one unbroken run.
struct TNextToRun
{
    const TPirat& board;
    const TWoundedShip& ship;

    bool operator()(int cx, int cy) const
    {
        const TCell first = ship.hits.front();
        const TCell last = ship.hits.back();
        const bool row = ship.axis != TWoundedShip::TAxis::AlongColumn;
        const bool column = ship.axis != TWoundedShip::TAxis::AlongRow;
        return ((row && cy == first.Y && (cx == first.X - 1 || cx == last.X + 1)) ||
                (column && cx == first.X && (cy == first.Y - 1 || cy == last.Y + 1))) &&
            board.ShotMap.at(cx, cy) == 0;
    }
};

// With no sampled fleet (a damaged board only): the cell next to the run
// that most places of the wounded ship cover.
bool FinishByPlaces(TPirat& board, const TWoundedShip& ship, std::uint8_t& x, std::uint8_t& y)
{
    const TNextToRun nextToRun{board, ship};
    struct TPlaces
    {
        int length;
        std::vector<TWoundedShip::TPlacement> places;
    };
    std::vector<TPlaces> byLength;
    for (const int length : ship.PossibleLengths(board))
        byLength.push_back({length, ship.Placements(board, length)});
    const auto covers = [&](int cx, int cy) {
        if (!nextToRun(cx, cy))
            return 0;
        int count = 0;
        for (const TPlaces& of : byLength)
            for (const TWoundedShip::TPlacement& place : of.places) {
                const bool across = place.axis == TWoundedShip::TAxis::AlongRow;
                count += across ? cy == place.y && cx >= place.x && cx < place.x + of.length
                                : cx == place.x && cy >= place.y && cy < place.y + of.length;
            }
        return count;
    };
    return DrawBest(board, covers, x, y);
}

// The first shot of the order that sinks the wounded ship in the fewest
// shots on average over its places in the sampled fleets.
bool FinishByPlan(TPirat& board, const TWoundedShip& ship, const TFleetPosterior& posterior, std::uint8_t& x,
                  std::uint8_t& y)
{
    TFinishPlan plan(ship.hits, posterior.WoundedPlaces());
    std::vector<TCell> best = plan.BestShots();
    // Every sampled place holds the run, so each first shot is next to it:
    // kept as a guard that a finishing shot never leaves the wounded ship's line.
    const TNextToRun nextToRun{board, ship};
    std::erase_if(best, [&](const TCell& cell) { return !nextToRun(cell.X, cell.Y); });
    return DrawCell(board, best, x, y);
}

// With no sampled fleet, the search of the normal level decides.
bool SearchLikeNormal(TPirat& board, std::uint8_t& x, std::uint8_t& y)
{
    x = y = 0;
    board.ChooseSearchShot(x, y, board.LargestAfloat());
    return x != 0;
}

template <int Samples>
bool ChooseHard(TPirat& board, std::uint8_t& x, std::uint8_t& y)
{
    thread_local TFleetPosterior posterior;
    const bool sampled = posterior.Sample(board, board.Generator(), Samples, nullptr, board.Prior.get()) > 0;
    if (board.Wounded) {
        const TWoundedShip ship = TWoundedShip::Of(board);
        if (ship.hits.empty())
            return false;
        return (sampled && FinishByPlan(board, ship, posterior, x, y)) || FinishByPlaces(board, ship, x, y);
    }
    const auto likely = [&](int cx, int cy) { return posterior.Hits(cx, cy); };
    return (sampled && DrawBest(board, likely, x, y)) || SearchLikeNormal(board, x, y);
}

} // namespace

TTurnEnd HodPirataHard(TPirat& playerBoard, const TShotListener& onShot)
{
    return PlayTurnWith(playerBoard, onShot, ChooseHard<kHardSamples>);
}

TTurnEnd HodPirataHardQuick(TPirat& playerBoard, const TShotListener& onShot)
{
    return PlayTurnWith(playerBoard, onShot, ChooseHard<kQuickHardSamples>);
}
