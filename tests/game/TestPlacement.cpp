// SPDX-License-Identifier: GPL-3.0-or-later
// Ship placement: the fit test, single ships with their halo, random
// attempts and whole fleets.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitGameConfig.h"
#include "UnitRandom.h"

#include <gtest/gtest.h>

using namespace testing_board;

namespace {

// A fresh 10x10 board for each test. Its grids are 12x12, because a border one cell wide lies
// around the playing cells, which run from 1 to 10.
struct Sized : ::testing::Test
{
    // Declared ahead of board because members are initialised in declaration order and board is
    // constructed from this generator.
    TRandom random{11};
    TPirat board{random};
    void SetUp() override { board.SetSize(10, 10); }
};

} // namespace

TEST_F(Sized, CanPlaceTestsBoundsAndCells)
{
    struct Case
    {
        int x, y, len, axis;
        bool fits;
    };
    const Case cases[] = {
        {8, 5, 3, Axis::AlongRow, true},
        {9, 5, 3, Axis::AlongRow, false},
        {0, 5, 3, Axis::AlongRow, false},
        {1, 1, 10, Axis::AlongRow, true},
        {1, 1, 11, Axis::AlongRow, false},
        {5, 8, 3, Axis::AlongColumn, true},
        {5, 9, 3, Axis::AlongColumn, false},
        {5, 0, 3, Axis::AlongColumn, false},
        // the coordinate across the axis must lie on the board as well
        {5, 0, 3, Axis::AlongRow, false},
        {5, 11, 3, Axis::AlongRow, false},
        {0, 5, 3, Axis::AlongColumn, false},
        {11, 5, 3, Axis::AlongColumn, false},
        {250, 250, 3, Axis::AlongRow, false},
        {5, 5, 3, 2, false}, // no such axis
    };
    for (const Case& c : cases)
        EXPECT_EQ(board.CanPlace(board.ShipMap, c.x, c.y, c.len, c.axis), c.fits)
            << "(" << c.x << "," << c.y << ") len " << c.len << " axis " << c.axis;
}

TEST_F(Sized, CanPlaceRefusesAnyNonZeroCodeOfTheGridGiven)
{
    // The codes are written in turn to the same cell (6,5), so each pass tests one code alone,
    // negative ones included.
    for (std::int8_t code : {std::int8_t{-4}, std::int8_t{-3}, std::int8_t{-2}, std::int8_t{-1}, std::int8_t{2}}) {
        board.ShotMap.at(6, 5) = code;
        // The run covers columns 4-6 and the one below it rows 3-5, so in both the blocked cell is
        // the last one tested.
        EXPECT_FALSE(board.CanPlace(board.ShotMap, 4, 5, 3, Axis::AlongRow)) << int(code);
        EXPECT_FALSE(board.CanPlace(board.ShotMap, 6, 3, 3, Axis::AlongColumn)) << int(code);
        // Columns 7-9 start right beside the blocked cell and still fit: the test looks at a
        // ship's own cells, not at its neighbours. Keeping ships apart therefore depends on the
        // halo written by PlaceShip.
        EXPECT_TRUE(board.CanPlace(board.ShotMap, 7, 5, 3, Axis::AlongRow)) << int(code);
        EXPECT_TRUE(board.CanPlace(board.ShipMap, 4, 5, 3, Axis::AlongRow)) << "ShipMap is untouched";
    }
}

TEST_F(Sized, PlaceShipWritesTheHaloIntoTheBorder)
{
    ASSERT_TRUE(board.PlaceShip(4, 1, 1, Dir::Horizontal));
    // Indices 0 and 11 are the border, so the loops visit all 12 * 12 = 144 cells.
    for (int x = 0; x <= 11; ++x)
        for (int y = 0; y <= 11; ++y) {
            std::int8_t expected = 0;
            // The band reaches one cell beyond columns 1-4 and row 1 on each side, giving columns
            // 0-5 and rows 0-2. Column 0 and row 0 are border cells and receive the halo too.
            if (x <= 5 && y <= 2)
                expected = CellCode::Halo;
            // Must come after the halo test, since the ship's cells lie inside the band and take
            // the ship's length as their code instead.
            if (x >= 1 && x <= 4 && y == 1)
                expected = 4;
            EXPECT_EQ(board.ShipMap.at(x, y), expected) << "(" << x << "," << y << ")";
        }
    EXPECT_EQ(CountCode(board.ShotMap, 0), 144) << "ShotMap untouched";
}

TEST_F(Sized, PlaceShipVerticalBandAndShipsNeverTouch)
{
    ASSERT_TRUE(board.PlaceShip(3, 10, 8, Dir::Vertical));
    for (int y = 8; y <= 10; ++y)
        EXPECT_EQ(board.ShipMap.at(10, y), 3);
    // The band of a ship in column 10, rows 8-10 is columns 9-11 by rows 7-11, which is 15 cells.
    // Less the 3 segments that leaves the 12 halo cells counted below.
    for (int x = 9; x <= 11; ++x)
        for (int y = 7; y <= 11; ++y)
            if (x != 10 || y < 8 || y > 10) {
                EXPECT_EQ(board.ShipMap.at(x, y), CellCode::Halo) << "(" << x << "," << y << ")";
            }
    EXPECT_EQ(CountCode(board.ShipMap, CellCode::Halo), 12);

    ASSERT_TRUE(board.PlaceShip(4, 1, 1, Dir::Horizontal));
    // Taken with two ships on the board, so the comparison after the three refusals also shows any
    // halo a refused ship might have left behind.
    const BoardState before = StateOf(board);
    EXPECT_FALSE(board.PlaceShip(1, 5, 2, Dir::Horizontal)) << "touches (4,1) at a corner";
    // This ship would cover rows 6 and 7 of column 9. The first cell is free, so the refusal comes
    // from the second.
    EXPECT_FALSE(board.PlaceShip(2, 9, 6, Dir::Vertical)) << "(9,7) is halo of the vertical ship";
    EXPECT_FALSE(board.PlaceShip(1, 2, 1, Dir::Horizontal)) << "onto a segment";
    EXPECT_EQ(StateOf(board), before);
    // Column 6 is the first one past the halo of the ship in columns 1-4. The new ship's halo
    // overlaps that one in column 5, which is allowed: one column of water between ships is
    // enough.
    EXPECT_TRUE(board.PlaceShip(1, 6, 1, Dir::Horizontal));
    EXPECT_EQ(CheckLayout(board), "");
}

TEST_F(Sized, PlaceShipRefusesBadArgumentsAndChangesNothing)
{
    struct Case
    {
        int len, x, y, dir;
    };
    const Case cases[] = {
        {2, 5, 5, 2},
        {2, 5, 5, 255},
        {0, 5, 5, Dir::Horizontal},
        {128, 1, 1, Dir::Horizontal},
        {2, 10, 5, 0},
        {2, 5, 10, 1},
        {2, 0, 5, 0},
        {2, 5, 0, 1},
        {2, 3, 11, 0},
        {2, 3, 0, 0},
        {2, 11, 3, 1},
        {2, 0, 3, 1},
        {1, 255, 255, 0},
        {3, 255, 1, 1},
    };
    const BoardState before = StateOf(board);
    for (const Case& c : cases) {
        EXPECT_FALSE(board.PlaceShip(c.len, c.x, c.y, c.dir))
            << "len " << c.len << " at (" << c.x << "," << c.y << ") dir " << c.dir;
        EXPECT_EQ(StateOf(board), before);
    }
}

TEST_F(Sized, PlaceShipRandomDrawsColumnRowThenDirection)
{
    // A twin generator with the same seed predicts each attempt; a second
    // board placing the predicted ship by hand must end up identical.
    TRandom twin{11};
    // This seed plays no part in the result, because the second board is given its coordinates
    // from twin.
    TRandom unused{0};
    TPirat expected{unused};
    expected.SetSize(10, 10);
    int placed = 0;
    for (int attempt = 0; attempt < 60; ++attempt) {
        // Lengths cycle through 1, 2, 3, 4; attempt 5, for example, gives 1 + 5 % 4 = 2.
        const std::uint8_t len = static_cast<std::uint8_t>(1 + attempt % 4);
        // Random(10) yields 0-9, hence the + 1 for columns 1-10. Column, row and direction are
        // drawn in separate statements because the order of the draws is what is being tested.
        const auto x = static_cast<std::uint8_t>(twin.Random(10) + 1);
        const auto y = static_cast<std::uint8_t>(twin.Random(10) + 1);
        const auto d = static_cast<std::uint8_t>(twin.Random(2));
        // As the board fills, many attempts are refused. A refused attempt must still use up its
        // three draws, or the twin would fall out of step from the next one on.
        const bool want = expected.PlaceShip(len, x, y, d);
        EXPECT_EQ(board.PlaceShipRandom(len), want) << "attempt " << attempt;
        placed += want;
    }
    EXPECT_EQ(StateOf(board).ships, StateOf(expected).ships);
    // Guards against a run in which nearly all attempts were refused and the two boards agreed for
    // want of ships.
    EXPECT_GT(placed, 3);
    EXPECT_EQ(CheckLayout(board), "");
}

TEST(PlaceFleet, LaysOutEveryVariantFleetWithoutTouching)
{
    struct Case
    {
        int sizeX, sizeY;
        TFleetPlan plan;
    };
    const Case cases[] = {
        {5, 5, VariantFleetPlan(Variant::Yunga)},
        {10, 10, VariantFleetPlan(Variant::Botsman)},
        {15, 15, VariantFleetPlan(Variant::Kapitan)},
        {20, 20, VariantFleetPlan(Variant::Admiral)},
        {28, 10, VariantFleetPlan(Variant::Pirat)},
        {10, 28, VariantFleetPlan(Variant::Pirat)},
        {5, 5, {2, 1}},
        {10, 10, {0, 0, 1}},
        {6, 1, {1, 1}},
    };
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 25; ++seed) {
            TRandom random(seed);
            TPirat board(random);
            board.SetSize(c.sizeX, c.sizeY);
            ASSERT_TRUE(board.PlaceFleet(c.plan)) << c.sizeX << "x" << c.sizeY << " seed " << seed;
            EXPECT_EQ(board.Fleet, c.plan);
            ASSERT_EQ(CheckLayout(board), "") << c.sizeX << "x" << c.sizeY << " seed " << seed;
            std::vector<int> ships(c.plan.size() + 1, 0);
            for (const FoundShip& ship : FindShips(board))
                ++ships.at(ship.len);
            for (std::size_t k = 0; k < c.plan.size(); ++k)
                EXPECT_EQ(ships[k + 1], c.plan[k]) << "ships of length " << k + 1;
            for (std::size_t len = 1; len <= c.plan.size(); ++len)
                EXPECT_EQ(CountCode(board.ShipMap, static_cast<std::int8_t>(len)), int(len) * c.plan[len - 1]);
            EXPECT_EQ(CountCode(board.ShotMap, 0), (c.sizeX + 2) * (c.sizeY + 2));
        }
}

TEST(PlaceFleet, OnAnUnsizedBoardLoadsTheFleetAndReportsFalse)
{
    TRandom random(5);
    TPirat board(random);
    EXPECT_FALSE(board.PlaceFleet({4, 3, 2, 1}));
    // The plan is stored even though placing fails, so a false result does not mean that Fleet
    // kept its old value.
    EXPECT_EQ(board.Fleet, (TFleetPlan{4, 3, 2, 1}));
    EXPECT_TRUE(board.ShipMap.Columns.empty());
    EXPECT_TRUE(board.ShotMap.Columns.empty());
    EXPECT_FALSE(board.PlaceShipRandom(1));
}

TEST(PlaceFleet, RefusesAPlanThatCannotBeLaidOutAndLeavesEmptyGrids)
{
    // Entry 127 stands for length 128. The 254x254 board has room for such a ship, but its code
    // would not fit a signed 8-bit cell.
    TFleetPlan longPlan(128, 0);
    longPlan.back() = 1;
    struct Case
    {
        const char* what;
        int sizeX, sizeY;
        TFleetPlan plan;
    };
    // Cut into 2x2 blocks, a 10x10 board has 25, and two ships in one block would touch, so 26
    // single ships cannot fit. For the 84 ships of 4, counting one spare column and row each gives
    // 5 * 2 = 10 cells, or 840 of 29 * 29 = 841, so area alone does not rule them out.
    const Case cases[] = {
        {"ship longer than both sides", 5, 5, {0, 0, 0, 0, 0, 1}},
        {"ship longer than any code", 254, 254, longPlan},
        {"more single ships than 10x10 can part", 10, 10, {26}},
        {"far too many ships", 10, 10, {4, 3, 2, 30}},
        {"passes the area test, yet no room for so many", 28, 28, {0, 0, 0, 84}},
        {"no board at all", 0, 0, {1}},
    };
    for (const Case& c : cases) {
        TRandom random(9);
        TPirat board(random);
        board.SetSize(c.sizeX, c.sizeY);
        // Valid even for the 0x0 board, whose grids are still 2x2 because of the border.
        board.ShipMap.at(1, 1) = CellCode::Halo; // whatever was there goes
        EXPECT_FALSE(board.PlaceFleet(c.plan)) << c.what;
        EXPECT_EQ(board.Fleet, c.plan) << c.what;
        // A refusal wipes the grids, border included, rather than restoring what was there. The
        // plan, by contrast, stays in Fleet.
        EXPECT_EQ(CountCode(board.ShipMap, 0), (c.sizeX + 2) * (c.sizeY + 2)) << c.what;
        EXPECT_EQ(CountCode(board.ShotMap, 0), (c.sizeX + 2) * (c.sizeY + 2)) << c.what;
        EXPECT_EQ(board.SizeX, c.sizeX);
    }
}

TEST(PlaceFleet, AnEmptyPlanOrZeroEntriesPlaceNothing)
{
    TRandom random(3);
    TPirat board(random);
    board.SetSize(10, 10);
    EXPECT_TRUE(board.PlaceFleet({}));
    // With no ships to sink the game counts as over at once, which also makes the board refuse
    // shots.
    EXPECT_TRUE(board.AllSunk());
    EXPECT_TRUE(board.PlaceFleet({0, 0, 0, 0}));
    EXPECT_EQ(CountCode(board.ShipMap, 0), 144);
}

TEST(PlaceFleet, SameSeedSameLayout)
{
    // Two generators are needed: with a shared one the second board would continue the sequence
    // where the first left off.
    TRandom a(77), b(77);
    TPirat first(a), second(b);
    first.SetSize(15, 15);
    second.SetSize(15, 15);
    ASSERT_TRUE(first.PlaceFleet(VariantFleetPlan(Variant::Kapitan)));
    ASSERT_TRUE(second.PlaceFleet(VariantFleetPlan(Variant::Kapitan)));
    EXPECT_EQ(StateOf(first), StateOf(second));
}
