// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout for a board size and a cell size, resizing, its actions, menus and tool bar.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "MainFixture.h"
#include "WaitFor.h"

namespace mainwindowtest {
namespace {

// Every panel of the status bar holds its text whole, at the bar's font,
// inside the window; returns what does not.
QStringList CutPanels(TFormMain& main)
{
    QStringList cut;
    auto* bar = main.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 5; ++i) {
        auto* panel = bar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
        const int need = QFontMetrics(panel->font()).horizontalAdvance(panel->text());
        if (need > panel->contentsRect().width() - 2 * panel->indent() || panel->geometry().right() >= bar->width() ||
            panel->font().pointSizeF() < bar->font().pointSizeF() || panel->text() != main.StatusText(TStatusPanel(i)))
            cut << QStringLiteral("panel %1 \"%2\": needs %3 px, has %4")
                       .arg(i)
                       .arg(panel->text())
                       .arg(need)
                       .arg(panel->contentsRect().width());
    }
    return cut;
}

// Both grids whole inside the window, side by side, the same cell size, with
// room above for the caption and the letters and left for the numbers.
void ExpectGridsWhole(TFormMain& main, int cell, int columns)
{
    QWidget* left = main.PaintBox1();
    QWidget* right = main.PaintBox2();
    EXPECT_EQ(left->size(), QSize(columns * cell, columns * cell));
    EXPECT_EQ(right->size(), left->size());
    const QRect window = main.rect();
    const QRect l(left->mapTo(&main, QPoint(0, 0)), left->size());
    const QRect r(right->mapTo(&main, QPoint(0, 0)), right->size());
    EXPECT_TRUE(window.contains(l)) << "left grid cut";
    EXPECT_TRUE(window.contains(r)) << "right grid cut";
    EXPECT_EQ(l.top(), r.top());
    EXPECT_GE(r.left() - l.right(), cell) << "the right grid's numbers between them";
    auto* toolBar = main.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    auto* statusBar = main.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    const int toolBottom = toolBar->mapTo(&main, QPoint(0, toolBar->height())).y();
    EXPECT_GE(l.top() - toolBottom, 2 * cell) << "caption and letters above";
    EXPECT_GE(l.left(), cell) << "numbers left of it";
    EXPECT_LE(l.bottom(), statusBar->mapTo(&main, QPoint(0, 0)).y());
    EXPECT_EQ(statusBar->mapTo(&main, QPoint(0, statusBar->height())).y(), main.height());
}

struct LayoutCase
{
    int gameKind;
    int cells; // columns and rows of both boards
    QString shotsLabel;
    QString hitsLabel;
};

// MainWindowFixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class MainLayout : public MainWindowFixture, public ::testing::WithParamInterface<LayoutCase>
{
};

// The first size of every variant: 14-pixel cells, the window as small as
// the grids, their labels and the status texts allow.
TEST_P(MainLayout, GridsWindowAndPanelsFollowTheBoardSize)
{
    const LayoutCase c = GetParam();
    Main().Config().ApplyVariant(c.gameKind);
    NewGame(SeedWithCoin(0, static_cast<std::uint8_t>(c.cells), Main().Config().FleetPlan));

    auto* toolBar = Main().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    auto* statusBar = Main().findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_TRUE(toolBar && statusBar);
    EXPECT_EQ(toolBar->height(), 29);
    EXPECT_EQ(statusBar->height(), 19);
    ExpectGridsWhole(Main(), 14, c.cells);
    EXPECT_EQ(Main().size(), Main().minimumSize()) << "the smallest the window may be";
    EXPECT_LE(Main().width(), 2 * 14 * (c.cells + 1) + 80) << "no more than the grids, labels and the status texts";

    EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerShots), c.shotsLabel + QStringLiteral("0"));
    EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerHits), c.hitsLabel + QStringLiteral("0"));
    EXPECT_EQ(Main().StatusText(TStatusPanel::PirateShots), c.shotsLabel + QStringLiteral("0"));
    EXPECT_EQ(Main().StatusText(TStatusPanel::PirateHits), c.hitsLabel + QStringLiteral("0"));
    EXPECT_EQ(statusBar->font().pointSize(), c.cells < 10 ? 7 : 8);
    EXPECT_EQ(CutPanels(Main()), QStringList());
    KeepScreenshot(("layout-" + std::to_string(c.cells)).c_str());
}

INSTANTIATE_TEST_SUITE_P(Variants, MainLayout,
                         ::testing::Values(LayoutCase{0, 5, QStringLiteral("В."), QStringLiteral("П.")},
                                           LayoutCase{1, 10, QStringLiteral("Выстр. "), QStringLiteral("Попад. ")},
                                           LayoutCase{2, 15, QStringLiteral("Выстр. "), QStringLiteral("Попад. ")}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return "Board" + std::to_string(info.param.cells) + "x" + std::to_string(info.param.cells);
                         });

// The bars at the presets and a size between them, on a 10 x 10 board: each
// grows with the cell, rounded to whole pixels. (The test screen, 800 x 800,
// is too small for 42-pixel cells on this board.)
struct ScaleCase
{
    int cell;
    int toolBar;
    int statusBar;
    int button;
    int fontPoints;
};

class MainScale : public MainWindowFixture, public ::testing::WithParamInterface<ScaleCase>
{
};

TEST_P(MainScale, TheLayoutGrowsWithTheCell)
{
    const ScaleCase c = GetParam();
    TBoardOptions options = Main().BoardOptions();
    options.CellSize = c.cell;
    Main().ApplyBoardOptions(options);
    Main().Config().ApplyVariant(Variant::Botsman);
    NewGame(SeedWithCoin(0));

    auto* toolBar = Main().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    auto* statusBar = Main().findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_TRUE(toolBar && statusBar);
    EXPECT_EQ(toolBar->height(), c.toolBar);
    EXPECT_EQ(statusBar->height(), c.statusBar);
    ExpectGridsWhole(Main(), c.cell, 10);
    EXPECT_EQ(statusBar->font().pointSize(), c.fontPoints);
    EXPECT_EQ(CutPanels(Main()), QStringList());
    auto* button = Main().findChild<QToolButton*>(QStringLiteral("ToolButtonNewGame"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->height(), c.button);

    // A click lands on the cell under it at this scale too.
    QTest::mouseClick(Left(), Qt::LeftButton, {}, QPoint(2 * c.cell + c.cell / 2, 3 * c.cell + 1));
    EXPECT_TRUE(Pirate().AlreadyShot(3, 4));
    EXPECT_EQ(Pirate().Shots, 1);
    KeepScreenshot(("scale-" + std::to_string(c.cell)).c_str());
}

INSTANTIATE_TEST_SUITE_P(Scales, MainScale,
                         ::testing::Values(ScaleCase{14, 29, 19, 23, 8}, ScaleCase{21, 44, 29, 35, 12},
                                           ScaleCase{28, 58, 38, 46, 16}, ScaleCase{33, 68, 45, 54, 19}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return "Cell" + std::to_string(info.param.cell);
                         });

// The player resizes the window: the cells follow in whole pixels, both
// grids alike, keeping their shape; nothing is cut, and the size is kept
// for the next start.
TEST_F(MainWindowFixture, ResizingTheWindowResizesTheCells)
{
    Main().Config().ApplyVariant(Variant::Botsman);
    NewGame(SeedWithCoin(0));
    const QSize first = Main().size();
    struct Step
    {
        QSize size;
        int atLeast; // the cell the size holds for certain
    };
    const Step steps[] = {{first * 2, 28},
                          {QSize(first.width() * 2, first.height() * 3 / 2), 20},
                          {first + QSize(60, 60), 15},
                          {first, 14}};
    EXPECT_EQ(first, Main().minimumSize());
    for (const Step& step : steps) {
        Main().resize(step.size);
        QCoreApplication::processEvents(); // the bars take their new heights
        const int cell = Left()->width() / 10;
        SCOPED_TRACE(std::to_string(step.size.width()) + "x" + std::to_string(step.size.height()));
        EXPECT_GE(cell, step.atLeast);
        EXPECT_EQ(Left()->width() % 10, 0) << "whole-pixel cells";
        EXPECT_EQ(Left()->height(), Left()->width()) << "square cells";
        ExpectGridsWhole(Main(), cell, 10);
        EXPECT_EQ(CutPanels(Main()), QStringList());
        // A size one pixel larger would not fit: the cell is the largest the window holds.
        auto* toolBar = Main().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        EXPECT_EQ(toolBar->height(), static_cast<int>(std::lround(29 * cell / 14.0)));
    }
    // Smaller than the first size it cannot be made.
    Main().resize(first - QSize(50, 50));
    EXPECT_EQ(Main().size(), first);
    EXPECT_EQ(Left()->width(), 140);

    // A size the player made is the next start's.
    Main().resize(first * 2);
    const int chosen = Left()->width() / 10;
    EXPECT_TRUE(testsupport::WaitFor([&]() { return TBoardOptions::Load(Main().Store()).CellSize == chosen; }, 3000));
    KeepScreenshot("resized");
}

// Maximised, the grids take the largest cells the screen gives; back to
// normal, the size from before.
TEST_F(MainWindowFixture, MaximisingGrowsTheGrids)
{
    EXPECT_TRUE(Main().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_LT(Main().minimumSize().width(), Main().maximumSize().width());
    const QSize normal = Main().size();
    Main().showMaximized();
    ASSERT_TRUE(testsupport::WaitFor([&]() { return Main().isMaximized() && Main().size() != normal; }, 3000));
    QCoreApplication::processEvents(); // the bars take their new heights
    const int cell = Left()->width() / 10;
    EXPECT_GT(cell, 14);
    ExpectGridsWhole(Main(), cell, 10);
    EXPECT_EQ(CutPanels(Main()), QStringList());
    KeepScreenshot("maximised");
}

// A cell that would carry the window off the screen falls back to the
// largest that fits: "Адмирал" 20 x 20 at 42 pixels.
TEST_F(MainWindowFixture, WindowNeverOutgrowsTheScreen)
{
    const QRect desk = Main().screen()->availableGeometry();
    TBoardOptions options = Main().BoardOptions();
    options.CellSize = 42;
    Main().ApplyBoardOptions(options);
    Main().Config().ApplyVariant(Variant::Admiral);
    NewGame(SeedWithCoin(0, 20, Main().Config().FleetPlan));
    const int cell = Left()->width() / 20;
    EXPECT_LT(cell, 42);
    EXPECT_GE(cell, 14);
    EXPECT_LE(Main().frameGeometry().width(), desk.width());
    EXPECT_LE(Main().frameGeometry().height(), desk.height());
    EXPECT_TRUE(desk.contains(Main().frameGeometry()));
    ExpectGridsWhole(Main(), cell, 20);
    EXPECT_EQ(Main().BoardOptions().CellSize, 42) << "the choice stands for boards that fit";

    // On a board that fits, the chosen 42 pixels come back.
    Main().Config().ApplyVariant(Variant::Yunga);
    NewGame(SeedWithCoin(0, 5, Main().Config().FleetPlan));
    EXPECT_EQ(Left()->width(), 5 * 42);
}

TEST_F(MainWindowFixture, WindowGrownForALargerBoardStaysInsideTheDesktop)
{
    const QRect desk = Main().screen()->availableGeometry();
    Main().move(desk.right() - 300, desk.bottom() - 200);
    Main().Config().ApplyVariant(Variant::Pirat, 25, 25); // 28 x 28 is wider than the test screen
    NewGame(SeedWithCoin(0, 25, Main().Config().FleetPlan));
    EXPECT_TRUE(desk.contains(Main().frameGeometry()))
        << "frame ends at " << Main().frameGeometry().right() << "," << Main().frameGeometry().bottom();

    // Back to a small board, the window stays where it was put.
    Main().move(desk.left() + 40, desk.top() + 30);
    Main().Config().ApplyVariant(Variant::Botsman);
    NewGame(SeedWithCoin(0, 10, Main().Config().FleetPlan));
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(desk.left() + 40, desk.top() + 30));
}

TEST_F(MainWindowFixture, TitleAndPointer)
{
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Штормаль"));
    EXPECT_TRUE(Main().windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Left()->cursor().shape(), Qt::PointingHandCursor);
}

struct ActionCase
{
    TActionId id;
    const char* name; // its object name
    QString caption;
    // Empty means the hint is not checked, since Qt then derives a tool tip from the action's
    // text.
    QString hint;
    // An empty sequence is still compared: the action must have no shortcut.
    QKeySequence shortcut;
    bool hasIcon;
};

TEST_F(MainWindowFixture, UserActionsCarryTheirCaptionsHintsShortcutsAndIcons)
{
    const ActionCase cases[] = {
        {TActionId::SysExit, "SysExit", QStringLiteral("Выход"), QStringLiteral("Выход"),
         QKeySequence(Qt::ALT | Qt::Key_X), true},
        {TActionId::NewGame, "NewGame", QStringLiteral("Новая Игра"), QStringLiteral("Новая Игра"),
         QKeySequence(Qt::Key_F2), true},
        {TActionId::OptionsGame, "OptionsGame", QStringLiteral("Параметры Игры"), QStringLiteral("Параметры Игры"),
         QKeySequence(Qt::Key_F3), true},
        {TActionId::Help, "Help", QStringLiteral("О программе"), QStringLiteral("Справка"), QKeySequence(Qt::Key_F1),
         true},
        {TActionId::TopWin, "TopWin", QStringLiteral("Доска почета"), QString(), QKeySequence(), true},
        {TActionId::Editor, "Editor", QStringLiteral("Редактор Карт"), QStringLiteral("Редактор Карт"),
         QKeySequence(Qt::Key_F4), true},
        {TActionId::SaveGame, "SaveGame", QStringLiteral("Сохранить игру"), QString(), QKeySequence(), true},
        {TActionId::OpenGame, "OpenGame", QStringLiteral("Открыть игру"), QString(), QKeySequence(), true},
        {TActionId::Link, "Link", QStringLiteral("Ярлыки"), QString(), QKeySequence(), true},
        {TActionId::SaveMap, "SaveMap", QStringLiteral("Сохранить карту"), QString(), QKeySequence(), true},
        {TActionId::OpenMap, "OpenMap", QStringLiteral("Открыть карту"), QString(), QKeySequence(), true},
        {TActionId::OtrisKart1, "OtrisKart1", QStringLiteral("OtrisKartPirat"), QString(), QKeySequence(), false},
    };
    for (const ActionCase& c : cases) {
        QAction* action = Main().Action(c.id);
        ASSERT_TRUE(action) << c.name;
        EXPECT_EQ(action->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(action->text(), c.caption) << c.name;
        if (!c.hint.isEmpty()) {
            EXPECT_EQ(action->toolTip(), c.hint) << c.name;
        }
        EXPECT_EQ(action->shortcut(), c.shortcut) << c.name;
        EXPECT_EQ(!action->icon().isNull(), c.hasIcon) << c.name;
    }
    for (const TActionId internal :
         {TActionId::Init, TActionId::HodPirata, TActionId::KonIgr1, TActionId::KonIgr2, TActionId::NewNetGame,
          TActionId::Exterior, TActionId::OtrisStat, TActionId::OtrisKart2, TActionId::PaintKonIgr1,
          TActionId::PaintKonIgr2, TActionId::NewWin, TActionId::GetShelFolder}) {
        const char* name = kActionNames[static_cast<std::size_t>(internal)];
        ASSERT_TRUE(Main().Action(internal)) << name;
        EXPECT_EQ(Main().Action(internal)->objectName(), QString::fromLatin1(name));
    }
}

// Turns a menu into comparable names: "-" for a separator, the visible text for a submenu and the
// object name for a plain action. The Game menu thus reads NewGame, OptionsGame, Карта.
QStringList Names(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->text() : a->objectName());
    return names;
}

TEST_F(MainWindowFixture, MenusToolBarAndPopupHoldTheActionsInOrder)
{
    const QList<QAction*> top = Main().menuBar()->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), QStringLiteral("Файл"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("Игра"));
    EXPECT_EQ(top[2]->text(), QStringLiteral("?"));
    EXPECT_EQ(Names(top[0]->menu()->actions()),
              QStringList({"OpenGame", "SaveGame", "Link", "TopWin", "-", "SysExit"}));
    const QList<QAction*> game = top[1]->menu()->actions();
    EXPECT_EQ(Names(game), QStringList({"NewGame", "OptionsGame", "Coach", QStringLiteral("Карта")}));
    ASSERT_EQ(game.size(), 4);
    ASSERT_NE(game[3]->menu(), nullptr);
    EXPECT_EQ(Names(game[3]->menu()->actions()), QStringList({"Editor", "OpenMap", "SaveMap"}));
    EXPECT_EQ(Names(top[2]->menu()->actions()), QStringList({"HowToPlay", "Statistics", "Help"}));

    auto* popup = Main().findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(Names(popup->actions()), QStringList({"Editor", "OpenMap", "SaveMap"}));

    const std::pair<const char*, TActionId> buttons[] = {{"ToolButton1", TActionId::SysExit},
                                                         {"ToolButtonNewGame", TActionId::NewGame},
                                                         {"ToolButton3", TActionId::OptionsGame},
                                                         {"ToolButton4", TActionId::Help},
                                                         {"ToolButtonCoach", TActionId::Coach}};
    int previousX = -1;
    for (const auto& [buttonName, actionName] : buttons) {
        auto* button = Main().findChild<QToolButton*>(QString::fromLatin1(buttonName));
        ASSERT_TRUE(button) << buttonName;
        EXPECT_EQ(button->defaultAction(), Main().Action(actionName)) << buttonName;
        EXPECT_EQ(button->height(), 23) << buttonName;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << buttonName;
        EXPECT_GT(button->x(), previousX) << buttonName; // left to right
        previousX = button->x();
    }
}

} // namespace
} // namespace mainwindowtest
