// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitEasyPirate.h"

#include "UnitClass.h"
#include "UnitLevelTurn.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <vector>

namespace {

// One search shot in this many also looks at the cleared cells.
constexpr std::uint32_t kForgetfulIn = 12;

// The shortest ship afloat.
std::uint8_t SmallestAfloat(const TPirat& board)
{
    for (std::size_t k = 0; k < board.Fleet.size(); ++k)
        if (board.Fleet[k] != 0)
            return static_cast<std::uint8_t>(k + 1);
    return 0;
}

// Any cell where some ship afloat still fits, all alike; with none left (a
// damaged board only) the search of the normal level decides.
bool SearchAnywhere(TPirat& board, std::uint8_t& x, std::uint8_t& y)
{
    const std::uint8_t len = SmallestAfloat(board);
    const TPlacementCounts* counts = board.SearchCounts(len);
    if (counts == nullptr)
        return false;
    // Now and then it forgets the cleared bands around the ships it has sunk.
    const bool forgetful = board.Generator().Random(kForgetfulIn) == 0;
    std::vector<TCell> cells;
    for (int cx = 1; cx <= board.SizeX; ++cx)
        for (int cy = 1; cy <= board.SizeY; ++cy)
            if (counts->At(cx, cy) > 0 || (forgetful && board.ShotMap.at(cx, cy) == CellCode::Cleared))
                cells.push_back({cx, cy});
    if (DrawCell(board, cells, x, y))
        return true;
    x = y = 0;
    board.ChooseSearchShot(x, y, board.LargestAfloat());
    return x != 0;
}

// A free side neighbour of any hit on the wounded ship, all alike.
bool FinishClumsily(TPirat& board, std::uint8_t& x, std::uint8_t& y)
{
    const TWoundedShip ship = TWoundedShip::Of(board);
    std::vector<TCell> cells;
    for (const TCell& hit : ship.hits)
        for (const TCell& next :
             {TCell{hit.X + 1, hit.Y}, TCell{hit.X - 1, hit.Y}, TCell{hit.X, hit.Y + 1}, TCell{hit.X, hit.Y - 1}})
            if (next.X >= 1 && next.X <= board.SizeX && next.Y >= 1 && next.Y <= board.SizeY &&
                board.ShotMap.at(next.X, next.Y) == 0)
                cells.push_back(next);
    return DrawCell(board, cells, x, y);
}

bool ChooseEasy(TPirat& board, std::uint8_t& x, std::uint8_t& y)
{
    return board.Wounded ? FinishClumsily(board, x, y) : SearchAnywhere(board, x, y);
}

} // namespace

TTurnEnd HodPirataEasy(TPirat& playerBoard, const TShotListener& onShot)
{
    return PlayTurnWith(playerBoard, onShot, ChooseEasy);
}
