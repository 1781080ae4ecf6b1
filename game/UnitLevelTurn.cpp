#include "UnitLevelTurn.h"

#include "UnitClass.h"

TTurnEnd PlayTurnWith(TPirat& playerBoard, const TShotListener& onShot, TShotChoice choose)
{
    while (!playerBoard.AllSunk()) {
        std::uint8_t x = 0;
        std::uint8_t y = 0;
        if (!choose(playerBoard, x, y))
            return TTurnEnd::PlayerMoves;
        const std::int32_t before = playerBoard.Shots;
        playerBoard.Shoot(x, y);
        if (playerBoard.Shots == before)
            return TTurnEnd::PlayerMoves;
        if (onShot)
            onShot(x, y);
        if (playerBoard.AllSunk())
            return TTurnEnd::PirateWon;
        if (!playerBoard.LastHit)
            return TTurnEnd::PlayerMoves;
    }
    return TTurnEnd::PirateWon;
}
