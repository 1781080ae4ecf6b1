// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "UnitClass.h"
#include "UnitFleetPosterior.h"

// TLayout: a whole fleet as it lies on a board of sizeX by sizeY, longest
// ship first (and, among ships as long, by their first cell).
struct TLayout
{
    int sizeX = 0;
    int sizeY = 0;
    std::vector<TFleetPosterior::TShip> ships;

    TFleetPlan Plan() const; // ships of length k+1 at entry k
    bool operator==(const TLayout& other) const;
};

// The fleet of board's ShipMap; no ships when a segment is not part of a
// straight ship as long as its code.
TLayout LayoutOf(const TPirat& board);

// Sizes board afresh and lays the layout out on it, Fleet included; false,
// with the board left empty, when a ship is off the board or touches another.
bool PutLayout(const TLayout& layout, TPirat& board);

// A layout as one line of text: the size, then each ship as column, row,
// length and h (along a row) or v (down a column):
// "10x10 1,1,4,h 3,5,3,v ..." (ships of one cell are written with v).
std::string LayoutLine(const TLayout& layout);

// The layout of such a line, checked: a size of 5 to 28 a side, at most 200
// ships, each on the board and touching no other. Nothing, with what is
// wrong in `error`, otherwise.
std::optional<TLayout> ParseLayoutLine(std::string_view line, std::string& error);
