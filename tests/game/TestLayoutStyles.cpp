// SPDX-License-Identifier: GPL-3.0-or-later
// The styles fleets are laid out in: each keeps to its own rule on every
// board, and Uniform and Edge make every layout their rule allows as likely
// as any other, checked on boards small enough to count every such layout.
#include "UnitClass.h"
#include "UnitGameConfig.h"
#include "UnitLayout.h"
#include "UnitLayoutStyles.h"
#include "UnitRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using TShip = TFleetPosterior::TShip;

bool OnBorder(int x, int y, int sizeX, int sizeY)
{
    return x == 1 || y == 1 || x == sizeX || y == sizeY;
}

// Whether a style's rule lets a ship lie there.
bool Allows(TLayoutStyle style, const TShip& ship, int sizeX, int sizeY)
{
    const bool across = ship.across && ship.length > 1;
    switch (style) {
    case TLayoutStyle::Edge:
        return ship.length == 1 || (across ? ship.y == 1 || ship.y == sizeY : ship.x == 1 || ship.x == sizeX);
    case TLayoutStyle::Centre:
        for (int i = 0; i < ship.length; ++i)
            if (OnBorder(across ? ship.x + i : ship.x, across ? ship.y : ship.y + i, sizeX, sizeY))
                return false;
        return true;
    default:
        return true;
    }
}

std::optional<TLayout> LayoutIn(TLayoutStyle style, const TFleetPlan& plan, int sizeX, int sizeY, TRandom& random)
{
    TPirat board(random);
    board.SetSize(std::uint8_t(sizeX), std::uint8_t(sizeY));
    if (!LayOutInStyle(board, plan, style, random))
        return std::nullopt;
    return LayoutOf(board);
}

// What every layout of plan a style allows on a small board shows, each
// counted once: how often each cell holds a ship and each place holds a
// ship of the longest length, over the count of layouts.
struct TExactFigures
{
    double layouts = 0;
    std::vector<double> cells;   // by (x - 1) * sizeY + (y - 1)
    std::vector<double> longest; // by the index of the place in `places`
    std::vector<TShip> places;   // every place of the longest ship the style allows
};

class TLayoutCounter
{
public:
    TLayoutCounter(TLayoutStyle style, const TFleetPlan& plan, int sizeX, int sizeY)
        : m_sizeY(sizeY)
    {
        for (int length = static_cast<int>(plan.size()); length >= 1; --length)
            for (int k = 0; k < plan[std::size_t(length - 1)]; ++k)
                m_lengths.push_back(length);
        m_places.resize(plan.size() + 1);
        for (int length = 1; length <= static_cast<int>(plan.size()); ++length)
            for (const bool across : {false, true}) {
                if (length == 1 && across)
                    continue;
                for (int x = 1; x + (across ? length - 1 : 0) <= sizeX; ++x)
                    for (int y = 1; y + (across ? 0 : length - 1) <= sizeY; ++y)
                        if (const TShip ship{x, y, length, across}; Allows(style, ship, sizeX, sizeY))
                            m_places[std::size_t(length)].push_back(ship);
            }
        m_figures.places = m_places[plan.size()];
        m_figures.cells.assign(std::size_t(sizeX * sizeY), 0);
        m_figures.longest.assign(m_figures.places.size(), 0);
        m_taken.assign(std::size_t((sizeX + 2) * (sizeY + 2)), 0);
    }

    TExactFigures Count()
    {
        Place(0, 0);
        return m_figures;
    }

private:
    int At(int x, int y) const { return x * (m_sizeY + 2) + y; }

    bool Fits(const TShip& ship) const
    {
        for (int i = 0; i < ship.length; ++i)
            if (m_taken[std::size_t(At(ship.across ? ship.x + i : ship.x, ship.across ? ship.y : ship.y + i))])
                return false;
        return true;
    }
    void Mark(const TShip& ship, int by)
    {
        const int lastX = ship.across ? ship.x + ship.length - 1 : ship.x;
        const int lastY = ship.across ? ship.y : ship.y + ship.length - 1;
        for (int x = ship.x - 1; x <= lastX + 1; ++x)
            for (int y = ship.y - 1; y <= lastY + 1; ++y)
                m_taken[std::size_t(At(x, y))] += by;
    }
    // Ship number `ship` at a place from `first` on when it is as long as
    // the one before (so that each layout is counted once), else anywhere.
    void Place(std::size_t ship, std::size_t first)
    {
        if (ship == m_lengths.size()) {
            Record();
            return;
        }
        const std::vector<TShip>& places = m_places[std::size_t(m_lengths[ship])];
        for (std::size_t p = first; p < places.size(); ++p) {
            if (!Fits(places[p]))
                continue;
            m_chosen.push_back(p);
            Mark(places[p], 1);
            const bool sameNext = ship + 1 < m_lengths.size() && m_lengths[ship + 1] == m_lengths[ship];
            Place(ship + 1, sameNext ? p + 1 : 0);
            Mark(places[p], -1);
            m_chosen.pop_back();
        }
    }
    void Record()
    {
        m_figures.layouts += 1;
        for (std::size_t s = 0; s < m_chosen.size(); ++s) {
            const TShip& ship = m_places[std::size_t(m_lengths[s])][m_chosen[s]];
            for (int i = 0; i < ship.length; ++i)
                m_figures.cells[std::size_t(((ship.across ? ship.x + i : ship.x) - 1) * m_sizeY +
                                            (ship.across ? ship.y : ship.y + i) - 1)] += 1;
            if (ship.length == m_lengths.front())
                m_figures.longest[m_chosen[s]] += 1;
        }
    }

    int m_sizeY;
    std::vector<int> m_lengths;               // the fleet, longest first
    std::vector<std::vector<TShip>> m_places; // by length
    std::vector<int> m_taken;                 // ships and bands on each cell of the bordered grid
    std::vector<std::size_t> m_chosen;
    TExactFigures m_figures;
};

std::string Name(TLayoutStyle style)
{
    return std::string(LayoutStyleKey(style));
}

} // namespace

// Every fleet a style lays out is whole and sound and keeps to the style's
// rule, on the smallest board, on the variants' boards and on custom ones.
TEST(LayoutStyles, EveryFleetIsSoundAndKeepsToItsStylesRule)
{
    struct TCase
    {
        int sizeX, sizeY, variant;
    };
    for (const TCase& board : {TCase{5, 5, Variant::Yunga}, TCase{10, 10, Variant::Botsman},
                               TCase{12, 27, Variant::Pirat}, TCase{28, 28, Variant::Pirat}})
        for (const TLayoutStyle style : {TLayoutStyle::Uniform, TLayoutStyle::Edge, TLayoutStyle::Centre}) {
            const TFleetPlan plan = VariantFleetPlan(board.variant);
            TRandom random(std::uint32_t(board.sizeX * 31 + board.sizeY));
            for (int game = 0; game < 100; ++game) {
                const std::optional<TLayout> layout = LayoutIn(style, plan, board.sizeX, board.sizeY, random);
                ASSERT_TRUE(layout) << Name(style) << " on " << board.sizeX << "x" << board.sizeY;
                EXPECT_EQ(layout->Plan(), plan) << LayoutLine(*layout);
                TPirat check(random);
                EXPECT_TRUE(PutLayout(*layout, check)) << LayoutLine(*layout);
                for (const TShip& ship : layout->ships)
                    EXPECT_TRUE(Allows(style, ship, board.sizeX, board.sizeY))
                        << Name(style) << ": " << LayoutLine(*layout);
            }
        }
}

// Laid out many times on a small board, Uniform and Edge show every cell and
// every place of its longest ship as often as the count of all the layouts
// it allows says: within five standard errors of the exact share. A style
// that drew each ship among the places left open, instead of starting
// afresh when a ship does not fit, would crowd its later ships into the
// room the first ones leave and fail here.
TEST(LayoutStyles, EachStyleMakesEveryLayoutItAllowsAlike)
{
    struct TCase
    {
        TLayoutStyle style;
        int sizeX, sizeY;
        TFleetPlan plan;
    };
    constexpr int kSamples = 60000;
    for (const TCase& test : {TCase{TLayoutStyle::Uniform, 5, 5, {2, 1}}, TCase{TLayoutStyle::Uniform, 6, 5, {1, 1, 1}},
                              TCase{TLayoutStyle::Edge, 5, 5, {2, 2}}, TCase{TLayoutStyle::Edge, 6, 6, {1, 2, 1}}}) {
        const TExactFigures exact = TLayoutCounter(test.style, test.plan, test.sizeX, test.sizeY).Count();
        ASSERT_GT(exact.layouts, 0);
        TRandom random(5);
        std::vector<double> cells(exact.cells.size(), 0);
        std::vector<double> longest(exact.longest.size(), 0);
        const int longestLength = static_cast<int>(test.plan.size());
        for (int sample = 0; sample < kSamples; ++sample) {
            const std::optional<TLayout> layout = LayoutIn(test.style, test.plan, test.sizeX, test.sizeY, random);
            ASSERT_TRUE(layout);
            for (const TShip& ship : layout->ships) {
                const bool across = ship.across && ship.length > 1;
                for (int i = 0; i < ship.length; ++i)
                    cells[std::size_t(((across ? ship.x + i : ship.x) - 1) * test.sizeY +
                                      (across ? ship.y : ship.y + i) - 1)] += 1;
                if (ship.length != longestLength)
                    continue;
                for (std::size_t p = 0; p < exact.places.size(); ++p)
                    if (const TShip& place = exact.places[p];
                        place.x == ship.x && place.y == ship.y && (place.across == across || ship.length == 1))
                        longest[p] += 1;
            }
        }
        const auto expectNear = [&](const std::vector<double>& seen, const std::vector<double>& counted,
                                    const char* what) {
            for (std::size_t k = 0; k < seen.size(); ++k) {
                const double share = counted[k] / exact.layouts;
                const double error = std::sqrt(std::max(share * (1 - share), 1e-9) / kSamples);
                EXPECT_NEAR(seen[k] / kSamples, share, 5 * error)
                    << Name(test.style) << " " << test.sizeX << "x" << test.sizeY << " " << what << " " << k << " of "
                    << exact.layouts << " layouts";
            }
        };
        expectNear(cells, exact.cells, "cell");
        expectNear(longest, exact.longest, "place of the longest ship");
    }
}
