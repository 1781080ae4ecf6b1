// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitLayoutStyles.h"

#include "UnitRandom.h"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace {

constexpr int kStyleTries = 100000;    // layouts tried before a style gives up
constexpr int kCountingLayouts = 4000; // layouts behind LogOrderedLayouts

int Longest(const TFleetPlan& plan)
{
    return static_cast<int>(plan.size());
}

double UnitDraw(TRandom& random)
{
    constexpr std::uint32_t kSteps = 1u << 30;
    return (static_cast<double>(random.Random(kSteps)) + 0.5) / kSteps;
}

bool Put(TPirat& board, int sizeX, int sizeY, const std::vector<TFleetPosterior::TShip>& ships)
{
    return PutLayout(TLayout{sizeX, sizeY, ships}, board);
}

// The logarithm of the product of the places of each ship on an empty
// board, which no layout's open places exceed.
double LogMostPlaces(int sizeX, int sizeY, const TFleetPlan& plan)
{
    const TPlaceWeights anywhere = TPlaceWeights::Anywhere(sizeX, sizeY, Longest(plan));
    TFleetPosterior counter;
    double most = 0;
    for (int length = 1; length <= Longest(plan); ++length) {
        const int count = plan[static_cast<std::size_t>(length - 1)];
        if (count == 0)
            continue;
        const double alone = counter.LogChance(sizeX, sizeY, {{1, 1, length, true}}, anywhere);
        most -= alone * count; // the chance of one place is one over them all
    }
    return most;
}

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
    const TPlaceWeights places = StylePlaces(style, sizeX, sizeY, Longest(plan));
    const double most = style == TLayoutStyle::Uniform ? LogMostPlaces(sizeX, sizeY, plan) : 0;
    TFleetPosterior layer;
    std::vector<TFleetPosterior::TShip> ships;
    for (int attempt = 0; attempt < kStyleTries; ++attempt) {
        double logPlaces = 0;
        if (!layer.LayOutEmpty(sizeX, sizeY, plan, places, random, ships, logPlaces))
            continue;
        // The program makes a layout as likely as one over the product of the
        // places open to its ships: kept in proportion to that product, every
        // layout is as likely as any other.
        if (style == TLayoutStyle::Uniform && UnitDraw(random) >= std::exp(logPlaces - most))
            continue;
        return Put(board, sizeX, sizeY, ships);
    }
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
