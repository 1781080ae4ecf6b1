// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "UnitClass.h"
#include "UnitPirateLevel.h"

// The outcome of games between two levels of the Pirate.
struct TMatchResult
{
    long games = 0;
    long firstWins = 0; // games won by the first level
    double FirstShare() const { return games > 0 ? double(firstWins) / double(games) : 0.0; }
};

// Plays `games` whole games between two levels, each firing with its turn
// function at the other's fleet, laid out at random each game with `plan` on
// a sizeX by sizeY board. A coin decides who fires first, then turns go back
// and forth as in the program. Everything is drawn from one generator seeded
// with seed, so a seed replays the match.
TMatchResult PlayLevelMatch(TPirateLevel first, TPirateLevel second, int sizeX, int sizeY, const TFleetPlan& plan,
                            long games, std::uint32_t seed);
