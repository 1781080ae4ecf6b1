// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UnitCell.h"
#include "UnitFleetPosterior.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// TFinishPlan: the order of shots that sinks a wounded ship in the fewest
// shots on average, over the places it may take through its run of hits,
// each as likely as its weight. Every shot is next to the run, so a miss
// falls where the ship's band will lie once it sinks and tells the search
// nothing: the fewest shots to sink it are the best finishing there is.
class TFinishPlan
{
public:
    TFinishPlan(const std::vector<TCell>& hits, const std::vector<TFleetPosterior::TWoundedPlace>& places);

    // The cells next to the run that begin a best order, several when they
    // are as good; none when no place agrees with the run or the places are
    // too many to plan over.
    std::vector<TCell> BestShots();

private:
    using TMask = std::uint64_t; // a bit per cell of m_cells

    struct TPlace
    {
        TMask cells;
        double weight;
    };

    int CellOf(int x, int y);
    double Cost(TMask hits, TMask misses); // weighted shots still to fire, fired best
    double ShotCost(TMask hits, TMask misses, int cell, double alive);

    std::vector<TCell> m_cells;
    std::vector<TMask> m_next; // by cell: its neighbours along a row or a column
    std::vector<TPlace> m_places;
    TMask m_run = 0;
    bool m_plannable = true;
    std::map<std::pair<TMask, TMask>, double> m_known;
};
