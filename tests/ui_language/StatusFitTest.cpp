// SPDX-License-Identifier: GPL-3.0-or-later
// Every status text read whole, in Russian and in English, at every cell
// size and on the smallest and a usual board: each panel as wide as its
// text at the status bar's own font, all inside the window.
#include <QLabel>
#include <QStatusBar>

#include <tuple>

#include "LanguageFixture.h"
#include "MainFixture.h"
#include "forms/UnitPaceClock.h"
#include "platform/Language.h"

namespace languagetest {
namespace {

using TFitCase = std::tuple<Language::TLanguage, int /*cell*/, int /*variant*/>;

// The Pirate's shown turn moves on only when the test ticks.
struct TickedClock : TPaceClock
{
    void Start(std::function<void()> tick) override { m_tick = std::move(tick); }
    void Stop() override { m_tick = nullptr; }
    bool Tick()
    {
        if (!m_tick)
            return false;
        const std::function<void()> tick = m_tick;
        tick();
        return true;
    }
    std::function<void()> m_tick;
};

class StatusFit : public mainwindowtest::MainWindowFixture, public ::testing::WithParamInterface<TFitCase>
{
protected:
    void SetUp() override
    {
        Language::Apply(std::get<0>(GetParam()));
        MainWindowFixture::SetUp();
        Services().SetPaceClock(&clock);
    }
    void TearDown() override
    {
        Services().SetPaceClock(nullptr);
        MainWindowFixture::TearDown();
        Language::Apply(Language::TLanguage::Russian);
    }

    // Panels that cut their text, use a smaller font than the bar's or stand outside the window.
    QStringList Cut()
    {
        QStringList cut;
        auto* bar = Main().findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        for (int i = 0; i < 5; ++i) {
            auto* panel = bar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
            const int need = QFontMetrics(panel->font()).horizontalAdvance(Main().StatusText(TStatusPanel(i)));
            const int room = panel->contentsRect().width() - 2 * panel->indent();
            if (panel->text() != Main().StatusText(TStatusPanel(i)) || need > room ||
                panel->font().pointSizeF() < bar->font().pointSizeF() || panel->geometry().right() >= Main().width())
                cut << QStringLiteral("panel %1 \"%2\" (%3 px of %4, %5 pt)")
                           .arg(i)
                           .arg(panel->text())
                           .arg(need)
                           .arg(room)
                           .arg(panel->font().pointSizeF());
        }
        return cut;
    }

    TickedClock clock;
};

TEST_P(StatusFit, EveryResultTextIsReadWhole)
{
    const auto [language, cell, variant] = GetParam();
    TBoardOptions options = Main().BoardOptions();
    options.CellSize = cell;
    options.PacedPirate = true;
    Main().ApplyBoardOptions(options);
    Main().Config().ApplyVariant(variant);
    NewGame(mainwindowtest::SeedWithCoin(0, Main().Config().BoardSizeX, Main().Config().FleetPlan));
    Answerer();
    EXPECT_EQ(Cut(), QStringList()) << "at the start";
    // The Pirate's turn shown shot by shot ("Ход Пирата…"), then every
    // result of a game played to its end, the last one in words.
    const int size = Main().Config().BoardSizeX;
    for (int y = 1; y <= size && Main().Game().InProgress(); ++y)
        for (int x = 1; x <= size && Main().Game().InProgress(); ++x) {
            if (Pirate().AlreadyShot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)))
                continue;
            QTest::mouseClick(Left(), Qt::LeftButton, {},
                              QPoint((x - 1) * Left()->width() / size + 2, (y - 1) * Left()->width() / size + 2));
            ASSERT_EQ(Cut(), QStringList()) << Main().StatusText(TStatusPanel::Result).toStdString();
            while (clock.Tick())
                ASSERT_EQ(Cut(), QStringList()) << Main().StatusText(TStatusPanel::Result).toStdString();
        }
    EXPECT_FALSE(Main().Game().InProgress());
    EXPECT_EQ(Cut(), QStringList()) << Main().StatusText(TStatusPanel::Result).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesCellsBoards, StatusFit,
    ::testing::Combine(::testing::Values(Language::TLanguage::Russian, Language::TLanguage::English),
                       ::testing::Values(14, 21, 28), ::testing::Values(Variant::Yunga, Variant::Botsman)),
    [](const ::testing::TestParamInfo<TFitCase>& info) {
        return std::string(std::get<0>(info.param) == Language::TLanguage::Russian ? "Russian" : "English") + "Cell" +
            std::to_string(std::get<1>(info.param)) + "Board" + std::to_string(std::get<2>(info.param));
    });

} // namespace
} // namespace languagetest
