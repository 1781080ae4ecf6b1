// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "UnitClass.h"
#include "UnitPirateTurn.h"

#include <functional>

namespace testing_board {

// One ship to lay by hand: length, first cell, PlaceShip's direction code.
struct ShipAt
{
    std::uint8_t len;
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t dir;
};

// What a shooter was told of `board`, written onto `copy` (already sized):
// the shots and their answers, the fleet afloat, the wounded ship and the
// counts. The ships and the prior stay those of `copy`.
void CopyShotsKnown(const TPirat& board, TPirat& copy);

// Sizes the board, places the ships with PlaceShip (which must accept every
// one of them) and sets Fleet to the ships placed. False when one was refused.
bool LayOut(TPirat& board, int sizeX, int sizeY, std::initializer_list<ShipAt> ships);

// A ship found in ShipMap: its cells in order from the first one.
struct FoundShip
{
    int len = 0;
    std::vector<std::pair<int, int>> cells;
};

// The ships of ShipMap, found as runs of equal positive codes; a run that is
// not a straight ship of its own length is reported through error.
std::vector<FoundShip> FindShips(const TPirat& board, std::string* error = nullptr);

// Empty when ShipMap is a sound layout: straight ships of their own length
// inside the board, every neighbour of a segment a segment of the same ship
// or a halo cell, no segment in the border.
std::string CheckLayout(const TPirat& board);

// Empty when the board's play state is consistent with its layout: positive
// ShotMap codes equal ShipMap, Fleet counts the ships not sunk, Hits counts
// the hit segments and does not exceed Shots, and Wounded with HitX, HitY
// describes the one partly hit ship, whose hits are one unbroken run.
std::string CheckPlayState(const TPirat& board);

// Everything a board holds, for "nothing changed" comparisons.
struct BoardState
{
    TFleetPlan fleet;
    int hitX, hitY;
    bool wounded, lastHit;
    std::vector<std::vector<std::int8_t>> ships, shots;
    int shotCount, hitCount, sizeX, sizeY;
    bool operator==(const BoardState&) const = default;
};
BoardState StateOf(const TPirat& board);
void PrintTo(const BoardState& state, std::ostream* out); // for failure messages

// Number of cells of the whole grid (border included) that hold code.
int CountCode(const more& grid, std::int8_t code);

// A board and fleet for whole games.
struct GameSize
{
    int sizeX, sizeY;
    TFleetPlan plan;
};

using PirateTurn = TTurnEnd (*)(TPirat&, const TShotListener&);

// Looks at one shot given the board as it was before it: empty when fine.
using ShotCheck = std::function<std::string(const BoardState& before, int x, int y)>;

// Plays one whole game of a Pirate's turn function on a board laid out by
// PlaceFleet and checks the game's invariants after every shot (and the
// extra check, if any, before it): no cell is fired at twice, nor a cleared
// one unless mayFireAtCleared. Returns the cells fired at.
std::vector<std::pair<int, int>> PlayCheckedGame(const GameSize& size, std::uint32_t seed, std::string& failure,
                                                 PirateTurn turn = HodPirata, bool mayFireAtCleared = false,
                                                 const ShotCheck& check = {});

} // namespace testing_board
