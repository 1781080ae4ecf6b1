// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

class TPirat;

// What the shooter knows of the wounded ship of a board, read from ShotMap
// alone: its length (the code of its hits), the unbroken run of its hits
// through HitX, HitY and the direction that run shows.
struct TWoundedShip
{
    struct TCell
    {
        int x, y;
    };

    enum class TAxis { Open, AlongRow, AlongColumn };

    int length = 0;          // 0 when no ship is wounded
    TAxis axis = TAxis::Open; // open while a single hit is known
    std::vector<TCell> hits;  // the run, from its lowest cell to its highest

    // The wounded ship of board, or a value of length 0 when Wounded is false
    // or HitX, HitY is not a hit on the board.
    static TWoundedShip Of(const TPirat& board);

    // Every way the ship can lie: windows of its length that hold the whole
    // run and, beyond it, only cells of ShotMap code 0 on the board. Each is
    // given by its first cell and its axis (never Open).
    struct TPlacement
    {
        int x, y;
        TAxis axis;
    };
    std::vector<TPlacement> Placements(const TPirat& board) const;
};
