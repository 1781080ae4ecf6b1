// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QtGlobal>

class QPainter;

// The frames a grid draws over a cell: the keyboard cursor, and the latest
// shot at the grid.
enum class TCellFrame {
    Cursor,  // white over the grid lines round the cell, black inside them
    LastShot // orange over the grid lines, black inside them
};

// How far a frame reaches past its cell's rectangle, right and down (over
// the next cells' grid lines), in device-independent pixels: what a grid
// repaints with the cell.
int CellFrameOverhang(int cellSize);

// Draws `frame` round `cell` (in the painter's device-independent pixels):
// an outer ring over the grid lines that bound the cell, where it stands out
// whatever the cell shows, then an inner ring just inside them, each as thick
// as the grid line, in whole device pixels of `pixelRatio`. Nothing is drawn
// outside `bounds` (the grid): at its right and bottom edge the ring steps
// inside the cell.
void PaintCellFrame(QPainter& painter, const QRect& cell, qreal pixelRatio, TCellFrame frame, const QRect& bounds);
