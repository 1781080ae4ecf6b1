// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games in English, played by clicking the real grids.
#include <QAction>

#include <algorithm>

#include "LanguageFixture.h"
#include "MainFixture.h"
#include "platform/Language.h"

namespace languagetest {
namespace {

class EnglishGame : public mainwindowtest::MainWindowFixture
{
protected:
    void SetUp() override
    {
        Language::Apply(Language::TLanguage::English);
        MainWindowFixture::SetUp();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the base fixture is torn down while English still applies, and
        // Russian comes back last so that later tests in the same process start from it.
        MainWindowFixture::TearDown();
        Language::Apply(Language::TLanguage::Russian);
    }
};

TEST_F(EnglishGame, PlayerSinksTheFleetHitBySunk)
{
    NewGame(mainwindowtest::SeedWithCoin(0));
    Answerer();
    int fired = 0;
    for (const QPoint& cell : mainwindowtest::ShipCells(Pirate())) {
        Click(Left(), cell.x(), cell.y());
        ++fired;
        const bool afloat = Pirate().IsAfloat(static_cast<std::uint8_t>(cell.x()), static_cast<std::uint8_t>(cell.y()));
        const QString result = afloat ? QStringLiteral("Hit!") : QStringLiteral("Sunk!");
        EXPECT_EQ(Main().StatusText(TStatusPanel::Result),
                  Pirate().AllSunk() ? result + QStringLiteral(" You won!") : result);
        EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerShots), QStringLiteral("Shots %1").arg(fired));
        EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerHits), QStringLiteral("Hits %1").arg(fired));
    }
    EXPECT_TRUE(Pirate().AllSunk());
    EXPECT_EQ(gameOverScreens, 1);
    EXPECT_GT(YellowPixels(Left()), 50); // the English end text over the left grid
    KeepScreenshot("english-player-won");
}

TEST_F(EnglishGame, PirateWinsAndSaysSoInEnglish)
{
    NewGame(mainwindowtest::SeedWithCoin(0));
    Answerer();
    bool missed = false;
    for (int x = 1; x <= 10 && !Player().AllSunk(); ++x)
        for (int y = 1; y <= 10 && !Player().AllSunk(); ++y)
            if (Pirate().ShipMap.at(x, y) <= 0 && !Pirate().AlreadyShot(x, y)) {
                Click(Left(), x, y);
                if (!missed) {
                    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Miss.. Your turn"));
                    missed = true;
                }
            }
    ASSERT_TRUE(Player().AllSunk());
    ASSERT_EQ(Answerer().boxes.size(), 1u);
    EXPECT_EQ(Answerer().boxes.front().text, QStringLiteral("Game Over: the computer won!!!"));
    EXPECT_EQ(Answerer().boxes.front().caption, QStringLiteral("Shtormal"));
    EXPECT_EQ(Main().StatusText(TStatusPanel::PirateHits), QStringLiteral("Hits 20"));
    EXPECT_GT(YellowPixels(Right()), 50);
}

} // namespace
} // namespace languagetest
