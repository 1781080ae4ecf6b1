// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A line of a board as the bits of a whole number, the first cell lowest.

// The starts of the runs of `length` set bits in `line`: bit i is set when
// bits i to i + length - 1 all are.
template <typename TLine>
constexpr TLine RunStarts(TLine line, int length)
{
    TLine starts = line;
    for (int i = 1; i < length; ++i)
        starts &= line >> i;
    return starts;
}
