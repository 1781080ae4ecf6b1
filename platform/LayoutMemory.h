// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/UnitLayout.h"
#include "game/UnitLayoutLearner.h"

#include <vector>

class SettingsStore;

// TLayoutMemory: the player's last layouts on each board size, which the
// hard Pirate learns from, kept in the settings store under
// "Layouts/<columns>x<rows>" as the layouts' lines one after another, "|"
// between them, the oldest first. The store is outside input: a value that
// is too long, an entry that is not a sound layout of that size, and layouts
// beyond the last TLayoutLearner::kRemembered are passed over, and the next
// game played there writes the list afresh.
class TLayoutMemory
{
public:
    explicit TLayoutMemory(SettingsStore& store);

    // The layouts of that size and plan, learnt in the order they came.
    TLayoutLearner Learner(int sizeX, int sizeY, const TFleetPlan& plan) const;
    // Adds the layout of a game just ended; false when the store cannot be
    // written or the layout is not a whole sound fleet.
    bool Remember(const TLayout& layout);

    struct TCount
    {
        int sizeX, sizeY;
        int layouts;
    };
    // How many layouts are kept per board size, smallest board first.
    std::vector<TCount> Counts() const;
    bool Forget(); // every size's

private:
    std::vector<TLayout> Read(int sizeX, int sizeY) const;

    SettingsStore& m_store;
};
