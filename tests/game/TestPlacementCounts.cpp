// SPDX-License-Identifier: GPL-3.0-or-later
// The search's counts kept up to date: equal to a full recount after every
// change of the shot grid, whoever made it, and the same game shot for shot.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitGameConfig.h"
#include "UnitPirateTurn.h"
#include "UnitPlacementCounts.h"
#include "UnitRandom.h"
#include "UnitSearchByRecount.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace testing_board;

namespace {

using Cell = std::pair<int, int>;

// Empty when the counts equal CountPlacements on every board cell.
std::string CompareWithRecount(const TPirat& board, const TPlacementCounts& counts, int len)
{
    std::ostringstream problems;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const int slow = board.CountPlacements(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                   static_cast<std::uint8_t>(len));
            if (counts.At(x, y) != slow)
                problems << "len " << len << " (" << x << "," << y << "): " << int(counts.At(x, y)) << " not " << slow
                         << "; ";
        }
    return problems.str();
}

// The Pirate's turn made with the recounting search, as a twin to HodPirata.
void RecountingTurn(TPirat& board, std::vector<Cell>& fired)
{
    // A hit earns another shot and a miss ends the turn, so one call may fire several times.
    while (!board.AllSunk()) {
        // Local copies, starting from the last hit because finishing off works from there. Both
        // branches leave the cell fired at in x and y, which is what gets recorded.
        std::uint8_t x = board.HitX, y = board.HitY;
        const int before = board.Shots;
        if (board.Wounded) {
            board.FinishOffShot(x, y);
        } else {
            ChooseSearchShotByRecount(board, x, y, board.LargestAfloat());
            board.Shoot(x, y);
        }
        // An unchanged counter means no shot was counted. Returning here keeps the loop from
        // repeating the same step forever.
        if (board.Shots == before)
            return;
        fired.emplace_back(x, y);
        if (!board.LastHit)
            return;
    }
}

struct CountedSize
{
    int sizeX, sizeY;
    TFleetPlan plan;
    // The counting test plays this many games and the twin test a third of them: 1500 becomes 500,
    // and 12 becomes 4. Larger boards get fewer games, as each shot there is followed by recounts
    // of many more cells.
    int games;
};

const CountedSize kSizes[] = {
    {5, 5, VariantFleetPlan(Variant::Yunga), 1500},    {10, 10, VariantFleetPlan(Variant::Botsman), 1500},
    {15, 15, VariantFleetPlan(Variant::Kapitan), 200}, {20, 20, VariantFleetPlan(Variant::Admiral), 60},
    {28, 28, VariantFleetPlan(Variant::Pirat), 12},    {12, 27, VariantFleetPlan(Variant::Pirat), 30},
};

} // namespace

TEST(PlacementCounts, EqualAFullRecountAfterEveryShotOfThousandsOfGames)
{
    for (const CountedSize& size : kSizes)
        for (int game = 0; game < size.games; ++game) {
            TRandom random(static_cast<std::uint32_t>(game * 131 + size.sizeX));
            TPirat board(random);
            board.SetSize(size.sizeX, size.sizeY);
            ASSERT_TRUE(board.PlaceFleet(size.plan));
            // One set of counts per ship length, each brought up to date after every shot.
            std::vector<TPlacementCounts> byLength(4);
            std::string failure;
            const auto onShot = [&](std::uint8_t, std::uint8_t) {
                for (int len = 1; len <= 4 && failure.empty(); ++len) {
                    byLength[len - 1].Update(board.ShotMap, board.SizeX, board.SizeY, len);
                    failure = CompareWithRecount(board, byLength[len - 1], len);
                }
                const std::uint8_t largest = board.LargestAfloat();
                if (failure.empty() && largest > 0)
                    failure = CompareWithRecount(board, *board.SearchCounts(largest), largest);
            };
            while (failure.empty() && HodPirata(board, onShot) != TTurnEnd::PirateWon) { }
            ASSERT_EQ(failure, "") << size.sizeX << "x" << size.sizeY << " game " << game << " shot " << board.Shots;
        }
}

TEST(PlacementCounts, TheGameIsShotForShotThatOfTheRecountingSearch)
{
    for (const CountedSize& size : kSizes)
        for (int game = 0; game < size.games / 3; ++game) {
            const auto seed = static_cast<std::uint32_t>(game * 977 + size.sizeY);
            // Equal seeds give both boards the same fleet and the same later draws, so any
            // difference in the shots must come from the search.
            TRandom random(seed), twinRandom(seed);
            TPirat board(random), twin(twinRandom);
            board.SetSize(size.sizeX, size.sizeY);
            twin.SetSize(size.sizeX, size.sizeY);
            ASSERT_TRUE(board.PlaceFleet(size.plan));
            ASSERT_TRUE(twin.PlaceFleet(size.plan));
            std::vector<Cell> fast, slow;
            const auto record = [&fast](std::uint8_t x, std::uint8_t y) { fast.emplace_back(x, y); };
            // The turn limit ends the test if a fault keeps the game from finishing. A turn
            // normally uses up at least one cell, so the number of cells is enough.
            for (int turn = 0; !board.AllSunk() && turn <= size.sizeX * size.sizeY; ++turn) {
                HodPirata(board, record);
                RecountingTurn(twin, slow);
                // The full lists are compared after each turn, which stops the game at the first
                // turn that differs instead of at its end.
                ASSERT_EQ(fast, slow) << size.sizeX << "x" << size.sizeY << " seed " << seed;
            }
            EXPECT_TRUE(twin.AllSunk());
            // The next values agree only if both games took the same number of draws; the range of
            // 2^30 makes agreement by chance very unlikely.
            EXPECT_EQ(random.Random(1u << 30), twinRandom.Random(1u << 30)) << "as many draws, seed " << seed;
        }
}

// Every writer of the shot grid besides the shots: each edit of the table is
// made to a board in play, and the next search must count as a recount does.
TEST(PlacementCounts, FollowWritesThatBypassTheShots)
{
    struct Edit
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*apply)(TPirat&);
    };
    const Edit edits[] = {
        {"a mark set and another taken back",
         [](TPirat& b) {
             b.ShotMap.at(3, 3) = CellCode::Mark;
             b.ShotMap.at(4, 4) = CellCode::Water;
         }},
        {"a saved game read over the grid",
         [](TPirat& b) {
             // Spreads misses evenly: cell (1,1) gives 10 and becomes a miss, (2,1) gives 17 and
             // becomes water. In each row of ten, two cells are misses.
             for (int x = 1; x <= b.SizeX; ++x)
                 for (int y = 1; y <= b.SizeY; ++y)
                     b.ShotMap.at(x, y) = (x * 7 + y * 3) % 5 == 0 ? CellCode::Miss : CellCode::Water;
         }},
        {"a new game of the same size", [](TPirat& b) { b.SetSize(10, 10); }},
        {"a new game of another size", [](TPirat& b) { b.SetSize(14, 9); }},
        {"the ships revealed", [](TPirat& b) { b.RevealShips(); }},
        {"a cleared band written by hand", [](TPirat& b) { b.MarkAround(8, 2, 3, Axis::AlongColumn); }},
        {"a miss turned back to water", [](TPirat& b) { b.ShotMap.at(1, 1) = CellCode::Water; }},
    };
    for (const Edit& edit : edits) {
        TRandom random(17);
        TPirat board(random);
        board.SetSize(10, 10);
        ASSERT_TRUE(board.PlaceFleet({4, 3, 2, 1}));
        board.Shoot(1, 1);
        // Gives the first edit a mark to take back. It has to be set before the turns below, so
        // that the counts have already taken it in.
        board.ShotMap.at(4, 4) = CellCode::Mark;
        for (int i = 0; i < 6; ++i)
            HodPirata(board, nullptr);
        // Makes sure counts exist before the edit. Without them the next request would build from
        // scratch and could not reveal stale values.
        ASSERT_NE(board.SearchCounts(4), nullptr);
        edit.apply(board);
        // Asking for 4, 3 and 1 in a row also checks that a change of length on the same board is
        // followed correctly.
        for (int len : {4, 3, 1}) {
            const TPlacementCounts* counts = board.SearchCounts(static_cast<std::uint8_t>(len));
            ASSERT_NE(counts, nullptr) << edit.what;
            EXPECT_EQ(CompareWithRecount(board, *counts, len), "") << edit.what;
        }
    }
}

TEST(PlacementCounts, AGridNotShapedLikeTheBoardDrawsNothing)
{
    TRandom random(4), twin(4);
    TPirat board(random);
    board.SetSize(10, 10);
    board.Fleet = {0, 0, 0, 1};
    // The board now claims 12 columns while its grids still hold 10 and the border. The search
    // must notice this and leave x and y at 0.
    board.SizeX = 12; // a size written without new grids
    std::uint8_t x = 0, y = 0;
    board.ChooseSearchShot(x, y, 4);
    EXPECT_EQ(Cell(x, y), Cell(0, 0));
    board.SizeX = 10;
    // With the size put right again, a single column is made one cell short, so checking the
    // number of columns alone would not catch it.
    board.ShotMap.Columns[3].Cells.pop_back();
    board.ChooseSearchShot(x, y, 4);
    EXPECT_EQ(Cell(x, y), Cell(0, 0));
    // The twin has not been used so far, so equal values mean the board's generator was not
    // advanced either.
    EXPECT_EQ(random.Random(1000), twin.Random(1000)) << "no draw was made";
}
