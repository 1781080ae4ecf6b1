// SPDX-License-Identifier: GPL-3.0-or-later
// Grids, fleet counts and the generator.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitRandom.h"

#include <gtest/gtest.h>

#include <array>

using namespace testing_board;

namespace {

// Columns and rows are the playable size; the grid has a border cell at both ends of each. A
// failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectEmptyGrid(const more& grid, int columns, int rows)
{
    ASSERT_EQ(grid.Columns.size(), static_cast<std::size_t>(columns + 2));
    for (const Yrec& column : grid.Columns) {
        ASSERT_EQ(column.Cells.size(), static_cast<std::size_t>(rows + 2));
        for (std::int8_t cell : column.Cells)
            EXPECT_EQ(cell, 0);
    }
}

} // namespace

// Fleet and the last hit cell are set before the call, so the test shows that SetSize leaves them
// alone while it resets the grids, counters and flags.
TEST(SetSize, MakesBorderedEmptyGridsAndKeepsFleetAndLastHitCell)
{
    TRandom random(1);
    TPirat board(random);
    board.Fleet = {4, 3, 2, 1};
    board.HitX = 7;
    board.HitY = 3;
    board.SetSize(10, 10);
    ExpectEmptyGrid(board.ShipMap, 10, 10);
    ExpectEmptyGrid(board.ShotMap, 10, 10);
    EXPECT_EQ(board.SizeX, 10);
    EXPECT_EQ(board.SizeY, 10);
    EXPECT_EQ(board.Shots, 0);
    EXPECT_EQ(board.Hits, 0);
    EXPECT_FALSE(board.Wounded);
    EXPECT_FALSE(board.LastHit);
    EXPECT_EQ(board.Fleet, (TFleetPlan{4, 3, 2, 1}));
    EXPECT_EQ(board.HitX, 7);
    EXPECT_EQ(board.HitY, 3);
}

TEST(SetSize, DiscardsAGameInPlayAndTakesTheNewSize)
{
    TRandom random(2);
    TPirat board(random);
    // The ship covers (4,5) to (6,5). The first shot hits its middle and the second hits water, so
    // there are counters, a wounded ship and marked cells to discard.
    ASSERT_TRUE(LayOut(board, 10, 10, {{3, 4, 5, Dir::Horizontal}}));
    board.Shoot(5, 5);
    board.Shoot(1, 1);
    ASSERT_TRUE(board.Wounded);
    // Unequal sides would reveal swapped columns and rows.
    board.SetSize(12, 27);
    ExpectEmptyGrid(board.ShipMap, 12, 27);
    ExpectEmptyGrid(board.ShotMap, 12, 27);
    EXPECT_EQ(board.Shots, 0);
    EXPECT_EQ(board.Hits, 0);
    EXPECT_FALSE(board.Wounded);
    EXPECT_FALSE(board.LastHit);
    // Going back to a smaller board shows that the grids shrink as well as grow.
    board.SetSize(5, 5);
    ExpectEmptyGrid(board.ShipMap, 5, 5);
}

TEST(FleetCounts, LargestAfloatAndAllSunk)
{
    struct Case
    {
        TFleetPlan fleet;
        int largest;
        bool allSunk;
    };
    const Case cases[] = {
        {{4, 3, 2, 1}, 4, false}, {{4, 3, 2, 0}, 3, false}, {{0, 0, 1}, 3, false},
        {{1}, 1, false},          {{0, 0, 0, 0}, 0, true},  {{}, 0, true},
        {{2, 0}, 1, false},
    };
    TRandom random(3);
    TPirat board(random);
    for (const Case& c : cases) {
        board.Fleet = c.fleet;
        EXPECT_EQ(board.LargestAfloat(), c.largest) << "fleet of " << c.fleet.size() << " entries";
        EXPECT_EQ(board.AllSunk(), c.allSunk) << "fleet of " << c.fleet.size() << " entries";
    }
}

TEST(FleetCounts, ShipSunkLowersOneCountAndNeverWraps)
{
    TRandom random(4);
    TPirat board(random);
    board.Fleet = {4, 3, 2, 1};
    // Length 3 is the entry at index 2, which goes from 2 to 1.
    board.ShipSunk(3);
    EXPECT_EQ(board.Fleet, (TFleetPlan{4, 3, 1, 1}));
    board.ShipSunk(4);
    EXPECT_EQ(board.LargestAfloat(), 3);
    board.ShipSunk(4); // already 0: stays 0 instead of wrapping to 255
    board.ShipSunk(9); // no such length: nothing
    board.ShipSunk(0);
    EXPECT_EQ(board.Fleet, (TFleetPlan{4, 3, 1, 0}));
}

TEST(IsShip, TrueOnlyForSegmentsOnTheBoard)
{
    TRandom random(5);
    TPirat board(random);
    ASSERT_TRUE(LayOut(board, 10, 10, {{2, 1, 1, Dir::Horizontal}}));
    EXPECT_TRUE(board.IsShip(1, 1));
    EXPECT_TRUE(board.IsShip(2, 1));
    EXPECT_FALSE(board.IsShip(3, 1)); // halo
    EXPECT_FALSE(board.IsShip(5, 5)); // water
    EXPECT_FALSE(board.IsShip(0, 0)); // border
    // Coordinates far outside the grid must give false too, without the caller checking them
    // first.
    EXPECT_FALSE(board.IsShip(200, 200));
    // The largest value a cell can hold, written with no ship placed: a positive code is enough to
    // count as a segment.
    board.ShipMap.at(5, 5) = 127;
    EXPECT_TRUE(board.IsShip(5, 5));
}

// The two generators share a seed and must draw in step, so each call on one is matched by the
// same call on the other.
TEST(Random, StaysInRangeAndRepeatsForASeed)
{
    TRandom a(42), b(42);
    for (std::uint32_t n : {1u, 2u, 3u, 10u, 28u, 1000u, 4294967295u})
        for (int i = 0; i < 200; ++i) {
            const std::uint32_t value = a.Random(n);
            EXPECT_LT(value, n);
            EXPECT_EQ(value, b.Random(n));
        }
    // An empty range gives 0. Only one generator makes this call, and both are seeded again before
    // they are compared further.
    EXPECT_EQ(a.Random(0), 0u);
    a.Seed(7);
    b.Seed(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.Random(100), b.Random(100));
}

// Sums the squared deviation of each count from the expected 10000, divided by 10000. A count of
// 10100 adds 1 to the sum. The fixed seed makes the outcome the same on every run.
TEST(Random, DrawsEveryValueAboutEquallyOften)
{
    TRandom random(2024);
    constexpr int kValues = 16;
    constexpr int kDraws = 160000;
    std::array<int, kValues> counts{};
    for (int i = 0; i < kDraws; ++i)
        ++counts[random.Random(kValues)];
    double chiSquare = 0;
    const double expected = double(kDraws) / kValues;
    for (int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 37.7); // 15 degrees of freedom, p = 0.001
}
