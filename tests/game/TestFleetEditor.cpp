// SPDX-License-Identifier: GPL-3.0-or-later
// The player laying out his fleet ship by ship: what is chosen, where it may
// go, the direction, and what is left to place.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitFleetEditor.h"
#include "UnitRandom.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testing_board;

namespace {

const TFleetPlan kPlan{4, 3, 2, 1};

struct Editing : ::testing::Test
{
    TRandom random{5};
    TPirat board{random};
    TFleetEditor editor{board};
    void SetUp() override
    {
        board.SetSize(10, 10);
        board.Fleet = kPlan;
        editor.Restart(kPlan);
    }
    bool PlaceLength(int len, int column, int row, std::uint8_t dir)
    {
        editor.Choose(len - 1);
        editor.SetDirection(dir);
        return editor.Place(column, row);
    }
};

struct Attempt
{
    int len, column, row;
    std::uint8_t dir;
};

constexpr std::uint8_t H = Dir::Horizontal;
constexpr std::uint8_t V = Dir::Vertical;

} // namespace

TEST_F(Editing, PlacesOnlyShipsThatFitAndTouchNothing)
{
    struct Case
    {
        const char* what;
        std::vector<Attempt> before; // placed first, each must be accepted
        Attempt attempt;
        bool placed;
    };
    const Case cases[] = {
        {"on an empty board", {}, {4, 1, 1, H}, true},
        {"up to the right edge", {}, {4, 7, 1, H}, true},
        {"past the right edge", {}, {4, 8, 1, H}, false},
        {"up to the bottom edge", {}, {4, 1, 7, V}, true},
        {"past the bottom edge", {}, {4, 1, 8, V}, false},
        {"column 0", {}, {1, 0, 5, H}, false},
        {"row 0", {}, {1, 5, 0, H}, false},
        {"column 11", {}, {1, 11, 5, H}, false},
        {"row 11", {}, {1, 5, 11, V}, false},
        {"a negative column", {}, {1, -1, 5, H}, false},
        {"a column that wraps round a byte", {}, {1, 257, 5, H}, false},
        {"a row that wraps round a byte", {}, {1, 5, 258, H}, false},
        {"beside another ship", {{1, 5, 5, H}}, {1, 6, 5, H}, false},
        {"below another ship", {{1, 5, 5, H}}, {1, 5, 6, H}, false},
        {"corner to corner", {{1, 5, 5, H}}, {1, 6, 6, H}, false},
        {"end to end", {{2, 3, 5, H}}, {2, 5, 5, H}, false},
        {"one cell of water between", {{1, 5, 5, H}}, {1, 7, 5, H}, true},
        {"across another ship", {{2, 5, 5, H}}, {2, 6, 4, V}, false},
        {"on another ship", {{1, 5, 5, H}}, {1, 5, 5, H}, false},
        {"a length with none left", {{4, 1, 1, H}}, {4, 1, 5, H}, false},
        {"a length the plan lacks", {}, {5, 1, 1, H}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const Attempt& a : c.before)
            ASSERT_TRUE(PlaceLength(a.len, a.column, a.row, a.dir));
        const BoardState before = StateOf(board);
        const TFleetPlan leftBefore = editor.ShipsToPlace();
        EXPECT_EQ(PlaceLength(c.attempt.len, c.attempt.column, c.attempt.row, c.attempt.dir), c.placed);
        TFleetPlan left = leftBefore;
        if (c.placed)
            --left[static_cast<std::size_t>(c.attempt.len - 1)];
        else
            EXPECT_EQ(StateOf(board), before) << "a refused ship leaves the board as it was";
        EXPECT_EQ(editor.ShipsToPlace(), left);
        EXPECT_EQ(CheckLayout(board), "");
    }
}

TEST_F(Editing, TurningAtTheBorderDecidesWhetherTheShipFits)
{
    editor.Choose(2); // a ship of three
    EXPECT_EQ(editor.Direction(), H);
    EXPECT_FALSE(editor.Place(9, 1)) << "columns 9 to 11";
    editor.Turn();
    EXPECT_EQ(editor.Direction(), V);
    EXPECT_TRUE(editor.Place(9, 1));
    EXPECT_TRUE(board.IsShip(9, 3));
    EXPECT_FALSE(board.IsShip(10, 1));

    EXPECT_FALSE(editor.Place(1, 9)) << "rows 9 to 11";
    editor.Turn();
    EXPECT_EQ(editor.Direction(), H);
    EXPECT_TRUE(editor.Place(1, 9));
    EXPECT_TRUE(board.IsShip(3, 9));
    EXPECT_EQ(editor.ShipsToPlace(), (TFleetPlan{4, 3, 0, 1}));

    editor.SetDirection(7); // no such direction: the one of the moment stays
    EXPECT_EQ(editor.Direction(), H);
}

TEST_F(Editing, NothingIsPlacedWithoutAChosenShip)
{
    EXPECT_EQ(editor.Chosen(), 0) << "a fresh start chooses the first length";
    for (int k : {-1, 4, 100}) {
        editor.Choose(k);
        EXPECT_EQ(editor.Chosen(), -1) << k;
        EXPECT_FALSE(editor.Place(5, 5));
        EXPECT_FALSE(editor.PlaceRandom(100));
    }
    EXPECT_EQ(editor.ShipsToPlace(), kPlan);
    EXPECT_EQ(CountCode(board.ShipMap, 1), 0);
}

TEST_F(Editing, CountsWhatIsLeftAndRestartReturnsEveryShip)
{
    EXPECT_EQ(editor.ShipsLeft(), 10);
    ASSERT_TRUE(PlaceLength(4, 1, 1, H));
    ASSERT_TRUE(PlaceLength(1, 10, 10, H));
    ASSERT_TRUE(PlaceLength(1, 8, 10, H));
    EXPECT_EQ(editor.ShipsToPlace(), (TFleetPlan{2, 3, 2, 0}));
    EXPECT_EQ(editor.ShipsLeft(), 7);
    EXPECT_FALSE(editor.AllPlaced());

    editor.Turn();
    editor.Restart(kPlan);
    EXPECT_EQ(editor.ShipsToPlace(), kPlan) << "every ship placed is to place again";
    EXPECT_EQ(editor.Chosen(), 0);
    EXPECT_EQ(editor.Direction(), V) << "the direction chosen stays";
    EXPECT_EQ(FindShips(board).size(), 0u) << "and the board holds none of them";
    EXPECT_EQ(board.Fleet, kPlan);
    EXPECT_TRUE(PlaceLength(4, 1, 1, H)) << "the cells are free again";

    editor.GiveUpUnplaced();
    EXPECT_EQ(editor.ShipsLeft(), 0);
    EXPECT_TRUE(editor.AllPlaced());
    EXPECT_EQ(FindShips(board).size(), 1u) << "the ships placed stay";
}

TEST_F(Editing, RandomPlacingLaysTheWholeFleetSoundly)
{
    for (int k = 3; k >= 0; --k) {
        editor.Choose(k);
        while (editor.ShipsToPlace()[static_cast<std::size_t>(k)] > 0)
            ASSERT_TRUE(editor.PlaceRandom(100)) << "length " << k + 1;
        EXPECT_FALSE(editor.PlaceRandom(100)) << "none of length " << k + 1 << " is left";
    }
    EXPECT_TRUE(editor.AllPlaced());
    EXPECT_EQ(CheckLayout(board), "");
    EXPECT_EQ(FindShips(board).size(), 10u);
}

TEST_F(Editing, RandomPlacingGivesUpWhereNoShipFits)
{
    board.SetSize(3, 3);
    editor.Restart({1, 0, 1});
    ASSERT_TRUE(PlaceLength(1, 2, 2, H)); // its halo covers the whole board
    EXPECT_FALSE(editor.ChosenLeft()) << "no ship of one is left";
    const BoardState before = StateOf(board);
    editor.Choose(2);
    EXPECT_FALSE(editor.PlaceRandom(50));
    EXPECT_EQ(editor.ShipsToPlace(), (TFleetPlan{0, 0, 1}));
    EXPECT_EQ(StateOf(board), before);
}
