// SPDX-License-Identifier: GPL-3.0-or-later
// The main window with an opponent whose answers and shots arrive later:
// each one is shown when it comes, as the Pirate's are at once.
#include <memory>

#include "../game/LateOpponent.h"
#include "MainFixture.h"

namespace mainwindowtest {
namespace {

using LateGame = MainWindowFixture;

// The game's opponent is replaced by one that holds back its answers and shots until Deliver() is
// called, so the window can be checked between a click and its outcome. WaterCell supplies a
// target sure to miss, which passes the turn on and lets the opponent's own shots follow.
QPoint WaterCell(const TPirat& board)
{
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            if (board.ShipMap.at(x, y) <= 0)
                return {x, y};
    return {};
}

TEST_F(LateGame, LateAnswerAndLateShotsAreShownWhenTheyArrive)
{
    NewGame(SeedWithCoin(0));
    auto owned = std::make_unique<testing_board::TLateOpponent>();
    testing_board::TLateOpponent& late = *owned;
    Main().Game().SetOpponent(std::move(owned));

    const QPoint water = WaterCell(Pirate());
    Click(Left(), water.x(), water.y());
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Ваш ход")) << "no answer yet";
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(ShownImage(Left(), water.x(), water.y()), TCellImages::Water);
    const QPoint other = water == QPoint(1, 1) ? QPoint(1, 2) : QPoint(1, 1);
    Click(Left(), other.x(), other.y());
    EXPECT_EQ(Pirate().Shots, 0) << "no second shot while the answer is pending";

    ASSERT_TRUE(late.Deliver()); // the answer: a miss
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Мимо.."));
    EXPECT_EQ(sounds, std::vector<std::uint8_t>{1});
    EXPECT_EQ(ShownImage(Left(), water.x(), water.y()), TCellImages::MissRing);
    EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerShots), QStringLiteral("Выстр. 1"));
    EXPECT_EQ(Player().Shots, 0) << "the opponent's shots come later";

    while (late.Deliver()) {
        ASSERT_GT(Player().Shots, 0);
        EXPECT_EQ(Main().StatusText(TStatusPanel::PirateShots), QStringLiteral("Выстр. %1").arg(Player().Shots));
    }
    ASSERT_GT(Player().Shots, 0);
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (Player().ShotMap.at(x, y) == CellCode::Miss) {
                EXPECT_EQ(ShownImage(Right(), x, y), TCellImages::MissRing);
            }
    EXPECT_EQ(sounds, std::vector<std::uint8_t>{1}) << "the opponent's shots are not announced";
}

} // namespace
} // namespace mainwindowtest
