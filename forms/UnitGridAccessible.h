// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <map>
#include <utility>

class TPaintBox;

// TGridAccessible: a grid as a screen reader sees it, a table of its cells,
// each cell named by the grid (its coordinates and state). The cells are
// made when first asked for and live as long as the table.
class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TGridAccessible(TPaintBox* grid);
    ~TGridAccessible() override;

    // Makes every grid whose accessibility is on a table; once per run.
    static void InstallFactory();

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

    TPaintBox* Grid() const;

private:
    // Mutable because the const cellAt() fills it on demand. It holds ids, not pointers, as Qt's
    // cache owns the cells. Entries stay when the grid shrinks; cellAt() checks the current size
    // before looking here.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells; // (row, column), 0-based
};

// TGridCellAccessible: one cell of a grid's table.
class TGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    TGridCellAccessible(TPaintBox* grid, int row, int column); // 0-based

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface
    int columnExtent() const override { return 1; }
    // Headings are not cells of this table; their text is given by the table's columnDescription()
    // and rowDescription().
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    bool isSelected() const override { return false; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_row; }
    // The table is also the cell's parent in the tree; null once the widget is gone.
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Guarded, because a client may still question a cell after the widget is destroyed; isValid()
    // is then false.
    QPointer<TPaintBox> m_grid;
    int m_row;
    int m_column;
};
