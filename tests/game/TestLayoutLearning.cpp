// SPDX-License-Identifier: GPL-3.0-or-later
// What the hard Pirate learns of the player's layouts: the layouts' lines,
// the styles fleets are laid out in, the shares a learner gives the styles,
// and the coach's chances, judged from what the player sees alone.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitCoach.h"
#include "UnitGame.h"
#include "UnitGameConfig.h"
#include "UnitLayout.h"
#include "UnitLayoutLearner.h"
#include "UnitLayoutStyles.h"
#include "UnitPirateLevel.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const TFleetPlan kPlan = VariantFleetPlan(Variant::Botsman);

TLayout LayoutIn(TLayoutStyle style, TRandom& random, int side = 10)
{
    TPirat board(random);
    board.SetSize(std::uint8_t(side), std::uint8_t(side));
    EXPECT_TRUE(LayOutInStyle(board, kPlan, style, random)) << LayoutStyleKey(style);
    return LayoutOf(board);
}

bool OnBorder(int x, int y, int side)
{
    return x == 1 || y == 1 || x == side || y == side;
}

} // namespace

TEST(LayoutLines, ALayoutReadsBackAsWritten)
{
    TRandom random(4);
    for (const TLayoutStyle style : {TLayoutStyle::Program, TLayoutStyle::Edge, TLayoutStyle::Centre}) {
        const TLayout layout = LayoutIn(style, random);
        ASSERT_EQ(layout.ships.size(), 10u);
        std::string error;
        const std::optional<TLayout> again = ParseLayoutLine(LayoutLine(layout), error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(*again, layout);
        EXPECT_EQ(again->Plan(), kPlan);
    }
}

TEST(LayoutLines, AnythingButAWholeSoundLayoutIsRefusedWithAReason)
{
    const std::string longLine(5000, '1');
    for (const char* line :
         {"", "   ", "10x10", "10x10 1,1,4,h 1,2,3,h", "10x10 1,1,4,h 1,1,1,v", "10x10 8,1,4,h", "10x10 1,1,4,x",
          "10x10 1,1,4", "10x10 1,1,4,h,1", "4x10 1,1,1,v", "29x10 1,1,1,v", "10x10 0,1,1,v", "10x10 1,1,-2,v",
          "10x10 1,1,99999999999,v", "10x 1,1,1,v", "axb 1,1,1,v", "10x10 1,,1,v", longLine.c_str()}) {
        std::string error;
        EXPECT_FALSE(ParseLayoutLine(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(LayoutStyles, EachStyleLaysItsFleetWhereItSays)
{
    TRandom random(9);
    for (int game = 0; game < 200; ++game) {
        const TLayout edge = LayoutIn(TLayoutStyle::Edge, random);
        const TLayout centre = LayoutIn(TLayoutStyle::Centre, random);
        for (const auto& ship : edge.ships) {
            const bool alongTheEdge = ship.across ? ship.y == 1 || ship.y == 10 : ship.x == 1 || ship.x == 10;
            EXPECT_TRUE(ship.length == 1 || alongTheEdge) << LayoutLine(edge);
        }
        for (const auto& ship : centre.ships)
            for (int i = 0; i < ship.length; ++i)
                EXPECT_FALSE(OnBorder(ship.across ? ship.x + i : ship.x, ship.across ? ship.y : ship.y + i, 10))
                    << LayoutLine(centre);
    }
}

// Uniform fleets touch the border more often than the program's own: its
// ships, placed one by one, keep away from those before them and so crowd
// to the middle less than a fleet drawn whole.
TEST(LayoutStyles, UniformFleetsDifferFromTheProgramsAsExpected)
{
    TRandom random(2);
    const auto borderCells = [&](TLayoutStyle style) {
        double cells = 0;
        for (int game = 0; game < 400; ++game)
            for (const auto& ship : LayoutIn(style, random).ships)
                for (int i = 0; i < ship.length; ++i)
                    cells += OnBorder(ship.across ? ship.x + i : ship.x, ship.across ? ship.y : ship.y + i, 10);
        return cells / 400;
    };
    const double program = borderCells(TLayoutStyle::Program);
    const double uniform = borderCells(TLayoutStyle::Uniform);
    EXPECT_GT(uniform, program + 0.3);
    EXPECT_LT(uniform, program + 3);
    EXPECT_GT(LogOrderedLayouts(10, 10, kPlan), 30.0);
    EXPECT_EQ(LogOrderedLayouts(10, 10, kPlan), LogOrderedLayouts(10, 10, kPlan)) << "kept once measured";
}

TEST(LayoutLearner, SharesFollowThePlayersStyleAndItsChanges)
{
    TLayoutLearner learner(10, 10, kPlan);
    EXPECT_EQ(learner.Prior(), nullptr) << "nothing learnt: the program's own layout";
    EXPECT_EQ(learner.Shares()[0], 1.0);
    TRandom random(12);
    const auto share = [&](TLayoutStyle style) { return learner.Shares()[std::size_t(style)]; };
    for (int game = 0; game < 5; ++game)
        ASSERT_TRUE(learner.Remember(LayoutIn(TLayoutStyle::Edge, random)));
    EXPECT_GT(share(TLayoutStyle::Edge), 0.9);
    for (int game = 0; game < 15; ++game)
        learner.Remember(LayoutIn(TLayoutStyle::Centre, random));
    EXPECT_GT(share(TLayoutStyle::Centre), 0.9) << "a player who changes his way is followed";
    for (int game = 0; game < 30; ++game)
        learner.Remember(LayoutIn(TLayoutStyle::Program, random));
    EXPECT_GT(share(TLayoutStyle::Program) + share(TLayoutStyle::Uniform), 0.8);
    EXPECT_LT(share(TLayoutStyle::Edge) + share(TLayoutStyle::Centre), 0.05);
    for (int game = 0; game < 30; ++game)
        learner.Remember(LayoutIn(TLayoutStyle::Program, random));
    EXPECT_EQ(learner.Count(), TLayoutLearner::kRemembered);

    const auto prior = learner.Prior();
    ASSERT_NE(prior, nullptr);
    double sum = 0;
    for (const auto& component : prior->components)
        sum += component.share;
    EXPECT_NEAR(sum, 1.0, 1e-9);
    learner.Forget();
    EXPECT_EQ(learner.Count(), 0);
    EXPECT_EQ(learner.Prior(), nullptr);
}

TEST(LayoutLearner, OnlyLayoutsOfItsBoardAndFleetAreTakenIn)
{
    TLayoutLearner learner(10, 10, kPlan);
    TRandom random(5);
    EXPECT_FALSE(learner.Remember(LayoutIn(TLayoutStyle::Program, random, 12)));
    TLayout fewer = LayoutIn(TLayoutStyle::Program, random);
    fewer.ships.pop_back();
    EXPECT_FALSE(learner.Remember(fewer));
    EXPECT_FALSE(learner.Remember(TLayout{10, 10, {}}));
    EXPECT_EQ(learner.Count(), 0);
}

// The same remembered layouts give the same shares, whatever came before
// in the program.
TEST(LayoutLearner, TheSameLayoutsGiveTheSameShares)
{
    TRandom random(21);
    std::vector<TLayout> layouts;
    for (int game = 0; game < 8; ++game)
        layouts.push_back(LayoutIn(game % 2 ? TLayoutStyle::Edge : TLayoutStyle::Uniform, random));
    TLayoutLearner first(10, 10, kPlan), second(10, 10, kPlan);
    for (const TLayout& layout : layouts)
        first.Remember(layout);
    for (const TLayout& layout : layouts)
        second.Remember(layout);
    EXPECT_EQ(first.Shares(), second.Shares());
}

namespace {

// A copy of what the player was told of the Pirate's board, over another fleet.
TPirat Twin(const TPirat& board, TRandom& random)
{
    TPirat twin(random);
    twin.SetSize(std::uint8_t(board.SizeX), std::uint8_t(board.SizeY));
    EXPECT_TRUE(twin.PlaceFleet(VariantFleetPlan(Variant::Botsman)));
    testing_board::CopyShotsKnown(board, twin);
    return twin;
}

} // namespace

TEST(Coach, ChancesComeFromWhatThePlayerSeesAlone)
{
    int wounded = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        TRandom random(seed);
        TPirat board(random);
        board.SetSize(10, 10);
        ASSERT_TRUE(board.PlaceFleet(kPlan));
        for (int turn = 0; turn < int(seed) && !board.AllSunk(); ++turn)
            PirateTurnFor(TPirateLevel::Normal)(board, nullptr); // fires as a player might
        TRandom other(seed + 500);
        TPirat twin = Twin(board, other);
        if (board.Wounded) {
            ++wounded;
            for (const auto& hit : TWoundedShip::Of(board).hits)
                twin.ShotMap.at(hit.X, hit.Y) = 9; // its length is not seen
        }
        const TCoachChances chances = CoachChances(board, 600);
        const TCoachChances twinChances = CoachChances(twin, 600);
        EXPECT_EQ(chances.chance, twinChances.chance) << "seed " << seed;
        EXPECT_EQ(chances.best, twinChances.best) << "seed " << seed;
        if (board.AllSunk())
            continue;
        ASSERT_TRUE(chances.Unknown(chances.best.X, chances.best.Y));
        // Every segment afloat is somewhere among the unknown cells.
        double afloat = 0, expected = 0;
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y) {
                afloat += chances.Unknown(x, y) ? chances.At(x, y) : 0;
                expected += board.ShipMap.at(x, y) > 0 && board.ShotMap.at(x, y) == 0;
                EXPECT_LE(chances.At(x, y), chances.At(chances.best.X, chances.best.Y));
            }
        EXPECT_NEAR(afloat, expected, 1e-6) << "seed " << seed;
    }
    EXPECT_GT(wounded, 3);
}

TEST(Coach, ThePlayersMarksAreNoKnowledge)
{
    TRandom random(3);
    TPirat board(random);
    board.SetSize(10, 10);
    ASSERT_TRUE(board.PlaceFleet(kPlan));
    board.Shoot(5, 5);
    const TCoachChances before = CoachChances(board, 400);
    board.ShotMap.at(2, 2) = CellCode::Mark;
    board.ShotMap.at(9, 3) = CellCode::Mark;
    const TCoachChances marked = CoachChances(board, 400);
    EXPECT_EQ(before.chance, marked.chance);
    EXPECT_TRUE(marked.Unknown(2, 2));
    EXPECT_FALSE(marked.Unknown(5, 5));
    EXPECT_EQ(ChancePercent(0.344), 34);
    EXPECT_EQ(ChancePercent(-1), 0);
    EXPECT_EQ(ChancePercent(1.2), 100);
}

// The game hands the prior it was given to the Pirate's turns, on boards of
// its size only.
TEST(LayoutLearner, TheGameHandsItsPriorToThePiratesTurnsOnBoardsOfItsSize)
{
    TRandom random(8);
    TLayoutLearner learner(10, 10, kPlan);
    learner.Remember(LayoutIn(TLayoutStyle::Edge, random));
    const auto prior = learner.Prior();
    TLayoutLearner other(12, 12, kPlan);
    other.Remember(LayoutIn(TLayoutStyle::Edge, random, 12));
    for (const auto& [given, expected] : {std::pair{prior, prior}, std::pair{other.Prior(), decltype(prior){}}}) {
        TGame game(5);
        game.Config().PirateLevel = TPirateLevel::Hard;
        game.SetLayoutPrior(given);
        game.NewGame();
        bool pirateFired = false;
        for (int x = 1; x <= 10 && !pirateFired; ++x)
            for (int y = 1; y <= 10 && !pirateFired; ++y)
                pirateFired = !game.PlayerShot(std::uint8_t(x), std::uint8_t(y)).OpponentShots.empty();
        ASSERT_TRUE(pirateFired);
        EXPECT_EQ(game.PlayerBoard().Prior, expected);
    }
}
