// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// The one pseudo-random generator of the program. It is created and seeded
// once at start-up and handed to everything that draws; a test seeds it
// itself to replay a game exactly.
class TRandom
{
public:
    TRandom(); // seeded from the clock
    explicit TRandom(std::uint32_t seed);

    void Seed(std::uint32_t seed);

    // Random(n): a uniform integer from 0 to n-1; 0 when n is 0.
    // Drawn by rejection from 32-bit outputs, so a seed gives the same
    // sequence with every compiler and standard library.
    std::uint32_t Random(std::uint32_t n);

private:
    std::mt19937 m_engine;
};
