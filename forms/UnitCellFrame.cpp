// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitCellFrame.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kCursorOuter(255, 255, 255);
const QColor kLastShotOuter(255, 140, 0);
const QColor kInner(0, 0, 0);

// The grid line as the cell pictures draw it: a fourteenth of the cell, at least one device pixel.
int GridLine(int deviceSide)
{
    return std::max(1, static_cast<int>(std::lround(deviceSide / 14.0)));
}

// The four sides of `r` (device pixels), `width` thick, inwards.
void FillRing(QPainter& painter, const QRect& r, int width, qreal ratio, const QColor& colour)
{
    const auto logical = [ratio](int x, int y, int w, int h) {
        return QRectF(x / ratio, y / ratio, w / ratio, h / ratio);
    };
    painter.fillRect(logical(r.left(), r.top(), r.width(), width), colour);
    painter.fillRect(logical(r.left(), r.bottom() + 1 - width, r.width(), width), colour);
    painter.fillRect(logical(r.left(), r.top() + width, width, r.height() - 2 * width), colour);
    painter.fillRect(logical(r.right() + 1 - width, r.top() + width, width, r.height() - 2 * width), colour);
}

} // namespace

int CellFrameOverhang(int cellSize)
{
    return (cellSize + 13) / 14; // a grid line at the highest density, rounded up
}

void PaintCellFrame(QPainter& painter, const QRect& cell, qreal pixelRatio, TCellFrame frame, const QRect& bounds)
{
    const qreal ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    const auto device = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    const int side = device(cell.width());
    const int line = GridLine(side);
    // From the cell's own grid line to the end of the next cells' lines, kept inside the grid.
    QRect outer(device(cell.left()), device(cell.top()), side + line, side + line);
    const QRect grid(device(bounds.left()), device(bounds.top()), device(bounds.width()), device(bounds.height()));
    outer = outer.intersected(grid);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    FillRing(painter, outer, line, ratio, frame == TCellFrame::Cursor ? kCursorOuter : kLastShotOuter);
    FillRing(painter, outer.adjusted(line, line, -line, -line), line, ratio, kInner);
    painter.restore();
}
