// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <cstdint>

class QPainter;

// Where a cell stands within the hull of its ship, as far as the grid's
// owner knows it: the drawn look joins a ship's cells into one hull.
enum class THullPart : std::uint8_t {
    None,   // not a ship, or a look that draws cells alone
    Single, // a ship of one cell, or both ends known to be here
    Bow,    // the end to the right, or at the top of an upright ship
    Middle, // a cell between two others, or a wounded ship's unknown end
    Stern   // the end to the left, or at the bottom
};

// What one cell shows: its picture (TCellImages::Index) and its place in a hull.
struct TCellPicture
{
    int Image = 0;
    THullPart Part = THullPart::None;
    bool Upright = false; // the ship lies along a column

    bool operator==(const TCellPicture&) const = default;
};

// TCellPainter: draws the cells of a grid at one cell size, in one look.
class TCellPainter
{
public:
    virtual ~TCellPainter() = default;
    virtual int CellSize() const = 0; // in device-independent pixels
    virtual qreal PixelRatio() const = 0;
    // The cell whose top left corner is `topLeft`.
    virtual void Paint(QPainter& painter, QPoint topLeft, const TCellPicture& picture) const = 0;
};
