// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitPlacementCounts.h"

#include "UnitClass.h"

#include <algorithm>
#include <cstring>

bool TPlacementCounts::Update(const more& Grid, int SizeX, int SizeY, int Len)
{
    if (!HasShape(Grid, SizeX, SizeY)) {
        m_valid = false;
        return false;
    }
    if (!m_valid || SizeX != m_sizeX || SizeY != m_sizeY || Len != m_len) {
        Recount(Grid, SizeX, SizeY, Len);
        return true;
    }
    FindChanges(Grid);
    // Past about one change per Len cells, a recount costs less than the changes.
    if (m_changed.size() * static_cast<std::size_t>(std::max(m_len, 1)) > m_codes.size()) {
        Recount(Grid, SizeX, SizeY, Len);
        return true;
    }
    for (const TCell& cell : m_changed)
        Apply(cell, Grid.at(cell.X, cell.Y));
    return true;
}

bool TPlacementCounts::HasShape(const more& Grid, int SizeX, int SizeY) const
{
    // Negative sizes go first, as the unsigned sum would wrap: -2 would match an empty grid.
    if (SizeX < 0 || SizeY < 0 || Grid.Columns.size() != static_cast<std::size_t>(SizeX) + 2)
        return false;
    for (const Yrec& column : Grid.Columns)
        if (column.Cells.size() != static_cast<std::size_t>(SizeY) + 2)
            return false;
    return true;
}

void TPlacementCounts::Recount(const more& Grid, int SizeX, int SizeY, int Len)
{
    // Set before the loops, since Index and Free depend on m_sizeY.
    m_sizeX = SizeX;
    m_sizeY = SizeY;
    m_len = Len;
    const std::size_t cells = static_cast<std::size_t>(SizeX) * SizeY;
    m_codes.resize(cells);
    m_counts.assign(cells, 0);
    for (int x = 1; x <= SizeX; ++x)
        for (int y = 1; y <= SizeY; ++y)
            m_codes[Index(x, y)] = Grid.at(x, y);
    m_valid = true;
    // No window has such a length, so the zero counts are valid as they stand.
    if (Len < 1)
        return;
    // A window ends at every cell where the run of free cells has reached Len.
    for (int y = 1; y <= SizeY; ++y)
        for (int x = 1, run = 0; x <= SizeX; ++x) {
            // With Len 3 and a run of four free cells, windows end at the third and fourth, giving
            // counts 1, 2, 2, 1.
            run = Free(x, y) ? run + 1 : 0;
            if (run >= Len)
                for (int i = x - Len + 1; i <= x; ++i)
                    ++m_counts[Index(i, y)];
        }
    for (int x = 1; x <= SizeX; ++x)
        for (int y = 1, run = 0; y <= SizeY; ++y) {
            // With Len 1 a free cell is counted in both passes and gets 2; AddWindows does the
            // same.
            run = Free(x, y) ? run + 1 : 0;
            if (run >= Len)
                for (int i = y - Len + 1; i <= y; ++i)
                    ++m_counts[Index(x, i)];
        }
}

void TPlacementCounts::FindChanges(const more& Grid)
{
    m_changed.clear();
    for (int x = 1; x <= m_sizeX; ++x) {
        // Skips the border cell, so both pointers start at row 1 of the column and can be compared
        // as blocks.
        const std::int8_t* column = Grid.Columns[x].Cells.data() + 1;
        const std::int8_t* known = m_codes.data() + Index(x, 1);
        if (std::memcmp(column, known, static_cast<std::size_t>(m_sizeY)) == 0)
            continue;
        for (int y = 1; y <= m_sizeY; ++y)
            if (column[y - 1] != known[y - 1])
                m_changed.push_back({x, y});
    }
}

void TPlacementCounts::Apply(const TCell& cell, std::int8_t code)
{
    std::int8_t& known = m_codes[Index(cell.X, cell.Y)];
    const bool wasFree = known == 0;
    const bool isFree = code == 0;
    if (wasFree && !isFree)
        AddWindows(cell.X, cell.Y, -1); // while the cell still counts as free
    known = code;
    if (!wasFree && isFree)
        AddWindows(cell.X, cell.Y, +1); // now that the cell counts as free
}

// Adds delta to every cell of each window through (x, y) whose cells are all free.
void TPlacementCounts::AddWindows(int x, int y, int delta)
{
    const int len = m_len;
    if (len < 1)
        return;
    const auto add = [this, delta](int cx, int cy) {
        std::uint8_t& count = m_counts[Index(cx, cy)];
        // A cell lies in at most 2 Len windows, so the byte suffices up to Len 127.
        count = static_cast<std::uint8_t>(count + delta);
    };
    // Only starts that keep the window on the board: x = 2, len 4, 10 columns gives 1 and 2. A
    // length over the board's leaves the range empty.
    for (int k = std::max(1, x - len + 1); k <= std::min(x, m_sizeX - len + 1); ++k) {
        bool free = true;
        for (int i = k; i < k + len && free; ++i)
            free = Free(i, y);
        if (free)
            for (int i = k; i < k + len; ++i)
                add(i, y);
    }
    for (int k = std::max(1, y - len + 1); k <= std::min(y, m_sizeY - len + 1); ++k) {
        bool free = true;
        for (int i = k; i < k + len && free; ++i)
            free = Free(x, i);
        if (free)
            for (int i = k; i < k + len; ++i)
                add(x, i);
    }
}
