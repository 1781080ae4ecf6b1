// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitLayoutStyles.h"

#include "UnitGameConfig.h"
#include "UnitRandom.h"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// Whole fleets drawn before Uniform or Edge gives up: on 10 by 10 about one
// in 2 000 fits along the edge, one in 600 anywhere; on 15 by 15 and more the
// variants' crowded fleets are out of reach of either.
constexpr int kStyleTries = 2'000'000;
constexpr int kCentreTries = 100000;   // fleets begun afresh at a dead end before Centre gives up
constexpr int kCountingLayouts = 4000; // layouts behind LogOrderedLayouts

int Longest(const TFleetPlan& plan)
{
    return static_cast<int>(plan.size());
}

// TStyleDraw: whole fleets drawn by rejection, every ship at a place drawn
// alike among all the places its style allows on the empty board, the fleet
// thrown away as soon as a ship touches one before it. Every layout the style
// allows is then as likely as any other (its ships in some order are drawn
// as likely as any others), which drawing each ship among the places left
// open would not give: that favours the layouts whose first ships leave
// little room for the rest.
class TStyleDraw
{
public:
    TStyleDraw(TLayoutStyle style, int sizeX, int sizeY, const TFleetPlan& plan)
        : m_sizeY(sizeY)
    {
        const TPlaceWeights allowed = StylePlaces(style, sizeX, sizeY, Longest(plan));
        for (int length = Longest(plan); length >= 1; --length)
            for (int k = 0; k < plan[static_cast<std::size_t>(length - 1)]; ++k)
                m_lengths.push_back(length);
        m_places.resize(static_cast<std::size_t>(Longest(plan)));
        for (int length = 1; length <= Longest(plan); ++length) {
            const std::vector<TPlaceWeights::TLine>& lines = allowed.allowed[static_cast<std::size_t>(length - 1)];
            std::vector<TFleetPosterior::TShip>& places = m_places[static_cast<std::size_t>(length - 1)];
            for (int line = 0; line < allowed.Lines(); ++line)
                for (int bit = 0; bit < 64; ++bit)
                    if ((lines[static_cast<std::size_t>(line)] >> bit) & 1)
                        places.push_back(line < sizeX
                                             ? TFleetPosterior::TShip{line + 1, bit + 1, length, false}
                                             : TFleetPosterior::TShip{bit + 1, line - sizeX + 1, length, true});
        }
    }

    // Whether every ship has a place at all.
    bool Possible() const
    {
        for (const int length : m_lengths)
            if (m_places[static_cast<std::size_t>(length - 1)].empty())
                return false;
        return true;
    }

    // One fleet drawn; false when a ship touched one before it.
    bool Draw(TRandom& random, std::vector<TFleetPosterior::TShip>& ships)
    {
        ships.clear();
        m_taken.assign(static_cast<std::size_t>(m_sizeY + 2), 0);
        for (const int length : m_lengths) {
            const std::vector<TFleetPosterior::TShip>& places = m_places[static_cast<std::size_t>(length - 1)];
            const TFleetPosterior::TShip& ship = places[random.Random(static_cast<std::uint32_t>(places.size()))];
            if (!Take(ship))
                return false;
            ships.push_back(ship);
        }
        return true;
    }

private:
    using TRow = std::uint32_t; // a bit per column, the border columns included
    static_assert(Variant::SizeMax + 2 <= 32, "a row of the largest board, with its border columns, fits a TRow");

    // Marks the ship and its band of one cell, unless a cell of it is taken.
    bool Take(const TFleetPosterior::TShip& ship)
    {
        const int lastY = ship.across ? ship.y : ship.y + ship.length - 1;
        const int width = ship.across ? ship.length : 1;
        const TRow cells = ((TRow{1} << width) - 1) << ship.x;
        for (int y = ship.y; y <= lastY; ++y)
            if (m_taken[static_cast<std::size_t>(y)] & cells)
                return false;
        const TRow band = cells | cells << 1 | cells >> 1;
        for (int y = ship.y - 1; y <= lastY + 1; ++y)
            m_taken[static_cast<std::size_t>(y)] |= band;
        return true;
    }

    int m_sizeY;
    std::vector<int> m_lengths;                                // the fleet, longest first
    std::vector<std::vector<TFleetPosterior::TShip>> m_places; // by length - 1
    std::vector<TRow> m_taken;                                 // by row, border rows included
};

} // namespace

std::string_view LayoutStyleKey(TLayoutStyle style)
{
    switch (style) {
    case TLayoutStyle::Program:
        return "program";
    case TLayoutStyle::Uniform:
        return "uniform";
    case TLayoutStyle::Edge:
        return "edge";
    case TLayoutStyle::Centre:
        return "centre";
    case TLayoutStyle::History:
        return "history";
    }
    return "program";
}

std::optional<TLayoutStyle> LayoutStyleFromKey(std::string_view key)
{
    for (const TLayoutStyle style :
         {TLayoutStyle::Program, TLayoutStyle::Uniform, TLayoutStyle::Edge, TLayoutStyle::Centre})
        if (key == LayoutStyleKey(style))
            return style;
    return std::nullopt;
}

TPlaceWeights StylePlaces(TLayoutStyle style, int sizeX, int sizeY, int longest)
{
    switch (style) {
    case TLayoutStyle::Edge:
        return TPlaceWeights::AlongTheEdge(sizeX, sizeY, longest);
    case TLayoutStyle::Centre:
        return TPlaceWeights::OffTheEdge(sizeX, sizeY, longest);
    default:
        return TPlaceWeights::Anywhere(sizeX, sizeY, longest);
    }
}

bool LayOutInStyle(TPirat& board, const TFleetPlan& plan, TLayoutStyle style, TRandom& random)
{
    const int sizeX = board.SizeX, sizeY = board.SizeY;
    if (style == TLayoutStyle::Program || style == TLayoutStyle::History) {
        board.SetSize(static_cast<std::uint8_t>(sizeX), static_cast<std::uint8_t>(sizeY));
        return board.PlaceFleet(plan);
    }
    // The boards the game has: a style's rows are drawn in 32 bits.
    if (sizeX < Variant::SizeMin || sizeY < Variant::SizeMin || sizeX > Variant::SizeMax || sizeY > Variant::SizeMax)
        return false;
    std::vector<TFleetPosterior::TShip> ships;
    if (style == TLayoutStyle::Centre) {
        // Drawn whole, one fleet of 10 by 10 in two million keeps off the
        // border: each ship is drawn among the places left open instead.
        const TPlaceWeights places = StylePlaces(style, sizeX, sizeY, Longest(plan));
        TFleetPosterior layer;
        double logPlaces = 0;
        for (int attempt = 0; attempt < kCentreTries; ++attempt)
            if (layer.LayOutEmpty(sizeX, sizeY, plan, places, random, ships, logPlaces))
                return PutLayout(TLayout{sizeX, sizeY, ships}, board);
        return false;
    }
    TStyleDraw draw(style, sizeX, sizeY, plan);
    if (!draw.Possible())
        return false;
    for (int attempt = 0; attempt < kStyleTries; ++attempt)
        if (draw.Draw(random, ships))
            return PutLayout(TLayout{sizeX, sizeY, ships}, board);
    return false;
}

double LogOrderedLayouts(int sizeX, int sizeY, const TFleetPlan& plan)
{
    static std::mutex guard;
    static std::map<std::tuple<int, int, TFleetPlan>, double> known;
    const std::lock_guard<std::mutex> lock(guard);
    const auto key = std::make_tuple(sizeX, sizeY, plan);
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    const TPlaceWeights anywhere = TPlaceWeights::Anywhere(sizeX, sizeY, Longest(plan));
    TFleetPosterior layer;
    TRandom random(static_cast<std::uint32_t>(sizeX * 1000 + sizeY));
    std::vector<TFleetPosterior::TShip> ships;
    std::vector<double> logs;
    for (int k = 0; k < kCountingLayouts; ++k) {
        double logPlaces = 0;
        if (layer.LayOutEmpty(sizeX, sizeY, plan, anywhere, random, ships, logPlaces))
            logs.push_back(logPlaces);
    }
    double count = 0;
    if (!logs.empty()) {
        double top = logs.front();
        for (const double l : logs)
            top = std::max(top, l);
        double sum = 0;
        for (const double l : logs)
            sum += std::exp(l - top);
        count = top + std::log(sum / kCountingLayouts); // dead ends count as no layout
    }
    known.emplace(key, count);
    return count;
}
