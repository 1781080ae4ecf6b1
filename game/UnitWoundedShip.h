// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "UnitCell.h"

class TPirat;

// What the shooter knows of the wounded ship of a board, as a player sees
// it: the unbroken run of its hits through HitX, HitY and the direction that
// run shows. Its length is not known, only that it is one of the lengths
// afloat and longer than the run, as the ship is still afloat.
struct TWoundedShip
{
    enum class TAxis { Open, AlongRow, AlongColumn };

    TAxis axis = TAxis::Open; // open while a single hit is known
    std::vector<TCell> hits;  // the run, from its lowest cell to its highest; empty when none is wounded

    // The wounded ship of board; no hits when Wounded is false or HitX, HitY
    // is not a hit on the board. The run is every hit touching HitX, HitY
    // along a row or a column: ships never touch, so they are all its own.
    static TWoundedShip Of(const TPirat& board);

    // Every way a ship of `length` can lie through the run: windows that hold
    // the whole run and, beyond it, only cells of ShotMap code 0 on the
    // board. Each is given by its first cell and its axis (never Open).
    struct TPlacement
    {
        int x, y;
        TAxis axis;
    };
    std::vector<TPlacement> Placements(const TPirat& board, int length) const;

    // The lengths afloat the wounded ship may have: longer than the run,
    // with a place through it; shortest first.
    std::vector<int> PossibleLengths(const TPirat& board) const;
};
