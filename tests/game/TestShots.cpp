// SPDX-License-Identifier: GPL-3.0-or-later
// Shot resolution: hits, misses, sinking with its cleared band, known cells.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitRandom.h"

#include <gtest/gtest.h>

using namespace testing_board;

namespace {

// 10 x 10: a ship of 3 in columns 4-6 of row 5, a ship of 1 at (8,8), a ship
// of 2 in the corner at (1,1)-(2,1) and a vertical ship of 2 at (10,9)-(10,10).
struct Fixture : ::testing::Test
{
    TRandom random{21};
    TPirat board{random};
    // Builds the whole position from nothing, which lets a test call it again to start over.
    void SetUp() override
    {
        ASSERT_TRUE(LayOut(board, 10, 10,
                           {{3, 4, 5, Dir::Horizontal},
                            {1, 8, 8, Dir::Horizontal},
                            {2, 1, 1, Dir::Horizontal},
                            {2, 10, 9, Dir::Vertical}}));
        // The layout helper also fills Fleet: one ship of 1, two of 2 and one of 3. Shots depend
        // on this, because a board without a fleet refuses them.
        ASSERT_EQ(board.Fleet, (TFleetPlan{1, 2, 1}));
        ASSERT_EQ(CheckLayout(board), "");
    }
    std::int8_t shot(int x, int y) const { return board.ShotMap.at(x, y); }
};

} // namespace

TEST_F(Fixture, FirstShotAtWaterIsACountedMiss)
{
    EXPECT_FALSE(board.Shoot(1, 10));
    EXPECT_EQ(board.Shots, 1);
    EXPECT_EQ(board.Hits, 0);
    EXPECT_EQ(shot(1, 10), CellCode::Miss);
    EXPECT_FALSE(board.LastHit);
    EXPECT_FALSE(board.Wounded);
}

TEST_F(Fixture, HitThatLeavesTheShipAfloatWounds)
{
    EXPECT_TRUE(board.Shoot(5, 5));
    EXPECT_TRUE(board.LastHit);
    EXPECT_TRUE(board.Wounded);
    EXPECT_EQ(board.HitX, 5);
    EXPECT_EQ(board.HitY, 5);
    // A hit segment shows the length of its ship, here 3, and not a common code for hits.
    EXPECT_EQ(shot(5, 5), 3);
    EXPECT_EQ(board.Shots, 1);
    EXPECT_EQ(board.Hits, 1);
    // Fleet counts ships still afloat, so a wound leaves it as it was; it drops when the last
    // segment is hit.
    EXPECT_EQ(board.Fleet, (TFleetPlan{1, 2, 1}));
    EXPECT_EQ(CountCode(board.ShotMap, CellCode::Cleared), 0);
}

TEST_F(Fixture, SinkingHitClearsTheBandAndKeepsEarlierMisses)
{
    // (3,4) is a corner of the band that will be cleared, columns 3-7 by rows 4-6, so the sinking
    // has a miss to preserve.
    board.Shoot(3, 4); // a miss inside the band
    board.Shoot(5, 5);
    // The middle is hit first and the ends follow, so the sinking check has to look both ways from
    // a segment.
    board.Shoot(4, 5);
    EXPECT_TRUE(board.Wounded);
    EXPECT_TRUE(board.Shoot(6, 5));
    EXPECT_FALSE(board.Wounded);
    EXPECT_TRUE(board.LastHit);
    EXPECT_EQ(board.Fleet, (TFleetPlan{1, 2, 0}));
    for (int x = 3; x <= 7; ++x)
        for (int y = 4; y <= 6; ++y) {
            // The later tests overrule this default for the ship's own cells and for the earlier
            // miss.
            std::int8_t expected = CellCode::Cleared;
            if (y == 5 && x >= 4 && x <= 6)
                expected = 3;
            if (x == 3 && y == 4)
                expected = CellCode::Miss;
            EXPECT_EQ(shot(x, y), expected) << "(" << x << "," << y << ")";
        }
    // The band has 5 * 3 = 15 cells; less 3 segments and 1 miss, 11 are cleared.
    EXPECT_EQ(CountCode(board.ShotMap, CellCode::Cleared), 11) << "nothing outside the band";
    EXPECT_EQ(board.Shots, 4);
    EXPECT_EQ(board.Hits, 3);
}

TEST_F(Fixture, SingleDeckerSinksAtOnceAndClearsItsEightNeighbours)
{
    EXPECT_TRUE(board.Shoot(8, 8));
    EXPECT_FALSE(board.Wounded);
    // A ship of 1 has no wounded state: the shot that hits it also takes it out of the fleet.
    EXPECT_EQ(board.Fleet[0], 0);
    for (int x = 7; x <= 9; ++x)
        for (int y = 7; y <= 9; ++y)
            EXPECT_EQ(shot(x, y), x == 8 && y == 8 ? 1 : CellCode::Cleared);
    EXPECT_EQ(CountCode(board.ShotMap, CellCode::Cleared), 8);
}

TEST_F(Fixture, ShipsAtTheEdgeClearIntoTheBorder)
{
    board.Shoot(1, 1);
    board.Shoot(2, 1);
    // Coordinates of 0 are border cells. Marking them spares the band a special case at the edge,
    // as the grid has room for them.
    for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {1, 2}})
        EXPECT_EQ(shot(x, y), CellCode::Cleared) << "(" << x << "," << y << ")";
    // The vertical ship is hit from its lower end upwards, so the sinking shot falls on its first
    // segment.
    board.Shoot(10, 10);
    board.Shoot(10, 9);
    EXPECT_EQ(board.Fleet, (TFleetPlan{1, 0, 1}));
    for (auto [x, y] : {std::pair{11, 8}, {11, 9}, {11, 10}, {11, 11}, {9, 11}, {10, 11}, {9, 8}, {10, 8}})
        EXPECT_EQ(shot(x, y), CellCode::Cleared) << "(" << x << "," << y << ")";
}

TEST_F(Fixture, ShotsAtCellsAlreadyKnown)
{
    struct Case
    {
        const char* what;
        int x, y;
        // With 0 the case fires at the cell itself, so the grid holds whatever a real shot leaves
        // there.
        std::int8_t before; // ShotMap code put there first (0: a shot is made first)
        bool hit;
        bool counted;
        std::int8_t after;
    };
    // A known or marked segment returns true but is not counted and keeps its code. Water is
    // counted each time and ends as a miss, whether it was cleared, marked or already missed.
    const Case cases[] = {
        {"repeated shot at a hit segment", 5, 5, 0, true, false, 3},
        {"shot at a cleared cell", 7, 7, CellCode::Cleared, false, true, CellCode::Miss},
        {"second shot at a miss", 1, 10, CellCode::Miss, false, true, CellCode::Miss},
        {"marked water", 1, 10, CellCode::Mark, false, true, CellCode::Miss},
        {"marked segment", 8, 8, CellCode::Mark, true, false, CellCode::Mark},
        {"revealed segment", 8, 8, CellCode::Revealed, true, false, CellCode::Revealed},
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once per test, so it is repeated here to keep one case from
        // affecting the next.
        SetUp();
        if (c.before == 0)
            board.Shoot(c.x, c.y);
        else
            board.ShotMap.at(c.x, c.y) = c.before;
        board.Shoot(3, 10); // a miss: LastHit is false before the shot under test
        const BoardState before = StateOf(board);
        EXPECT_EQ(board.Shoot(c.x, c.y), c.hit) << c.what;
        EXPECT_EQ(board.Shots, before.shotCount + (c.counted ? 1 : 0)) << c.what;
        EXPECT_EQ(board.Hits, before.hitCount) << c.what;
        // Holds even for the cases that return true: an uncounted hit leaves LastHit as the
        // preceding miss set it.
        EXPECT_FALSE(board.LastHit) << c.what;
        EXPECT_EQ(shot(c.x, c.y), c.after) << c.what;
        // For uncounted shots the whole state must match, not just the counters checked above.
        if (!c.counted) {
            EXPECT_EQ(StateOf(board), before) << c.what;
        }
    }
}

TEST_F(Fixture, ShotsOffTheBoardChangeNothing)
{
    const BoardState before = StateOf(board);
    for (auto [x, y] : {std::pair{0, 0}, {0, 5}, {5, 0}, {11, 5}, {5, 11}, {255, 255}})
        EXPECT_FALSE(board.Shoot(x, y)) << "(" << x << "," << y << ")";
    EXPECT_EQ(StateOf(board), before);
}

TEST_F(Fixture, AfterTheLastShipSinksShotsAreRefused)
{
    // These are all 3 + 1 + 2 + 2 = 8 segments, fired at without a miss, which is why Shots is 8
    // below.
    for (auto [x, y] : {std::pair{4, 5}, {5, 5}, {6, 5}, {8, 8}, {1, 1}, {2, 1}, {10, 9}, {10, 10}})
        EXPECT_TRUE(board.Shoot(x, y));
    ASSERT_TRUE(board.AllSunk());
    EXPECT_EQ(board.Shots, 8);
    const BoardState before = StateOf(board);
    // The three cells are untouched water, a hit segment and a cleared cell; once the fleet is
    // gone the answer is the same for all of them.
    for (auto [x, y] : {std::pair{1, 10}, {5, 5}, {7, 7}})
        EXPECT_FALSE(board.Shoot(x, y));
    EXPECT_EQ(StateOf(board), before);
}

TEST_F(Fixture, AlreadyShotAllowsOnlyUntouchedAndClearedCells)
{
    const std::pair<std::int8_t, bool> cases[] = {
        {0, false},
        {CellCode::Cleared, false},
        {3, true},
        {CellCode::Revealed, true},
        {CellCode::Miss, true},
        {CellCode::Mark, true},
    };
    for (auto [code, shotAlready] : cases) {
        board.ShotMap.at(2, 7) = code;
        EXPECT_EQ(board.AlreadyShot(2, 7), shotAlready) << int(code);
    }
    EXPECT_TRUE(board.AlreadyShot(0, 0));
    EXPECT_TRUE(board.AlreadyShot(11, 3));
}

TEST_F(Fixture, RevealShipsShowsOnlyUnhitSegments)
{
    board.Shoot(5, 5);                       // hit segment keeps 3
    board.Shoot(1, 10);                      // miss stays
    board.Shoot(8, 8);                       // sunk: band cleared
    board.ShotMap.at(1, 1) = CellCode::Mark; // marked segment
    board.ShotMap.at(3, 8) = CellCode::Mark; // marked water
    board.RevealShips();
    EXPECT_EQ(shot(5, 5), 3);
    EXPECT_EQ(shot(4, 5), CellCode::Revealed);
    EXPECT_EQ(shot(6, 5), CellCode::Revealed);
    EXPECT_EQ(shot(1, 1), CellCode::Revealed);
    EXPECT_EQ(shot(2, 1), CellCode::Revealed);
    EXPECT_EQ(shot(10, 9), CellCode::Revealed);
    EXPECT_EQ(shot(3, 8), CellCode::Mark);
    EXPECT_EQ(shot(1, 10), CellCode::Miss);
    EXPECT_EQ(shot(7, 7), CellCode::Cleared);
    EXPECT_EQ(CountCode(board.ShotMap, CellCode::Revealed), 6);
}

TEST_F(Fixture, IsAfloatRepeatsOnlyTheMarkingOfASunkShip)
{
    board.Shoot(5, 5);
    const BoardState wounded = StateOf(board);
    // This query can write to the grid: for a sunk ship it clears the band again. Hence the full
    // state is compared after the calls here.
    EXPECT_TRUE(board.IsAfloat(5, 5));
    EXPECT_EQ(StateOf(board), wounded) << "a ship afloat is left alone";

    board.Shoot(4, 5);
    board.Shoot(6, 5);
    const BoardState sunk = StateOf(board);
    EXPECT_FALSE(board.IsAfloat(4, 5));
    EXPECT_FALSE(board.IsAfloat(6, 5));
    EXPECT_EQ(StateOf(board), sunk) << "a second call changes nothing";

    // Puts a hole in the band to show that the call really rewrites it and does not stop once the
    // ship is known to be sunk.
    board.ShotMap.at(7, 5) = 0; // a mark taken off a cleared cell
    EXPECT_FALSE(board.IsAfloat(5, 5));
    EXPECT_EQ(StateOf(board), sunk) << "the band is cleared again";

    board.Shoot(10, 10);
    // Its other segment at (10,9) is not hit, so the ship stays afloat and no band is drawn around
    // it.
    EXPECT_TRUE(board.IsAfloat(10, 10)) << "vertical ship half hit";
    EXPECT_FALSE(board.IsAfloat(3, 3)) << "water";
    EXPECT_FALSE(board.IsAfloat(3, 5)) << "halo";
    EXPECT_FALSE(board.IsAfloat(0, 0));
    EXPECT_FALSE(board.IsAfloat(200, 3));
    // Still the 15 - 3 = 12 cells around the ship of 3; none of the calls on water, halo or
    // outside cells added one.
    EXPECT_EQ(CountCode(board.ShotMap, CellCode::Cleared), 12);
}

TEST_F(Fixture, MarkAroundClearsOnlyUntouchedCellsOfItsBand)
{
    board.ShotMap.at(2, 2) = CellCode::Miss;
    board.ShotMap.at(4, 2) = CellCode::Mark;
    board.MarkAround(2, 3, 2, Axis::AlongRow); // columns 1-4, rows 2-4
    EXPECT_EQ(CountCode(board.ShotMap, CellCode::Cleared), 10);
    EXPECT_EQ(shot(2, 2), CellCode::Miss);
    EXPECT_EQ(shot(4, 2), CellCode::Mark);
    EXPECT_EQ(shot(1, 4), CellCode::Cleared);
    EXPECT_EQ(shot(5, 3), 0);

    board.MarkAround(9, 2, 3, Axis::AlongColumn); // columns 8-10, rows 1-5
    EXPECT_EQ(CountCode(board.ShotMap, CellCode::Cleared), 25);
    EXPECT_EQ(shot(10, 5), CellCode::Cleared);
    EXPECT_EQ(shot(10, 6), 0);

    const BoardState before = StateOf(board);
    board.MarkAround(5, 8, 2, 2); // no such axis
    board.MarkAround(0, 0, 1, Axis::AlongRow);
    board.MarkAround(250, 3, 4, Axis::AlongRow);
    EXPECT_EQ(StateOf(board), before);
}

// The const query tells a wounded ship from a sunk one as IsAfloat does, at
// every segment, and changes nothing: not even the band of a sunk ship whose
// band is not marked yet (a board as a file may bring it).
TEST_F(Fixture, HitShipAfloatAnswersAsIsAfloatAndChangesNothing)
{
    const std::pair<int, int> hits[] = {{4, 5}, {5, 5}, {8, 8}, {1, 1}, {2, 1}, {10, 9}};
    for (const auto& [x, y] : hits)
        board.ShotMap.at(x, y) = board.ShipMap.at(x, y); // hit, bands not marked
    const BoardState before = StateOf(board);
    for (int x = 0; x <= 11; ++x)
        for (int y = 0; y <= 11; ++y) {
            const auto cx = static_cast<std::uint8_t>(x);
            const auto cy = static_cast<std::uint8_t>(y);
            const bool query = board.HitShipAfloat(cx, cy);
            EXPECT_EQ(StateOf(board), before) << "at " << x << "," << y;
            TPirat copy = board;
            EXPECT_EQ(query, copy.IsAfloat(cx, cy)) << "at " << x << "," << y;
        }
    EXPECT_TRUE(board.HitShipAfloat(4, 5)) << "a ship of 3 hit twice";
    EXPECT_FALSE(board.HitShipAfloat(1, 1)) << "a ship of 2 hit twice";
    EXPECT_TRUE(board.HitShipAfloat(10, 10)) << "its unhit segment";
    TPirat marked = board;
    EXPECT_FALSE(marked.IsAfloat(2, 1));
    EXPECT_NE(StateOf(marked), before) << "IsAfloat marks the band it finds";
}
