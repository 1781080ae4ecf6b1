// SPDX-License-Identifier: GPL-3.0-or-later
// The victory window where OpenGL cannot run (the offscreen platform): a
// plain black window that still looks and closes like the real one.
#include "GameOverClosing.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "victory/GameOver.h"

namespace {

using testsupport::OpenAndAct;

TEST(GameOverFallback, PlainBlackWindowOfTheRightShape)
{
    ASSERT_FALSE(TFormGameOver::OpenGLUsable());
    TFormGameOver form(testsupport::TestModules());
    EXPECT_EQ(form.View(), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Штормаль"));
    EXPECT_EQ(form.size(), QSize(633, 197)) << "the scene's 633 x 177 and the hint under it";
    ASSERT_TRUE(form.Hint());
    EXPECT_EQ(form.Hint()->text(), QStringLiteral("Щелкните, чтобы продолжить"));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the user cannot resize it";
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(form.isModal());

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(form.Hint()->geometry(), QRect(0, 177, 633, 20)) << "under the scene, the whole width";
    int lit = 0;
    for (int y = 0; y < 177 * shot.devicePixelRatio(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            lit += shot.pixelColor(x, y) != QColor(Qt::black);
    EXPECT_EQ(lit, 0);
}

TEST(GameOverFallback, CentredOnTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setGeometry(140, 90, 900, 700);
    mainWindow.show();
    QPoint centre;
    const auto outcome = OpenAndAct(&mainWindow, [&centre](TFormGameOver* form) {
        // Read while the window is still up. The key press then closes it, which spares the test
        // the grace period.
        centre = form->frameGeometry().center();
        QTest::keyClick(form, Qt::Key_Space);
    });
    ASSERT_TRUE(outcome.Opened);
    // Centres are rounded to whole pixels, and an odd width such as 633 cannot sit exactly in the
    // middle of 900, so one pixel each way is allowed.
    EXPECT_LE((centre - mainWindow.frameGeometry().center()).manhattanLength(), 2);
}

TEST(GameOverFallback, AnyKeyClosesIt)
{
    for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_A, Qt::Key_Space, Qt::Key_Return,
                              Qt::Key_Escape, Qt::Key_F1, Qt::Key_Left}) {
        const std::unique_ptr<char[]> keyName(QTest::toString(key)); // allocated with new[]
        SCOPED_TRACE(keyName.get());
        const auto outcome = OpenAndAct(nullptr,
                                        [key](TFormGameOver* form) { QTest::keyClick(form->windowHandle(), key); });
        EXPECT_TRUE(outcome.Opened);
        EXPECT_TRUE(outcome.ClosedByAct);
    }
}

TEST(GameOverFallback, AnyMouseButtonClosesIt)
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(int(button));
        const auto outcome = OpenAndAct(nullptr, [button](TFormGameOver* form) {
            QTest::mousePress(form->windowHandle(), button, {}, QPoint(5, 5));
        });
        EXPECT_TRUE(outcome.Opened);
        EXPECT_TRUE(outcome.ClosedByAct);
    }
    // The words that say so close it as well.
    const auto onHint = OpenAndAct(nullptr, [](TFormGameOver* form) {
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, form->Hint()->geometry().center());
    });
    EXPECT_TRUE(onHint.Opened);
    EXPECT_TRUE(onHint.ClosedByAct);
}

TEST(GameOverFallback, AnotherWindowOfTheProgramClosesItButNotSwitchingAway)
{
    // Losing the focus to another program leaves no active window here.
    auto away = OpenAndAct(
        nullptr,
        [](TFormGameOver* form) {
            QApplication::setActiveWindow(form);
            // No window of this program is active now, so the window must stay open. The grace
            // period is cut to 500 ms because this case always waits it out and ends with the
            // forced close.
            QApplication::setActiveWindow(nullptr);
        },
        500);
    EXPECT_TRUE(away.Opened);
    EXPECT_FALSE(away.ClosedByAct);

    auto* other = new QWidget(nullptr, Qt::Window);
    auto ours = OpenAndAct(nullptr, [other](TFormGameOver* form) {
        // The window is made active first, so that activating the other one is a real change away
        // from it.
        QApplication::setActiveWindow(form);
        other->setParent(form, Qt::Window); // a window the modal one does not block
        other->show();
        QApplication::setActiveWindow(other);
    });
    EXPECT_TRUE(ours.Opened);
    EXPECT_TRUE(ours.ClosedByAct);
}

} // namespace

TEST(GameOverFallback, SoftwareRendererThreadsLimitedUnlessTheUserChose)
{
    // qgetenv returns an empty array both for an unset variable and for an empty one, so whether
    // it was set is kept separately for the restore at the end.
    const QByteArray saved = qgetenv("LP_NUM_THREADS");
    const bool wasSet = qEnvironmentVariableIsSet("LP_NUM_THREADS");
    qunsetenv("LP_NUM_THREADS");
    LimitSoftwareRendererThreads();
    EXPECT_EQ(qgetenv("LP_NUM_THREADS"), QByteArray("1"));
    // A value that is already there counts as the user's choice and must survive the call.
    qputenv("LP_NUM_THREADS", "6");
    LimitSoftwareRendererThreads();
    EXPECT_EQ(qgetenv("LP_NUM_THREADS"), QByteArray("6"));
    if (wasSet)
        qputenv("LP_NUM_THREADS", saved);
    else
        qunsetenv("LP_NUM_THREADS");
}
