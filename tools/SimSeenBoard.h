// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "UnitClass.h"
#include "UnitFleetPosterior.h"
#include "UnitGameReport.h"

// TSeenBoard: a board as the player who fires at it knows it, made only
// from the answers to his shots: each cell unknown, a miss, cleared (the
// band of a sunk ship), a hit on a ship afloat or a cell of a sunk ship;
// the fleet's plan and the lengths of the ships sunk so far. Cells are
// 1-based, column first.
class TSeenBoard
{
public:
    enum class TState : std::uint8_t { Unknown, Miss, Cleared, Hit, Sunk };

    TSeenBoard(int sizeX, int sizeY, TFleetPlan plan);

    int SizeX() const { return m_sizeX; }
    int SizeY() const { return m_sizeY; }
    // Off the board a cell reads as cleared.
    TState At(int x, int y) const;
    // Ships of length k+1 at entry k not sunk yet.
    const TFleetPlan& Afloat() const { return m_afloat; }

    // Takes the answer to a shot at an unknown cell. A sunk ship is the run
    // of hits through the cell (ships never touch), its band is cleared.
    void Told(TCell cell, TShotResult result);

    // The runs of hits on ships afloat: each the cells of one row or one
    // column in a row, lowest first (ships never touch, so a run is one
    // ship's, though one ship may show two runs with a gap still unknown).
    std::vector<std::vector<TCell>> Wounds() const;

    // The ships sunk so far, each by its first cell (the lowest column and
    // row), its length and whether it lies along a row.
    using TShip = TFleetPosterior::TShip;
    std::vector<TShip> SunkShips() const;

    // Whether a ship of length could lie there as far as the player knows:
    // on the board, on unknown cells and hits only, with no hit in its band.
    bool CouldLie(int x, int y, int length, bool across) const;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>((x - 1) * m_sizeY + (y - 1)); }
    bool OnBoard(int x, int y) const { return x >= 1 && x <= m_sizeX && y >= 1 && y <= m_sizeY; }

    int m_sizeX;
    int m_sizeY;
    TFleetPlan m_afloat;
    std::vector<TState> m_cells;
};

// The answer the board gives to a shot at (x, y), as a player hears it.
TShotResult FireAt(TPirat& board, TCell cell);
