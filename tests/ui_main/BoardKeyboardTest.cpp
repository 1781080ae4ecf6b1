// SPDX-License-Identifier: GPL-3.0-or-later
// Play by keys alone: the cursor on the Pirate's grid, shots and marks by
// keys, Tab between the grids, and the editor's fleet laid out by keys.
#include <QListWidget>

#include "MainFixture.h"
#include "WaitFor.h"
#include "forms/UnitEditor.h"
#include "forms/UnitPaintBox.h"

namespace mainwindowtest {
namespace {

class BoardKeyboard : public MainWindowFixture
{
protected:
    TPaintBox* Grid(QWidget* widget) { return static_cast<TPaintBox*>(widget); }
    void Key(QWidget* grid, Qt::Key key) { QTest::keyClick(grid, key); }

    void Start(int size, const TFleetPlan& plan, std::uint32_t seed)
    {
        Main().Config().BoardSizeX = static_cast<std::uint8_t>(size);
        Main().Config().BoardSizeY = static_cast<std::uint8_t>(size);
        Main().Config().FleetPlan = plan;
        NewGame(seed);
        ASSERT_EQ(Pirate().SizeX, size);
        Answerer(); // the end of the game shows its boxes
    }
};

struct KeyGameCase
{
    const char* name;
    int size;
    TFleetPlan plan;
};

class KeyboardGame : public BoardKeyboard, public ::testing::WithParamInterface<KeyGameCase>
{
};

// The cursor walks every row with the arrows and fires with Space, Return
// and the keypad's Enter in turn until the game ends: each key on a cell not
// fired at fires exactly there, and a key on a cell fired at fires nothing.
TEST_P(KeyboardGame, IsPlayedToItsEndByKeysAlone)
{
    const KeyGameCase c = GetParam();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Start(c.size, c.plan, SeedWithCoin(0, static_cast<std::uint8_t>(c.size), c.plan) + seed * 1000);
        TPaintBox* grid = Grid(Left());
        Key(grid, Qt::Key_End);
        Key(grid, Qt::Key_PageDown);
        EXPECT_EQ(grid->Cursor(), QPoint(c.size, c.size));
        Key(grid, Qt::Key_Home);
        Key(grid, Qt::Key_PageUp);
        EXPECT_EQ(grid->Cursor(), QPoint(1, 1));
        EXPECT_TRUE(grid->CursorShown());
        int fired = 0;
        for (int row = 1; row <= c.size && Main().Game().InProgress(); ++row) {
            for (int column = 1; column <= c.size && Main().Game().InProgress(); ++column) {
                ASSERT_EQ(grid->Cursor(), QPoint(column, row));
                const auto x = static_cast<std::uint8_t>(column);
                const auto y = static_cast<std::uint8_t>(row);
                const bool before = Pirate().AlreadyShot(x, y);
                const int shots = Pirate().Shots;
                const Qt::Key fireKeys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
                Key(grid, fireKeys[(row + column) % 3]);
                if (!Main().Game().InProgress() && Pirate().Shots == shots)
                    break; // the Pirate won on its reply to the shot before
                EXPECT_EQ(Pirate().Shots, before ? shots : shots + 1) << column << "," << row;
                EXPECT_TRUE(Pirate().AlreadyShot(x, y));
                fired += before ? 0 : 1;
                Key(grid, Qt::Key_Right);
            }
            Key(grid, Qt::Key_Down);
            Key(grid, Qt::Key_Home);
        }
        EXPECT_FALSE(Main().Game().InProgress());
        EXPECT_EQ(Pirate().Shots, fired);
        EXPECT_GT(fired, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, KeyboardGame,
                         ::testing::Values(KeyGameCase{"FiveByFive", 5, {2, 1}},
                                           KeyGameCase{"TenByTen", 10, {4, 3, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardKeyboard, MarkKeyMarksAndUnmarksAndAMarkedCellTakesNoShot)
{
    Start(10, {4, 3, 2, 1}, SeedWithCoin(0));
    TPaintBox* grid = Grid(Left());
    Key(grid, Qt::Key_Right);
    Key(grid, Qt::Key_Down);
    ASSERT_EQ(grid->Cursor(), QPoint(2, 2));
    Key(grid, Qt::Key_M);
    EXPECT_EQ(Pirate().ShotMap.at(2, 2), CellCode::Mark);
    Key(grid, Qt::Key_Space);
    EXPECT_EQ(Pirate().Shots, 0) << "a marked cell is not fired at";
    Key(grid, Qt::Key_M);
    EXPECT_EQ(Pirate().ShotMap.at(2, 2), CellCode::Water);
    EXPECT_NE(grid->toolTip().indexOf(QStringLiteral("M")), -1) << "the tool tip names the mark key";
}

// The arrows stop at the edges; the cursor is framed only once keys are
// used, and a click takes the frame away again, so the mouse sees the
// grid as before.
TEST_F(BoardKeyboard, CursorStopsAtTheEdgesAndItsFrameFollowsTheKeys)
{
    Start(10, {4, 3, 2, 1}, SeedWithCoin(0));
    TPaintBox* grid = Grid(Left());
    EXPECT_FALSE(grid->CursorShown());
    EXPECT_EQ(ShownImage(grid, 1, 1), TCellImages::Water);
    Main().activateWindow();
    grid->setFocus(Qt::OtherFocusReason);
    ASSERT_EVENTUALLY(grid->hasFocus());
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up})
        Key(grid, key);
    EXPECT_EQ(grid->Cursor(), QPoint(1, 1));
    EXPECT_TRUE(grid->CursorShown());
    EXPECT_EQ(ShownImage(grid, 1, 1), -1) << "the framed cell is no plain picture";
    for (int i = 0; i < 12; ++i)
        Key(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Cursor(), QPoint(10, 1));
    KeepScreenshot("keyboard_cursor");
    Click(grid, 5, 5);
    EXPECT_FALSE(grid->CursorShown());
    EXPECT_EQ(ShownImage(grid, 10, 1), TCellImages::Water);
}

TEST_F(BoardKeyboard, TabMovesBetweenTheGrids)
{
    Start(10, {4, 3, 2, 1}, SeedWithCoin(0));
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    Left()->setFocus(Qt::OtherFocusReason);
    ASSERT_EVENTUALLY(Left()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EVENTUALLY(Right()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EVENTUALLY(Left()->hasFocus());
}

// From a fresh window the first Tab shows the cursor on the grid the player
// fires at, the second on his own; nothing else takes the focus in between.
TEST_F(BoardKeyboard, TheFirstTabLandsOnThePiratesGridTheSecondOnThePlayers)
{
    Start(10, {4, 3, 2, 1}, SeedWithCoin(0));
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    EXPECT_FALSE(Grid(Left())->CursorShown());
    QWidget* start = QApplication::focusWidget() ? QApplication::focusWidget() : &Main();
    QTest::keyClick(start, Qt::Key_Tab);
    EXPECT_EVENTUALLY(Left()->hasFocus());
    EXPECT_TRUE(Grid(Left())->CursorShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EVENTUALLY(Right()->hasFocus());
    EXPECT_TRUE(Grid(Right())->CursorShown());
}

TEST_F(BoardKeyboard, KeysDoNothingWhenTheKeyboardIsSwitchedOff)
{
    Start(10, {4, 3, 2, 1}, SeedWithCoin(0));
    TBoardOptions options = Main().BoardOptions();
    options.Keyboard = false;
    Main().ApplyBoardOptions(options);
    EXPECT_EQ(Left()->focusPolicy(), Qt::NoFocus);
    Key(Left(), Qt::Key_Space);
    EXPECT_EQ(Pirate().Shots, 0);
}

// The editor's fleet, longest ships first, each length chosen in the list
// by keys and laid on the right grid by its cursor, every second one turned.
TEST_F(BoardKeyboard, TheEditorIsFilledByKeys)
{
    Start(10, {4, 3, 2, 1}, SeedWithCoin(0));
    Answerer().SetAnswer(QMessageBox::Yes);
    Main().Action(TActionId::Editor)->trigger();
    ASSERT_TRUE(Main().Editor());
    ASSERT_EVENTUALLY(Main().Editor()->isVisible());
    auto* list = Main().Editor()->findChild<QListWidget*>();
    ASSERT_TRUE(list);
    TPaintBox* grid = Grid(Right());
    int turned = 0;
    for (int k = 3; k >= 0; --k) {
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < k; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentRow(), k);
        Key(grid, Qt::Key_Home);
        Key(grid, Qt::Key_PageUp);
        for (int row = 1; row <= 10 && Main().Editor()->ShipsToPlace()[k] > 0; ++row) {
            for (int column = 1; column <= 10 && Main().Editor()->ShipsToPlace()[k] > 0; ++column) {
                const int left = Main().Editor()->ShipsToPlace()[k];
                Key(grid, Qt::Key_Space);
                if (Main().Editor()->ShipsToPlace()[k] < left && k > 0) {
                    Key(grid, Qt::Key_R);
                    ++turned;
                }
                Key(grid, Qt::Key_Right);
            }
            Key(grid, Qt::Key_Down);
            Key(grid, Qt::Key_Home);
        }
        EXPECT_EQ(Main().Editor()->ShipsToPlace()[k], 0) << "length " << k + 1;
    }
    EXPECT_GT(turned, 0);
    // The board holds the whole plan, some ships standing upright.
    int segments = 0;
    bool upright = false;
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (Player().ShipMap.at(x, y) > 0) {
                ++segments;
                upright = upright || (Player().ShipMap.at(x, y) > 1 && Player().ShipMap.at(x, y + 1) > 0);
            }
    EXPECT_EQ(segments, 4 * 1 + 3 * 2 + 2 * 3 + 1 * 4);
    EXPECT_TRUE(upright);
}

} // namespace
} // namespace mainwindowtest
