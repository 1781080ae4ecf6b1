// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Boards in the states a real game passes through, made by playing: a
// fresh layout, shots by a random player with marks, the Pirate's replies,
// the end of the game. Shared by the format tests and the fuzzers' seeds.
#include <cstdint>
#include <functional>

#include "UnitClass.h"
#include "UnitGameConfig.h"
#include "UnitPirateTurn.h"
#include "UnitRandom.h"

namespace played {

// Both boards laid out for a variant, as a new game does.
inline void NewGame(TPirat& pirateBoard, TPirat& playerBoard, int gameKind, int customX = 10, int customY = 10)
{
    TGameConfig config;
    config.ApplyVariant(gameKind, customX, customY);
    for (TPirat* board : {&pirateBoard, &playerBoard}) {
        board->SetSize(config.BoardSizeX, config.BoardSizeY);
        board->PlaceFleet(config.FleetPlan);
    }
}

// The player's right click: 0 and -3 become a mark, a mark becomes 0.
inline void ToggleMark(TPirat& pirateBoard, int x, int y)
{
    std::int8_t& code = pirateBoard.ShotMap.at(x, y);
    if (code == 0 || code == CellCode::Cleared)
        code = CellCode::Mark;
    else if (code == CellCode::Mark)
        code = 0;
}

enum class TOutcome { Playing, PlayerWon, PirateWon };

// One move of the player: a shot at a random cell he may fire at, with a
// mark toggled now and then; after a miss the Pirate's whole turn.
inline TOutcome PlayerMove(TPirat& pirateBoard, TPirat& playerBoard, TRandom& random)
{
    for (;;) {
        const int x = static_cast<int>(random.Random(pirateBoard.SizeX)) + 1;
        const int y = static_cast<int>(random.Random(pirateBoard.SizeY)) + 1;
        if (random.Random(6) == 0) {
            ToggleMark(pirateBoard, x, y);
            continue;
        }
        if (pirateBoard.AlreadyShot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)))
            continue;
        const bool hit = pirateBoard.Shoot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        if (pirateBoard.AllSunk())
            return TOutcome::PlayerWon;
        if (hit)
            return TOutcome::Playing;
        if (HodPirata(playerBoard, nullptr) == TTurnEnd::PirateWon) {
            pirateBoard.RevealShips();
            return TOutcome::PirateWon;
        }
        return TOutcome::Playing;
    }
}

// The coin toss of a new game: on 1 the Pirate opens with a whole turn.
inline TOutcome CoinToss(TPirat& pirateBoard, TPirat& playerBoard, TRandom& random)
{
    if (random.Random(2) == 1 && HodPirata(playerBoard, nullptr) == TTurnEnd::PirateWon) {
        pirateBoard.RevealShips();
        return TOutcome::PirateWon;
    }
    return TOutcome::Playing;
}

// How the game stands; the Pirate's victory is looked at first, as the
// main window does.
inline TOutcome Outcome(const TPirat& pirateBoard, const TPirat& playerBoard)
{
    if (playerBoard.AllSunk())
        return TOutcome::PirateWon;
    if (pirateBoard.AllSunk())
        return TOutcome::PlayerWon;
    return TOutcome::Playing;
}

// Plays until `stop` says so or the game ends; the outcome of the last move.
// A game that is over already is left as it is: no shot follows the end.
inline TOutcome PlayUntil(TPirat& pirateBoard, TPirat& playerBoard, TRandom& random, const std::function<bool()>& stop)
{
    TOutcome outcome = Outcome(pirateBoard, playerBoard);
    while (outcome == TOutcome::Playing && !stop())
        outcome = PlayerMove(pirateBoard, playerBoard, random);
    return outcome;
}

inline TOutcome PlayToEnd(TPirat& pirateBoard, TPirat& playerBoard, TRandom& random)
{
    return PlayUntil(pirateBoard, playerBoard, random, [] { return false; });
}

} // namespace played
