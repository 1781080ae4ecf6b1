#include "UnitPaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "UnitCellImages.h"

namespace {
constexpr int kCell = TCellImages::kCellSize;
const QColor kTextColour(255, 255, 0);
const QColor kTextRim(0, 0, 70, 200);
} // namespace

TPaintBox::TPaintBox(const TCellImages& images, QWidget* parent)
    : QWidget(parent)
    , m_images(images)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(QFont(QStringLiteral("Times New Roman")));
}

void TPaintBox::SetCells(int columns, int rows)
{
    m_columns = columns;
    m_rows = rows;
    setFixedSize(columns * kCell, rows * kCell);
    update();
}

void TPaintBox::RedrawAll()
{
    update();
}

void TPaintBox::RedrawCell(int column, int row)
{
    update(CellRect(column, row));
}

QRect TPaintBox::CellRect(int column, int row) const
{
    return {(column - 1) * kCell, (row - 1) * kCell, kCell, kCell};
}

QPoint TPaintBox::CellAt(QPoint pixel)
{
    return {pixel.x() / kCell + 1, pixel.y() / kCell + 1};
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_imageSource) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const QRect dirty = event->rect();
    const int firstColumn = std::max(1, dirty.left() / kCell + 1);
    const int lastColumn = std::min(m_columns, dirty.right() / kCell + 1);
    const int firstRow = std::max(1, dirty.top() / kCell + 1);
    const int lastRow = std::min(m_rows, dirty.bottom() / kCell + 1);
    for (int x = firstColumn; x <= lastColumn; ++x)
        for (int y = firstRow; y <= lastRow; ++y) {
            const int image = m_imageSource(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
            painter.drawPixmap((x - 1) * kCell, (y - 1) * kCell, m_images.Image(image));
        }
    if (m_textSource) {
        const QStringList lines = m_textSource();
        if (!lines.isEmpty())
            PaintEndText(painter, lines);
    }
}

// Three lines starting 5 pixels from the left, their tops at s, 3s and 5s,
// s being the point size: a tenth of the grid's width.
void TPaintBox::PaintEndText(QPainter& painter, const QStringList& lines)
{
    const int size = std::max(1, static_cast<int>(std::lround(width() / 10.0)));
    QFont font = this->font();
    font.setPointSize(size);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int ascent = painter.fontMetrics().ascent();
    for (int i = 0; i < lines.size(); ++i) {
        QPainterPath text;
        text.addText(QPointF(5, (2 * i + 1) * size + ascent), font, lines[i]);
        // A dark rim keeps the yellow letters readable over a busy grid.
        painter.strokePath(text, QPen(kTextRim, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(text, kTextColour);
    }
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // a press on a grid never drags the window
    const QPoint pixel = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), pixel.x(), pixel.y());
}
