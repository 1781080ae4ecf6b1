// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitCoach.h"

#include "UnitClass.h"
#include "UnitFleetPosterior.h"
#include "UnitRandom.h"

#include <cmath>

double TCoachChances::At(int x, int y) const
{
    if (x < 1 || x > sizeX || y < 1 || y > sizeY)
        return -1;
    return chance[static_cast<std::size_t>((x - 1) * sizeY + (y - 1))];
}

int ChancePercent(double chance)
{
    if (!(chance > 0))
        return 0;
    return static_cast<int>(std::lround(std::fmin(chance, 1.0) * 100));
}

TCoachChances CoachChances(const TPirat& board, int samples)
{
    TCoachChances result;
    result.sizeX = board.SizeX;
    result.sizeY = board.SizeY;
    if (board.SizeX < 1 || board.SizeY < 1)
        return result;
    result.chance.assign(static_cast<std::size_t>(board.SizeX * board.SizeY), -1.0);
    // What the player sees: his marks are his own guesses, no knowledge.
    TPirat seen = board;
    seen.ShipMap = more{};
    seen.Prior = nullptr;
    std::uint32_t seed = 2166136261u;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            std::int8_t& code = seen.ShotMap.at(x, y);
            if (code == CellCode::Mark || code == CellCode::Revealed)
                code = CellCode::Water;
            seed = (seed ^ static_cast<std::uint8_t>(code > 0 ? 1 : code)) * 16777619u; // a hit, not its code
        }
    TRandom random(seed);
    TFleetPosterior posterior;
    const bool sampled = posterior.Sample(seen, random, samples) > 0 && posterior.TotalWeight() > 0;
    double top = -1;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            if (seen.ShotMap.at(x, y) != CellCode::Water)
                continue;
            const double chance = sampled ? posterior.Hits(x, y) / posterior.TotalWeight() : 0.0;
            result.chance[static_cast<std::size_t>((x - 1) * board.SizeY + (y - 1))] = chance;
            if (chance > top) {
                top = chance;
                result.best = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
            }
        }
    return result;
}
