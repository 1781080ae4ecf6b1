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
    // Largest multiple of n that fits in 2^32; values at or above it are redrawn.
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % n;
    std::uint64_t value;
    do {
        value = m_engine();
    } while (value >= limit);
    return static_cast<std::uint32_t>(value % n);
}
