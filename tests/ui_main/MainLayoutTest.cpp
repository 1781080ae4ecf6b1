// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's fixed layout for a board size, its actions, menus and tool bar.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "MainFixture.h"

namespace mainwindowtest {
namespace {

struct LayoutCase
{
    int gameKind;
    int cells;        // columns and rows of both boards
    int grid;         // pixels of each grid
    int counterPanel; // width of status panels 0, 1, 3 and 4
    QString shotsLabel;
    QString hitsLabel;
};

class MainLayout : public MainWindowFixture, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(MainLayout, GridsWindowAndPanelsFollowTheBoardSize)
{
    const LayoutCase c = GetParam();
    Main().Config().ApplyVariant(c.gameKind);
    NewGame(SeedWithCoin(0, static_cast<std::uint8_t>(c.cells), Main().Config().FleetPlan));

    auto* toolBar = Main().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    auto* statusBar = Main().findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_TRUE(toolBar && statusBar);
    EXPECT_EQ(toolBar->height(), 29);

    // Places relative to the top of the tool bar, the window's own frame aside.
    const QPoint toolTop = toolBar->mapTo(&Main(), QPoint(0, 0));
    const QPoint left = Left()->mapTo(&Main(), QPoint(0, 0)) - toolTop;
    const QPoint right = Right()->mapTo(&Main(), QPoint(0, 0)) - toolTop;
    EXPECT_EQ(Left()->size(), QSize(c.grid, c.grid));
    EXPECT_EQ(Right()->size(), QSize(c.grid, c.grid));
    EXPECT_EQ(left, QPoint(1, 30));
    EXPECT_EQ(right, QPoint(c.grid + 4, 30));

    // The window holds exactly the fixed parts: 1 px margins, the status bar at the bottom.
    EXPECT_EQ(Main().width(), 2 * c.grid + 5);
    EXPECT_EQ(statusBar->height(), 19);
    EXPECT_EQ(statusBar->mapTo(&Main(), QPoint(0, statusBar->height())).y(), Main().height());
    EXPECT_EQ(statusBar->mapTo(&Main(), QPoint(0, 0)).y(), toolTop.y() + 30 + c.grid + 1);

    const int widths[] = {c.counterPanel, c.counterPanel, 50, c.counterPanel, c.counterPanel};
    for (int i = 0; i < 5; ++i) {
        auto* panel = statusBar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->width(), widths[i]) << "panel " << i;
    }
    EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerShots), c.shotsLabel + QStringLiteral("0"));
    EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerHits), c.hitsLabel + QStringLiteral("0"));
    EXPECT_EQ(Main().StatusText(TStatusPanel::PirateShots), c.shotsLabel + QStringLiteral("0"));
    EXPECT_EQ(Main().StatusText(TStatusPanel::PirateHits), c.hitsLabel + QStringLiteral("0"));
    EXPECT_EQ(statusBar->font().pointSize(), c.counterPanel < 50 ? 7 : 8);
    KeepScreenshot(("layout-" + std::to_string(c.cells)).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Variants, MainLayout,
    ::testing::Values(LayoutCase{0, 5, 70, 24, QStringLiteral("В."), QStringLiteral("П.")},
                      LayoutCase{1, 10, 140, 59, QStringLiteral("Выстр. "), QStringLiteral("Попад. ")},
                      LayoutCase{2, 15, 210, 94, QStringLiteral("Выстр. "), QStringLiteral("Попад. ")}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        return "Board" + std::to_string(info.param.cells) + "x" + std::to_string(info.param.cells);
    });

// The fixed parts at every board scale, on a 10 x 10 board: each size of
// the classic board grows with the cell, rounded to whole pixels.
struct ScaleCase
{
    int cell;
    int toolBar;
    int margin; // left of the left grid, and above both
    int gap;    // between the grids
    int statusBar;
    int resultPanel;
    int counterPanel;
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
    const int grid = 10 * c.cell;

    auto* toolBar = Main().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    auto* statusBar = Main().findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_TRUE(toolBar && statusBar);
    EXPECT_EQ(toolBar->height(), c.toolBar);
    const QPoint toolTop = toolBar->mapTo(&Main(), QPoint(0, 0));
    EXPECT_EQ(Left()->size(), QSize(grid, grid));
    EXPECT_EQ(Right()->size(), QSize(grid, grid));
    EXPECT_EQ(Left()->mapTo(&Main(), QPoint(0, 0)) - toolTop, QPoint(c.margin, c.toolBar + c.margin));
    EXPECT_EQ(Right()->mapTo(&Main(), QPoint(0, 0)) - toolTop, QPoint(c.margin + grid + c.gap, c.toolBar + c.margin));
    EXPECT_EQ(Main().width(), 2 * grid + 2 * c.margin + c.gap);
    EXPECT_EQ(statusBar->height(), c.statusBar);
    EXPECT_EQ(statusBar->mapTo(&Main(), QPoint(0, 0)).y(), toolTop.y() + c.toolBar + grid + 2 * c.margin);
    EXPECT_EQ(statusBar->mapTo(&Main(), QPoint(0, statusBar->height())).y(), Main().height());
    const int widths[] = {c.counterPanel, c.counterPanel, c.resultPanel, c.counterPanel, c.counterPanel};
    for (int i = 0; i < 5; ++i) {
        auto* panel = statusBar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->width(), widths[i]) << "panel " << i;
        EXPECT_EQ(panel->height(), c.statusBar) << "panel " << i;
    }
    EXPECT_EQ(statusBar->font().pointSize(), c.fontPoints);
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
                         ::testing::Values(ScaleCase{14, 29, 1, 3, 19, 50, 59, 23, 8},
                                           ScaleCase{21, 44, 2, 5, 29, 75, 88, 35, 12},
                                           ScaleCase{28, 58, 2, 6, 38, 100, 118, 46, 16},
                                           ScaleCase{42, 87, 3, 9, 57, 150, 177, 69, 24}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return "Cell" + std::to_string(info.param.cell);
                         });

TEST_F(MainWindowFixture, WindowGrownForALargerBoardStaysInsideTheDesktop)
{
    const QRect desk = Main().screen()->availableGeometry();
    Main().move(desk.right() - 300, desk.bottom() - 200);
    Main().Config().ApplyVariant(Variant::Pirat, 28, 28);
    NewGame(SeedWithCoin(0, 28, Main().Config().FleetPlan));
    EXPECT_TRUE(desk.contains(Main().frameGeometry())) << "frame ends at " << Main().frameGeometry().right()
                                                       << "," << Main().frameGeometry().bottom();

    // Back to a small board, the window stays where it was put.
    Main().move(desk.left() + 40, desk.top() + 30);
    Main().Config().ApplyVariant(Variant::Botsman);
    NewGame(SeedWithCoin(0, 10, Main().Config().FleetPlan));
    EXPECT_EQ(Main().frameGeometry().topLeft(), QPoint(desk.left() + 40, desk.top() + 30));
}

TEST_F(MainWindowFixture, WindowIsFixedWithoutMaximiseButton)
{
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("Штормаль"));
    EXPECT_EQ(Main().minimumSize(), Main().maximumSize());
    EXPECT_FALSE(Main().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Main().windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Left()->cursor().shape(), Qt::PointingHandCursor);
}

struct ActionCase
{
    TActionId id;
    const char* name; // its object name
    QString caption;
    QString hint;
    QKeySequence shortcut;
    bool hasIcon;
};

TEST_F(MainWindowFixture, UserActionsCarryTheirCaptionsHintsShortcutsAndIcons)
{
    const ActionCase cases[] = {
        {TActionId::SysExit, "SysExit", QStringLiteral("Выход"), QStringLiteral("Выход"), QKeySequence(Qt::ALT | Qt::Key_X), true},
        {TActionId::NewGame, "NewGame", QStringLiteral("Новая Игра"), QStringLiteral("Новая Игра"), QKeySequence(Qt::Key_F2), true},
        {TActionId::OptionsGame, "OptionsGame", QStringLiteral("Параметры Игры"), QStringLiteral("Параметры Игры"),
         QKeySequence(Qt::Key_F3), true},
        {TActionId::Help, "Help", QStringLiteral("О программе"), QStringLiteral("Справка"), QKeySequence(Qt::Key_F1), true},
        {TActionId::TopWin, "TopWin", QStringLiteral("Доска почета"), QString(), QKeySequence(), true},
        {TActionId::Editor, "Editor", QStringLiteral("Редактор Карт"), QStringLiteral("Редактор Карт"), QKeySequence(Qt::Key_F4), true},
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
    for (const TActionId internal : {TActionId::Init, TActionId::HodPirata, TActionId::KonIgr1, TActionId::KonIgr2,
                                     TActionId::NewNetGame, TActionId::HodNet, TActionId::Exterior,
                                     TActionId::OtrisStat, TActionId::OtrisKart2, TActionId::PaintKonIgr1,
                                     TActionId::PaintKonIgr2, TActionId::NewWin, TActionId::GetShelFolder}) {
        const char* name = kActionNames[static_cast<std::size_t>(internal)];
        ASSERT_TRUE(Main().Action(internal)) << name;
        EXPECT_EQ(Main().Action(internal)->objectName(), QString::fromLatin1(name));
    }
}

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

    const std::pair<const char*, TActionId> buttons[] = {
        {"ToolButton1", TActionId::SysExit}, {"ToolButtonNewGame", TActionId::NewGame},
        {"ToolButton3", TActionId::OptionsGame}, {"ToolButton4", TActionId::Help},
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
