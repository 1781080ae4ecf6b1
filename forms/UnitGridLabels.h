// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPainter;
class QPalette;
struct TGridPlace;

// The labels round one grid, painted by the board view outside the grid's
// cells: the caption over it, the column letters ("А", "Б" …, as the screen
// reader names the cells) above it and the row numbers left of it, in the
// palette's text colour, at the size the cell gives.
void PaintGridLabels(QPainter& painter, const TGridPlace& place, const QString& caption, int columns, int rows,
                     int cell, const QPalette& palette);
