// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the core: the Pirate's search, fleet layout and whole games.
#include "UnitClass.h"
#include "UnitGame.h"
#include "UnitGameConfig.h"
#include "UnitPirateTurn.h"
#include "UnitRandom.h"
#include "UnitSearchByRecount.h"

#include <benchmark/benchmark.h>

namespace {

// A 28 x 28 board whose fleet lies off the grid, so that every shot misses.
void SizeLargest(TPirat& board)
{
    board.SetSize(28, 28);
    board.Fleet = {0, 0, 0, 1};
}

// The search's choice kept up to date, and the full recount at every shot as "before".
using TChoose = void (*)(TPirat&, std::uint8_t&, std::uint8_t&, std::uint8_t);

void ChooseFast(TPirat& board, std::uint8_t& x, std::uint8_t& y, std::uint8_t len)
{
    board.ChooseSearchShot(x, y, len);
}

void ChooseSearch(benchmark::State& state, TChoose choose, int shotsFirst)
{
    TRandom random(2);
    TPirat board(random);
    SizeLargest(board);
    while (board.Shots < shotsFirst) {
        const auto x = static_cast<std::uint8_t>(random.Random(28) + 1);
        const auto y = static_cast<std::uint8_t>(random.Random(28) + 1);
        if (board.ShotMap.at(x, y) == 0)
            board.Shoot(x, y);
    }
    std::uint8_t x = 0, y = 0;
    for (auto _ : state) {
        choose(board, x, y, 4);
        benchmark::DoNotOptimize(x);
    }
}

// Search shots one after another on a 28 x 28 board that is played through
// to its last free window and then emptied again: each shot pays for keeping
// the counts up to date with the one before.
void SearchShots(benchmark::State& state, TChoose choose)
{
    TRandom random(6);
    TPirat board(random);
    SizeLargest(board);
    std::uint8_t x = 0, y = 0;
    for (auto _ : state) {
        choose(board, x, y, 4);
        if (board.ShotMap.at(x, y) != 0)
            SizeLargest(board);
        else
            board.Shoot(x, y);
        benchmark::DoNotOptimize(x);
    }
}

BENCHMARK_CAPTURE(ChooseSearch, Empty28, ChooseFast, 0);
BENCHMARK_CAPTURE(ChooseSearch, Empty28_Recount, ChooseSearchShotByRecount, 0);
// Half of the cells fired at, scattered at random.
BENCHMARK_CAPTURE(ChooseSearch, HalfPlayed28, ChooseFast, 28 * 28 / 2);
BENCHMARK_CAPTURE(ChooseSearch, HalfPlayed28_Recount, ChooseSearchShotByRecount, 28 * 28 / 2);
BENCHMARK_CAPTURE(SearchShots, Played28, ChooseFast);
BENCHMARK_CAPTURE(SearchShots, Played28_Recount, ChooseSearchShotByRecount);

void BM_PlaceFleet_Admiral20(benchmark::State& state)
{
    TRandom random(3);
    TPirat board(random);
    const TFleetPlan plan = VariantFleetPlan(Variant::Admiral);
    for (auto _ : state) {
        board.SetSize(20, 20);
        benchmark::DoNotOptimize(board.PlaceFleet(plan));
    }
}
BENCHMARK(BM_PlaceFleet_Admiral20);

// The cost of refusing a plan that passes the quick area test but has no layout.
void BM_PlaceFleet_Refused28(benchmark::State& state)
{
    TRandom random(4);
    TPirat board(random);
    const TFleetPlan plan{0, 0, 0, 84};
    for (auto _ : state) {
        board.SetSize(28, 28);
        benchmark::DoNotOptimize(board.PlaceFleet(plan));
    }
    state.SetLabel("impossible plan: 84 ships of 4");
}
BENCHMARK(BM_PlaceFleet_Refused28)->Unit(benchmark::kMillisecond);

// A whole game on the player's board: layout, then the Pirate's turns until it wins.
void PirateGame(benchmark::State& state, int side, int kind)
{
    TRandom random(5);
    TPirat board(random);
    const TFleetPlan plan = VariantFleetPlan(kind);
    long shots = 0;
    for (auto _ : state) {
        board.SetSize(static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side));
        board.PlaceFleet(plan);
        while (HodPirata(board, nullptr) != TTurnEnd::PirateWon) { }
        shots += board.Shots;
    }
    state.counters["shots_per_game"] = benchmark::Counter(double(shots) / double(state.iterations()));
}

void BM_PirateGame10(benchmark::State& state)
{
    PirateGame(state, 10, Variant::Botsman);
}
BENCHMARK(BM_PirateGame10)->Unit(benchmark::kMicrosecond);

void BM_PirateGame20(benchmark::State& state)
{
    PirateGame(state, 20, Variant::Admiral);
}
BENCHMARK(BM_PirateGame20)->Unit(benchmark::kMicrosecond);

// One whole two-sided game on 10 x 10 through TGame, from the coin toss to
// the end: the player fires at random cells not yet fired at.
void BM_TwoSidedGame10(benchmark::State& state)
{
    TGame game(1);
    TRandom& random = game.Random();
    for (auto _ : state) {
        game.NewGame();
        while (game.InProgress()) {
            const TPirat& board = game.PirateBoard();
            std::uint8_t x = 0, y = 0;
            do {
                x = static_cast<std::uint8_t>(random.Random(10) + 1);
                y = static_cast<std::uint8_t>(random.Random(10) + 1);
            } while (board.AlreadyShot(x, y));
            game.PlayerShot(x, y);
        }
        benchmark::DoNotOptimize(game.PlayerBoard().Shots);
    }
}
BENCHMARK(BM_TwoSidedGame10)->Unit(benchmark::kMicrosecond);

} // namespace
