// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "UnitPlaceWeights.h"

// The ways a fleet may be laid out, as the hard Pirate tells them apart.
enum class TLayoutStyle {
    Program, // the program's own random layout: each ship alike among the places left open
    Uniform, // every legal layout of the fleet alike
    Edge,    // ships of two cells or more along the border
    Centre,  // no ship on the border
    History, // like the layouts the player laid before: places weighted by how often he used their cells
};
constexpr int kLayoutStyleCount = 5;

std::string_view LayoutStyleKey(TLayoutStyle style); // "program", "uniform", "edge", "centre", "history"

// TLayoutPrior: how likely the shooter holds each layout of the fleet to be
// before a shot is fired, a mixture of styles with shares that sum to 1.
// Every style but Uniform lays the ships out longest first, each at a place
// drawn among those left open as likely as its weight in `places`.
struct TLayoutPrior
{
    struct TComponent
    {
        TLayoutStyle style = TLayoutStyle::Program;
        double share = 1;
        TPlaceWeights places; // for Uniform: every place, weighing 1
    };

    int sizeX = 0;
    int sizeY = 0;
    std::vector<TComponent> components;
    // The logarithm of the count of layouts of the fleet, its ships told
    // apart by their order of placement: Uniform's chance of one is its inverse.
    double logOrderedLayouts = 0;
};
