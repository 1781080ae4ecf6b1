// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// TCell: one cell of a board, 1-based, column first. It is used in the
// reports of shots as much as in the Pirate's searches, where vectors of
// cells are filled and grown on every shot: it is kept a trivial type (no
// member initialisers) so that they move as plain bytes. A cell written as
// TCell{} is (0, 0), which names no cell.
struct TCell
{
    int X;
    int Y;
    bool operator==(const TCell&) const = default;
};
