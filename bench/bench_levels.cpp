// SPDX-License-Identifier: GPL-3.0-or-later
// The levels of the Pirate: the time of each shot in whole games, and the
// time of the editor's fleet score, per level and board.
#include "UnitClass.h"
#include "UnitFleetScore.h"
#include "UnitGameConfig.h"
#include "UnitLayoutLearner.h"
#include "UnitLayoutStyles.h"
#include "UnitPirateLevel.h"
#include "UnitRandom.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

TFleetPlan PlanFor(int side)
{
    switch (side) {
    case 5:
        return VariantFleetPlan(Variant::Yunga);
    case 15:
        return VariantFleetPlan(Variant::Kapitan);
    case 20:
        return VariantFleetPlan(Variant::Admiral);
    default:
        return VariantFleetPlan(Variant::Botsman);
    }
}

// A prior learnt from layouts of every style in turn, then with an equal
// share for each style, the player's own History among them: the costliest
// mixture the hard level meets.
std::shared_ptr<const TLayoutPrior> EveryStyle(int side)
{
    const TFleetPlan plan = PlanFor(side);
    TLayoutLearner learner(side, side, plan);
    TRandom random(13);
    TPirat board(random);
    const TLayoutStyle styles[] = {TLayoutStyle::Program, TLayoutStyle::Uniform, TLayoutStyle::Edge,
                                   TLayoutStyle::Centre};
    for (int game = 0; game < TLayoutLearner::kRemembered; ++game) {
        board.SetSize(static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side));
        const TLayoutStyle style = styles[game % 4];
        if (LayOutInStyle(board, plan, style == TLayoutStyle::Uniform && side > 10 ? TLayoutStyle::Program : style,
                          random))
            learner.Remember(LayoutOf(board));
    }
    auto prior = std::make_shared<TLayoutPrior>(*learner.Prior());
    prior->components.clear();
    for (int s = 0; s < kLayoutStyleCount; ++s) {
        TLayoutPrior::TComponent component;
        component.style = static_cast<TLayoutStyle>(s);
        component.share = 1.0 / kLayoutStyleCount;
        for (const auto& learnt : learner.Prior()->components)
            if (learnt.style == component.style)
                component.places = learnt.places;
        if (component.style == TLayoutStyle::Edge || component.style == TLayoutStyle::Centre)
            component.places = StylePlaces(component.style, side, side, static_cast<int>(plan.size()));
        if (component.style == TLayoutStyle::History && component.places.sizeX == 0)
            component.places = TPlaceWeights::ByCells(side, side, static_cast<int>(plan.size()),
                                                      std::vector<double>(static_cast<std::size_t>(side * side), 1.0));
        prior->components.push_back(std::move(component));
    }
    return prior;
}

// One iteration is a whole game; the counters give the shots per game and
// the median and the worst time of one shot over all the games. With
// `learnt`, the hard level plays against the prior of EveryStyle.
void LevelGame(benchmark::State& state, TPirateLevel level, bool learnt = false)
{
    const int side = static_cast<int>(state.range(0));
    TRandom random(11);
    TPirat board(random);
    const TPirateTurn turn = PirateTurnFor(level);
    const std::shared_ptr<const TLayoutPrior> prior = learnt ? EveryStyle(side) : nullptr;
    std::vector<double> shotMicros;
    long shots = 0;
    for (auto _ : state) {
        board.SetSize(static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side));
        board.PlaceFleet(PlanFor(side));
        board.Prior = prior;
        auto last = std::chrono::steady_clock::now();
        const auto onShot = [&](std::uint8_t, std::uint8_t) {
            const auto now = std::chrono::steady_clock::now();
            shotMicros.push_back(std::chrono::duration<double, std::micro>(now - last).count());
            last = now;
        };
        while (turn(board, onShot) != TTurnEnd::PirateWon)
            last = std::chrono::steady_clock::now();
        shots += board.Shots;
    }
    std::sort(shotMicros.begin(), shotMicros.end());
    state.counters["shots_per_game"] = double(shots) / double(state.iterations());
    state.counters["shot_us_median"] = shotMicros.empty() ? 0 : shotMicros[shotMicros.size() / 2];
    state.counters["shot_us_worst"] = shotMicros.empty() ? 0 : shotMicros.back();
}

BENCHMARK_CAPTURE(LevelGame, easy, TPirateLevel::Easy)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(28)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LevelGame, normal, TPirateLevel::Normal)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(28)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LevelGame, hard, TPirateLevel::Hard)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(28)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelGame, hard_learnt, TPirateLevel::Hard, true)->Arg(10)->Arg(28)->Unit(benchmark::kMillisecond);

// The editor's score with the counts it uses, on a fleet laid out at random.
void FleetScoreTime(benchmark::State& state, TPirateLevel level)
{
    const int side = static_cast<int>(state.range(0));
    TRandom random(12);
    TPirat board(random);
    board.SetSize(static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side));
    board.PlaceFleet(side == 28 ? VariantFleetPlan(Variant::Pirat) : PlanFor(side));
    for (auto _ : state)
        benchmark::DoNotOptimize(ScoreFleet(board, TFleetScoreOptions::For(level, 1, side, side), nullptr).meanShots);
}

BENCHMARK_CAPTURE(FleetScoreTime, easy, TPirateLevel::Easy)->Arg(10)->Arg(28)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FleetScoreTime, normal, TPirateLevel::Normal)->Arg(10)->Arg(28)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FleetScoreTime, hard, TPirateLevel::Hard)
    ->Arg(10)
    ->Arg(28)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
