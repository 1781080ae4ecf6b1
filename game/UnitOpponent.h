// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "UnitGameReport.h"

class TPirat;

// The answer to the player's shot: Miss, Wounded or Sunk, with the sunk
// ship's cells for Sunk.
struct TShotAnswer
{
    TShotResult Result = TShotResult::Miss;
    std::vector<TCell> SunkShip;
};

// TOpponentHost: what the game offers an opponent that answers later. The
// calls may come at any time after the call of TOpponent that left them
// pending, always on the thread that drives the game.
class TOpponentHost
{
public:
    // The answer to the player's pending shot; the opponent has already
    // written it onto its board (as TPirat::Shoot would).
    virtual void ShotAnswered(const TShotAnswer& answer) = 0;
    // One shot of the opponent at (x, y) of the player's board: the game
    // resolves it there and gives back what it did (Refused when no turn of
    // the opponent is pending or the cell is not on the board).
    virtual TShotResult FireAtPlayer(std::uint8_t x, std::uint8_t y) = 0;
    // The opponent's pending turn is over (its last shot missed, or it
    // could fire nowhere).
    virtual void TurnEnded() = 0;

protected:
    ~TOpponentHost() = default;
};

// TOpponent: the side the player fires at. The Pirate answers and moves at
// once inside each call; an opponent on another machine answers later
// through TOpponentHost. A stronger or weaker Pirate is a Pirate with
// another turn function; a Pirate that takes its time returns false from
// TakeTurn and fires its shots one by one through host.FireAtPlayer.
// The game asks nothing of an opponent while one of its answers or turns
// is pending. A new game, loaded game, map or editing ends whatever was
// pending: a later answer or turn end is then dropped and a later shot
// refused, so an opponent that may still be sending for an old game must
// tell its calls apart itself (LayOutFleet marks each new game).
class TOpponent
{
public:
    virtual ~TOpponent() = default;

    // A new game: the game has sized both boards; an opponent whose fleet
    // lies on this machine lays it out on its board here. False when the
    // fleet cannot be laid out.
    virtual bool LayOutFleet(TPirat& ownBoard, const std::vector<std::uint8_t>& plan) = 0;

    // The player fires at (x, y) of the opponent's board, a cell not fired
    // at before. The answer, already written onto ownBoard; or nothing when
    // it comes later through host.ShotAnswered.
    virtual std::optional<TShotAnswer> AnswerShot(TPirat& ownBoard, std::uint8_t x, std::uint8_t y,
                                                  TOpponentHost& host) = 0;

    // The opponent's turn at the player's board. An opponent that fires at
    // once resolves its shots on playerBoard itself, reports each through
    // onShot and returns true when the turn is over. One that fires later
    // returns false and then calls host.FireAtPlayer for each shot and
    // host.TurnEnded at the end.
    virtual bool TakeTurn(TPirat& playerBoard, const std::function<void(std::uint8_t, std::uint8_t)>& onShot,
                          TOpponentHost& host) = 0;

    // Whether the games against this opponent go into the player's records
    // (the statistics and the hall of fame): the Pirate's do.
    virtual bool GamesCount() const { return true; }
};
