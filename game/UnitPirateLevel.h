// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "UnitPirateTurn.h"

// How strong the Pirate plays. Normal is the Pirate of the hall of fame.
enum class TPirateLevel { Easy = 0, Normal = 1, Hard = 2 };

constexpr TPirateLevel kDefaultPirateLevel = TPirateLevel::Normal;
constexpr int kPirateLevelCount = 3;

// A whole turn of the Pirate at some level, with HodPirata's contract. Every
// level draws only from the generator of the board it is given, and none
// reads the player's ship grid to choose: only Shoot and IsAfloat do.
using TPirateTurn = TTurnEnd (*)(TPirat& playerBoard, const TShotListener& onShot);

TPirateTurn PirateTurnFor(TPirateLevel level);

// The level's key in settings and on command lines: "easy", "normal", "hard".
std::string_view PirateLevelKey(TPirateLevel level);
std::optional<TPirateLevel> PirateLevelFromKey(std::string_view key);
std::optional<TPirateLevel> PirateLevelFromIndex(int index); // 0 easy, 1 normal, 2 hard
