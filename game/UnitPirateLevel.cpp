// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitPirateLevel.h"

#include "UnitEasyPirate.h"
#include "UnitHardPirate.h"

TPirateTurn PirateTurnFor(TPirateLevel level)
{
    switch (level) {
    case TPirateLevel::Easy:
        return HodPirataEasy;
    case TPirateLevel::Hard:
        return HodPirataHard;
    case TPirateLevel::Normal:
        // A value outside the enum also ends up at the return below.
        break;
    }
    return HodPirata;
}

std::string_view PirateLevelKey(TPirateLevel level)
{
    switch (level) {
    case TPirateLevel::Easy:
        return "easy";
    case TPirateLevel::Hard:
        return "hard";
    case TPirateLevel::Normal:
        break;
    }
    return "normal";
}

std::optional<TPirateLevel> PirateLevelFromKey(std::string_view key)
{
    // Relies on the levels being numbered from 0 without gaps. The match is exact: "Easy" finds
    // nothing.
    for (int index = 0; index < kPirateLevelCount; ++index) {
        const auto level = static_cast<TPirateLevel>(index);
        if (key == PirateLevelKey(level))
            return level;
    }
    return std::nullopt;
}

std::optional<TPirateLevel> PirateLevelFromIndex(int index)
{
    if (index < 0 || index >= kPirateLevelCount)
        return std::nullopt;
    return static_cast<TPirateLevel>(index);
}
