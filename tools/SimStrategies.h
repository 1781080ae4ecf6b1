// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "SimMonteCarlo.h"
#include "SimSeenBoard.h"

class TPirat;
class TRandom;

// Ways to search a board the simulator plays beside the Pirate's levels, to
// measure them against. Each fires only from what a player sees.
enum class TSimStrategy {
    MonteCarlo, // at the cell most likely to hold a ship over fleets that agree with the board
    Density,    // at the cell the most places of the ships afloat that fit the board cover
    Parity,     // at random on a lattice of the shortest ship afloat of two cells or more, then
                // along a wounded ship
    Random,     // at random, then along a wounded ship
};

// The keys on the command line: "mc", "density", "parity", "random".
std::string_view SimStrategyKey(TSimStrategy strategy);
std::optional<TSimStrategy> SimStrategyFromKey(std::string_view key);

constexpr int kMonteCarloSamples = 1000; // fleets drawn for each shot of MonteCarlo

// TStrategyShooter: one strategy firing at one board, told the answers.
class TStrategyShooter
{
public:
    TStrategyShooter(TSimStrategy strategy, int sizeX, int sizeY, const TFleetPlan& plan, TRandom& random);

    // The next cell, always unknown on the seen board; (0, 0) when none is.
    TCell Next();
    void Told(TCell cell, TShotResult result) { m_seen.Told(cell, result); }
    // The lattice Parity hunts on: the cells whose (x + y) % Spacing() is
    // Phase() % Spacing(), Spacing() the length of the shortest ship afloat
    // of two cells or more (ships of one cell are met on the way), 1 when
    // only ships of one cell are left.
    int Phase() const { return m_phase; }
    int Spacing() const;

private:
    TCell Finishing();
    TCell Hunting(bool onLattice);
    TCell MostCovered();
    TCell MostLikely();
    TCell Best(const std::vector<double>& score);

    TSimStrategy m_strategy;
    TSeenBoard m_seen;
    TRandom& m_random;
    int m_phase;
    TMonteCarloChances m_chances;
};

// A strategy fires at board until its whole fleet is sunk, each shot told to
// onShot before it is fired; the count of shots, nothing when the strategy
// found no cell or fired more shots than the board has cells.
std::optional<int> PlayStrategy(TSimStrategy strategy, TPirat& board, TRandom& random,
                                const std::function<void(TCell)>& onShot = nullptr);
