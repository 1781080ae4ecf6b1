// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitGridAccessible.h"

#include <QWidget>

#include "UnitPaintBox.h"

namespace {

// Returning null for any other object lets Qt go on to its remaining factories.
QAccessibleInterface* GridFactory(const QString&, QObject* object)
{
    auto* grid = qobject_cast<TPaintBox*>(object);
    if (!grid || !grid->AccessibleTable())
        return nullptr;
    return new TGridAccessible(grid);
}

} // namespace

TGridAccessible::TGridAccessible(TPaintBox* grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

TGridAccessible::~TGridAccessible()
{
    // Registered interfaces belong to Qt's accessibility cache, and these have no QObject whose
    // end would remove them, so they are deleted here by id.
    for (const auto& [cell, id] : m_cells)
        QAccessible::deleteAccessibleInterface(id);
}

void TGridAccessible::InstallFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(GridFactory);
}

TPaintBox* TGridAccessible::Grid() const
{
    return static_cast<TPaintBox*>(widget());
}

void* TGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // With several base classes the pointer must be converted to the requested one before it
    // becomes void*, or the caller would read the wrong part of the object.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int TGridAccessible::columnCount() const
{
    return Grid()->Columns();
}
int TGridAccessible::rowCount() const
{
    return Grid()->Rows();
}
int TGridAccessible::childCount() const
{
    return columnCount() * rowCount();
}

QAccessibleInterface* TGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const auto key = std::make_pair(row, column);
    const auto found = m_cells.find(key);
    // A cell asked for again is looked up by its id, so a client sees the same interface each
    // time.
    if (found != m_cells.end())
        return QAccessible::accessibleInterface(found->second);
    auto* cell = new TGridCellAccessible(Grid(), row, column);
    m_cells[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

QAccessibleInterface* TGridAccessible::child(int index) const
{
    // Cells are numbered row by row: with 10 columns, index 23 is row 2, column 3, and
    // indexOfChild() turns that back into 23. The check prevents a division by zero; an index past
    // the end gives a row that cellAt() refuses.
    const int columns = columnCount();
    if (columns <= 0 || index < 0)
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int TGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!cell)
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* TGridAccessible::childAt(int x, int y) const
{
    const QPoint local = Grid()->mapFromGlobal(QPoint(x, y));
    if (!Grid()->rect().contains(local))
        return nullptr;
    const QPoint cell = Grid()->CellAt(local);
    // The grid's cell (4, 2) becomes row 1, column 3. A 0 in either coordinate becomes -1, for
    // which cellAt() returns null.
    return cellAt(cell.y() - 1, cell.x() - 1);
}

QString TGridAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Help)
        return Grid()->toolTip();
    const QString own = QAccessibleWidget::text(t);
    const QStringList end = Grid()->EndText();
    if (t != QAccessible::Name || end.isEmpty())
        return own;
    // The end text is added to the name on one line: a name "Sea" with the lines "You" and "won"
    // reads "Sea: You won".
    return own + QStringLiteral(": ") + end.join(QLatin1Char(' ')).simplified();
}

QString TGridAccessible::columnDescription(int column) const
{
    return Grid()->CellText(column + 1, 0);
}

QString TGridAccessible::rowDescription(int row) const
{
    return QString::number(row + 1);
}

// ------------------------------------------------------------ cells

TGridCellAccessible::TGridCellAccessible(TPaintBox* grid, int row, int column)
    : m_grid(grid)
    , m_row(row)
    , m_column(column)
{
}

// The pointer turns null when the widget is destroyed, and the size checks catch a cell left over
// from a larger grid.
bool TGridCellAccessible::isValid() const
{
    return m_grid && m_row < m_grid->Rows() && m_column < m_grid->Columns();
}

QWindow* TGridCellAccessible::window() const
{
    return m_grid && m_grid->window() ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TGridCellAccessible::parent() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QString TGridCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    return m_grid->CellText(m_column + 1, m_row + 1);
}

QRect TGridCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = m_grid->CellRect(m_column + 1, m_row + 1);
    // Accessibility wants screen coordinates, so the corner is mapped from the widget; the size
    // stays as it is.
    return QRect(m_grid->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State TGridCellAccessible::state() const
{
    QAccessible::State s;
    if (!isValid())
        return s;
    s.focusable = m_grid->Keyboard();
    // The cursor holds the column in x and the row in y, so row 1, column 3 matches (4, 2).
    // Without the widget's keyboard focus no cell counts as focused.
    s.focused = m_grid->hasFocus() && m_grid->Cursor() == QPoint(m_column + 1, m_row + 1);
    return s;
}

void* TGridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}
