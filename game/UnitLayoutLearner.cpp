// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitLayoutLearner.h"

#include "UnitLayoutStyles.h"
#include "UnitRandom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kOrders = 24;      // orders of placement averaged over for a layout's chance
constexpr double kCellPrior = 2; // layouts' worth of cells held like every other before any is seen

using TShip = TFleetPosterior::TShip;

std::size_t At(TLayoutStyle style)
{
    return static_cast<std::size_t>(style);
}

// log(exp(a) + exp(b)) without overflow.
double LogAdd(double a, double b)
{
    const double top = std::max(a, b);
    if (top <= TFleetPosterior::kNever)
        return top;
    return top + std::log(std::exp(a - top) + std::exp(b - top));
}

// The logarithm of how many orders of placement a layout has: its ships of
// each length in any order.
double LogOrders(const TFleetPlan& plan)
{
    double orders = 0;
    for (const std::uint8_t count : plan)
        orders += std::lgamma(count + 1.0);
    return orders;
}

} // namespace

TLayoutLearner::TLayoutLearner(int sizeX, int sizeY, TFleetPlan plan)
    : m_sizeX(sizeX)
    , m_sizeY(sizeY)
    , m_plan(std::move(plan))
{
    while (!m_plan.empty() && m_plan.back() == 0)
        m_plan.pop_back();
    const int longest = static_cast<int>(m_plan.size());
    for (const TLayoutStyle style :
         {TLayoutStyle::Program, TLayoutStyle::Uniform, TLayoutStyle::Edge, TLayoutStyle::Centre})
        m_places[At(style)] = StylePlaces(style, sizeX, sizeY, longest);
}

bool TLayoutLearner::Remember(const TLayout& layout)
{
    TFleetPlan plan = layout.Plan();
    if (layout.sizeX != m_sizeX || layout.sizeY != m_sizeY || plan != m_plan || m_plan.empty())
        return false;
    m_layouts.push_back({layout, Score(layout)});
    while (m_layouts.size() > static_cast<std::size_t>(kRemembered))
        m_layouts.pop_front();
    return true;
}

void TLayoutLearner::Forget()
{
    m_layouts.clear();
}

std::vector<TLayout> TLayoutLearner::Layouts() const
{
    std::vector<TLayout> layouts;
    for (const TRemembered& remembered : m_layouts)
        layouts.push_back(remembered.layout);
    return layouts;
}

// How often the player put a ship on each cell, over what the program
// would: the cells' share of ships, with kCellPrior layouts' worth of
// cells alike added, over the share of all cells the fleet covers.
std::vector<double> TLayoutLearner::CellWeights(std::size_t layouts) const
{
    const auto cells = static_cast<std::size_t>(m_sizeX * m_sizeY);
    double covered = 0;
    for (std::size_t k = 0; k < m_plan.size(); ++k)
        covered += static_cast<double>(m_plan[k]) * static_cast<double>(k + 1);
    const double mean = covered / static_cast<double>(cells);
    std::vector<double> count(cells, 0);
    for (std::size_t k = 0; k < layouts && k < m_layouts.size(); ++k)
        for (const TShip& ship : m_layouts[k].layout.ships)
            for (int i = 0; i < ship.length; ++i) {
                const int x = ship.across ? ship.x + i : ship.x, y = ship.across ? ship.y : ship.y + i;
                count[static_cast<std::size_t>((x - 1) * m_sizeY + (y - 1))] += 1;
            }
    const double seen = static_cast<double>(std::min(layouts, m_layouts.size()));
    for (double& weight : count)
        weight = (weight + kCellPrior * mean) / (seen + kCellPrior) / mean;
    return count;
}

// The logarithm of the chance each style gives a layout (all its orders of
// placement together), the History style fitted to the layouts before it.
// The sequential styles' chance is averaged over orders drawn from a
// generator seeded by the layout, so the same layouts score the same.
std::array<double, kLayoutStyleCount> TLayoutLearner::Score(const TLayout& layout)
{
    std::array<double, kLayoutStyleCount> chance{};
    const int longest = static_cast<int>(m_plan.size());
    const TPlaceWeights history = TPlaceWeights::ByCells(m_sizeX, m_sizeY, longest, CellWeights(m_layouts.size()));
    std::uint32_t seed = 2166136261u;
    for (const TShip& ship : layout.ships)
        seed = (seed ^ static_cast<std::uint32_t>(ship.x * 4096 + ship.y * 64 + ship.length * 2 + ship.across)) *
            16777619u;
    TRandom random(seed);
    TFleetPosterior counter;
    std::vector<TShip> order = layout.ships; // longest first already
    const double orders = LogOrders(m_plan);
    for (const TLayoutStyle style :
         {TLayoutStyle::Program, TLayoutStyle::Edge, TLayoutStyle::Centre, TLayoutStyle::History}) {
        const TPlaceWeights& places = style == TLayoutStyle::History ? history : m_places[At(style)];
        double sum = TFleetPosterior::kNever;
        for (int k = 0; k < kOrders; ++k) {
            // The ships of each length in an order of their own.
            for (std::size_t first = 0; first < order.size();) {
                std::size_t end = first;
                while (end < order.size() && order[end].length == order[first].length)
                    ++end;
                for (std::size_t i = end - first; i > 1; --i)
                    std::swap(order[first + i - 1], order[first + random.Random(static_cast<std::uint32_t>(i))]);
                first = end;
            }
            sum = LogAdd(sum, counter.LogChance(m_sizeX, m_sizeY, order, places));
        }
        chance[At(style)] = sum <= TFleetPosterior::kNever ? sum : sum - std::log(double(kOrders)) + orders;
    }
    chance[At(TLayoutStyle::Uniform)] = orders - LogOrderedLayouts(m_sizeX, m_sizeY, m_plan);
    return chance;
}

std::array<double, kLayoutStyleCount> TLayoutLearner::Shares() const
{
    std::array<double, kLayoutStyleCount> evidence{};
    for (std::size_t k = 0; k < m_layouts.size(); ++k) {
        const double discount = std::pow(kForgetting, static_cast<double>(m_layouts.size() - 1 - k));
        const auto& chance = m_layouts[k].logChance;
        const double floor = std::log(kFloor) + chance[At(TLayoutStyle::Program)];
        for (std::size_t s = 0; s < evidence.size(); ++s)
            evidence[s] += discount * LogAdd(std::log(1 - kFloor) + chance[s], floor);
    }
    double top = TFleetPosterior::kNever;
    for (std::size_t s = 0; s < evidence.size(); ++s) {
        evidence[s] += std::log(kStartShares[s]);
        top = std::max(top, evidence[s]);
    }
    std::array<double, kLayoutStyleCount> shares{};
    double sum = 0;
    for (std::size_t s = 0; s < shares.size(); ++s)
        sum += shares[s] = std::exp(evidence[s] - top);
    for (double& share : shares)
        share /= sum;
    if (m_layouts.empty())
        shares = {1, 0, 0, 0, 0};
    return shares;
}

std::shared_ptr<const TLayoutPrior> TLayoutLearner::Prior() const
{
    if (m_layouts.empty())
        return nullptr;
    auto prior = std::make_shared<TLayoutPrior>();
    prior->sizeX = m_sizeX;
    prior->sizeY = m_sizeY;
    prior->logOrderedLayouts = LogOrderedLayouts(m_sizeX, m_sizeY, m_plan);
    const std::array<double, kLayoutStyleCount> shares = Shares();
    double kept = 0;
    for (std::size_t s = 0; s < shares.size(); ++s) {
        if (shares[s] < kLeastShare)
            continue;
        const auto style = static_cast<TLayoutStyle>(s);
        TLayoutPrior::TComponent component;
        component.style = style;
        component.share = shares[s];
        if (style == TLayoutStyle::History)
            component.places = TPlaceWeights::ByCells(m_sizeX, m_sizeY, static_cast<int>(m_plan.size()),
                                                      CellWeights(m_layouts.size()));
        else if (style == TLayoutStyle::Edge || style == TLayoutStyle::Centre)
            component.places = m_places[s];
        kept += shares[s];
        prior->components.push_back(std::move(component));
    }
    for (TLayoutPrior::TComponent& component : prior->components)
        component.share /= kept;
    return prior;
}
