// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitPirateOpponent.h"

#include "UnitClass.h"

namespace {

// The cells of the ship that covers (x, y): ships never touch, so they are
// the run of segments through it along a row or a column.
std::vector<TCell> ShipCells(const TPirat& board, std::uint8_t x, std::uint8_t y)
{
    const std::int8_t code = board.ShipMap.at(x, y);
    // The code doubles as the ship's length. A ship of one cell matches neither neighbour and
    // counts as a column, which is harmless for a single cell.
    const bool alongRow = board.ShipMap.at(x - 1, y) == code || board.ShipMap.at(x + 1, y) == code;
    const int dx = alongRow ? 1 : 0;
    const int dy = alongRow ? 0 : 1;
    int cx = x;
    int cy = y;
    // Steps back to the lowest cell: a ship on columns 4 to 6 hit at 5 starts at 4.
    while (board.ShipMap.at(cx - dx, cy - dy) == code && (cx - dx >= 1) && (cy - dy >= 1)) {
        cx -= dx;
        cy -= dy;
    }
    std::vector<TCell> cells;
    for (int i = 0; i < code; ++i)
        cells.push_back({static_cast<std::uint8_t>(cx + i * dx), static_cast<std::uint8_t>(cy + i * dy)});
    return cells;
}

} // namespace

TPirateOpponent::TPirateOpponent(TTurnFunction turn)
    : m_turn(std::move(turn))
{
}

bool TPirateOpponent::LayOutFleet(TPirat& ownBoard, const std::vector<std::uint8_t>& plan)
{
    return ownBoard.PlaceFleet(plan);
}

TShotAnswer TPirateOpponent::Resolve(TPirat& board, std::uint8_t x, std::uint8_t y)
{
    if (!board.Shoot(x, y))
        return {TShotResult::Miss, {}};
    // Asked only after Shoot has recorded the hit.
    if (board.IsAfloat(x, y))
        return {TShotResult::Wounded, {}};
    return {TShotResult::Sunk, ShipCells(board, x, y)};
}

std::optional<TShotAnswer> TPirateOpponent::AnswerShot(TPirat& ownBoard, std::uint8_t x, std::uint8_t y, TOpponentHost&)
{
    return Resolve(ownBoard, x, y);
}

bool TPirateOpponent::TakeTurn(TPirat& playerBoard, const std::function<void(std::uint8_t, std::uint8_t)>& onShot,
                               TOpponentHost&)
{
    m_turn(playerBoard, onShot);
    return true;
}
