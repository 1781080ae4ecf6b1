// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "UnitClass.h"
#include "UnitPirateLevel.h"

// The variants of the options window, by GameKind.
namespace Variant {
constexpr int Yunga = 0;   // 5 x 5, ships of lengths 1 and 2
constexpr int Botsman = 1; // 10 x 10
constexpr int Kapitan = 2; // 15 x 15
constexpr int Admiral = 3; // 20 x 20
constexpr int Pirat = 4;   // custom size, fleet 4, 3, 2, 1
constexpr int Count = 5;
constexpr int CustomMin = 10; // bounds of the custom size
constexpr int CustomMax = 28;
constexpr int SizeMin = 5;  // smallest board of any variant
constexpr int SizeMax = 28; // largest board of any variant
} // namespace Variant

// The fleet plan of a variant (4, 3, 2, 1 for an unknown one).
TFleetPlan VariantFleetPlan(int gameKind);

// The rules of the next game and the Pirate's level, for one run of the
// program. Whether the game is a network one, and the sound switch, are not
// kept here: the network game and the main window keep them.
struct TGameConfig
{
    std::int32_t GameKind = Variant::Botsman;       // chosen variant; selects the hall-of-fame slot
    std::uint8_t BoardSizeX = 10;                   // columns of the next game
    std::uint8_t BoardSizeY = 10;                   // rows of the next game
    TFleetPlan FleetPlan{4, 3, 2, 1};               // ships of the next game
    TPirateLevel PirateLevel = kDefaultPirateLevel; // how the Pirate plays; kept in the settings

    // Sets GameKind, the sizes and FleetPlan for a variant; customX and
    // customY are used by the custom variant only and held to 10..28.
    void ApplyVariant(int gameKind, int customX = 10, int customY = 10);
};
