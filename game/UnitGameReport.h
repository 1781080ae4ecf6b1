// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "UnitCell.h"
#include "UnitPirateLevel.h"

// What a shot did, as the side that was fired at answers it.
enum class TShotResult : std::uint8_t {
    Refused, // not fired: a cell already fired at or marked, or no shot is due now
    Miss,
    Wounded, // a segment hit, its ship still afloat
    Sunk,    // the ship's last segment hit
};

// Who has won; the Pirate's win is tested first, as the player may not fire
// once his fleet is sunk.
enum class TWinner : std::uint8_t { None, Player, Pirate };

// One shot and its result.
struct TShotReport
{
    TCell Cell{};
    TShotResult Result = TShotResult::Refused;
    bool operator==(const TShotReport&) const = default;
};

// TGameOutcome: an ended game as the records take it.
struct TGameOutcome
{
    TWinner Winner = TWinner::None;
    TPirateLevel Level = kDefaultPirateLevel; // the Pirate's level the game was played at
    int GameKind = 1;                         // the variant, by GameKind
    int PlayerShots = 0;                      // the player's shots at the opponent's board
    bool Counts = true;      // the game goes into the statistics (not against a player on another machine)
    bool Coached = false;    // the coach was shown: the game is counted apart
    bool HallOfFame = false; // a win that may enter the hall of fame: one that counts, at the normal level, uncoached
    bool operator==(const TGameOutcome&) const = default;
};

// TGameReport: what one step of the game did, in the order it happened, so
// that a window only turns it into texts, sounds and redraws.
struct TGameReport
{
    // The game was already over: nothing was fired or marked, and the end
    // sequence of Winner is due again.
    bool EndRepeated = false;
    // The player's shot at the opponent's board; Refused when none was fired.
    TShotReport PlayerShot;
    // The player's shot waits for the opponent's answer, which a later
    // report brings (only an opponent that answers later leaves it so).
    bool AnswerPending = false;
    // The opponent's shots at the player's board, in order.
    std::vector<TShotReport> OpponentShots;
    // The opponent's turn goes on: its further shots come in later reports.
    bool OpponentTurnPending = false;
    // The game ended in this step (or, with EndRepeated, had ended before).
    TWinner Winner = TWinner::None;
    // What the records take of the game that ended in this step; none when
    // it did not end here (nor with EndRepeated).
    std::optional<TGameOutcome> Ended;
    // The opponent's unfound ships were revealed on its board (the Pirate won).
    bool ShipsRevealed = false;
    // A mark was set or taken away at MarkCell.
    bool MarkChanged = false;
    TCell MarkCell{};
};
