// SPDX-License-Identifier: GPL-3.0-or-later
// The Pirate's whole turn, and whole games played by it.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitGameConfig.h"
#include "UnitPirateTurn.h"
#include "UnitRandom.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include <unistd.h>

using namespace testing_board;

namespace {

using Cell = std::pair<int, int>;

// Turns of HodPirata are run on boards placed at random or laid out by hand, and the cells it
// reports are compared with the turn's result and the board's grids. A Recorder collects those
// cells through the listener handed to each turn. Damaged boards check that a turn still ends when
// no shot counts, and the last tests play whole seeded games through PlayCheckedGame.
struct Recorder
{
    std::vector<Cell> cells;
    // The returned function holds a pointer to this Recorder, so the Recorder must stay alive and
    // in place for as long as the listener is used.
    TShotListener listener()
    {
        return [this](std::uint8_t x, std::uint8_t y) { cells.emplace_back(x, y); };
    }
};

} // namespace

TEST(HodPirata, HitsGoOnAndTheFirstMissEndsTheTurn)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        TRandom random(seed);
        TPirat board(random);
        board.SetSize(10, 10);
        ASSERT_TRUE(board.PlaceFleet({4, 3, 2, 1}));
        Recorder shots;
        ASSERT_EQ(HodPirata(board, shots.listener()), TTurnEnd::PlayerMoves);
        ASSERT_FALSE(shots.cells.empty());
        EXPECT_EQ(board.Shots, static_cast<int>(shots.cells.size())) << "every shot reported once";
        // All shots but the last must be hits, which the shot grid holds as positive numbers.
        // Writing i + 1 < size avoids the unsigned wrap that size - 1 would give on an empty list.
        for (std::size_t i = 0; i + 1 < shots.cells.size(); ++i)
            EXPECT_GT(board.ShotMap.at(shots.cells[i].first, shots.cells[i].second), 0) << "seed " << seed;
        EXPECT_EQ(board.ShotMap.at(shots.cells.back().first, shots.cells.back().second), CellCode::Miss);
        EXPECT_FALSE(board.LastHit);
    }
}

TEST(HodPirata, FinishesTheWoundedShipThenSearchesOn)
{
    TRandom random(3);
    TPirat board(random);
    ASSERT_TRUE(LayOut(board, 10, 10, {{2, 1, 1, Dir::Horizontal}, {4, 5, 6, Dir::Vertical}}));
    board.Shoot(1, 1);
    // This miss must leave the ship wounded, so the next turn has to start from the remembered hit
    // and not from the last shot.
    board.Shoot(10, 10); // the Pirate's miss that ended its last turn
    ASSERT_TRUE(board.Wounded);
    Recorder shots;
    HodPirata(board, shots.listener());
    ASSERT_GE(shots.cells.size(), 2u);
    EXPECT_EQ(shots.cells[0], Cell(2, 1)) << "right of the single hit first: sinks it";
    EXPECT_EQ(board.Fleet[1], 0);
    // Sinking the ship keeps the turn going, so there is a second shot, a search whose cell is not
    // fixed. The check holds for either outcome: at (5,7) both sides are 4, and on water both are
    // 0.
    const auto [x, y] = shots.cells[1];
    EXPECT_EQ(board.ShotMap.at(x, y) > 0 ? board.ShotMap.at(x, y) : 0, board.ShipMap.at(x, y) > 0 ? 4 : 0);
}

TEST(HodPirata, AWoundedShipOutlivesTheTurnAndItsSinkingWins)
{
    TRandom random(3);
    TPirat board(random);
    ASSERT_TRUE(LayOut(board, 10, 10, {{2, 5, 5, Dir::Horizontal}}));
    // The ship lies on (5,5) and (6,5), and its right end is hit. The first turn tries (7,5) and
    // misses; the second moves on to (5,5) and sinks it.
    board.Shoot(6, 5);
    Recorder first;
    EXPECT_EQ(HodPirata(board, first.listener()), TTurnEnd::PlayerMoves);
    EXPECT_EQ(first.cells, (std::vector<Cell>{{7, 5}})) << "right of the hit: a miss";
    EXPECT_TRUE(board.Wounded);

    Recorder second;
    EXPECT_EQ(HodPirata(board, second.listener()), TTurnEnd::PirateWon);
    EXPECT_EQ(second.cells, (std::vector<Cell>{{5, 5}}));
    EXPECT_TRUE(board.AllSunk());

    // A turn on a finished game reports the win again without firing, with or without a listener.
    // The count stays at 3: the opening hit, the miss and the sinking shot.
    Recorder after;
    EXPECT_EQ(HodPirata(board, after.listener()), TTurnEnd::PirateWon);
    EXPECT_TRUE(after.cells.empty());
    EXPECT_EQ(HodPirata(board, nullptr), TTurnEnd::PirateWon);
    EXPECT_EQ(board.Shots, 3);
}

TEST(HodPirata, EndsWhenAShotIsNotCountedOnADamagedBoard)
{
    struct Case
    {
        const char* what;
        void (*prepare)(TPirat&);
    };
    const Case cases[] = {
        {"wounded ship with no cell left to fire at",
         [](TPirat& b) {
             LayOut(b, 10, 10, {{2, 1, 1, Dir::Horizontal}});
             b.Shoot(1, 1);
             b.ShotMap.at(2, 1) = CellCode::Miss;
             b.ShotMap.at(1, 2) = CellCode::Miss;
         }},
        {"search lands on a segment already hit",
         [](TPirat& b) {
             LayOut(b, 2, 1, {{2, 1, 1, Dir::Horizontal}});
             b.ShotMap.at(1, 1) = b.ShotMap.at(2, 1) = 2;
             b.LastHit = true;
             b.Wounded = false;
         }},
        {"search lands on a marked segment",
         [](TPirat& b) {
             LayOut(b, 1, 3, {{3, 1, 1, Dir::Vertical}});
             b.ShotMap.at(1, 2) = 3;
             b.ShotMap.at(1, 1) = b.ShotMap.at(1, 3) = CellCode::Mark;
             b.LastHit = true;
         }},
        {"never sized",
         [](TPirat& b) {
             b.Fleet = {4, 3, 2, 1};
         }},
    };
    alarm(10); // a turn that repeats for ever kills the test instead of hanging it
    for (const Case& c : cases) {
        TRandom random(8);
        TPirat board(random);
        c.prepare(board);
        const BoardState before = StateOf(board);
        Recorder shots;
        EXPECT_EQ(HodPirata(board, shots.listener()), TTurnEnd::PlayerMoves) << c.what;
        EXPECT_TRUE(shots.cells.empty()) << c.what;
        EXPECT_EQ(StateOf(board), before) << c.what;
    }
    alarm(0);
}

// ---------------------------------------------------------------- whole games

namespace {

// Boards with unequal sides are included because swapping x and y would go unnoticed on square
// ones. In a plan, entry k counts the ships of length k + 1, so {5, 4, 3, 2} means five single
// cells up to two ships of 4.
const GameSize kGameSizes[] = {
    {5, 5, VariantFleetPlan(Variant::Yunga)},     {10, 10, VariantFleetPlan(Variant::Botsman)},
    {15, 15, VariantFleetPlan(Variant::Kapitan)}, {20, 20, VariantFleetPlan(Variant::Admiral)},
    {28, 10, VariantFleetPlan(Variant::Pirat)},   {11, 28, VariantFleetPlan(Variant::Pirat)},
    {28, 28, VariantFleetPlan(Variant::Pirat)},   {13, 17, {5, 4, 3, 2}},
};

} // namespace

TEST(PirateGames, KeepEveryInvariantAfterEveryShot)
{
    for (const GameSize& size : kGameSizes)
        for (std::uint32_t seed = 1; seed <= 25; ++seed) {
            std::string failure;
            PlayCheckedGame(size, seed * 7919 + size.sizeX, failure);
            // The assertion ends the test at the first broken game and names the size and seed
            // needed to replay it.
            ASSERT_EQ(failure, "") << size.sizeX << "x" << size.sizeY << " seed " << seed;
        }
}

TEST(PirateGames, TheSameSeedPlaysTheSameGame)
{
    // Equal seeds must repeat the whole list of shots, on 10x10, 20x20 and 28x28 boards, and the
    // neighbouring seed must give another list.
    for (const GameSize& size : {kGameSizes[1], kGameSizes[3], kGameSizes[6]}) {
        std::string failure;
        const std::vector<Cell> first = PlayCheckedGame(size, 4242, failure);
        const std::vector<Cell> again = PlayCheckedGame(size, 4242, failure);
        const std::vector<Cell> other = PlayCheckedGame(size, 4243, failure);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, again) << size.sizeX << "x" << size.sizeY;
        EXPECT_NE(first, other) << size.sizeX << "x" << size.sizeY;
    }
}
