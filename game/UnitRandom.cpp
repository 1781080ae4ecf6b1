// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitRandom.h"

#include <chrono>

TRandom::TRandom()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

TRandom::TRandom(std::uint32_t seed)
{
    Seed(seed);
}

void TRandom::Seed(std::uint32_t seed)
{
    m_engine.seed(seed);
}

std::uint32_t TRandom::Random(std::uint32_t n)
{
    if (n == 0)
        return 0;
    // Values at or above the largest multiple of n that fits in 2^32 are
    // redrawn; 2^32 mod n is (2^32 - n) mod n, so 32-bit arithmetic serves.
    const std::uint32_t limit = 0u - (0u - n) % n; // 0 stands for 2^32 when n divides it
    std::uint32_t value;
    do {
        value = static_cast<std::uint32_t>(m_engine());
    } while (limit != 0 && value >= limit);
    return value % n;
}
