// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

class TPirat;

// How the Pirate's turn ended.
enum class TTurnEnd {
    PlayerMoves, // the Pirate missed (or could fire nowhere): the player's turn
    PirateWon    // the player's fleet is all sunk
};

// Called after each shot of the Pirate that must be drawn: the cell fired at.
using TShotListener = std::function<void(std::uint8_t x, std::uint8_t y)>;

// HodPirata: the Pirate's whole turn on the player's board. It finishes off a
// wounded ship, otherwise searches with the longest ship afloat, and goes on
// while it hits. Each shot is reported to onShot as soon as it is resolved.
// A shot that is not counted (only a board that breaks the game's invariants
// leads there) ends the turn instead of repeating it.
TTurnEnd HodPirata(TPirat& playerBoard, const TShotListener& onShot);
