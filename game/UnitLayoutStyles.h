// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "UnitClass.h"
#include "UnitLayout.h"
#include "UnitLayoutPrior.h"

class TRandom;

// The style of a key: "program", "uniform", "edge", "centre" (History has
// no way of its own to lay a fleet out and no key here).
std::optional<TLayoutStyle> LayoutStyleFromKey(std::string_view key);

// The places a style weighs alike (Program and Uniform: every place), for
// ships up to `longest` cells; History is weighed by the player's cells and
// has none here.
TPlaceWeights StylePlaces(TLayoutStyle style, int sizeX, int sizeY, int longest);

// Lays plan out on board in a style, sizing the board afresh: Program by
// PlaceFleet; Uniform and Edge make every layout of plan whose ships all lie
// where the style allows them as likely as any other, exactly (by
// rejection: each ship drawn alike among those places on the empty board,
// the whole fleet drawn afresh when one touches another); Centre lays each
// ship longest first at a place drawn alike among those its style leaves
// open, afresh from an empty board at a dead end. False when no layout was
// found in a bounded number of tries: for Uniform and Edge, the crowded
// fleets of 15 by 15 and 20 by 20.
bool LayOutInStyle(TPirat& board, const TFleetPlan& plan, TLayoutStyle style, TRandom& random);

// The logarithm of the count of layouts of plan on a sizeX by sizeY board,
// ships told apart by their order of placement: the mean, over the program's
// layouts, of the product of the places open to each ship (measured once per
// board and plan from a fixed seed, then kept).
double LogOrderedLayouts(int sizeX, int sizeY, const TFleetPlan& plan);
