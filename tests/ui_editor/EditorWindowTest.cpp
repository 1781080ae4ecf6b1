// SPDX-License-Identifier: GPL-3.0-or-later
// The map editor driven beside a real main window: opening and its question,
// placing ships by cell, by a click on the right grid and at random, the list
// of ships, OK, Cancel, the close rules and what the main window does meanwhile.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

#include "MainWindowBase.h"
#include "ModalAnswer.h"
#include "WaitFor.h"
#include "forms/UnitEditor.h"
#include "forms/UnitMain.h"
#include "game/UnitBoardCheck.h"
#include "game/UnitClass.h"
#include "game/UnitRandom.h"
#include "game/UnitSavedGame.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Side of a board cell in pixels. Grid widths are checked as columns times this value, so a board
// of 5 columns is 70 wide and one of 15 columns is 210.
constexpr int kCell = 14;

// Compared whole with the text of the box, so the leading spaces and the line break count as well.
const QString kQuestion = QStringLiteral("     Текущая игра будет потеряна,\n                продолжить?");

// A cell of a board by its grids, for comparing whole boards.
struct BoardPicture
{
    // Cells go in column by column with no size beside them. A changed board size therefore shows
    // as a different length: 25 entries for 5 x 5 against 100 for 10 x 10.
    std::vector<int> ships;
    std::vector<int> shots;
    // Kept beside the grids so that a shot which moved nothing but the counter still makes two
    // pictures differ.
    int shotCount = 0;
    bool operator==(const BoardPicture&) const = default;
};

// Copies the values out of the live board. A picture taken before an action stays as it was, and
// the tests compare it with a second one taken afterwards.
BoardPicture Picture(const TPirat& board)
{
    BoardPicture picture;
    // Board coordinates start at 1 and include the size itself, on both axes.
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            picture.ships.push_back(board.ShipMap.at(x, y));
            picture.shots.push_back(board.ShotMap.at(x, y));
        }
    picture.shotCount = board.Shots;
    return picture;
}

// How many board cells hold a segment of a ship of length len (any ship for 0).
int Segments(const TPirat& board, int len = 0)
{
    int count = 0;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            // A ship's cell carries the ship's length as its code, so this counts cells and not
            // ships: the fleet 4, 3, 2, 1 gives 4*1 + 3*2 + 2*3 + 1*4 = 20. The halo around a ship
            // is not counted.
            const int code = board.ShipMap.at(x, y);
            if (code > 0 && (len == 0 || code == len))
                ++count;
        }
    return count;
}

// The board's Fleet counts exactly the ships afloat on its grid, and some are.
::testing::AssertionResult FleetAgreesWithGrid(const TPirat& board)
{
    TShipLayout layout;
    if (CheckShipMap(board, layout) != TFileError::None)
        return ::testing::AssertionFailure() << "the grid is no clean layout";
    const TFleetPlan onGrid = CountShips(layout, false);
    if (!SameFleet(board.Fleet, onGrid))
        return ::testing::AssertionFailure() << "Fleet has " << ::testing::PrintToString(board.Fleet) << ", the grid "
                                             << ::testing::PrintToString(onGrid);
    if (board.AllSunk())
        return ::testing::AssertionFailure() << "no ship at all";
    return ::testing::AssertionSuccess();
}

// A pixel well inside cell (column, row) of a grid.
QPoint CellPoint(int column, int row)
{
    // Columns and rows count from 1, pixels from 0. Column 7 covers pixels 84 to 97, so its point
    // is (7 - 1) * 14 + 1 = 85, one pixel in from the border with column 6.
    return QPoint((column - 1) * kCell + 1, (row - 1) * kCell + 1);
}

class EditorWindow : public testsupport::MainWindowBase
{
protected:
    EditorWindow()
        : MainWindowBase("Tarvik/Tarvik.conf")
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowBase::SetUp());
        m_services.SetVictoryScreen(&m_victory);
        MakeMain(20261222);
        m_editor = &m_main->EnsureEditor();
        ASSERT_NO_FATAL_FAILURE(ShowMain());
    }

    void TearDown() override
    {
        m_editor = nullptr;
        MainWindowBase::TearDown();
    }

    TPirat& Player() { return m_main->PlayerBoard(); }
    TPirat& Pirate() { return m_main->PirateBoard(); }

    // Ends the game in progress: every ship of the Pirate is sunk.
    void SinkPirateFleet()
    {
        // Shoots the board directly and not through clicks on the grid, so the Pirate gets no turn
        // and the player's board stays as it was.
        for (int x = 1; x <= Pirate().SizeX; ++x)
            for (int y = 1; y <= Pirate().SizeY; ++y)
                if (Pirate().ShipMap.at(x, y) > 0)
                    Pirate().Shoot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        ASSERT_TRUE(Pirate().AllSunk());
    }

    // Opens the editor without its question.
    void Open()
    {
        // With the Pirate's fleet sunk there is no game to lose, so EditorExecute() opens at once.
        // In a running game it would stop in a modal question that nothing here answers.
        SinkPirateFleet();
        m_editor->EditorExecute();
        ASSERT_TRUE(m_editor->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_editor));
    }

    QListWidget* List() { return m_editor->findChild<QListWidget*>(QStringLiteral("ListBox1")); }

    QStringList Lines()
    {
        QStringList lines;
        for (int i = 0; i < List()->count(); ++i)
            lines << List()->item(i)->text();
        return lines;
    }

    void Select(int line) { List()->setCurrentRow(line); }

    void SetVertical(bool vertical)
    {
        // The buttons are found by their caption. The click goes 4 pixels from the left edge, onto
        // the round indicator, because the middle of a wide radio button can lie beyond the area
        // that reacts. Choosing the direction already set changes nothing.
        const QString text = vertical ? QStringLiteral("Вертикально") : QStringLiteral("Горизонтально");
        for (QRadioButton* item : m_editor->findChildren<QRadioButton*>())
            if (item->text() == text)
                QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(4, item->height() / 2));
    }

    void Click(const char* button)
    {
        // A click is delivered synchronously: if the button opens a modal box, this call does not
        // return until the box is closed. An answer therefore has to be armed before calling it.
        auto* b = m_editor->findChild<QToolButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(2, 2));
    }

    // Places line `line`'s ship at (column, row) through the editor.
    void Place(int line, int column, int row)
    {
        // PlaceAtCell() takes the length from the selected line, so the selection comes first. A
        // refused ship is not reported here; callers see it in the counts or on the board.
        Select(line);
        m_editor->PlaceAtCell(column, row, Qt::LeftButton);
    }

    // The fleet 4, 3, 2, 1 laid out by hand on a 10 x 10 board, horizontally.
    void PlaceWholeFleetByHand()
    {
        // Needs an empty 10 x 10 board and the horizontal direction. Row 1 takes columns 1-4 and
        // 6-8, row 3 takes 1-3, 5-6 and 8-9, and row 5 takes 1-2, 4, 6, 8 and 10. One free column
        // between neighbours and the free rows 2 and 4 keep the ships from touching, even at
        // corners.
        Place(3, 1, 1);
        Place(2, 6, 1);
        Place(2, 1, 3);
        Place(1, 5, 3);
        Place(1, 8, 3);
        Place(1, 1, 5);
        for (int column : {4, 6, 8, 10})
            Place(0, column, 5);
        // Catches a refused ship at once, since its count would still be above 0.
        ASSERT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{0, 0, 0, 0}));
    }

    bool Enabled(TActionId action) { return m_main->Action(action)->isEnabled(); }

    // The tool bar places its buttons when the event loop next runs.
    bool NewGameButtonShown()
    {
        QCoreApplication::processEvents();
        auto* button = m_main->findChild<QWidget*>(QStringLiteral("ToolButtonNewGame"));
        return button && button->isVisible();
    }

    TFormEditor* m_editor = nullptr; // owned by the main window
};

// --- the window itself

TEST_F(EditorWindow, IsTheSmallHiddenToolWindowAtItsPlace)
{
    EXPECT_FALSE(m_editor->isVisible());
    EXPECT_EQ(m_editor->windowTitle(), QStringLiteral("Редактор"));
    const Qt::WindowFlags flags = m_editor->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(m_editor->size(), QSize(219, 116));

    Open();
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"}) {
        auto* button = m_editor->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(m_editor->rect().contains(button->geometry())) << name << " lies outside the window";
    }
    for (QAbstractButton* button : m_editor->findChildren<QAbstractButton*>())
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString() << " is cut";
    EXPECT_EQ(m_editor->findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->text(), QStringLiteral("ОК"));
    EXPECT_TRUE(m_editor->findChild<QGroupBox*>(QStringLiteral("RadioGroup1"))->title().isEmpty());
    EXPECT_EQ(List()->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(m_editor->findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->palette().color(QPalette::ButtonText),
              QColor(Qt::red));
}

// Wherever the main window stands, the editor opens beside it, inside the
// screen, and never over the right grid that ships are placed on.
TEST_F(EditorWindow, OpensBesideTheMainWindowNeverOverItsRightGrid)
{
    const QRect screen = m_main->screen()->availableGeometry();
    const QSize main = m_main->frameGeometry().size();
    const struct
    {
        const char* where;
        QPoint at;
    } cases[] = {
        {"top left", screen.topLeft()},
        {"centre", screen.center() - QPoint(main.width() / 2, main.height() / 2)},
        {"right edge", {screen.right() + 1 - main.width(), screen.top() + 20}},
        {"bottom right", {screen.right() + 1 - main.width(), screen.bottom() + 1 - main.height()}},
        {"its grid under a fixed spot", {240, 60}},
    };
    for (const auto& c : cases) {
        m_main->move(c.at);
        m_editor->hide();
        SinkPirateFleet(); // no game in progress: no question before the editor opens
        m_editor->EditorExecute();
        ASSERT_TRUE(m_editor->isVisible()) << c.where;
        const QRect editor = m_editor->frameGeometry();
        const QRect grid(m_main->PaintBox2()->mapToGlobal(QPoint(0, 0)), m_main->PaintBox2()->size());
        EXPECT_FALSE(editor.intersects(grid)) << c.where;
        EXPECT_FALSE(editor.intersects(m_main->frameGeometry())) << c.where << ": there is room beside it";
        EXPECT_TRUE(screen.contains(editor)) << c.where;
    }
}

// With no room beside the owner (a window as wide as the screen), the place
// is still inside the screen and leaves the grid to keep clear uncovered.
TEST(EditorPlacement, WithoutRoomBesideTheOwnerTheGridStillStaysClear)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize editor(219, 140);
    const struct
    {
        const char* what;
        QRect owner;
        QRect grid;
    } cases[] = {
        {"owner as large as the screen", {0, 0, 1280, 1024}, {660, 60, 600, 600}},
        {"grid on the left half", {0, 0, 1280, 1024}, {10, 300, 640, 640}},
        {"owner wider than the screen", {-100, 100, 1500, 900}, {700, 150, 560, 560}},
    };
    for (const auto& c : cases) {
        const QRect placed(WindowBehaviour::PlaceBeside(c.owner, editor, screen, c.grid), editor);
        EXPECT_TRUE(screen.contains(placed)) << c.what;
        EXPECT_FALSE(placed.intersects(c.grid)) << c.what;
    }
}

TEST_F(EditorWindow, DragsByItsBackground)
{
    Open();
    const QPoint before = m_editor->pos();
    // The pointer goes from (2, 2) to (32, 22), a step of 30 and 20, and the window has to follow
    // by the same amount. Positions are relative to the window, which has already moved by the
    // time of the release, so the release must not shift it again.
    QTest::mousePress(m_editor, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(m_editor, QPoint(32, 22));
    QTest::mouseRelease(m_editor, Qt::LeftButton, {}, QPoint(32, 22));
    EXPECT_EQ(m_editor->pos(), before + QPoint(30, 20));
}

// --- opening

TEST_F(EditorWindow, OpensAtOnceAfterAFinishedGameWithAFreshStart)
{
    Open();
    EXPECT_EQ(Lines(),
              (QStringList{QStringLiteral("1) палубных - 4"), QStringLiteral("2) палубных - 3"),
                           QStringLiteral("3) палубных - 2"), QStringLiteral("4) палубных - 1")}));
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{4, 3, 2, 1}));

    // The player's board is empty with the whole fleet afloat; the Pirate has a new fleet.
    EXPECT_EQ(Segments(Player()), 0);
    EXPECT_EQ(Player().Fleet, (TFleetPlan{4, 3, 2, 1}));
    EXPECT_FALSE(Player().AllSunk());
    EXPECT_EQ(Segments(Pirate()), 20);
    EXPECT_FALSE(Pirate().AllSunk());
    EXPECT_EQ(Pirate().Shots, 0);
    EXPECT_EQ(Player().Shots, 0);
    EXPECT_TRUE(m_main->StatusText(TStatusPanel::PlayerShots).endsWith(QLatin1Char('0')));
    EXPECT_TRUE(m_main->StatusText(TStatusPanel::PirateShots).endsWith(QLatin1Char('0')));

    // The main window meanwhile.
    EXPECT_FALSE(Enabled(TActionId::NewGame));
    EXPECT_FALSE(Enabled(TActionId::SaveMap));
    EXPECT_FALSE(Enabled(TActionId::OpenMap));
    EXPECT_FALSE(Enabled(TActionId::SaveGame)) << "a half-laid fleet must not be saved";
    EXPECT_FALSE(Enabled(TActionId::OpenGame));
    EXPECT_TRUE(Enabled(TActionId::Editor));
    EXPECT_FALSE(NewGameButtonShown());
    const BoardPicture player = Picture(Player());
    m_main->Action(TActionId::NewGame)->trigger();
    EXPECT_EQ(Picture(Player()), player) << "NewGame must do nothing while the editor is open";
}

TEST_F(EditorWindow, DuringAGameAsksFirst)
{
    struct Case
    {
        QMessageBox::StandardButton answer;
        bool opens;
    };
    for (const Case c : {Case{QMessageBox::No, false}, Case{QMessageBox::Yes, true}}) {
        SCOPED_TRACE(c.opens ? "Yes" : "No");
        ASSERT_FALSE(Pirate().AllSunk());
        ASSERT_FALSE(Player().AllSunk());
        const BoardPicture pirate = Picture(Pirate());
        const BoardPicture player = Picture(Player());
        QString text, caption;
        testsupport::AnswerMessageBox(c.answer, &text, &caption);
        m_editor->EditorExecute();
        EXPECT_EQ(caption, QStringLiteral("Штормаль"));
        EXPECT_EQ(text, kQuestion);
        EXPECT_EQ(m_editor->isVisible(), c.opens);
        EXPECT_EQ(Enabled(TActionId::NewGame), !c.opens);
        if (!c.opens) {
            EXPECT_EQ(Picture(Pirate()), pirate);
            EXPECT_EQ(Picture(Player()), player);
        } else {
            EXPECT_EQ(Segments(Player()), 0);
        }
    }
}

TEST_F(EditorWindow, ChoosingItWhileOpenOnlyBringsItToTheFront)
{
    Open();
    Place(3, 1, 1);
    const BoardPicture player = Picture(Player());
    const BoardPicture pirate = Picture(Pirate());

    m_main->activateWindow();
    ASSERT_EVENTUALLY(m_main->isActiveWindow());
    // A question would be a modal box opened inside the action, while it runs:
    // whatever opens then is seen and refused before the action returns.
    bool asked = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&asked]() {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            box->reject();
        }
    });
    watch.start();
    m_main->Action(TActionId::Editor)->trigger();
    watch.stop();

    EXPECT_FALSE(asked);
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_EVENTUALLY(m_editor->isActiveWindow()) << "brought to the front";
    EXPECT_EQ(Picture(Player()), player);
    EXPECT_EQ(Picture(Pirate()), pirate);
    EXPECT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{4, 3, 2, 0}));
}

TEST_F(EditorWindow, VariantZeroListsTwoLines)
{
    // Set before opening, because the editor takes the board size and the fleet from the options
    // at that moment. Two one-deck ships and one two-deck ship make the 4 cells expected of the
    // Pirate below.
    m_main->Config().ApplyVariant(0);
    Open();
    EXPECT_EQ(Lines(), (QStringList{QStringLiteral("1) палубных - 2"), QStringLiteral("2) палубных - 1")}));
    EXPECT_EQ(Player().SizeX, 5);
    EXPECT_EQ(m_main->PaintBox2()->width(), 5 * kCell);
    EXPECT_EQ(Segments(Pirate()), 4);
}

// --- placing by cell

TEST_F(EditorWindow, PlacesTheSelectedShipAtACellOrRefusesIt)
{
    struct Case
    {
        const char* what;
        int line, column, row;
        bool vertical;
        Qt::MouseButton button;
        bool placed;
    };
    const Case cases[] = {
        {"four-deck past the right edge", 3, 8, 1, false, Qt::LeftButton, false},
        {"four-deck on the last columns", 3, 7, 1, false, Qt::LeftButton, true},
        {"four-deck past the bottom edge", 3, 1, 8, true, Qt::LeftButton, false},
        {"four-deck on the last rows", 3, 1, 7, true, Qt::LeftButton, true},
        {"column 0", 0, 0, 1, false, Qt::LeftButton, false},
        {"column 11", 0, 11, 1, false, Qt::LeftButton, false},
        {"row 0", 0, 1, 0, false, Qt::LeftButton, false},
        {"row 11", 0, 1, 11, false, Qt::LeftButton, false},
        {"right button", 0, 5, 5, false, Qt::RightButton, false},
        {"middle button", 0, 5, 5, false, Qt::MiddleButton, false},
        {"one-deck in the corner", 0, 10, 10, false, Qt::LeftButton, true},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click("SpeedButton3");
        SetVertical(c.vertical);
        Select(c.line);
        m_editor->PlaceAtCell(c.column, c.row, c.button);
        const int len = c.line + 1;
        const TFleetPlan plan{4, 3, 2, 1};
        const int left = plan[c.line] - (c.placed ? 1 : 0);
        EXPECT_EQ(m_editor->ShipsToPlace()[c.line], left);
        EXPECT_EQ(Segments(Player()), c.placed ? len : 0);
        EXPECT_EQ(List()->item(c.line)->text(), QStringLiteral("%1) палубных - %2").arg(len).arg(left));
        EXPECT_EQ(List()->currentRow(), c.line);
        for (int i = 0; c.placed && i < len; ++i) {
            EXPECT_EQ(Player().ShipMap.at(c.vertical ? c.column : c.column + i, c.vertical ? c.row + i : c.row), len);
        }
    }
}

TEST_F(EditorWindow, TouchingShipsAreRefusedAndACountOfZeroPlacesNothing)
{
    Open();
    Place(3, 7, 1);
    EXPECT_EQ(Lines().at(3), QStringLiteral("4) палубных - 0"));
    const BoardPicture after = Picture(Player());

    Place(0, 6, 2); // touches the four-deck at a corner
    Place(3, 1, 5); // free water, but no four-deck is left
    Click("SpeedButton4");
    EXPECT_EQ(Picture(Player()), after);
    EXPECT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{4, 3, 2, 0}));

    List()->clearSelection(); // no line selected: nothing either
    m_editor->PlaceAtCell(1, 5, Qt::LeftButton);
    EXPECT_EQ(Picture(Player()), after);
}

TEST_F(EditorWindow, AClickOnTheRightGridPlacesAShip)
{
    Open();
    Select(3);
    QWidget* grid = m_main->PaintBox2();
    // Column 8 would need columns 8 to 11, so this click has to leave the board empty.
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellPoint(8, 1));
    EXPECT_EQ(Segments(Player()), 0);
    // Column 7 starts at pixel 84 and its point is 85; adding 12 gives 97, while 98 already
    // belongs to column 8. A rounding error in turning pixels into cells would place the ship
    // differently or refuse it.
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellPoint(7, 1) + QPoint(12, 12)); // last pixel of the cell
    EXPECT_EQ(Segments(Player(), 4), 4);
    for (int column = 7; column <= 10; ++column)
        EXPECT_EQ(Player().ShipMap.at(column, 1), 4);
    EXPECT_EQ(Lines().at(3), QStringLiteral("4) палубных - 0"));

    SetVertical(true);
    Select(2);
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellPoint(1, 8));
    EXPECT_EQ(Player().ShipMap.at(1, 8), 3);
    EXPECT_EQ(Player().ShipMap.at(1, 10), 3);
    // Placing a ship also marks the water beside it; here column 2 borders the ship standing in
    // column 1 on rows 8 to 10.
    EXPECT_EQ(Player().ShipMap.at(2, 8), CellCode::Halo);
}

TEST_F(EditorWindow, ClicksOnTheLeftGridAreIgnoredWhileOpen)
{
    Open();
    const BoardPicture pirate = Picture(Pirate());
    const BoardPicture player = Picture(Player());
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        QTest::mouseClick(m_main->PaintBox1(), button, {}, CellPoint(1, 1));
    // The picture includes the shot count, so this also shows that the left click was not taken as
    // a shot at the Pirate.
    EXPECT_EQ(Picture(Pirate()), pirate);
    EXPECT_EQ(Picture(Player()), player);
}

// --- placing at random

TEST_F(EditorWindow, RandomShipByButtonAndByDoubleClick)
{
    Open();
    Select(2);
    Click("SpeedButton4");
    EXPECT_EQ(Segments(Player(), 3), 3);
    EXPECT_EQ(Lines().at(2), QStringLiteral("3) палубных - 1"));
    EXPECT_EQ(List()->currentRow(), 2);

    // A real double click: the first click, then the second one as a double click.
    const QPoint line = List()->visualItemRect(List()->item(1)).center();
    // Item rectangles are in viewport coordinates, so the events go to the viewport and not to the
    // list widget itself.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, line);
    EXPECT_EQ(Segments(Player(), 2), 2);
    // From 3 to 2: the click and the double click together place exactly one ship.
    EXPECT_EQ(Lines().at(1), QStringLiteral("2) палубных - 2"));
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{4, 2, 1, 1}));
}

TEST_F(EditorWindow, RandomShipGivesUpWhereNoRoomIsLeft)
{
    // Four one-deck ships at (2,2), (2,4), (4,2) and (4,4) of a 5 x 5 board
    // leave no room for a two-deck one, although the fleet can be laid out.
    m_main->Config().BoardSizeX = 5;
    m_main->Config().BoardSizeY = 5;
    m_main->Config().FleetPlan = {4, 1};
    Open();
    // Each ship with its halo fills a 3 x 3 block. The blocks span columns and rows 1-3 and 3-5
    // and together cover all 25 cells, so no free cell is left even for one deck.
    for (int x : {2, 4})
        for (int y : {2, 4})
            Place(0, x, y);
    ASSERT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{0, 1}));
    const BoardPicture full = Picture(Player());

    Select(1);
    QString text, caption;
    // The button reports failure in a modal box, so the answer is armed before the click.
    testsupport::AnswerMessageBox(QMessageBox::Ok, &text, &caption);
    Click("SpeedButton4");
    EXPECT_EQ(text, QStringLiteral("Неудается найти место для корабля!"));
    EXPECT_EQ(caption, QStringLiteral("Редактор"));
    EXPECT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{0, 1}));
    EXPECT_EQ(Lines().at(1), QStringLiteral("2) палубных - 1"));
    EXPECT_EQ(Picture(Player()), full);
    EXPECT_TRUE(m_editor->isVisible());
}

// --- clearing

TEST_F(EditorWindow, ClearingStartsAfreshWithTheSizesOfNow)
{
    Open();
    Place(3, 1, 1);
    const BoardPicture pirate = Picture(Pirate());

    // The options may change the size while the editor is open.
    m_main->Config().ApplyVariant(2);
    // Clearing reads the options again, so the new size and fleet take effect without reopening
    // the editor.
    Click("SpeedButton3");
    EXPECT_EQ(m_editor->ShipsToPlace(), m_main->Config().FleetPlan);
    EXPECT_EQ(Lines().at(3), QStringLiteral("4) палубных - %1").arg(m_main->Config().FleetPlan[3]));
    EXPECT_EQ(Segments(Player()), 0);
    EXPECT_EQ(Player().SizeX, 15);
    EXPECT_EQ(m_main->PaintBox2()->width(), 15 * kCell);
    EXPECT_EQ(m_main->PaintBox1()->width(), 15 * kCell);
    // The Pirate's board is rebuilt too; keeping it would leave the two players on boards of
    // different sizes.
    EXPECT_NE(Picture(Pirate()), pirate);
    EXPECT_TRUE(m_editor->isVisible());
}

// A plan that does not fit the board (sizes left by a saved game of another
// variant) falls back as a new game does, so neither board is left with a
// Fleet that its grid does not hold.
TEST_F(EditorWindow, ClearingWithAPlanThatDoesNotFitFallsBackAsANewGameDoes)
{
    Open();
    Click("SpeedButton1"); // from now on a close through the window manager is let through
    ASSERT_FALSE(m_editor->isVisible());

    // A saved 5 x 5 game while the options stay at 10 x 10 with 4, 3, 2, 1.
    UseSavePath(m_dir.filePath(QStringLiteral("data/d$v$s.sys")));
    const TShellPaths& paths = m_main->Paths();
    TRandom random(3);
    TPirat pirate(random), player(random);
    for (TPirat* board : {&pirate, &player}) {
        board->SetSize(5, 5);
        ASSERT_TRUE(board->PlaceFleet({2, 1}));
    }
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("data"))));
    QFile file(paths.SavePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::vector<std::uint8_t> bytes = WriteSavedGame(pirate, player);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    m_main->Action(TActionId::OpenGame)->trigger();
    ASSERT_EQ(Player().SizeX, 5);
    ASSERT_EQ(m_main->Config().FleetPlan, (TFleetPlan{4, 3, 2, 1}));

    testsupport::AnswerMessageBox(QMessageBox::Yes);
    m_editor->EditorExecute();
    ASSERT_TRUE(m_editor->isVisible());
    EXPECT_TRUE(FleetAgreesWithGrid(Pirate()));
    EXPECT_EQ(Pirate().SizeX, m_main->Config().BoardSizeX);
    EXPECT_EQ(Player().SizeX, m_main->Config().BoardSizeX);
    EXPECT_EQ(m_editor->ShipsToPlace(), m_main->Config().FleetPlan);
    EXPECT_EQ(Lines().size(), static_cast<qsizetype>(m_main->Config().FleetPlan.size()));

    Place(0, 1, 1);
    ASSERT_TRUE(m_editor->close());
    EXPECT_TRUE(FleetAgreesWithGrid(Pirate()));
    EXPECT_TRUE(FleetAgreesWithGrid(Player()));
}

// --- OK, Cancel and closing

TEST_F(EditorWindow, OkWithShipsLeftKeepsEditing)
{
    Open();
    Place(3, 1, 1);
    QString text, caption;
    testsupport::AnswerMessageBox(QMessageBox::Ok, &text, &caption);
    Click("SpeedButton2");
    EXPECT_EQ(text, QStringLiteral("Не все корабли расставлены!"));
    EXPECT_EQ(caption, QStringLiteral("Редактор"));
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_FALSE(Enabled(TActionId::NewGame));
    EXPECT_FALSE(m_editor->EditorMayClose());
}

TEST_F(EditorWindow, OkWithEveryShipPlacedStartsPlayOnTheseBoards)
{
    Open();
    PlaceWholeFleetByHand();
    const BoardPicture player = Picture(Player());
    const BoardPicture pirate = Picture(Pirate());
    Click("SpeedButton2");

    EXPECT_FALSE(m_editor->isVisible());
    EXPECT_TRUE(m_editor->EditorMayClose());
    EXPECT_TRUE(Enabled(TActionId::NewGame));
    EXPECT_TRUE(Enabled(TActionId::SaveMap));
    EXPECT_TRUE(Enabled(TActionId::OpenMap));
    EXPECT_TRUE(Enabled(TActionId::SaveGame));
    EXPECT_TRUE(Enabled(TActionId::OpenGame));
    EXPECT_TRUE(NewGameButtonShown());
    EXPECT_EQ(Picture(Player()), player);
    EXPECT_EQ(Picture(Pirate()), pirate);
    EXPECT_EQ(Player().Fleet, (TFleetPlan{4, 3, 2, 1}));
    EXPECT_EQ(Player().Shots, 0);
    EXPECT_EQ(Pirate().Shots, 0);

    // The player moves first: a click on the left grid is his shot, and the
    // Pirate answers only after a miss.
    QTest::mouseClick(m_main->PaintBox1(), Qt::LeftButton, {}, CellPoint(1, 1));
    EXPECT_EQ(Pirate().Shots, 1);
    if (Pirate().LastHit) {
        EXPECT_EQ(Player().Shots, 0);
    } else {
        EXPECT_GE(Player().Shots, 1);
    }
}

TEST_F(EditorWindow, CancelStartsANewGame)
{
    Open();
    Place(3, 1, 1);
    Click("SpeedButton1");
    EXPECT_FALSE(m_editor->isVisible());
    EXPECT_TRUE(m_editor->EditorMayClose());
    EXPECT_TRUE(Enabled(TActionId::NewGame));
    EXPECT_TRUE(NewGameButtonShown());
    EXPECT_EQ(Segments(Player()), 20);
    EXPECT_EQ(Player().Fleet, (TFleetPlan{4, 3, 2, 1}));
    EXPECT_EQ(Segments(Pirate()), 20);
    EXPECT_EQ(Pirate().Shots, 0);
}

// Escape in the editor is its "Отмена": a new game replaces the layout.
TEST_F(EditorWindow, EscapeIsCancel)
{
    Open();
    Place(3, 1, 1);
    m_editor->activateWindow();
    QTest::keyClick(m_editor->findChild<QListWidget*>(QStringLiteral("ListBox1")), Qt::Key_Escape);
    EXPECT_FALSE(m_editor->isVisible());
    EXPECT_TRUE(m_editor->EditorMayClose());
    EXPECT_EQ(Segments(Player()), 20);
    EXPECT_EQ(Pirate().Shots, 0);
}

TEST_F(EditorWindow, CloseIsRefusedUntilTheFirstOkOrCancel)
{
    Open();
    EXPECT_FALSE(m_editor->close());
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_FALSE(Enabled(TActionId::NewGame));

    Click("SpeedButton1");
    ASSERT_FALSE(m_editor->isVisible());

    // From now on a close is let through, and play goes on with what stands.
    SinkPirateFleet();
    m_editor->EditorExecute();
    ASSERT_TRUE(m_editor->isVisible());
    EXPECT_FALSE(Enabled(TActionId::NewGame));
    PlaceWholeFleetByHand();
    EXPECT_TRUE(m_editor->close());
    EXPECT_FALSE(m_editor->isVisible());
    EXPECT_TRUE(Enabled(TActionId::NewGame));
    EXPECT_TRUE(NewGameButtonShown());
    EXPECT_EQ(Segments(Player()), 20);
    EXPECT_EQ(Player().Fleet, (TFleetPlan{4, 3, 2, 1}));
}

// A close with ships still unplaced plays on with the ships on the board: the
// fleet counts follow them, so sinking them all ends the game.
TEST_F(EditorWindow, CloseWithShipsLeftPlaysWithThePlacedShipsOnly)
{
    Open();
    // A first Cancel unlocks closing; without it close() below would be refused. It also starts a
    // new game, so the Pirate's fleet is sunk again to open the editor without the question.
    Click("SpeedButton1");
    SinkPirateFleet();
    m_editor->EditorExecute();
    Place(3, 1, 1);
    Place(0, 10, 10);
    ASSERT_TRUE(m_editor->close());

    // One one-deck and one four-deck ship, by index. Had the full plan stayed in Fleet, the five
    // shots below could not finish the board.
    EXPECT_EQ(Player().Fleet, (TFleetPlan{1, 0, 0, 1}));
    for (int column = 1; column <= 4; ++column)
        Player().Shoot(static_cast<std::uint8_t>(column), 1);
    Player().Shoot(10, 10);
    EXPECT_TRUE(Player().AllSunk());
}

TEST_F(EditorWindow, CloseWithNoShipPlacedStartsANewGame)
{
    Open();
    Click("SpeedButton1");
    SinkPirateFleet();
    m_editor->EditorExecute();
    ASSERT_EQ(Segments(Player()), 0);
    // A board without ships would count as sunk from the start, so there is nothing to play on
    // with and a new game takes its place.
    ASSERT_TRUE(m_editor->close());
    EXPECT_EQ(Segments(Player()), 20);
    EXPECT_EQ(Player().Fleet, (TFleetPlan{4, 3, 2, 1}));
    EXPECT_FALSE(Player().AllSunk());
}

TEST_F(EditorWindow, ReopeningAfterOkStartsAfresh)
{
    Open();
    PlaceWholeFleetByHand();
    Click("SpeedButton2");
    ASSERT_FALSE(m_editor->isVisible());

    // A game is now in progress: the question comes first.
    testsupport::AnswerMessageBox(QMessageBox::Yes);
    m_editor->EditorExecute();
    ASSERT_TRUE(m_editor->isVisible());
    EXPECT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{4, 3, 2, 1}));
    EXPECT_EQ(Segments(Player()), 0);
    EXPECT_FALSE(Enabled(TActionId::NewGame));
    EXPECT_FALSE(NewGameButtonShown());
}

} // namespace

namespace {

// The editor rides along when the main window goes to the tray and back, and
// its work in progress is kept.
TEST_F(EditorWindow, GoesToTheTrayWithTheMainWindowAndComesBackAsItWas)
{
    Open();
    Place(3, 1, 1);
    const BoardPicture player = Picture(Player());
    m_services.tray = true;
    m_main->close();
    ASSERT_FALSE(m_main->isVisible());
    EXPECT_FALSE(m_editor->isVisible());

    m_main->showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_EQ(Picture(Player()), player);
    EXPECT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{4, 3, 2, 0}));
    EXPECT_FALSE(Enabled(TActionId::NewGame));
}

} // namespace

// --- how hard the fleet is to find

namespace {

// Takes the text of the first message box that appears, past any progress box, and closes it.
void TakeMessageBoxText(QString* text)
{
    // Polls every 10 ms with no time limit, since scoring a fleet can take a while. The string
    // behind `text` has to live until a message box has come. The timer runs inside the event loop
    // of the box that blocks the caller.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        // A progress box fails this cast and polling goes on. AnswerMessageBox() would not do
        // here: it acts on the first modal window and rejects one that is not a message box, which
        // would stop the scoring.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            *text = box->text();
            box->accept();
        }
    });
    timer->start();
}

} // namespace

TEST_F(EditorWindow, TheFleetScoreWaitsForTheWholeFleetThenAnswersTheSameEachTime)
{
    Open();
    QString notice;
    // This notice comes without a progress box before it, so the simpler helper is enough.
    testsupport::AnswerMessageBox(QMessageBox::Ok, &notice);
    Click("SpeedButtonScore");
    EXPECT_EQ(notice, QStringLiteral("Сначала расставьте весь флот."));

    PlaceWholeFleetByHand();
    QString answers[2];
    // A watcher serves one box only, so each click gets its own.
    for (QString& answer : answers) {
        TakeMessageBoxText(&answer);
        Click("SpeedButtonScore");
    }
    // Fixes the wording but not the numbers; the anchors rule out extra text on either side.
    const QRegularExpression sentence(
        QStringLiteral("^Пирату нужно в среднем \\d+ выстрелов: труднее, чем \\d+ % случайных расстановок$"));
    EXPECT_TRUE(sentence.match(answers[0]).hasMatch()) << answers[0].toStdString();
    // Equal answers mean the estimate does not depend on how often it was asked, although it
    // speaks of averages and random layouts.
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(m_editor->ShipsToPlace(), (TFleetPlan{0, 0, 0, 0})) << "the layout is left as it was";
}

TEST_F(EditorWindow, TheFleetScoreCanBeCancelled)
{
    m_main->Config().PirateLevel = TPirateLevel::Hard; // seconds of work: time to cancel
    Open();
    PlaceWholeFleetByHand();
    bool sawProgress = false;
    // The click below blocks while the fleet is scored, so the cancel has to come from this timer,
    // which fires when the progress box lets events through.
    testsupport::WhenModalAppears([&sawProgress](QWidget* modal) {
        auto* progress = qobject_cast<QProgressDialog*>(modal);
        // Tells a real cancel apart from work that ended early and showed its answer instead.
        sawProgress = progress != nullptr;
        if (progress)
            progress->cancel();
    });
    Click("SpeedButtonScore");
    EXPECT_TRUE(sawProgress);
    // No answer to a result box is armed, so one that opened in spite of the cancel would keep the
    // click from returning.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no answer after a cancel";
}
