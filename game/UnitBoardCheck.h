// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "UnitClass.h"
#include "UnitFileError.h"

class TByteReader;

// The checks that a board read from a file must pass before the game takes
// it: only layouts the program can lay out, and only states a played game
// can reach.

// The longest fleet a file may give: no ship is longer than the board's side.
constexpr int kMaxFleetLength = 28;

// The n fleet entries that follow a fleet length byte n: refused when n is 0
// or longer than any board, else read into `plan`.
TFileError ReadFleetEntries(TByteReader& in, std::uint8_t n, TFleetPlan& plan);

// One ship found on a ShipMap.
struct TShipRun
{
    int X = 0; // first (lowest) column
    int Y = 0; // first (lowest) row
    int Len = 0;
    bool AlongRow = false; // false for a ship standing in one column
    int Hits = 0;          // its segments with a positive ShotMap code
};

// The ships of a board and which ship covers each cell.
struct TShipLayout
{
    std::vector<TShipRun> Ships;
    std::vector<int> Owner; // per cell, column-major with the border: a ship index or -1
    int Rows = 0;           // cells per column of Owner (SizeY + 2)

    int ShipAt(int x, int y) const { return Owner[static_cast<std::size_t>(x * Rows + y)]; }
};

// A size the options can give: 5 x 5, or each side 10 to 28.
bool BoardSizeAllowed(int sizeX, int sizeY);

// Codes 0, -2 and ship lengths only; ships straight runs of exactly their
// length, not touching; -2 exactly on the cells that touch a segment.
TFileError CheckShipMap(const TPirat& board, TShipLayout& layout);

// Ships by length: entry k is the number of ships of length k+1; only those
// with an unhit segment when afloatOnly. As long as the longest ship.
TFleetPlan CountShips(const TShipLayout& layout, bool afloatOnly);

// Two fleets with the same counts, whatever zero entries either has at its end.
bool SameFleet(const TFleetPlan& a, const TFleetPlan& b);

// For a board whose ShipMap passed CheckShipMap: its ShotMap, Fleet,
// counters, LastHit and wounded state agree with its ships. Fills the
// ships' hits.
TFileError CheckPlayState(const TPirat& board, TShipLayout& layout);

// For the player's board after CheckPlayState: what the Pirate's shooting
// leaves. No mark and nothing revealed (both belong to the Pirate's board);
// a ship hit and afloat only while Wounded names it, for the Pirate finishes
// every ship it wounds before it searches again, and its hits one unbroken run.
TFileError CheckPirateShooting(const TPirat& board, const TShipLayout& layout);
