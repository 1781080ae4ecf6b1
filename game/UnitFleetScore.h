// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

#include "UnitClass.h"
#include "UnitPirateLevel.h"

// How hard a laid-out fleet is for a level of the Pirate to find.
struct TFleetScore
{
    bool valid = false; // false when cancelled or when the fleet cannot be played out
    bool cancelled = false;
    double meanShots = 0;  // the level's mean shots to sink this fleet
    double harderThan = 0; // share of random layouts of the same ships that need fewer shots, 0 to 1
};

struct TFleetScoreOptions
{
    TPirateLevel level = kDefaultPirateLevel;
    int games = 2000;        // games against the fleet itself
    int layouts = 200;       // random layouts of the same ships
    int gamesPerLayout = 10; // games against each of them
    std::uint32_t seed = 1;
    int threads = 0; // 0: one per processor, at most kMostThreads; any count gives the same score
    static constexpr int kMostThreads = 8;

    // Counts that keep the score near a second on a 10 by 10 board: the hard
    // level costs far more per shot than the others, and a larger board more
    // per game, so both play fewer games (never fewer than a few dozen).
    static TFleetScoreOptions For(TPirateLevel level, std::uint32_t seed, int sizeX = 10, int sizeY = 10);
};

// Told after every game, always on the calling thread: games done and games
// in all. Returning false cancels: no game starts after it.
using TScoreProgress = std::function<bool(int done, int total)>;

// Plays the level against the fleet of board (its ShipMap, with Fleet counting
// the ships on it, as a finished layout of the editor has), then against
// random layouts of the same ships on a board of the same size. Only board's
// layout is read; its shots and its generator are left alone. Each game, and
// each random layout with its games, draws from a generator of its own seeded
// from options.seed, so a seed repeats the score on any number of threads.
// The hard level plays as HodPirataHardQuick here.
TFleetScore ScoreFleet(const TPirat& board, const TFleetScoreOptions& options, const TScoreProgress& progress);
