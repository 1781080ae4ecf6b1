// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <functional>

#include "platform/BoardOptions.h"

// Where one grid and its labels stand in the board view.
struct TGridPlace
{
    QRect Caption; // "Поле Пирата" / "Ваше поле", over the letters
    QRect Letters; // the column letters, a cell high, right over the grid
    QRect Numbers; // the row numbers, a cell wide, left of the grid
    QRect Grid;    // the grid itself: exactly its cells
};

// TBoardLayout: the board view's geometry for one cell size. The two grids
// stand side by side, each with its caption and column letters above it and
// its row numbers left of it; everything else grows with the cell as a
// board of 14-pixel cells is laid out. Cells are whole pixels, both grids
// share the cell size.
class TBoardLayout
{
public:
    static constexpr int kMinCell = TBoardOptions::kMinCellSize;
    static constexpr int kMaxCell = TBoardOptions::kMaxCellSize;

    // Boards given as columns x rows.
    TBoardLayout(int cell, QSize pirateBoard, QSize playerBoard);

    int Cell() const { return m_cell; }
    // What the grids and their labels need, margins included.
    QSize Size() const;
    // Grid 0 (the Pirate's, left) or 1 (the player's, right), the whole
    // picture centred in a board view of `area`.
    TGridPlace Place(int grid, QSize area) const;

    // A size of the 14-pixel board at `cell`, in whole pixels.
    static int Scaled(int pixels, int cell);
    // The pixel size of the coordinates' letters and numbers, and of the captions.
    static int LabelPixels(int cell);
    static int CaptionPixels(int cell);

    // The largest cell, from kMaxCell down to kMinCell, for which the board
    // view fits `area` with what stands round it and grows with the cell:
    // `around(cell)` gives the width that needs and the height it adds.
    // kMinCell when none fits.
    static int LargestCell(QSize area, QSize pirateBoard, QSize playerBoard,
                           const std::function<QSize(int cell)>& around);

    // The same for a whole main window on a screen's free area `available`:
    // its frame, menu (`menuHeight`), tool bar and status bar round the board view.
    static int LargestCellOnScreen(QSize available, QSize board, int menuHeight);

private:
    int m_cell;
    QSize m_boards[2];
};
