// SPDX-License-Identifier: GPL-3.0-or-later
// The real victory window under an X server with OpenGL: the scene runs on
// the clock, its frames show lit letters that turn and change colour inside
// the window, and keys and clicks close it.
#include "GameOverClosing.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

#include "victory/GameOver.h"
#include "victory/GameOverView.h"

namespace {

using testsupport::OpenAndAct;

class GameOverGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TFormGameOver::OpenGLUsable())
            GTEST_SKIP() << "no OpenGL on platform " << QGuiApplication::platformName().toStdString();
        // The scene turns by the test's clock from its first frame on.
        m_form = std::make_unique<TFormGameOver>(testsupport::TestModules(), nullptr, [this] { return m_now; });
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        ASSERT_NE(View(), nullptr);
        ASSERT_EVENTUALLY(View()->SceneReady());
    }

    TGameOverView* View() const { return m_form->View(); }

    // The frame the window shows `ms` after opening.
    QImage FrameAt(qint64 ms) { return FrameAt(View(), ms); }
    QImage FrameAt(TGameOverView* view, qint64 ms)
    {
        m_now = ms;
        QImage frame = view->RenderFrame().convertToFormat(QImage::Format_RGB32);
        if (const QString dir = qEnvironmentVariable("SHTORMAL_SAVE_FRAMES"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            frame.save(QStringLiteral("%1/gameover-%2ms.png").arg(dir).arg(ms, 4, 10, QLatin1Char('0')));
        }
        return frame;
    }

    qint64 m_now = 0;
    std::unique_ptr<TFormGameOver> m_form;
};

bool Lit(QRgb p)
{
    return qMax(qRed(p), qMax(qGreen(p), qBlue(p))) > 40;
}

struct TFrameStats
{
    int Lit = 0;
    QRect Box;                // bounds of the lit pixels
    qint64 Red = 0, Cyan = 0; // summed red and (green + blue) / 2 of the lit pixels
};

TFrameStats Stats(const QImage& frame)
{
    TFrameStats s;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            if (!Lit(p))
                continue;
            ++s.Lit;
            s.Box |= QRect(x, y, 1, 1);
            s.Red += qRed(p);
            s.Cyan += (qGreen(p) + qBlue(p)) / 2;
        }
    return s;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST_F(GameOverGl, SceneIsBuiltOnceInACompatibilityContext)
{
    EXPECT_GT(View()->TriangleCount(), 500);
    EXPECT_EQ(View()->format().profile(), QSurfaceFormat::CompatibilityProfile);
    EXPECT_EQ(View()->size(), QSize(633, 177));
    EXPECT_GE(View()->FrameInterval(), 8);
    EXPECT_LE(View()->FrameInterval(), 40);
}

TEST_F(GameOverGl, FrameTimerTurnsTheSceneByItsClock)
{
    // However late the timer's ticks come, each one shows the clock's moment.
    struct TStep
    {
        qint64 Ms;
        float Angle;
    };
    for (const TStep step : {TStep{0, 0}, TStep{600, 120}, TStep{3599, 719.8f}, TStep{3900, 60}}) {
        SCOPED_TRACE(step.Ms);
        m_now = step.Ms;
        EXPECT_EVENTUALLY_MS(View()->TurnState().Angle == GameOverTurnAt(step.Ms).Angle, 2000);
        EXPECT_NEAR(View()->TurnState().Angle, step.Angle, 1e-3);
        EXPECT_EQ(View()->TurnState().TextColor, GameOverTurnAt(step.Ms).TextColor);
    }
}

TEST_F(GameOverGl, GivenClockDrivesTheFrames)
{
    // A frame drawn now shows the clock's moment at once; the timer follows it on.
    m_now = 1234;
    View()->RenderFrame();
    const TGameOverTurn expected = GameOverTurnAt(1234);
    EXPECT_FLOAT_EQ(View()->TurnState().Angle, expected.Angle);
    EXPECT_EQ(View()->TurnState().TextColor, expected.TextColor);
    m_now = 3000;
    EXPECT_EVENTUALLY_MS(View()->TurnState().Angle == GameOverTurnAt(3000).Angle, 2000);
}

TEST_F(GameOverGl, FramesShowLitLettersThatTurnAndChangeColour)
{
    std::vector<QImage> frames;
    for (const qint64 ms : {0, 300, 900, 1800, 2700})
        frames.push_back(FrameAt(ms));

    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(Stats(frames[i]).Lit, 633 * 177 / 200) << "the frame is black";
        if (i > 0) {
            EXPECT_GT(DifferingPixels(frames[i - 1], frames[i]), 500) << "the scene did not move";
        }
    }

    // Face on at the start: red letters across most of the window's width.
    const TFrameStats start = Stats(frames[0]);
    EXPECT_GT(start.Red, 4 * start.Cyan);
    EXPECT_GT(start.Box.width(), 633 * 7 / 10);
    // Half way through the cycle the colour is grey, at three quarters mostly cyan.
    const TFrameStats half = Stats(frames[3]);
    EXPECT_NEAR(double(half.Red) / double(half.Cyan), 1.0, 0.1);
    const TFrameStats late = Stats(frames[4]);
    EXPECT_GT(late.Cyan, 2 * late.Red);
    // After the full cycle it is the opening frame again.
    EXPECT_EQ(DifferingPixels(FrameAt(3600), frames[0]), 0);
}

TEST_F(GameOverGl, WholeTextStaysInsideTheWindowWhileTurning)
{
    // Two full turns, every 6 degrees: no lit pixel on the window's edge.
    for (qint64 ms = 0; ms < 3600; ms += 30) {
        const TFrameStats s = Stats(FrameAt(ms));
        if (s.Lit == 0)
            continue; // edge-on, thinner than a pixel
        SCOPED_TRACE(ms);
        EXPECT_GE(s.Box.left(), 3);
        EXPECT_LE(s.Box.right(), 633 - 4);
        EXPECT_GE(s.Box.top(), 3);
        EXPECT_LE(s.Box.bottom(), 177 - 4);
    }
}

TEST_F(GameOverGl, CullingHiddenFacesKeepsTheLettersWhole)
{
    // Every 6 degrees of both turns the frame with faces turned away skipped
    // is the frame with them drawn, but for a few edge pixels where a hidden
    // face seen edge-on showed through; none of them shows the black
    // background (a hole in the letters).
    TGameOverView drawnView(QCoreApplication::translate("TFormGameOver", WinnerText),
                            {.Clock = [this] { return m_now; }, .CullHiddenFaces = false});
    drawnView.resize(View()->size());
    drawnView.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drawnView));
    ASSERT_EVENTUALLY(drawnView.SceneReady());
    ASSERT_EQ(drawnView.TriangleCount(), View()->TriangleCount());
    int differing = 0;
    for (qint64 ms = 0; ms < 3600; ms += 30) {
        SCOPED_TRACE(ms);
        const QImage drawn = FrameAt(&drawnView, ms);
        const QImage culled = FrameAt(ms);
        ASSERT_EQ(drawn.size(), culled.size());
        int here = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != culled.pixel(x, y)) {
                    ++here;
                    EXPECT_NE(culled.pixel(x, y), qRgb(0, 0, 0)) << "a hole at " << x << "," << y;
                }
        EXPECT_LE(here, 60);
        differing += here;
    }
    EXPECT_LE(differing, 600);
}

TEST(GameOverGlWindow, KeyOrClickClosesTheRunningScene)
{
    if (!TFormGameOver::OpenGLUsable())
        GTEST_SKIP() << "no OpenGL";
    struct TCase
    {
        const char* Name;
        std::function<void(TFormGameOver*)> Act;
    };
    const TCase cases[] = {
        {"Shift", [](TFormGameOver* f) { QTest::keyClick(f->windowHandle(), Qt::Key_Shift); }},
        {"Escape", [](TFormGameOver* f) { QTest::keyClick(f->windowHandle(), Qt::Key_Escape); }},
        {"letter", [](TFormGameOver* f) { QTest::keyClick(f->windowHandle(), Qt::Key_Z); }},
        {"left click",
         [](TFormGameOver* f) { QTest::mousePress(f->windowHandle(), Qt::LeftButton, {}, QPoint(300, 90)); }},
        {"click on the scene's own window",
         [](TFormGameOver* f) { QTest::mousePress(f->View(), Qt::LeftButton, {}, QPoint(300, 90)); }},
        {"key on the scene's own window", [](TFormGameOver* f) { QTest::keyClick(f->View(), Qt::Key_Space); }},
        {"right click",
         [](TFormGameOver* f) { QTest::mousePress(f->windowHandle(), Qt::RightButton, {}, QPoint(10, 10)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        bool running = false;
        const auto outcome = OpenAndAct(
            nullptr,
            [&running, act = c.Act](TFormGameOver* form) {
                // Let the scene come up and turn a little before closing: polled,
                // since a loaded machine (a sanitizer build, say) takes longer.
                auto* poll = new QTimer(form);
                auto waited = std::make_shared<QElapsedTimer>();
                waited->start();
                QObject::connect(poll, &QTimer::timeout, form, [form, act, &running, poll, waited] {
                    running = form->View() && form->View()->SceneReady() && form->View()->TurnState().Angle > 0;
                    if (!running && waited->elapsed() < 20000)
                        return;
                    poll->stop();
                    act(form);
                });
                poll->start(20);
            },
            30000); // forced shut only when the act did not close it
        EXPECT_TRUE(outcome.Opened);
        EXPECT_TRUE(running);
        EXPECT_TRUE(outcome.ClosedByAct);
    }
}

} // namespace
