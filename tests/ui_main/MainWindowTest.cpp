// SPDX-License-Identifier: GPL-3.0-or-later
// Closing, exiting, the tray icon and dragging of the main window.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>

#include "MainFixture.h"
#include "WaitFor.h"
#include "forms/UnitTray.h"
#include "platform/CaptionAnimation.h"
#include "platform/SettingsStore.h"

namespace mainwindowtest {
namespace {

using Window = MainWindowFixture;

TEST_F(Window, EscHidesToTheTrayAndTheGameGoesOn)
{
    Services().tray = true;
    Click(Left(), 3, 3, Qt::RightButton);
    QTest::keyClick(&Main(), Qt::Key_Escape);
    EXPECT_FALSE(Main().isVisible());
    EXPECT_FALSE(Main().ExitRequested());
    Main().show();
    EXPECT_EQ(Pirate().ShotMap.at(3, 3), CellCode::Mark);
}

TEST_F(Window, WithoutATrayClosingMinimisesInstead)
{
    Services().tray = false;
    Main().close();
    EXPECT_TRUE(Main().isVisible());
    EXPECT_TRUE(Main().windowState() & Qt::WindowMinimized);
}

TEST_F(Window, SysExitAsksAndOnlyYesEnds)
{
    Answerer().SetAnswer(QMessageBox::No);
    Main().Action(TActionId::SysExit)->trigger();
    ASSERT_EQ(Answerer().boxes.size(), 1u);
    const auto box = Answerer().boxes.front();
    EXPECT_EQ(box.text, QStringLiteral("Точно закрыть?"));
    EXPECT_EQ(box.caption, QStringLiteral("Штормаль"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.defaultButton, QMessageBox::Yes); // the first button, as in any such box
    EXPECT_TRUE(Main().isVisible());
    EXPECT_FALSE(Main().ExitRequested());

    Answerer().SetAnswer(QMessageBox::Yes);
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    QTest::keyClick(&Main(), Qt::Key_X, Qt::AltModifier); // the shortcut reaches the same action
    ASSERT_EQ(Answerer().boxes.size(), 2u);
    EXPECT_TRUE(Main().ExitRequested());
    EXPECT_FALSE(Main().isVisible());
    auto* tray = Main().findChild<QSystemTrayIcon*>();
    ASSERT_TRUE(tray);
    EXPECT_FALSE(tray->isVisible());
}

TEST_F(Window, TrayIconCarriesTheTitleAndTheExitMenu)
{
    auto* tray = Main().findChild<QSystemTrayIcon*>();
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->toolTip(), QStringLiteral("Штормаль"));
    EXPECT_FALSE(tray->icon().isNull());
    ASSERT_TRUE(tray->contextMenu());
    ASSERT_EQ(tray->contextMenu()->actions().size(), 1);
    EXPECT_EQ(tray->contextMenu()->actions().front(), Main().Action(TActionId::SysExit));
}

// Only a plain click brings the window back from the tray: it shows once the
// growing outline has arrived, while after the same time any other click has
// left it hidden.
TEST_F(Window, OnlyAPlainClickOnTheTrayIconBringsTheWindowBack)
{
    constexpr int kArrivalMs = 10 * CaptionAnimation::kDurationMs;
    Services().tray = true;
    auto* tray = Main().findChild<QSystemTrayIcon*>();
    ASSERT_TRUE(tray);
    emit tray->activated(QSystemTrayIcon::Trigger);
    ASSERT_FALSE(Main().isVisible());
    for (const auto other : {QSystemTrayIcon::Context, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick,
                             QSystemTrayIcon::Unknown})
        emit tray->activated(other);
    EXPECT_FALSE(testsupport::WaitFor([this]() { return Main().isVisible(); }, kArrivalMs))
        << "another click brought the window back";
    emit tray->activated(QSystemTrayIcon::Trigger);
    EXPECT_EVENTUALLY_MS(Main().isVisible(), kArrivalMs);
}

// The first time the window goes to the tray the icon says where the program
// went; it is remembered, so neither a later hiding nor a later start says it again.
TEST_F(Window, FirstHidingToTheTrayIsToldOnceAndRemembered)
{
    Services().tray = true;
    auto* tray = Main().findChild<TTray*>();
    ASSERT_TRUE(tray);
    QStringList told;
    QObject::connect(tray, &TTray::NoticeShown, [&told](const QString& text) { told << text; });
    QTest::keyClick(&Main(), Qt::Key_Escape);
    ASSERT_FALSE(Main().isVisible());
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front(),
              QStringLiteral("Штормаль продолжает работать в области уведомлений. "
                             "Щелкните по значку, чтобы вернуться."));
    EXPECT_TRUE(SettingsStore(TestPath("Tarvik.conf")).KeyExists(QString::fromLatin1(TTray::kNoticeKey)));

    Main().show();
    Main().close();
    EXPECT_FALSE(Main().isVisible());
    EXPECT_EQ(told.size(), 1);
}

TEST_F(Window, StatusBarAndToolBarDragTheWindow)
{
    auto* panel = Main().findChild<QLabel*>(QStringLiteral("Panel2"));
    auto* toolBar = Main().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_TRUE(panel && toolBar);
    // A point of each that is no button: a status panel, the tool bar right of its buttons.
    const std::pair<QWidget*, QPoint> grips[] = {{panel, QPoint(10, 5)}, {toolBar, QPoint(toolBar->width() - 4, 10)}};
    for (const auto& [widget, press] : grips) {
        const QPoint before = Main().pos();
        QTest::mousePress(widget, Qt::LeftButton, {}, press);
        QTest::mouseMove(widget, press + QPoint(30, 20));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, press + QPoint(30, 20));
        EXPECT_TRUE(QTest::qWaitFor([&]() { return Main().pos() == before + QPoint(30, 20); }, 1000))
            << widget->objectName().toStdString();
    }
    // A press on a grid never drags.
    const QPoint before = Main().pos();
    QTest::mousePress(Left(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseMove(Left(), QPoint(60, 60));
    QTest::mouseRelease(Left(), Qt::RightButton, {}, QPoint(60, 60));
    EXPECT_EQ(Main().pos(), before);
}

} // namespace
} // namespace mainwindowtest
