// SPDX-License-Identifier: GPL-3.0-or-later
// Variants: board sizes and fleets.
#include "UnitGameConfig.h"

#include <gtest/gtest.h>

TEST(GameConfig, StartsAsTheTenByTenVariant)
{
    const TGameConfig config;
    EXPECT_EQ(config.GameKind, 1);
    EXPECT_EQ(config.BoardSizeX, 10);
    EXPECT_EQ(config.BoardSizeY, 10);
    EXPECT_EQ(config.FleetPlan, (TFleetPlan{4, 3, 2, 1}));
}

TEST(GameConfig, ApplyVariantSetsSizeAndFleet)
{
    struct Case
    {
        int kind, customX, customY;
        int sizeX, sizeY;
        TFleetPlan plan;
    };
    const Case cases[] = {
        {0, 17, 23, 5, 5, {2, 1}},          {1, 17, 23, 10, 10, {4, 3, 2, 1}},
        {2, 17, 23, 15, 15, {7, 6, 5, 4}},  {3, 17, 23, 20, 20, {12, 11, 10, 9}},
        {4, 12, 27, 12, 27, {4, 3, 2, 1}},  {4, 10, 28, 10, 28, {4, 3, 2, 1}},
        {4, 9, 29, 10, 28, {4, 3, 2, 1}}, // held to the bounds
        {4, -5, 300, 10, 28, {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        TGameConfig config;
        config.ApplyVariant(Variant::Yunga); // something else first
        config.ApplyVariant(c.kind, c.customX, c.customY);
        EXPECT_EQ(config.GameKind, c.kind);
        EXPECT_EQ(config.BoardSizeX, c.sizeX) << "variant " << c.kind;
        EXPECT_EQ(config.BoardSizeY, c.sizeY) << "variant " << c.kind;
        EXPECT_EQ(config.FleetPlan, c.plan) << "variant " << c.kind;
        EXPECT_EQ(VariantFleetPlan(c.kind), c.plan);
    }
}

TEST(GameConfig, CustomVariantDefaultsToTenByTen)
{
    TGameConfig config;
    // Called without sizes, so the default arguments decide the board.
    config.ApplyVariant(Variant::Pirat);
    EXPECT_EQ(config.BoardSizeX, 10);
    EXPECT_EQ(config.BoardSizeY, 10);
    // A number that names no variant still gets a usable plan, the same as that of kind 1.
    EXPECT_EQ(VariantFleetPlan(99), (TFleetPlan{4, 3, 2, 1}));
}
