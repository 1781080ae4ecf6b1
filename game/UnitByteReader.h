// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// TByteReader: reads a byte buffer front to back; every read past the end
// fails and leaves the value untouched, so a short file is just "not enough".
class TByteReader
{
public:
    explicit TByteReader(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }

    bool Byte(std::uint8_t& value)
    {
        if (m_pos >= m_bytes.size())
            return false;
        value = m_bytes[m_pos++];
        return true;
    }

    bool Word(std::uint16_t& value) // little-endian
    {
        if (Left() < 2)
            return false;
        value = static_cast<std::uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }

    bool Take(std::size_t count, std::span<const std::uint8_t>& out)
    {
        if (Left() < count)
            return false;
        out = m_bytes.subspan(m_pos, count);
        m_pos += count;
        return true;
    }

    std::size_t Left() const { return m_bytes.size() - m_pos; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};
