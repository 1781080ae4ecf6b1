// SPDX-License-Identifier: GPL-3.0-or-later
// The finishing order of the hard Pirate: the first shot of the order that
// sinks the wounded ship in the fewest shots on average, which is not always
// the cell the most places cover.
#include "UnitFinishPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using TShip = TFleetPosterior::TShip;
using TCells = std::vector<std::pair<int, int>>;

TCells CellsOf(const std::vector<TCell>& cells)
{
    TCells out;
    for (const TCell& cell : cells)
        out.emplace_back(cell.X, cell.Y);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(FinishPlan, BeginsTheOrderThatSinksTheShipSoonest)
{
    struct Case
    {
        const char* name;
        std::vector<TCell> hits;
        std::vector<TFleetPosterior::TWoundedPlace> places;
        TCells best;
    };
    const Case cases[] = {
        // Left of the hit: 16 of 25 (places B, C, D), right: 15 (A, D).
        // Firing right first takes 2.28 shots on average, left first 2.44.
        {"not the cell most places cover",
         {{5, 5}},
         {{{5, 5, 2, true}, 9}, {{2, 5, 4, true}, 5}, {{4, 5, 2, true}, 5}, {{3, 5, 4, true}, 6}},
         {{6, 5}}},
        {"the likelier axis", {{5, 5}}, {{{5, 5, 2, true}, 1}, {{5, 4, 2, false}, 3}}, {{5, 4}}},
        {"either end alike", {{5, 5}, {6, 5}}, {{{4, 5, 3, true}, 2}, {{5, 5, 3, true}, 2}}, {{4, 5}, {7, 5}}},
        {"places without the run are passed over",
         {{5, 5}, {5, 6}},
         {{{5, 5, 2, true}, 50}, {{5, 4, 3, false}, 1}, {{5, 5, 3, false}, 2}},
         {{5, 7}}},
        {"no place holds the run", {{5, 5}}, {{{7, 5, 2, true}, 1}}, {}},
        {"no places at all", {{5, 5}}, {}, {}},
    };
    for (const Case& c : cases) {
        TFinishPlan plan(c.hits, c.places);
        EXPECT_EQ(CellsOf(plan.BestShots()), c.best) << c.name;
    }
}
