// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using TSha256Digest = std::array<std::uint8_t, 32>;

// TSha256: SHA-256 (FIPS 180-4) over bytes fed in any number of pieces; the
// fleet commitments and the coin of a network game are built on it.
class TSha256
{
public:
    TSha256();

    void Add(const std::uint8_t* data, std::size_t size);
    TSha256Digest Finish(); // the digest; the object starts afresh afterwards

    static TSha256Digest Of(const std::uint8_t* data, std::size_t size);

private:
    void Reset();
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> m_state{};
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_blockUsed = 0;
    std::uint64_t m_totalBytes = 0;
};
