// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "UnitClass.h"
#include "UnitNetMessage.h"

// The fleet side of a network game: the canonical layout a commitment is
// taken over, the honest answer to a shot, and the checks of the answers
// the other side gives about a board this side only knows from them.

// Board size and fleet plan a network game may be played with.
bool NetRulesAllowed(int sizeX, int sizeY, const TFleetPlan& plan);

// One bit per cell, column by column from (1, 1), lowest bit first: set on a ship.
TNetBytes CanonicalLayout(const TPirat& board);

// What ties a commitment to one side of one game: the committing side's
// role and both sides' public keys of this game, fresh for every game. A
// commitment copied from the other side, or from another game, opens to nothing.
struct TNetBinding
{
    bool Host = false; // the committing side hosts
    TNetSecret HostKey{};
    TNetSecret JoinKey{};
};

// SHA-256 over a tag, the binding, the salt, the size and the canonical layout.
TNetDigest FleetCommitment(const TNetBinding& binding, const TNetSecret& salt, int sizeX, int sizeY,
                           const TNetBytes& layout);
// SHA-256 over a tag, the binding and the joining side's half of the coin.
TNetDigest CoinCommitment(const TNetBinding& binding, const TNetSecret& coin);

// Lays a revealed layout out on `board` (already sized): false when its
// ships bend, touch, or are not the fleet of `plan`.
bool BoardFromLayout(const TNetBytes& layout, const TFleetPlan& plan, TPirat& board);

// The ship through a segment of `board` (Len 0 on water).
TNetShip ShipThrough(const TPirat& board, std::uint8_t x, std::uint8_t y);

// Fires at the cell of this side's own board and says what the shot did.
TNetAnswerKind AnswerShot(TPirat& board, std::uint8_t x, std::uint8_t y, TNetShip& sunk);
// The Answer message to the other side's shot at (x, y): AnswerShot on this side's board.
TNetMessage AnswerMessage(TPirat& board, std::uint8_t x, std::uint8_t y);

// For the board of the other side, known only by the answers so far: false
// when this answer to a shot at (x, y) can come from no honest board
// (a hit in a cleared band or beside another ship, a ship longer than any
// afloat, a sunk ship that is not straight, not all hit or not free around,
// or told otherwise than ShipThrough tells it). A sunk ship that passes has
// the cells and the description of the one the fleet revealed will show.
bool AnswerPossible(const TPirat& view, std::uint8_t x, std::uint8_t y, TNetAnswerKind kind, const TNetShip& ship);

// Writes a checked answer into the view board as TPirat::Shoot would on a
// known board: hits keep kNetHitCode until their ship is sunk, then carry
// its length, and the band around a sunk ship is cleared.
void ApplyAnswer(TPirat& view, std::uint8_t x, std::uint8_t y, TNetAnswerKind kind, const TNetShip& ship);
constexpr std::int8_t kNetHitCode = 1; // a hit on a ship whose length is not known yet

// The Pirate's next shot at a board known only from answers: the finishing
// shot while a ship is wounded, else its search with the longest ship afloat,
// drawing from the board's generator exactly as in a game against it (when
// answers leave no room for the fleet, the first cell not fired at). False
// when there is no cell left to fire at.
bool PirateNetShot(const TPirat& view, std::uint8_t& x, std::uint8_t& y);
