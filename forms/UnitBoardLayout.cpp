// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitBoardLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Parts of the board view, in pixels of a board of 14-pixel cells.
constexpr int kMargin = 1;   // round the whole picture
constexpr int kGridGap = 3;  // between the left grid and the right grid's numbers
constexpr int kCaption = 16; // the caption's line

} // namespace

TBoardLayout::TBoardLayout(int cell, QSize pirateBoard, QSize playerBoard)
    : m_cell(std::clamp(cell, kMinCell, kMaxCell))
    , m_boards{pirateBoard, playerBoard}
{
}

int TBoardLayout::Scaled(int pixels, int cell)
{
    return static_cast<int>(std::lround(pixels * cell / 14.0));
}

int TBoardLayout::LabelPixels(int cell)
{
    return std::max(8, static_cast<int>(std::lround(cell * 0.6)));
}

int TBoardLayout::CaptionPixels(int cell)
{
    return std::max(11, static_cast<int>(std::lround(cell * 0.8)));
}

QSize TBoardLayout::Size() const
{
    const int margin = Scaled(kMargin, m_cell);
    const int width = 2 * margin + 2 * m_cell + Scaled(kGridGap, m_cell) +
        (m_boards[0].width() + m_boards[1].width()) * m_cell;
    const int rows = std::max(m_boards[0].height(), m_boards[1].height());
    const int height = 2 * margin + Scaled(kCaption, m_cell) + m_cell + rows * m_cell;
    return {width, height};
}

TGridPlace TBoardLayout::Place(int grid, QSize area) const
{
    const QSize need = Size();
    const int margin = Scaled(kMargin, m_cell);
    const int left0 = std::max(0, (area.width() - need.width()) / 2) + margin;
    const int top = std::max(0, (area.height() - need.height()) / 2) + margin;
    const int left = grid == 0 ? left0 : left0 + m_cell + m_boards[0].width() * m_cell + Scaled(kGridGap, m_cell);
    const QSize cells = m_boards[grid == 0 ? 0 : 1];
    const int caption = Scaled(kCaption, m_cell);
    TGridPlace place;
    place.Caption = QRect(left, top, m_cell + cells.width() * m_cell, caption);
    place.Letters = QRect(left + m_cell, top + caption, cells.width() * m_cell, m_cell);
    place.Numbers = QRect(left, top + caption + m_cell, m_cell, cells.height() * m_cell);
    place.Grid = QRect(left + m_cell, top + caption + m_cell, cells.width() * m_cell, cells.height() * m_cell);
    return place;
}

int TBoardLayout::LargestCell(QSize area, QSize pirateBoard, QSize playerBoard,
                              const std::function<QSize(int cell)>& around)
{
    for (int cell = kMaxCell; cell > kMinCell; --cell) {
        const QSize board = TBoardLayout(cell, pirateBoard, playerBoard).Size();
        const QSize rest = around ? around(cell) : QSize();
        if (std::max(board.width(), rest.width()) <= area.width() && board.height() + rest.height() <= area.height())
            return cell;
    }
    return kMinCell;
}

int TBoardLayout::LargestCellOnScreen(QSize available, QSize board, int menuHeight)
{
    // A window manager's frame round the window, and the bars at the cell's scale.
    const QSize frame(8, 32);
    return LargestCell(available - frame, board, board, [menuHeight](int cell) {
        return QSize(0, menuHeight + 6 + Scaled(29, cell) + Scaled(19, cell));
    });
}
