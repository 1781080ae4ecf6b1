// SPDX-License-Identifier: GPL-3.0-or-later
// The grids as a screen reader sees them: tables of named cells, and the
// status texts told when they change.
#include <QAccessible>
#include <QLabel>
#include <QStatusBar>

#include "MainFixture.h"
#include "WaitFor.h"
#include "forms/UnitPaintBox.h"
#include "forms/UnitScreenReader.h"

namespace mainwindowtest {
namespace {

// The tests ask Qt for each grid's accessibility interface inside the process and compare the cell
// names with the maps of a seeded game. Expected names are built from board coordinates counted
// from 1, while the real ones are read through table indexes counted from 0. For announcements, a
// recording reader is put into the window after the game has started and taken out again before it
// goes out of scope.
const QString kLetters = QStringLiteral("АБВГДЕЖЗИК");

QString CellName(int column, int row, const char* state)
{
    // The letters skip Й, so column 10 is К.
    return kLetters[column - 1] + QString::number(row) + QStringLiteral(", ") + QString::fromUtf8(state);
}

// Records what the program tells screen readers.
struct RecordingReader : TScreenReader
{
    void NameChanged(QObject* object) override { names.push_back(object); }
    void FocusMoved(QObject* object, int child) override { focus.push_back({object, child}); }
    bool Told(QObject* object) const { return std::find(names.begin(), names.end(), object) != names.end(); }
    std::vector<QObject*> names;
    std::vector<std::pair<QObject*, int>> focus; // the cells told to have the focus
};

class BoardAccess : public MainWindowFixture
{
protected:
    // Qt owns the returned interface, so callers must not delete it.
    QAccessibleInterface* Table(QWidget* grid) { return QAccessible::queryAccessibleInterface(grid); }
    QString Name(QWidget* grid, int column, int row)
    {
        // The table takes the row first and the column second. The grid must be accessible at this
        // point, as it has no table interface when that is switched off.
        QAccessibleInterface* cell = Table(grid)->tableInterface()->cellAt(row - 1, column - 1);
        return cell ? cell->text(QAccessible::Name) : QString();
    }
    // The first cell of the Pirate's board holding a ship of at least `length`, scanning rows.
    QPoint ShipOf(int length)
    {
        // Each cell of a ship holds the ship's length. Scanning rows from the left meets a ship
        // first at its left or top end, and callers rely on that to find the rest of it.
        for (int y = 1; y <= Pirate().SizeY; ++y)
            for (int x = 1; x <= Pirate().SizeX; ++x)
                if (Pirate().ShipMap.at(x, y) >= length)
                    return {x, y};
        // The null point (0, 0) cannot be a cell, as the board counts from 1.
        return {};
    }
};

TEST_F(BoardAccess, EachGridIsATableOfItsCells)
{
    NewGame(SeedWithCoin(0));
    for (QWidget* grid : {Left(), Right()}) {
        QAccessibleInterface* table = Table(grid);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->role(), QAccessible::Table);
        ASSERT_TRUE(table->tableInterface());
        EXPECT_EQ(table->tableInterface()->rowCount(), 10);
        EXPECT_EQ(table->tableInterface()->columnCount(), 10);
        EXPECT_EQ(table->childCount(), 100);
        QAccessibleInterface* cell = table->child(23); // row 3, column 4
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->parent(), table);
        EXPECT_EQ(table->indexOfChild(cell), 23);
        ASSERT_TRUE(cell->tableCellInterface());
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 2);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 3);
        EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        // The headers a screen reader reads out: columns by letter, rows from 1.
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(table->tableInterface()->columnDescription(i), QString(kLetters[i]));
            EXPECT_EQ(table->tableInterface()->rowDescription(i), QString::number(i + 1));
        }
    }
    EXPECT_EQ(Name(Left(), 1, 1), CellName(1, 1, "не обстреляна"));
    EXPECT_EQ(Name(Left(), 10, 10), QStringLiteral("К10, не обстреляна"));
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            ASSERT_EQ(Name(Right(), x, y), CellName(x, y, Player().ShipMap.at(x, y) > 0 ? "корабль" : "вода"));
}

TEST_F(BoardAccess, CellsAreNamedByWhatTheShotsDid)
{
    NewGame(SeedWithCoin(0));
    RecordingReader spy;
    Services().SetScreenReader(&spy);
    auto* result = Main().findChild<QLabel*>(QStringLiteral("Panel2"));
    const QPoint ship = ShipOf(2);
    ASSERT_FALSE(ship.isNull());
    Click(Left(), ship.x(), ship.y());
    EXPECT_EQ(Name(Left(), ship.x(), ship.y()), CellName(ship.x(), ship.y(), "ранен"));
    EXPECT_TRUE(spy.Told(result)) << "«Ранил!» was told";
    // The rest of the ship, found along its row or column.
    const int length = Pirate().ShipMap.at(ship.x(), ship.y());
    const bool alongRow = Pirate().ShipMap.at(ship.x() + 1, ship.y()) == length;
    for (int i = 1; i < length; ++i)
        Click(Left(), ship.x() + (alongRow ? i : 0), ship.y() + (alongRow ? 0 : i));
    for (int i = 0; i < length; ++i)
        EXPECT_EQ(Name(Left(), ship.x() + (alongRow ? i : 0), ship.y() + (alongRow ? 0 : i)),
                  CellName(ship.x() + (alongRow ? i : 0), ship.y() + (alongRow ? 0 : i), "убит"));
    EXPECT_EQ(result->text(), QStringLiteral("Убил!"));
    Services().SetScreenReader(nullptr);
    // A cell of the band round the sunk ship is known to be empty.
    const QPoint beside = alongRow ? QPoint(ship.x(), ship.y() + 1) : QPoint(ship.x() + 1, ship.y());
    if (beside.x() <= 10 && beside.y() <= 10) {
        EXPECT_EQ(Name(Left(), beside.x(), beside.y()), CellName(beside.x(), beside.y(), "пусто"));
    }
}

TEST_F(BoardAccess, TheEndOfTheGameIsTold)
{
    NewGame(SeedWithCoin(0));
    Answerer();
    RecordingReader spy;
    Services().SetScreenReader(&spy);
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (Pirate().ShipMap.at(x, y) > 0 && Main().Game().InProgress())
                Click(Left(), x, y);
    ASSERT_EQ(Main().Game().Winner(), TWinner::Player);
    EXPECT_TRUE(spy.Told(Left()));
    Services().SetScreenReader(nullptr);
    EXPECT_NE(Table(Left())->text(QAccessible::Name).indexOf(QStringLiteral("выиграл")), -1);
}

// Moving the cursor by keys tells the screen reader the cell it reached, by
// that cell's own name, on a board wider than it is tall as well.
TEST_F(BoardAccess, TheCursorsCellIsToldAsItMoves)
{
    Main().Config().BoardSizeX = 12;
    Main().Config().BoardSizeY = 10;
    NewGame(SeedWithCoin(0));
    ASSERT_EQ(Pirate().SizeX, 12);
    ASSERT_EQ(Pirate().SizeY, 10);
    auto* grid = static_cast<TPaintBox*>(Left());
    Main().activateWindow();
    grid->setFocus(Qt::OtherFocusReason);
    ASSERT_EVENTUALLY(grid->hasFocus());
    RecordingReader spy;
    Services().SetScreenReader(&spy);
    struct Step
    {
        Qt::Key key;
        QPoint cell;
    };
    for (const Step& step : {Step{Qt::Key_Right, {2, 1}}, Step{Qt::Key_Right, {3, 1}}, Step{Qt::Key_Down, {3, 2}},
                             Step{Qt::Key_End, {12, 2}}, Step{Qt::Key_PageDown, {12, 10}}}) {
        spy.focus.clear();
        QTest::keyClick(grid, step.key);
        ASSERT_EQ(grid->Cursor(), step.cell);
        ASSERT_EQ(spy.focus.size(), 1u) << step.cell.x() << "," << step.cell.y();
        EXPECT_EQ(spy.focus[0].first, grid);
        QAccessibleInterface* cell = Table(grid)->child(spy.focus[0].second);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(QAccessible::Name), Name(grid, step.cell.x(), step.cell.y()));
        EXPECT_TRUE(cell->state().focused) << step.cell.x() << "," << step.cell.y();
    }
    Services().SetScreenReader(nullptr);
}

TEST_F(BoardAccess, SwitchedOffTheGridsAreNoTables)
{
    NewGame(SeedWithCoin(0));
    TBoardOptions options = Main().BoardOptions();
    options.Accessible = false;
    Main().ApplyBoardOptions(options);
    // The interface is asked for anew after each change, so no pointer from before the switch is
    // used.
    EXPECT_NE(Table(Left())->role(), QAccessible::Table);
    EXPECT_FALSE(Table(Left())->tableInterface());
    options.Accessible = true;
    Main().ApplyBoardOptions(options);
    EXPECT_EQ(Table(Left())->role(), QAccessible::Table);
}

} // namespace
} // namespace mainwindowtest
