// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "UnitCell.h"

struct more;

// TPlacementCounts: for every board cell, the number of free windows of one
// ship length through it (the search's CountPlacements), kept up to date from
// the changes of the shot grid instead of being recounted on every shot.
//
// The counts keep a copy of the board cells of the grid they were last
// brought up to date with, so every writer of the grid is seen, the shots and
// the cleared bands as much as the file readers, the editor and the player's
// marks, without any of them having to report its writes. A cell that stops
// being free lowers the counts of the free windows through it (at most 2 Len
// windows of Len cells), one that becomes free again raises them; a new
// length or a new size recounts the whole board.
class TPlacementCounts
{
public:
    // Brings the counts up to date with Grid, a grid with a border of one cell
    // around SizeX columns and SizeY rows, for ships of length Len. False,
    // with the counts left invalid, when Grid does not have that shape.
    bool Update(const more& Grid, int SizeX, int SizeY, int Len);

    // The count of board cell (x, y), 1-based, as of the latest Update.
    std::uint8_t At(int x, int y) const { return m_counts[Index(x, y)]; }

    // Board cells column by column, rows inner: the order of the search.
    const std::vector<std::uint8_t>& Counts() const { return m_counts; }

    void Invalidate() { m_valid = false; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x - 1) * m_sizeY + (y - 1); }
    bool Free(int x, int y) const { return m_codes[Index(x, y)] == 0; }
    bool HasShape(const more& Grid, int SizeX, int SizeY) const;
    void Recount(const more& Grid, int SizeX, int SizeY, int Len);
    void FindChanges(const more& Grid);
    void Apply(const TCell& cell, std::int8_t code);
    void AddWindows(int x, int y, int delta);

    bool m_valid = false;
    int m_sizeX = 0;
    int m_sizeY = 0;
    int m_len = 0;
    std::vector<std::int8_t> m_codes;   // the grid's board cells at the latest Update
    std::vector<std::uint8_t> m_counts; // the counts, in the order of m_codes
    std::vector<TCell> m_changed;       // cells whose code differs from m_codes
};
