// SPDX-License-Identifier: GPL-3.0-or-later
// The Pirate's search: placement counts, the candidate list and its draw.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace testing_board;

namespace {

using Cell = std::pair<int, int>;

// Windows of length len along a line of n cells that contain cell k.
int WindowsThrough(int k, int n, int len)
{
    // A window must start at or before k, reach k, and stay within 1 to n; each limit caps the
    // number of starts. For k = 2, n = 10, len = 4 that is min(2, 4, 9, 7) = 2. A window longer
    // than the line gives 0 or less, which max turns into 0.
    return std::max(0, std::min({k, len, n - k + 1, n - len + 1}));
}

// The candidate list as the search must build it: highest count, columns
// outer and rows inner.
std::vector<Cell> Candidates(const TPirat& board, std::uint8_t len)
{
    std::vector<Cell> list;
    // Starting at 0 matters when no window is free: all cells then tie with 0 and the list holds
    // the whole board.
    int best = 0;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const int c = board.CountPlacements(x, y, len);
            // A higher count drops the cells gathered so far, and the cell itself is then added by
            // the equality test that follows.
            if (c > best)
                list.clear(), best = c;
            if (c == best)
                list.emplace_back(x, y);
        }
    return list;
}

struct Empty10 : ::testing::Test
{
    TRandom random{31};
    TPirat board{random};
    void SetUp() override
    {
        board.SetSize(10, 10);
        board.Fleet = {0, 0, 0, 1}; // a fleet afloat, so that shots count
    }
};

} // namespace

TEST_F(Empty10, CountsOnAnEmptyBoardFormTheWindowPattern)
{
    // Length 1 gives 2 for each cell, because the single window counts once per axis. Length 11
    // does not fit in ten cells and gives 0.
    for (int len : {1, 2, 3, 4, 5, 10, 11})
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y)
                ASSERT_EQ(board.CountPlacements(x, y, len), WindowsThrough(x, 10, len) + WindowsThrough(y, 10, len))
                    << "(" << x << "," << y << ") len " << len;
    EXPECT_EQ(board.CountPlacements(1, 1, 4), 2);
    EXPECT_EQ(board.CountPlacements(2, 1, 4), 3);
    // Four horizontal windows pass through column 4 and one vertical window starts in row 1, hence
    // 4 + 1.
    EXPECT_EQ(board.CountPlacements(4, 1, 4), 5);
    EXPECT_EQ(board.CountPlacements(4, 4, 4), 8);
    EXPECT_EQ(board.CountPlacements(10, 10, 4), 2);
}

TEST_F(Empty10, ChoosesEntryRandom16OfTheCentreInColumnOrder)
{
    // Columns and rows 4-7 have the full 4 windows along each axis, so these 16 cells share the
    // highest count of 8; column 3 or 8 has only 3. The nested loops give the order that the draw
    // indexes.
    std::vector<Cell> centre;
    for (int x = 4; x <= 7; ++x)
        for (int y = 4; y <= 7; ++y)
            centre.emplace_back(x, y);
    ASSERT_EQ(Candidates(board, 4), centre);

    std::set<Cell> chosen;
    for (std::uint32_t seed = 1; seed <= 64; ++seed) {
        // The twin makes the one draw expected of the search. Equal values from both afterwards
        // show that no further draw was made.
        TRandom drawn(seed), twin(seed);
        TPirat seeded(drawn);
        seeded.SetSize(10, 10);
        std::uint8_t x = 0, y = 0;
        seeded.ChooseSearchShot(x, y, 4);
        EXPECT_EQ(Cell(x, y), centre[twin.Random(16)]) << "seed " << seed;
        EXPECT_EQ(drawn.Random(1000000), twin.Random(1000000)) << "exactly one draw, seed " << seed;
        chosen.insert({x, y});
    }
    EXPECT_GT(chosen.size(), 10u) << "the draw spreads over the centre";
}

TEST_F(Empty10, AMissLowersTheCountsNearItAndIsNeverChosen)
{
    board.Shoot(5, 5);
    EXPECT_EQ(board.CountPlacements(5, 5, 4), 0);
    // Columns are unaffected in row 4, giving 4. Downwards the miss at row 5 leaves rows 1-4,
    // which hold exactly one window of 4.
    EXPECT_EQ(board.CountPlacements(5, 4, 4), 4 + 1);
    EXPECT_EQ(board.CountPlacements(5, 6, 4), 4 + 1);
    EXPECT_EQ(board.CountPlacements(6, 5, 4), 1 + 4);
    EXPECT_EQ(board.CountPlacements(4, 4, 4), 8) << "outside row 5 and column 5";
    // Below the miss rows 6-10 remain, and two windows of 4 there contain row 9: 6-9 and 7-10.
    EXPECT_EQ(board.CountPlacements(5, 9, 4), 4 + 2);
    // Nine cells keep a count of 8, those with both coordinates among 4, 6 and 7, so the repeated
    // draws should stay within them.
    for (int i = 0; i < 200; ++i) {
        std::uint8_t x = 0, y = 0;
        board.ChooseSearchShot(x, y, 4);
        ASSERT_NE(Cell(x, y), Cell(5, 5));
        ASSERT_EQ(board.CountPlacements(x, y, 4), 8);
    }
}

TEST_F(Empty10, CellsFiredAtAboveAndBelowLeaveOnlyHorizontalWindows)
{
    board.Shoot(3, 1);
    board.Shoot(3, 3);
    EXPECT_EQ(board.CountPlacements(3, 2, 4), WindowsThrough(3, 10, 4));
    // Neither code comes from a shot, yet both close the cell to a window just as a miss does.
    board.ShotMap.at(3, 4) = CellCode::Cleared;
    board.ShotMap.at(3, 6) = CellCode::Mark;
    EXPECT_EQ(board.CountPlacements(3, 5, 2), 2 + 0);
    EXPECT_EQ(board.CountPlacements(3, 4, 2), 0);
}

TEST_F(Empty10, SingleDeckersLeaveEveryUnknownCellACandidate)
{
    board.Shoot(1, 1);
    board.Shoot(2, 3);
    board.ShotMap.at(9, 9) = CellCode::Cleared;
    std::vector<Cell> unknown;
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y) {
            // With length 1 neighbours have no influence, so the count depends on the cell alone:
            // 2 if unknown, otherwise 0.
            EXPECT_EQ(board.CountPlacements(x, y, 1), board.ShotMap.at(x, y) == 0 ? 2 : 0);
            if (board.ShotMap.at(x, y) == 0)
                unknown.emplace_back(x, y);
        }
    ASSERT_EQ(Candidates(board, 1), unknown);
    TRandom twin{31};
    for (int i = 0; i < 50; ++i) {
        std::uint8_t x = 0, y = 0;
        board.ChooseSearchShot(x, y, 1);
        // Of 100 cells, two misses and one cleared cell are gone, which leaves a list of 97.
        EXPECT_EQ(Cell(x, y), unknown[twin.Random(97)]);
    }
}

TEST_F(Empty10, WithNoFreeWindowEveryCellIsACandidate)
{
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            board.ShotMap.at(x, y) = (x + y) % 2 ? CellCode::Miss : CellCode::Cleared;
    TRandom twin{31};
    for (int i = 0; i < 30; ++i) {
        std::uint8_t x = 0, y = 0;
        board.ChooseSearchShot(x, y, 2);
        const std::uint32_t entry = twin.Random(100);
        // Undoes the column-by-column order of the full list: entry 37 is column 37 / 10 + 1 = 4,
        // row 37 % 10 + 1 = 8.
        EXPECT_EQ(Cell(x, y), Cell(entry / 10 + 1, entry % 10 + 1));
    }
}

TEST_F(Empty10, SearchShotFiresAtTheChosenCellAndReturnsTheShot)
{
    ASSERT_TRUE(LayOut(board, 10, 10, {{4, 4, 6, Dir::Horizontal}, {1, 1, 1, Dir::Horizontal}}));
    // Starts from the fixture's seed, which works because laying out ships by hand takes no draw
    // from the board's generator.
    TRandom twin{31};
    int hits = 0;
    for (int shot = 0; shot < 12 && !board.AllSunk(); ++shot) {
        // Must be built before firing, since the shot changes the grid from which the counts are
        // made.
        const std::vector<Cell> expected = Candidates(board, board.LargestAfloat());
        const Cell predicted = expected[twin.Random(static_cast<std::uint32_t>(expected.size()))];
        const int shotsBefore = board.Shots;
        std::uint8_t x = 0, y = 0;
        const bool hit = board.SearchShot(x, y, board.LargestAfloat());
        EXPECT_EQ(Cell(x, y), predicted);
        EXPECT_EQ(hit, board.IsShip(x, y));
        // A hit shows the ship's length in the shot grid, copied from the ship grid, while water
        // becomes a miss.
        EXPECT_EQ(board.ShotMap.at(x, y), hit ? board.ShipMap.at(x, y) : CellCode::Miss);
        EXPECT_EQ(board.Shots, shotsBefore + 1);
        hits += hit;
        if (board.Wounded)
            break; // finishing is another operation's work
    }
    EXPECT_EQ(board.Hits, hits);
}

TEST(Search, CountsOnTheLargestBoard)
{
    TRandom random(5);
    TPirat board(random);
    board.SetSize(28, 28);
    EXPECT_EQ(board.CountPlacements(1, 1, 4), 2);
    EXPECT_EQ(board.CountPlacements(14, 28, 4), 4 + 1);
    // A window as long as the board fits once along each axis, so even the corner counts 1 + 1.
    EXPECT_EQ(board.CountPlacements(28, 28, 28), 2);
    EXPECT_EQ(board.CountPlacements(14, 14, 0), 0);
    std::uint8_t x = 0, y = 0;
    board.ChooseSearchShot(x, y, 4);
    // Far from the edges each axis offers its full 4 windows, so whichever cell is drawn must
    // count 8.
    EXPECT_EQ(board.CountPlacements(x, y, 4), 8);
}
