// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitPirateTurn.h"

#include "UnitClass.h"

namespace {

void Report(const TShotListener& onShot, std::uint8_t x, std::uint8_t y)
{
    if (onShot)
        onShot(x, y);
}

// The finishing run: false when a call fired nowhere.
bool FinishOff(TPirat& board, const TShotListener& onShot)
{
    for (;;) {
        std::uint8_t x = board.HitX;
        std::uint8_t y = board.HitY;
        const std::int32_t before = board.Shots;
        const bool hit = board.FinishOffShot(x, y);
        // An unchanged counter means no shot, so nothing is reported and the loop cannot spin
        // forever.
        if (board.Shots == before)
            return false;
        Report(onShot, x, y);
        // True covers both a miss and a sinking; the caller tells them apart by AllSunk and
        // LastHit.
        if (!hit || !board.Wounded)
            return true;
    }
}

} // namespace

TTurnEnd HodPirata(TPirat& playerBoard, const TShotListener& onShot)
{
    while (!playerBoard.AllSunk()) {
        if (playerBoard.Wounded) {
            if (!FinishOff(playerBoard, onShot))
                return TTurnEnd::PlayerMoves;
        } else {
            std::uint8_t x = 1;
            std::uint8_t y = 1;
            const std::int32_t before = playerBoard.Shots;
            playerBoard.SearchShot(x, y, playerBoard.LargestAfloat());
            if (playerBoard.Shots == before)
                return TTurnEnd::PlayerMoves;
            Report(onShot, x, y);
        }
        if (playerBoard.AllSunk())
            return TTurnEnd::PirateWon;
        if (!playerBoard.LastHit)
            return TTurnEnd::PlayerMoves;
    }
    return TTurnEnd::PirateWon;
}
