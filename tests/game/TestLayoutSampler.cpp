// The hard Pirate's sampled fleets: each one agrees with everything the shot
// grid shows, and together they cover the cells as often as the fleets that
// agree, counted one by one on a small board, do.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitGameConfig.h"
#include "UnitLayoutSampler.h"
#include "UnitPirateLevel.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace testing_board;

namespace {

using TShip = TLayoutSampler::TShip;

std::vector<std::pair<int, int>> CellsOf(const TShip& ship)
{
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < ship.length; ++i)
        cells.emplace_back(ship.x + (ship.across ? i : 0), ship.y + (ship.across ? 0 : i));
    return cells;
}

// Empty when the fleet agrees with board's shot grid: the ships afloat, each
// on the board, on unknown cells but for the wounded one, which holds every
// hit of its length and no other known cell; no two ships touch.
std::string Disagreement(const TPirat& board, const std::vector<TShip>& fleet)
{
    std::ostringstream problem;
    TFleetPlan counted(board.Fleet.size(), 0);
    const std::vector<TWoundedShip::TCell> run = TWoundedShip::Of(board).hits;
    std::size_t hitsCovered = 0;
    for (std::size_t s = 0; s < fleet.size(); ++s) {
        const TShip& ship = fleet[s];
        if (ship.length < 1 || ship.length > int(counted.size()))
            return "a ship of a length the fleet lacks; ";
        ++counted[std::size_t(ship.length - 1)];
        const bool wounded = board.Wounded && s == 0;
        for (const auto& cell : CellsOf(ship)) {
            const int x = cell.first, y = cell.second;
            if (x < 1 || x > board.SizeX || y < 1 || y > board.SizeY)
                return "a ship off the board; ";
            const int code = board.ShotMap.at(x, y);
            const bool inRun = std::any_of(run.begin(), run.end(), [&](auto hit) { return hit.x == x && hit.y == y; });
            if (wounded && inRun)
                ++hitsCovered;
            else if (code != 0)
                problem << "ship " << s << " on a known cell (" << x << "," << y << "); ";
        }
        for (std::size_t t = 0; t < s; ++t)
            for (const auto& [x, y] : CellsOf(ship))
                for (const auto& [ox, oy] : CellsOf(fleet[t]))
                    if (std::abs(x - ox) <= 1 && std::abs(y - oy) <= 1)
                        problem << "ships " << t << " and " << s << " touch; ";
    }
    if (counted != board.Fleet)
        problem << "not the ships afloat; ";
    if (board.Wounded && (run.empty() || hitsCovered != run.size()))
        problem << "the wounded ship holds " << hitsCovered << " of " << run.size() << " hits; ";
    return problem.str();
}

} // namespace

TEST(LayoutSampler, EverySampleAgreesWithTheShotGridInPlayedGames)
{
    int checked = 0, wounded = 0;
    for (const auto& [side, variant] : {std::pair{5, Variant::Yunga}, {10, Variant::Botsman}, {20, Variant::Admiral}})
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            TRandom random(seed);
            TPirat board(random);
            board.SetSize(std::uint8_t(side), std::uint8_t(side));
            ASSERT_TRUE(board.PlaceFleet(VariantFleetPlan(variant)));
            for (int shot = 0; !board.AllSunk(); ++shot) {
                // Both ways: a chain of moves, and fleets laid out afresh.
                for (const int sweeps : {0, 3}) {
                    if (shot % 3 != 0)
                        break;
                    TLayoutSampler sampler;
                    TRandom drawn(seed * 31 + std::uint32_t(shot));
                    std::string problems;
                    const int kept = sampler.Sample(
                        board, drawn, 20, [&](const std::vector<TShip>& fleet) { problems += Disagreement(board, fleet); },
                        sweeps);
                    ASSERT_GT(kept, 0) << "a played board always has an agreeing fleet";
                    ASSERT_EQ(problems, "") << "side " << side << " seed " << seed << " shot " << shot << " sweeps " << sweeps;
                    ++checked;
                    wounded += board.Wounded;
                }
                PirateTurnFor(TPirateLevel::Hard)(board, nullptr);
            }
        }
    EXPECT_GT(wounded, 20) << "boards with a wounded ship were checked too";
    EXPECT_GT(checked, 100);
}

namespace {

// Every fleet of the plan that agrees with board, counted one ship after
// another: how often each cell is covered, as a share of all of them.
struct ExactCover
{
    std::vector<std::vector<double>> share;
    long fleets = 0;
};

// Whether the last ship of fleet lies on the board, on cells of code 0 or
// hits, and touches none before it: the pruning of the count.
bool LastFits(const TPirat& board, const std::vector<TShip>& fleet)
{
    const TShip& ship = fleet.back();
    for (const auto& [x, y] : CellsOf(ship)) {
        if (x < 1 || x > board.SizeX || y < 1 || y > board.SizeY || board.ShotMap.at(x, y) < 0)
            return false;
        for (std::size_t t = 0; t + 1 < fleet.size(); ++t)
            for (const auto& [ox, oy] : CellsOf(fleet[t]))
                if (std::abs(x - ox) <= 1 && std::abs(y - oy) <= 1)
                    return false;
    }
    return true;
}

void Enumerate(const TPirat& board, const std::vector<int>& lengths, std::vector<TShip>& fleet,
               std::vector<std::vector<long>>& covered, long& fleets)
{
    const std::size_t next = fleet.size();
    if (next == lengths.size()) {
        if (!Disagreement(board, fleet).empty())
            return;
        ++fleets;
        for (const TShip& ship : fleet)
            for (const auto& [x, y] : CellsOf(ship))
                ++covered[std::size_t(x)][std::size_t(y)];
        return;
    }
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            for (const bool across : {false, true}) {
                if (across && lengths[next] == 1)
                    continue;
                fleet.push_back({x, y, lengths[next], across});
                if (LastFits(board, fleet))
                    Enumerate(board, lengths, fleet, covered, fleets);
                fleet.pop_back();
            }
}

ExactCover CoverOf(const TPirat& board, const std::vector<int>& lengths)
{
    std::vector<std::vector<long>> covered(std::size_t(board.SizeX + 2), std::vector<long>(std::size_t(board.SizeY + 2)));
    std::vector<TShip> fleet;
    ExactCover exact;
    Enumerate(board, lengths, fleet, covered, exact.fleets);
    exact.share.assign(covered.size(), std::vector<double>(covered[0].size()));
    for (std::size_t x = 0; x < covered.size(); ++x)
        for (std::size_t y = 0; y < covered[x].size(); ++y)
            exact.share[x][y] = exact.fleets ? double(covered[x][y]) / double(exact.fleets) : 0;
    return exact;
}

} // namespace

// A chain that has not mixed (one sweep between samples on this crowded board)
// misses some cells' shares by five hundredths; a fair one stays within one.
TEST(LayoutSampler, CoversEachCellAsOftenAsTheAgreeingFleetsDo)
{
    struct Case
    {
        const char* name;
        int side;
        TFleetPlan plan;
        std::vector<std::pair<int, int>> misses;
        int woundedX, woundedY, woundedLength; // 0: none wounded
        std::vector<int> lengths;              // the ships to enumerate, the wounded one first
    };
    const Case cases[] = {
        {"empty 5x5, 3 2 2 1 1", 5, {2, 2, 1}, {}, 0, 0, 0, {3, 2, 2, 1, 1}},
        {"misses on 5x5", 5, {2, 1, 1}, {{3, 3}, {1, 4}, {5, 1}}, 0, 0, 0, {3, 2, 1, 1}},
        {"a wounded ship of 3", 5, {2, 1, 1}, {{2, 2}}, 3, 3, 3, {3, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        TRandom random(1);
        TPirat board(random);
        board.SetSize(std::uint8_t(c.side), std::uint8_t(c.side));
        board.Fleet = c.plan;
        for (const auto& [x, y] : c.misses)
            board.ShotMap.at(x, y) = CellCode::Miss;
        if (c.woundedLength > 0) {
            board.ShotMap.at(c.woundedX, c.woundedY) = std::int8_t(c.woundedLength);
            board.Wounded = true;
            board.HitX = std::uint8_t(c.woundedX);
            board.HitY = std::uint8_t(c.woundedY);
        }
        const ExactCover exact = CoverOf(board, c.lengths);
        ASSERT_GT(exact.fleets, 0) << c.name;
        constexpr int kSamples = 60000;
        constexpr int kSweeps = 30; // a crowded board mixes slowly
        TLayoutSampler sampler;
        TRandom drawn(7);
        ASSERT_EQ(sampler.Sample(board, drawn, kSamples, nullptr, kSweeps), kSamples) << c.name;
        double worst = 0;
        for (int x = 1; x <= c.side; ++x)
            for (int y = 1; y <= c.side; ++y)
                worst = std::max(worst, std::abs(sampler.Hits(x, y) / double(kSamples) - exact.share[x][y]));
        EXPECT_LT(worst, 0.012) << c.name << ": over " << exact.fleets << " agreeing fleets";
    }
}
