// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's own search strategies: each sinks whole fleets firing only
// at cells a player does not know yet, the same seed giving the same shots;
// parity hunts its lattice alone, every strategy finishes a wounded ship
// along its line, and the Monte Carlo chances agree with a count of every
// fleet that agrees with a board.
#include "SimMonteCarlo.h"
#include "SimStrategies.h"
#include "UnitClass.h"
#include "UnitGameConfig.h"
#include "UnitLayout.h"
#include "UnitRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using TState = TSeenBoard::TState;

constexpr TSimStrategy kStrategies[] = {TSimStrategy::MonteCarlo, TSimStrategy::Density, TSimStrategy::Parity,
                                        TSimStrategy::Random};

std::string Name(TSimStrategy strategy)
{
    return std::string(SimStrategyKey(strategy));
}

// A board of the program's own layout of plan.
void LayOut(TPirat& board, int sizeX, int sizeY, const TFleetPlan& plan)
{
    board.SetSize(std::uint8_t(sizeX), std::uint8_t(sizeY));
    ASSERT_TRUE(board.PlaceFleet(plan));
}

// The cells a strategy fires at on a fresh fleet of the seed, each checked
// to be one the player knows nothing of yet.
std::vector<TCell> GameShots(TSimStrategy strategy, int sizeX, int sizeY, const TFleetPlan& plan, std::uint32_t seed)
{
    TRandom random(seed);
    TPirat board(random);
    LayOut(board, sizeX, sizeY, plan);
    std::vector<TCell> shots;
    const std::optional<int> count = PlayStrategy(strategy, board, random, [&](TCell cell) {
        EXPECT_EQ(board.ShotMap.at(cell.X, cell.Y), CellCode::Water)
            << Name(strategy) << " fired at a known cell " << int(cell.X) << "," << int(cell.Y);
        shots.push_back(cell);
    });
    EXPECT_TRUE(count) << Name(strategy) << " seed " << seed;
    EXPECT_TRUE(board.AllSunk()) << Name(strategy);
    EXPECT_LE(count.value_or(0), sizeX * sizeY);
    EXPECT_EQ(count.value_or(-1), static_cast<int>(shots.size()));
    return shots;
}

} // namespace

TEST(SimStrategies, EachSinksEveryFleetAtUnknownCellsTheSameForTheSameSeed)
{
    struct TCase
    {
        int sizeX, sizeY, variant;
    };
    for (const TSimStrategy strategy : kStrategies)
        for (const TCase& board :
             {TCase{5, 5, Variant::Yunga}, TCase{10, 10, Variant::Botsman}, TCase{12, 17, Variant::Pirat}})
            for (std::uint32_t seed = 1; seed <= 3; ++seed) {
                const TFleetPlan plan = VariantFleetPlan(board.variant);
                const std::vector<TCell> shots = GameShots(strategy, board.sizeX, board.sizeY, plan, seed);
                EXPECT_EQ(GameShots(strategy, board.sizeX, board.sizeY, plan, seed), shots)
                    << Name(strategy) << " seed " << seed;
            }
    EXPECT_NE(GameShots(TSimStrategy::Random, 10, 10, VariantFleetPlan(Variant::Botsman), 1),
              GameShots(TSimStrategy::Random, 10, 10, VariantFleetPlan(Variant::Botsman), 2));
}

TEST(SimStrategies, KeysReadBackAndNothingElseIsAStrategy)
{
    for (const TSimStrategy strategy : kStrategies)
        EXPECT_EQ(SimStrategyFromKey(SimStrategyKey(strategy)), strategy);
    for (const char* key : {"", "MC", "hard", "parity ", "dens"})
        EXPECT_FALSE(SimStrategyFromKey(key)) << key;
}

// Parity fires on its lattice alone until it hits: every other cell while
// ships of two cells are afloat (ships of one are passed over), every third
// when the shortest but those has three.
TEST(SimStrategies, ParityHuntsOnlyItsLatticeUntilItHits)
{
    for (const TFleetPlan& plan :
         {TFleetPlan{0, 2, 1}, TFleetPlan{0, 0, 2, 1}, VariantFleetPlan(Variant::Botsman), TFleetPlan{3, 0, 1}})
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            TRandom random(seed);
            TPirat board(random);
            LayOut(board, 10, 10, plan);
            TStrategyShooter shooter(TSimStrategy::Parity, 10, 10, plan, random);
            const int spacing = plan[1] > 0 ? 2 : 3;
            ASSERT_EQ(shooter.Spacing(), spacing);
            for (int shot = 0; shot < 100; ++shot) {
                const TCell cell = shooter.Next();
                ASSERT_EQ((cell.X + cell.Y) % spacing, shooter.Phase() % spacing) << "seed " << seed;
                const TShotResult result = FireAt(board, cell);
                shooter.Told(cell, result);
                if (result != TShotResult::Miss)
                    break;
            }
        }
}

// Once a ship shows two hits in a line, every strategy fires on its line,
// within the reach of the ship of four cells through the run, until the ship
// is sunk; parity and random beyond one end of the run or the other.
TEST(SimStrategies, FinishingFollowsTheLineOfTheHits)
{
    TRandom unused(1);
    TPirat board(unused);
    std::string error;
    const std::optional<TLayout> layout = ParseLayoutLine("10x10 3,5,4,h 9,9,1,v 1,1,2,v", error);
    ASSERT_TRUE(layout) << error;
    for (const TSimStrategy strategy : kStrategies)
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            ASSERT_TRUE(PutLayout(*layout, board));
            TRandom random(seed);
            TStrategyShooter shooter(strategy, 10, 10, layout->Plan(), random);
            for (const TCell hit : {TCell{5, 5}, TCell{6, 5}})
                shooter.Told(hit, FireAt(board, hit));
            int low = 5, high = 6;
            const bool byEnds = strategy == TSimStrategy::Parity || strategy == TSimStrategy::Random;
            for (int shot = 0; shot < 4 && board.HitShipAfloat(5, 5); ++shot) {
                const TCell cell = shooter.Next();
                const int reach = 4 - (high - low + 1);
                ASSERT_EQ(cell.Y, 5) << Name(strategy) << " seed " << seed;
                ASSERT_TRUE(byEnds ? cell.X == low - 1 || cell.X == high + 1
                                   : cell.X >= low - reach && cell.X <= high + reach)
                    << Name(strategy) << " fired at " << int(cell.X) << " beside " << low << ".." << high;
                const TShotResult result = FireAt(board, cell);
                shooter.Told(cell, result);
                if (result != TShotResult::Miss) {
                    low = std::min<int>(low, cell.X);
                    high = std::max<int>(high, cell.X);
                }
            }
            EXPECT_FALSE(board.HitShipAfloat(5, 5)) << Name(strategy) << ": sunk with one miss at most";
        }
}

// On a small board where every fleet that agrees with what is seen can be
// counted, the sampled chances come within a few standard errors of the
// exact ones: a hit at 2,1 whose ship may lie three ways, each leaving the
// ships of one cell a different room, and a miss. The program lays the ship
// of two cells first, alike among the 40 places of the empty board, then
// each ship of one alike among the cells left open.
TEST(SimStrategies, MonteCarloChancesAgreeWithACountOfEveryFleet)
{
    constexpr int kSize = 5;
    TSeenBoard seen(kSize, kSize, {2, 1});
    seen.Told({2, 1}, TShotResult::Wounded);
    seen.Told({4, 4}, TShotResult::Miss);
    const auto cellOf = [](int x, int y) { return std::size_t((x - 1) * kSize + (y - 1)); };
    std::vector<std::uint8_t> taken(kSize * kSize, 0); // ships and their bands on the empty board
    const auto mark = [&](int x, int y, int x2, int y2, int by) {
        for (int cx = std::max(1, x - 1); cx <= std::min(kSize, x2 + 1); ++cx)
            for (int cy = std::max(1, y - 1); cy <= std::min(kSize, y2 + 1); ++cy)
                taken[cellOf(cx, cy)] += std::uint8_t(by);
    };
    const auto open = [&] {
        int count = 0;
        for (const std::uint8_t t : taken)
            count += t == 0;
        return count;
    };

    std::vector<double> exact(kSize * kSize, 0);
    double total = 0;
    for (const bool across : {false, true})
        for (int x = 1; x + (across ? 1 : 0) <= kSize; ++x)
            for (int y = 1; y + (across ? 0 : 1) <= kSize; ++y) {
                const int x2 = across ? x + 1 : x, y2 = across ? y : y + 1;
                if (!((x == 2 && y == 1) || (x2 == 2 && y2 == 1)))
                    continue; // not through the hit
                mark(x, y, x2, y2, 1);
                const int openFirst = open();
                for (int a = 0; a < kSize * kSize; ++a) {
                    if (taken[std::size_t(a)] || seen.At(a / kSize + 1, a % kSize + 1) != TState::Unknown)
                        continue;
                    mark(a / kSize + 1, a % kSize + 1, a / kSize + 1, a % kSize + 1, 1);
                    const int openSecond = open();
                    for (int b = 0; b < kSize * kSize; ++b) {
                        if (taken[std::size_t(b)] || seen.At(b / kSize + 1, b % kSize + 1) != TState::Unknown)
                            continue;
                        // The ships of one cell in this order; the other order comes as its own pair.
                        const double chance = 1.0 / openFirst / openSecond;
                        total += chance;
                        for (const std::size_t cell : {cellOf(x, y), cellOf(x2, y2), std::size_t(a), std::size_t(b)})
                            if (seen.At(int(cell) / kSize + 1, int(cell) % kSize + 1) == TState::Unknown)
                                exact[cell] += chance;
                    }
                    mark(a / kSize + 1, a % kSize + 1, a / kSize + 1, a % kSize + 1, -1);
                }
                mark(x, y, x2, y2, -1);
            }
    ASSERT_GT(total, 0);

    constexpr int kSamples = 20000;
    TMonteCarloChances chances;
    TRandom random(8);
    ASSERT_TRUE(chances.Sample(seen, random, kSamples));
    for (int x = 1; x <= kSize; ++x)
        for (int y = 1; y <= kSize; ++y) {
            const double share = exact[cellOf(x, y)] / total;
            EXPECT_NEAR(chances.At(x, y), share, 5 * std::sqrt(std::max(share * (1 - share), 0.01) / kSamples))
                << "cell " << x << "," << y;
        }
}
