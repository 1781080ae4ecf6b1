// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitFinishPlan.h"

#include <cstdlib>

namespace {

constexpr int kMostCells = 64;
constexpr std::size_t kMostPlaces = 64;

} // namespace

TFinishPlan::TFinishPlan(const std::vector<TCell>& hits, const std::vector<TFleetPosterior::TWoundedPlace>& places)
{
    for (const TCell& hit : hits) {
        const int cell = CellOf(hit.X, hit.Y);
        if (cell >= 0)
            m_run |= TMask{1} << cell;
    }
    for (const TFleetPosterior::TWoundedPlace& place : places) {
        if (!(place.weight > 0))
            continue;
        TMask cells = 0;
        for (int k = 0; k < place.ship.length; ++k) {
            const int cell = place.ship.across ? CellOf(place.ship.x + k, place.ship.y)
                                               : CellOf(place.ship.x, place.ship.y + k);
            if (cell >= 0)
                cells |= TMask{1} << cell;
        }
        if ((cells & m_run) == m_run && cells != m_run)
            m_places.push_back({cells, place.weight});
    }
    m_plannable = m_plannable && m_places.size() <= kMostPlaces && m_run != 0;
    m_next.assign(m_cells.size(), 0);
    for (std::size_t a = 0; a < m_cells.size(); ++a)
        for (std::size_t b = 0; b < m_cells.size(); ++b)
            if (std::abs(m_cells[a].X - m_cells[b].X) + std::abs(m_cells[a].Y - m_cells[b].Y) == 1)
                m_next[a] |= TMask{1} << b;
}

int TFinishPlan::CellOf(int x, int y)
{
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].X == x && m_cells[i].Y == y)
            return static_cast<int>(i);
    if (m_cells.size() >= kMostCells) {
        m_plannable = false;
        return -1;
    }
    m_cells.push_back({x, y});
    return static_cast<int>(m_cells.size() - 1);
}

std::vector<TCell> TFinishPlan::BestShots()
{
    std::vector<TCell> best;
    if (!m_plannable || m_places.empty())
        return best;
    double alive = 0;
    for (const TPlace& place : m_places)
        alive += place.weight;
    std::vector<double> costs(m_cells.size(), -1);
    double least = -1;
    for (std::size_t cell = 0; cell < m_cells.size(); ++cell) {
        costs[cell] = ShotCost(m_run, 0, static_cast<int>(cell), alive);
        if (costs[cell] >= 0 && (least < 0 || costs[cell] < least))
            least = costs[cell];
    }
    for (std::size_t cell = 0; cell < m_cells.size(); ++cell)
        if (costs[cell] >= 0 && costs[cell] <= least + 1e-9 * alive)
            best.push_back(m_cells[cell]);
    return best;
}

// The cost of firing at `cell` first, or -1 when it is not next to the run
// or no place left holds it.
double TFinishPlan::ShotCost(TMask hits, TMask misses, int cell, double alive)
{
    const TMask bit = TMask{1} << cell;
    if ((hits | misses) & bit || !(m_next[static_cast<std::size_t>(cell)] & hits))
        return -1;
    bool held = false;
    for (const TPlace& place : m_places)
        held = held ||
            ((place.cells & hits) == hits && !(place.cells & misses) && place.cells != hits && (place.cells & bit));
    if (!held)
        return -1;
    return alive + Cost(hits | bit, misses) + Cost(hits, misses | bit);
}

double TFinishPlan::Cost(TMask hits, TMask misses)
{
    double alive = 0;
    for (const TPlace& place : m_places)
        if ((place.cells & hits) == hits && !(place.cells & misses) && place.cells != hits)
            alive += place.weight;
    if (!(alive > 0))
        return 0;
    const auto key = std::make_pair(hits, misses);
    if (const auto known = m_known.find(key); known != m_known.end())
        return known->second;
    double least = -1;
    for (std::size_t cell = 0; cell < m_cells.size(); ++cell) {
        const double cost = ShotCost(hits, misses, static_cast<int>(cell), alive);
        if (cost >= 0 && (least < 0 || cost < least))
            least = cost;
    }
    least = least < 0 ? 0 : least;
    m_known.emplace(key, least);
    return least;
}
