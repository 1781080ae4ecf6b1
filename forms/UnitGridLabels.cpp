// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitGridLabels.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include "UnitBoardLayout.h"
#include "UnitCellNames.h"

namespace {

QFont LabelFont(const QFont& base, int pixels, bool bold)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

void PaintGridLabels(QPainter& painter, const TGridPlace& place, const QString& caption, int columns, int rows,
                     int cell, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(palette.color(QPalette::WindowText));

    // A caption longer than its grid (a long name, a small board) ends in an ellipsis.
    const QFont captionFont = LabelFont(painter.font(), TBoardLayout::CaptionPixels(cell), true);
    painter.setFont(captionFont);
    const QString shown = QFontMetrics(captionFont).elidedText(caption, Qt::ElideRight, place.Caption.width());
    painter.drawText(place.Caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);

    painter.setFont(LabelFont(painter.font(), TBoardLayout::LabelPixels(cell), false));
    for (int column = 1; column <= columns; ++column) {
        const QRect box(place.Letters.left() + (column - 1) * cell, place.Letters.top(), cell, place.Letters.height());
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, TCellNames::Column(column));
    }
    for (int row = 1; row <= rows; ++row) {
        const QRect box(place.Numbers.left(), place.Numbers.top() + (row - 1) * cell, place.Numbers.width(), cell);
        painter.drawText(box.adjusted(0, 0, -std::max(1, cell / 7), 0),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QString::number(row));
    }
    painter.restore();
}
