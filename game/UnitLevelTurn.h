// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "UnitPirateTurn.h"
#include "UnitWoundedShip.h"

class TPirat;

// Where a level of the Pirate fires next on the player's board, from what the
// shooter knows (ShotMap, Fleet, the size, the wounded ship); false when it
// finds no cell.
using TShotChoice = bool (*)(TPirat& board, std::uint8_t& x, std::uint8_t& y);

// A whole turn of a level that chooses its cells itself and leaves every
// outcome to Shoot: it fires while it hits and the fleet is afloat, reports
// each shot, and ends the turn on a shot that is not counted.
TTurnEnd PlayTurnWith(TPirat& playerBoard, const TShotListener& onShot, TShotChoice choose);

// One of `cells` drawn evenly by the board's generator into x and y; false
// when there is none.
bool DrawCell(TPirat& board, const std::vector<TCell>& cells, std::uint8_t& x, std::uint8_t& y);
