// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitLevelTurn.h"

#include "UnitClass.h"
#include "UnitRandom.h"

TTurnEnd PlayTurnWith(TPirat& playerBoard, const TShotListener& onShot, TShotChoice choose)
{
    while (!playerBoard.AllSunk()) {
        std::uint8_t x = 0;
        std::uint8_t y = 0;
        if (!choose(playerBoard, x, y))
            return TTurnEnd::PlayerMoves;
        // An unchanged count means the shot was not taken. Without this test, a stale LastHit
        // could repeat the same choice forever.
        const std::int32_t before = playerBoard.Shots;
        playerBoard.Shoot(x, y);
        if (playerBoard.Shots == before)
            return TTurnEnd::PlayerMoves;
        if (onShot)
            onShot(x, y);
        // Tested after the listener, so the winning shot is reported too.
        if (playerBoard.AllSunk())
            return TTurnEnd::PirateWon;
        if (!playerBoard.LastHit)
            return TTurnEnd::PlayerMoves;
    }
    return TTurnEnd::PirateWon;
}

bool DrawCell(TPirat& board, const std::vector<TCell>& cells, std::uint8_t& x, std::uint8_t& y)
{
    if (cells.empty())
        return false;
    const TCell chosen = cells[board.Generator().Random(static_cast<std::uint32_t>(cells.size()))];
    x = static_cast<std::uint8_t>(chosen.X);
    y = static_cast<std::uint8_t>(chosen.Y);
    return true;
}
