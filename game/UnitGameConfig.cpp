// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitGameConfig.h"

#include <algorithm>

TFleetPlan VariantFleetPlan(int gameKind)
{
    // Entry c of the plan is top - c, top being the count of one-deck ships.
    static constexpr int kTop[Variant::Count] = {2, 4, 7, 12, 4};
    const int top = (gameKind >= 0 && gameKind < Variant::Count) ? kTop[gameKind] : 4;
    const int entries = gameKind == Variant::Yunga ? 2 : 4;
    TFleetPlan plan(static_cast<std::size_t>(entries));
    // Kapitan, with top 7, gets 7, 6, 5, 4; Yunga stops after 2, 1.
    for (int c = 0; c < entries; ++c)
        plan[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(top - c);
    return plan;
}

void TGameConfig::ApplyVariant(int gameKind, int customX, int customY)
{
    static constexpr int kSide[Variant::Count - 1] = {5, 10, 15, 20};
    GameKind = gameKind;
    if (gameKind >= 0 && gameKind < Variant::Pirat) {
        BoardSizeX = BoardSizeY = static_cast<std::uint8_t>(kSide[gameKind]);
    } else {
        // Clamped while still an int: 300 gives 28, where narrowing first would wrap it to 44.
        BoardSizeX = static_cast<std::uint8_t>(std::clamp(customX, Variant::CustomMin, Variant::CustomMax));
        BoardSizeY = static_cast<std::uint8_t>(std::clamp(customY, Variant::CustomMin, Variant::CustomMax));
    }
    FleetPlan = VariantFleetPlan(gameKind);
}
