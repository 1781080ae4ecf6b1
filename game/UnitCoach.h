// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "UnitGameReport.h"

class TPirat;

// TCoachChances: the coach's view of the Pirate's board, for the player:
// the chance that a ship afloat covers each unknown cell, judged from what
// the player has seen of the board only (the player's own marks count as
// unknown), with the program's own layout as the prior, and the cell of the
// highest chance.
struct TCoachChances
{
    int sizeX = 0;
    int sizeY = 0;
    std::vector<double> chance; // by (x - 1) * sizeY + (y - 1); below 0 where the cell is known
    TCell best{};               // (0, 0) when no cell is unknown

    double At(int x, int y) const;
    bool Unknown(int x, int y) const { return At(x, y) >= 0; }
};

// The chances on board as the player knows it. The samples are drawn from a
// generator of their own seeded by what is seen, so the same view gives the
// same chances and the game's own draws are left alone.
TCoachChances CoachChances(const TPirat& board, int samples = 2000);

// The chance as the screen reader and the tool tip say it: whole percents, 0 to 100.
int ChancePercent(double chance);

// Boards of this many cells or more are worked out away from the window's thread.
constexpr int kCoachBackgroundCells = 300;
