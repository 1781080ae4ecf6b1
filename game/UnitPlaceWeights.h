// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// TPlaceWeights: how a style of layout weighs the places of a ship on one
// board size, relative to each other. A ship is laid at a place drawn among
// those open to it, each as likely as its weight. The places are given as in
// TFleetPosterior: lines 0..sizeX-1 are the columns, then come the rows, and
// bit i of a line is the place whose first cell is cell i + 1 of that line.
struct TPlaceWeights
{
    using TLine = std::uint64_t;

    int sizeX = 0;
    int sizeY = 0;
    // By length - 1, then by line: the places a ship of that length may take.
    std::vector<std::vector<TLine>> allowed;
    // By length - 1, then line * 64 + bit: the place's weight; empty when
    // every allowed place weighs 1.
    std::vector<std::vector<double>> weight;

    int Lines() const { return sizeX + sizeY; }
    bool Weighted() const { return !weight.empty(); }
    double WeightOf(int length, int line, int bit) const;

    // Every place of every length up to `longest` allowed, each weighing 1.
    static TPlaceWeights Anywhere(int sizeX, int sizeY, int longest);
    // Ships of two cells or more only along the border, all their cells in
    // the outer row or column; ships of one cell anywhere.
    static TPlaceWeights AlongTheEdge(int sizeX, int sizeY, int longest);
    // No ship with a cell in the outer rows or columns.
    static TPlaceWeights OffTheEdge(int sizeX, int sizeY, int longest);
    // Each place weighing the product of its cells' weights; cellWeight is
    // by (x - 1) * sizeY + (y - 1) and every weight is above 0.
    static TPlaceWeights ByCells(int sizeX, int sizeY, int longest, const std::vector<double>& cellWeight);
};
