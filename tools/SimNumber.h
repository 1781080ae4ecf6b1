// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number of a shtormal-sim argument, for the plain and the network mode.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

// A whole decimal number within [low, high], nothing else in the text.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T low, T high)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}
