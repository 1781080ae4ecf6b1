// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitPlaceWeights.h"

#include <functional>

namespace {

using TLine = TPlaceWeights::TLine;

// The places of a ship of `length` a rule allows, given each place's first
// cell (x, y) and whether it lies along a row.
template <typename TRule>
TPlaceWeights Allowing(int sizeX, int sizeY, int longest, TRule allows)
{
    TPlaceWeights weights;
    weights.sizeX = sizeX;
    weights.sizeY = sizeY;
    weights.allowed.assign(static_cast<std::size_t>(longest),
                           std::vector<TLine>(static_cast<std::size_t>(sizeX + sizeY), 0));
    for (int length = 1; length <= longest; ++length) {
        std::vector<TLine>& lines = weights.allowed[static_cast<std::size_t>(length - 1)];
        for (int x = 1; x <= sizeX; ++x)
            for (int y = 1; y + length - 1 <= sizeY; ++y)
                if (allows(x, y, length, false))
                    lines[static_cast<std::size_t>(x - 1)] |= TLine{1} << (y - 1);
        if (length == 1)
            continue; // a ship of one cell is counted on the columns only
        for (int y = 1; y <= sizeY; ++y)
            for (int x = 1; x + length - 1 <= sizeX; ++x)
                if (allows(x, y, length, true))
                    lines[static_cast<std::size_t>(sizeX + y - 1)] |= TLine{1} << (x - 1);
    }
    return weights;
}

} // namespace

double TPlaceWeights::WeightOf(int length, int line, int bit) const
{
    const auto at = static_cast<std::size_t>(length - 1);
    if (at >= allowed.size() || ((allowed[at][static_cast<std::size_t>(line)] >> bit) & 1) == 0)
        return 0;
    return weight.empty() ? 1.0 : weight[at][static_cast<std::size_t>(line * 64 + bit)];
}

TPlaceWeights TPlaceWeights::Anywhere(int sizeX, int sizeY, int longest)
{
    return Allowing(sizeX, sizeY, longest, [](int, int, int, bool) { return true; });
}

TPlaceWeights TPlaceWeights::AlongTheEdge(int sizeX, int sizeY, int longest)
{
    return Allowing(sizeX, sizeY, longest, [&](int x, int y, int length, bool across) {
        return length == 1 || (across ? y == 1 || y == sizeY : x == 1 || x == sizeX);
    });
}

TPlaceWeights TPlaceWeights::OffTheEdge(int sizeX, int sizeY, int longest)
{
    return Allowing(sizeX, sizeY, longest, [&](int x, int y, int length, bool across) {
        const int lastX = across ? x + length - 1 : x, lastY = across ? y : y + length - 1;
        return x > 1 && y > 1 && lastX < sizeX && lastY < sizeY;
    });
}

TPlaceWeights TPlaceWeights::ByCells(int sizeX, int sizeY, int longest, const std::vector<double>& cellWeight)
{
    TPlaceWeights weights = Anywhere(sizeX, sizeY, longest);
    const auto cell = [&](int x, int y) { return cellWeight[static_cast<std::size_t>((x - 1) * sizeY + (y - 1))]; };
    weights.weight.assign(static_cast<std::size_t>(longest),
                          std::vector<double>(static_cast<std::size_t>((sizeX + sizeY) * 64), 0));
    for (int length = 1; length <= longest; ++length) {
        std::vector<double>& of = weights.weight[static_cast<std::size_t>(length - 1)];
        for (int x = 1; x <= sizeX; ++x)
            for (int y = 1; y + length - 1 <= sizeY; ++y) {
                double product = 1;
                for (int i = 0; i < length; ++i)
                    product *= cell(x, y + i);
                of[static_cast<std::size_t>((x - 1) * 64 + (y - 1))] = product;
            }
        for (int y = 1; y <= sizeY; ++y)
            for (int x = 1; x + length - 1 <= sizeX; ++x) {
                double product = 1;
                for (int i = 0; i < length; ++i)
                    product *= cell(x + i, y);
                of[static_cast<std::size_t>((sizeX + y - 1) * 64 + (x - 1))] = product;
            }
    }
    return weights;
}
