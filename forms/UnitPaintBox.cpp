// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitPaintBox.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UnitCellFrame.h"
#include "UnitCellImages.h"
#include "UnitScreenReader.h"

namespace {
const QColor kTextColour(255, 255, 0);
const QColor kTextRim(0, 0, 70, 200);
const QColor kTextPanel(8, 24, 48, 224);
const QColor kTextPanelEdge(255, 255, 255, 150);
} // namespace

TPaintBox::TPaintBox(const TCellPainter& images, QWidget* parent)
    : QWidget(parent)
    , m_images(&images)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(QFont(QStringLiteral("Times New Roman")));
}

void TPaintBox::SetPictureSource(TPictureSource source)
{
    m_pictureSource = std::move(source);
    update();
}

TCellPicture TPaintBox::Picture(int column, int row) const
{
    const auto x = static_cast<std::uint8_t>(column);
    const auto y = static_cast<std::uint8_t>(row);
    const int image = m_imageSource ? m_imageSource(x, y) : 0;
    return m_pictureSource ? m_pictureSource(x, y, image) : TCellPicture{image, THullPart::None, false};
}

void TPaintBox::SetImages(const TCellPainter& images)
{
    m_images = &images;
    SetCells(m_columns, m_rows);
}

int TPaintBox::CellSize() const
{
    return m_images->CellSize();
}

void TPaintBox::SetCells(int columns, int rows)
{
    m_columns = columns;
    m_rows = rows;
    setFixedSize(columns * CellSize(), rows * CellSize());
    // Pulls the cursor back inside a grid that shrank: (10, 10) on a new 8 x 8 grid becomes (8,
    // 8), and CursorMoved is emitted.
    SetCursor(m_cursor);
    // A highlight outside the new grid is dropped, not clamped, since clamping would frame a
    // different cell.
    if (m_highlight.x() > columns || m_highlight.y() > rows)
        m_highlight = {};
    update();
}

void TPaintBox::RedrawAll()
{
    update();
}

void TPaintBox::RedrawCell(int column, int row)
{
    // With the frames that reach over the next cells' grid lines.
    const int overhang = CellFrameOverhang(CellSize());
    const QRect cell = CellRect(column, row).adjusted(0, 0, overhang, overhang);
    if (!m_pictureSource) {
        update(cell);
        return;
    }
    // A hull joins a cell to its ship's others: a hit or a sinking changes
    // them too, so the whole reach of the longest ship is drawn again.
    constexpr int kReach = 4;
    const int s = CellSize();
    update(cell.adjusted(-kReach * s, 0, kReach * s, 0));
    update(cell.adjusted(0, -kReach * s, 0, kReach * s));
}

QRect TPaintBox::CellRect(int column, int row) const
{
    const int s = CellSize();
    return {(column - 1) * s, (row - 1) * s, s, s};
}

QPoint TPaintBox::CellAt(QPoint pixel) const
{
    const int s = CellSize();
    // Inverse of CellRect: with 20-pixel cells, column 3 covers pixels 40 to 59, and 40 / 20 + 1
    // gives 3 again. The result is not held to the grid.
    return {pixel.x() / s + 1, pixel.y() / s + 1};
}

void TPaintBox::SetKeyboard(bool on)
{
    m_keyboard = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    // The position survives, so turning the keyboard on again resumes at the same cell.
    if (!on && m_cursorShown) {
        m_cursorShown = false;
        RedrawCell(m_cursor.x(), m_cursor.y());
    }
}

void TPaintBox::SetCursor(QPoint cell)
{
    const QPoint held(std::clamp(cell.x(), 1, std::max(1, m_columns)), std::clamp(cell.y(), 1, std::max(1, m_rows)));
    if (held == m_cursor)
        return;
    RedrawCell(m_cursor.x(), m_cursor.y());
    m_cursor = held;
    RedrawCell(m_cursor.x(), m_cursor.y());
    if (m_screenReader && m_accessibleTable && hasFocus())
        m_screenReader->FocusMoved(this, (m_cursor.y() - 1) * m_columns + m_cursor.x() - 1);
    emit CursorMoved(m_cursor.x(), m_cursor.y());
}

void TPaintBox::SetAccessibleTable(bool on)
{
    if (on == m_accessibleTable)
        return;
    m_accessibleTable = on;
    // The interface made for the old setting goes; the next question makes the new one.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

void TPaintBox::SetKeyHint(const QString& hint)
{
    setToolTip(hint);
    setWhatsThis(hint);
}

void TPaintBox::SetHighlight(QPoint cell)
{
    if (cell == m_highlight)
        return;
    // A null QPoint is exactly (0, 0), which no 1-based cell can be, so it serves as "none".
    if (!m_highlight.isNull())
        RedrawCell(m_highlight.x(), m_highlight.y());
    m_highlight = cell;
    if (!m_highlight.isNull())
        RedrawCell(m_highlight.x(), m_highlight.y());
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_imageSource) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const int s = CellSize();
    const QRect dirty = event->rect();
    const int firstColumn = std::max(1, dirty.left() / s + 1);
    const int lastColumn = std::min(m_columns, dirty.right() / s + 1);
    const int firstRow = std::max(1, dirty.top() / s + 1);
    const int lastRow = std::min(m_rows, dirty.bottom() / s + 1);
    for (int x = firstColumn; x <= lastColumn; ++x)
        for (int y = firstRow; y <= lastRow; ++y) {
            m_images->Paint(painter, QPoint((x - 1) * s, (y - 1) * s), Picture(x, y));
        }
    for (const TOverlay* layer : {&m_overlay, &m_hintLayer})
        if (*layer) {
            painter.save();
            (*layer)(painter);
            painter.restore();
        }
    if (!m_highlight.isNull())
        PaintCellFrame(painter, CellRect(m_highlight.x(), m_highlight.y()), devicePixelRatioF(), TCellFrame::LastShot,
                       rect());
    if (m_cursorShown && hasFocus())
        PaintCellFrame(painter, CellRect(m_cursor.x(), m_cursor.y()), devicePixelRatioF(), TCellFrame::Cursor, rect());
    m_endTextPanel = {};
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
    std::vector<QPainterPath> texts;
    QRectF bounds;
    for (int i = 0; i < lines.size(); ++i) {
        QPainterPath text;
        text.addText(QPointF(5, (2 * i + 1) * size + ascent), font, lines[i]);
        bounds = bounds.united(text.boundingRect());
        texts.push_back(text);
    }
    if (m_endTextOnPanel) {
        const qreal margin = std::max(3.0, size / 2.0);
        const QRectF panel = bounds.adjusted(-margin, -margin, margin, margin).intersected(QRectF(rect()));
        painter.setPen(QPen(kTextPanelEdge, 1));
        painter.setBrush(kTextPanel);
        painter.drawRoundedRect(panel, margin, margin);
        m_endTextPanel = panel.toAlignedRect();
    }
    for (const QPainterPath& text : texts) {
        // A dark rim keeps the yellow letters readable over a busy grid.
        painter.strokePath(text, QPen(kTextRim, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(text, kTextColour);
    }
}

void TPaintBox::SetEndTextPanel(bool on)
{
    m_endTextOnPanel = on;
    update();
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // a press on a grid never drags the window
    if (m_cursorShown) {
        m_cursorShown = false;
        RedrawCell(m_cursor.x(), m_cursor.y());
    }
    const QPoint pixel = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), pixel.x(), pixel.y());
}

bool TPaintBox::MoveCursor(int key)
{
    QPoint to = m_cursor;
    switch (key) {
    case Qt::Key_Left:
        to.rx() -= 1;
        break;
    case Qt::Key_Right:
        to.rx() += 1;
        break;
    case Qt::Key_Up:
        to.ry() -= 1;
        break;
    case Qt::Key_Down:
        to.ry() += 1;
        break;
    case Qt::Key_Home:
        to.setX(1);
        break;
    case Qt::Key_End:
        to.setX(m_columns);
        break;
    case Qt::Key_PageUp:
        to.setY(1);
        break;
    case Qt::Key_PageDown:
        to.setY(m_rows);
        break;
    default:
        return false;
    }
    SetCursor(to);
    return true;
}

void TPaintBox::keyPressEvent(QKeyEvent* event)
{
    // Ctrl and Alt combinations go to the base class, which leaves them for the parent's handling.
    if (!m_keyboard || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const bool wasShown = m_cursorShown;
    // Set before the key is acted on, so a first arrow press both reveals the cursor and moves it.
    m_cursorShown = true;
    if (!wasShown)
        RedrawCell(m_cursor.x(), m_cursor.y());
    if (MoveCursor(key))
        return;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit CellKeyPressed(TCellKey::Fire, m_cursor.x(), m_cursor.y());
        return;
    case Qt::Key_M:
        emit CellKeyPressed(TCellKey::Mark, m_cursor.x(), m_cursor.y());
        return;
    case Qt::Key_R:
        emit CellKeyPressed(TCellKey::Turn, m_cursor.x(), m_cursor.y());
        return;
    default:
        // An unrelated key must not reveal the cursor. The repaint requested above runs later and
        // already sees the restored flag.
        m_cursorShown = wasShown;
        QWidget::keyPressEvent(event);
    }
}

void TPaintBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Only arrival by Tab or Shift+Tab reveals the cursor; focus gained by a click does not.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        m_cursorShown = true;
        RedrawCell(m_cursor.x(), m_cursor.y());
    }
}

void TPaintBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The shown flag is left alone: the frame vanishes because paintEvent also requires the focus.
    RedrawCell(m_cursor.x(), m_cursor.y());
}
