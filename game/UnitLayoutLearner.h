// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <deque>
#include <memory>

#include "UnitLayout.h"
#include "UnitLayoutPrior.h"

// TLayoutLearner: what the hard Pirate has learnt of how the player lays out
// his fleet on one board size: his last layouts, and from them the shares of
// the styles in the prior of his next fleet.
//
// The shares follow Bayes' rule over the styles, each style's evidence being
// the chance it gave each remembered layout before that layout was seen
// (the History style fitted to the layouts before it only, so that it earns
// its share by foretelling, not by echoing). Two guards keep the rule quick
// to follow a player who changes his way: each layout's evidence counts
// kForgetting times less with every layout that came after it, and a style
// that rules a layout out is charged as if it still gave it kFloor of the
// program's chance, so no single layout shuts a style out for good.
class TLayoutLearner
{
public:
    TLayoutLearner(int sizeX, int sizeY, TFleetPlan plan);

    int SizeX() const { return m_sizeX; }
    int SizeY() const { return m_sizeY; }
    const TFleetPlan& Plan() const { return m_plan; }

    // Takes a layout in; false, changing nothing, for one of another size
    // or plan. The oldest is let go beyond kRemembered.
    bool Remember(const TLayout& layout);
    void Forget();
    int Count() const { return static_cast<int>(m_layouts.size()); }
    std::vector<TLayout> Layouts() const;

    // The style shares by TLayoutStyle, summing to 1; before any layout
    // the program's own style holds them all.
    std::array<double, kLayoutStyleCount> Shares() const;
    // The prior of the next fleet; nullptr while none is remembered, so
    // the hard Pirate plays as against the program's own layouts.
    std::shared_ptr<const TLayoutPrior> Prior() const;

    static constexpr int kRemembered = 50;
    static constexpr double kForgetting = 0.95;
    static constexpr double kFloor = 0.02;
    // The styles' shares before any layout: the program's own for a player
    // who never opens the editor, then the others.
    static constexpr std::array<double, kLayoutStyleCount> kStartShares{0.5, 0.2, 0.1, 0.1, 0.1};
    static constexpr double kLeastShare = 1e-4; // a share below is dropped from the prior

private:
    struct TRemembered
    {
        TLayout layout;
        std::array<double, kLayoutStyleCount> logChance; // by style, when it came
    };
    std::vector<double> CellWeights(std::size_t layouts) const; // fitted to the first `layouts`
    std::array<double, kLayoutStyleCount> Score(const TLayout& layout);

    int m_sizeX;
    int m_sizeY;
    TFleetPlan m_plan;
    std::deque<TRemembered> m_layouts;
    std::array<TPlaceWeights, kLayoutStyleCount> m_places; // by style; History unused
};
