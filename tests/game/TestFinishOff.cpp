// SPDX-License-Identifier: GPL-3.0-or-later
// Finishing off a wounded ship: the order of the shots next to the hits.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitRandom.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testing_board;

namespace {

using Cell = std::pair<int, int>;

// One expected FinishOffShot call: the cell it picks, whether it hits, and whether the ship is
// still afloat and wounded afterwards.
struct Step
{
    int x, y;
    bool hit;
    bool woundedAfter;
};

// The first ship is the one the steps sink; the test looks up its length in Fleet at the end.
struct Sequence
{
    const char* what;
    std::vector<ShipAt> ships;
    std::vector<Cell> shotsFirst; // fired with Shoot: the search's hit and any earlier shots
    std::vector<Step> steps;      // successive FinishOffShot calls
};

// Names for the two bool columns of the steps, so that a row reads as hit or miss, then wounded or
// sunk.
constexpr bool Hit = true, Miss = false, Wounded = true, Sunk = false;

// A lone hit is followed by right, left, below and above, leaving out cells off the board. Once
// two hits line up, only the ends of the run are tried, the right or lower end first. For the ship
// on (4,5) to (6,5) found at (5,5), that gives (6,5), a miss at (7,5), then (4,5).
const Sequence kSequences[] = {
    {"horizontal 3 found in the middle: right, then past the run, then the other end",
     {{3, 4, 5, Dir::Horizontal}},
     {{5, 5}},
     {{6, 5, Hit, Wounded}, {7, 5, Miss, Wounded}, {4, 5, Hit, Sunk}}},
    {"open direction at the right edge skips the column off the board",
     {{2, 10, 5, Dir::Vertical}},
     {{10, 5}},
     {{9, 5, Miss, Wounded}, {10, 6, Hit, Sunk}}},
    {"vertical 2 at the top: right, left, below; never the border row",
     {{2, 3, 1, Dir::Vertical}},
     {{3, 1}},
     {{4, 1, Miss, Wounded}, {2, 1, Miss, Wounded}, {3, 2, Hit, Sunk}}},
    {"run at the right edge goes on at its lower end",
     {{4, 7, 2, Dir::Horizontal}},
     {{9, 2}},
     {{10, 2, Hit, Wounded}, {8, 2, Hit, Wounded}, {7, 2, Hit, Sunk}}},
    {"far end already missed: the other end at once",
     {{3, 4, 5, Dir::Horizontal}},
     {{5, 5}, {6, 5}, {7, 5}},
     {{4, 5, Hit, Sunk}}},
    {"vertical 3 found in the middle: all four sides in order, then along the column",
     {{3, 5, 4, Dir::Vertical}},
     {{5, 5}},
     {{6, 5, Miss, Wounded}, {4, 5, Miss, Wounded}, {5, 6, Hit, Wounded}, {5, 7, Miss, Wounded}, {5, 4, Hit, Sunk}}},
    {"found at its left end: straight along the row",
     {{4, 2, 8, Dir::Horizontal}},
     {{2, 8}},
     {{3, 8, Hit, Wounded}, {4, 8, Hit, Wounded}, {5, 8, Hit, Sunk}}},
    {"found at its lower end: right, left and below miss, above hits",
     {{3, 4, 2, Dir::Vertical}},
     {{4, 4}},
     {{5, 4, Miss, Wounded}, {3, 4, Miss, Wounded}, {4, 5, Miss, Wounded}, {4, 3, Hit, Wounded}, {4, 2, Hit, Sunk}}},
    {"ship of 4 in the bottom-left corner",
     {{4, 1, 7, Dir::Vertical}},
     {{1, 9}},
     {{2, 9, Miss, Wounded}, {1, 10, Hit, Wounded}, {1, 8, Hit, Wounded}, {1, 7, Hit, Sunk}}},
};

} // namespace

// Replays each sequence on a fresh board and compares the cell, the result, the counters and the
// flags after every step, so a wrong choice shows at the step where it happens.
TEST(FinishOffShot, FiresInTheOrderOfTheRules)
{
    for (const Sequence& seq : kSequences) {
        SCOPED_TRACE(seq.what);
        TRandom random(1);
        TPirat board(random);
        board.SetSize(10, 10);
        TFleetPlan fleet;
        for (const ShipAt& ship : seq.ships) {
            ASSERT_TRUE(board.PlaceShip(ship.len, ship.x, ship.y, ship.dir));
            // Taking the larger size keeps a shorter ship from cutting off the counts of a longer
            // one placed before it.
            fleet.resize(std::max<std::size_t>(fleet.size(), ship.len), 0);
            ++fleet[ship.len - 1];
        }
        board.Fleet = fleet;
        for (auto [x, y] : seq.shotsFirst)
            board.Shoot(x, y);
        // The opening shots must leave a ship hit but not sunk, since without a wounded ship
        // FinishOffShot fires nothing.
        ASSERT_TRUE(board.Wounded);

        for (const Step& step : seq.steps) {
            // Taken before the call, because each step must add exactly one shot and at most one
            // hit.
            const int shots = board.Shots, hits = board.Hits;
            std::uint8_t x = 0, y = 0;
            EXPECT_EQ(board.FinishOffShot(x, y), step.hit) << "at (" << step.x << "," << step.y << ")";
            EXPECT_EQ(Cell(x, y), Cell(step.x, step.y));
            EXPECT_EQ(board.Shots, shots + 1);
            EXPECT_EQ(board.Hits, hits + (step.hit ? 1 : 0));
            EXPECT_EQ(board.LastHit, step.hit);
            EXPECT_EQ(board.Wounded, step.woundedAfter);
            // A hit copies the ship's code into ShotMap, while a miss leaves the Miss code.
            EXPECT_EQ(board.ShotMap.at(x, y), step.hit ? board.ShipMap.at(x, y) : CellCode::Miss);
            // The latest hit is compared only while the ship is afloat; after the sinking shot
            // this test makes no demand on HitX and HitY.
            if (step.hit && step.woundedAfter) {
                EXPECT_EQ(Cell(board.HitX, board.HitY), Cell(step.x, step.y));
            }
            EXPECT_EQ(CheckPlayState(board), "");
        }
        EXPECT_FALSE(board.Wounded);
        EXPECT_EQ(board.Fleet[seq.ships[0].len - 1], 0) << "the sunk ship is off the count";
        EXPECT_GT(CountCode(board.ShotMap, CellCode::Cleared), 0) << "its band is cleared";
    }
}

// Covers two reasons to fire nothing: first no ship is wounded although one is afloat, then
// Wounded is set but the fleet count is zero.
TEST(FinishOffShot, DoesNothingWithoutAWoundedShipOrAfterTheEnd)
{
    TRandom random(1);
    TPirat board(random);
    ASSERT_TRUE(LayOut(board, 10, 10, {{2, 3, 3, Dir::Horizontal}}));
    // Points at a real segment, so a call that ignored the flags would have a cell to work from.
    board.HitX = 3;
    board.HitY = 3;
    for (bool allSunk : {false, true}) {
        board.Wounded = allSunk;
        if (allSunk)
            board.Fleet = {0, 0};
        const BoardState before = StateOf(board);
        // Values off this board, which show that the output arguments are left untouched.
        std::uint8_t x = 99, y = 77;
        EXPECT_FALSE(board.FinishOffShot(x, y));
        EXPECT_EQ(x, 99);
        EXPECT_EQ(y, 77);
        EXPECT_EQ(StateOf(board), before);
    }
}

TEST(FinishOffShot, TakesTheColumnWhenBothDirectionsShow)
{
    // Only a damaged board can show hits both beside and below the latest one.
    TRandom random(1);
    TPirat board(random);
    board.SetSize(10, 10);
    // The same code goes into both grids, giving hits at (5,5), (6,5) and (5,6). Following the row
    // would lead to (7,5) or (4,5); following the column leads to (5,7), which is water, so the
    // call returns false.
    for (auto [x, y] : {Cell{5, 5}, {6, 5}, {5, 6}})
        board.ShipMap.at(x, y) = board.ShotMap.at(x, y) = 3;
    board.Fleet = {0, 0, 1};
    board.Wounded = true;
    board.HitX = 5;
    board.HitY = 5;
    std::uint8_t x = 0, y = 0;
    EXPECT_FALSE(board.FinishOffShot(x, y));
    EXPECT_EQ(Cell(x, y), Cell(5, 7));
}

TEST(FinishOffShot, WithNoCellToFireAtReportsFalseAndCountsNothing)
{
    struct Case
    {
        const char* what;
        ShipAt ship;
        std::vector<Cell> hits;
        std::vector<Cell> missesPut; // codes a damaged board carries
    };
    const Case cases[] = {
        {"single hit with every side known", {2, 1, 1, Dir::Horizontal}, {{1, 1}}, {{2, 1}, {1, 2}}},
        {"run with both ends known; the sides are not tried",
         {3, 5, 4, Dir::Vertical},
         {{5, 4}, {5, 5}},
         {{5, 6}, {5, 3}}},
    };
    for (const Case& c : cases) {
        TRandom random(1);
        TPirat board(random);
        ASSERT_TRUE(LayOut(board, 10, 10, {c.ship}));
        for (auto [x, y] : c.hits)
            board.Shoot(x, y);
        for (auto [x, y] : c.missesPut)
            board.ShotMap.at(x, y) = CellCode::Miss;
        ASSERT_TRUE(board.Wounded) << c.what;
        ASSERT_TRUE(board.LastHit) << c.what;
        const BoardState before = StateOf(board);
        std::uint8_t x = 0, y = 0;
        EXPECT_FALSE(board.FinishOffShot(x, y)) << c.what;
        EXPECT_EQ(Cell(x, y), Cell(board.HitX, board.HitY)) << c.what;
        EXPECT_EQ(StateOf(board), before) << c.what << ": LastHit and the counters keep their values";
    }
}
