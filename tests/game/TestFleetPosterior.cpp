// SPDX-License-Identifier: GPL-3.0-or-later
// The hard Pirate's weighted fleets: each one agrees with everything the shot
// grid shows, and together they cover the cells as often as the program's own
// layout does once it is told what was seen, counted exactly on a small board.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitFleetPosterior.h"
#include "UnitGameConfig.h"
#include "UnitPirateLevel.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace testing_board;

namespace {

using TShip = TFleetPosterior::TShip;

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
    const std::vector<TCell> run = TWoundedShip::Of(board).hits;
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
            const bool inRun = std::any_of(run.begin(), run.end(), [&](auto hit) { return hit.X == x && hit.Y == y; });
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

TEST(FleetPosterior, EverySampleAgreesWithTheShotGridInPlayedGames)
{
    int checked = 0, wounded = 0, sunk = 0;
    struct Games
    {
        int side;
        int variant;
        std::uint32_t seeds;
    };
    for (const Games& games : {Games{5, Variant::Yunga, 8}, {10, Variant::Botsman, 6}, {20, Variant::Admiral, 1}})
        for (std::uint32_t seed = 1; seed <= games.seeds; ++seed) {
            const int side = games.side;
            const int variant = games.variant;
            TRandom random(seed);
            TPirat board(random);
            board.SetSize(std::uint8_t(side), std::uint8_t(side));
            ASSERT_TRUE(board.PlaceFleet(VariantFleetPlan(variant)));
            const TFleetPlan plan = board.Fleet;
            for (int shot = 0; !board.AllSunk(); ++shot) {
                if (shot % 3 == 0 || board.Wounded) {
                    TFleetPosterior posterior;
                    TRandom drawn(seed * 31 + std::uint32_t(shot));
                    std::string problems;
                    double weights = 0;
                    const int kept = posterior.Sample(board, drawn, 20,
                                                      [&](const std::vector<TShip>& fleet, double weight) {
                                                          problems += Disagreement(board, fleet);
                                                          if (!(weight > 0) || !std::isfinite(weight))
                                                              problems += "a weight not above 0; ";
                                                          weights += weight;
                                                      });
                    ASSERT_GT(kept, 0) << "a played board always has an agreeing fleet";
                    ASSERT_EQ(problems, "") << "side " << side << " seed " << seed << " shot " << shot;
                    EXPECT_DOUBLE_EQ(posterior.TotalWeight(), weights);
                    if (board.Wounded) {
                        // Every place kept for the wounded ship holds its run, and they weigh all the samples.
                        const auto run = TWoundedShip::Of(board).hits;
                        double placed = 0;
                        for (const auto& place : posterior.WoundedPlaces()) {
                            const auto cells = CellsOf(place.ship);
                            for (const auto& hit : run)
                                EXPECT_NE(std::find(cells.begin(), cells.end(), std::pair{hit.X, hit.Y}), cells.end());
                            placed += place.weight;
                        }
                        EXPECT_NEAR(placed, weights, 1e-9 * weights);
                    }
                    ++checked;
                    wounded += board.Wounded;
                    sunk += board.Fleet != plan;
                }
                PirateTurnFor(TPirateLevel::Hard)(board, nullptr);
            }
        }
    EXPECT_GT(wounded, 20) << "boards with a wounded ship were checked too";
    EXPECT_GT(sunk, 50) << "and boards with sunk ships";
    EXPECT_GT(checked, 100);
}

TEST(FleetPosterior, ABoardNoFleetAgreesWithGetsNoSample)
{
    TRandom random(1);
    TPirat board(random);
    board.SetSize(5, 5);
    board.Fleet = {2, 1};
    for (int y = 2; y <= 4; ++y)
        board.ShotMap.at(3, y) = 3; // three hits in a row on a ship afloat, which the fleet lacks
    board.Wounded = true;
    board.HitX = board.HitY = 3;
    TFleetPosterior posterior;
    EXPECT_EQ(posterior.Sample(board, random, 10), 0);
    board.ShotMap.at(3, 2) = board.ShotMap.at(3, 4) = 0;
    EXPECT_GT(posterior.Sample(board, random, 10), 0) << "one hit may be the ship of 2";
    board.Wounded = false;
    board.ShotMap.at(3, 3) = 0;
    board.Fleet = {0, 0};
    EXPECT_EQ(posterior.Sample(board, random, 10), 0) << "nothing afloat";
}

namespace {

// Every layout the program's PlaceFleet can make of the plan (longest ship
// first, each at a place drawn alike among those open on the whole board),
// with its chance, kept when it agrees with what a player sees of board: no
// ship on a miss or a cleared cell, every hit on a ship, a sunk ship's hits
// on a ship of its length, the wounded ship's on any ship not wholly hit.
// How often each cell holds a ship that is not sunk, as a share of them all.
class ExactCover
{
public:
    ExactCover(const TPirat& board, const TFleetPlan& plan)
        : m_board(board)
        , m_run(TWoundedShip::Of(board).hits)
    {
        for (std::size_t k = plan.size(); k-- > 0;)
            m_lengths.insert(m_lengths.end(), plan[k], int(k + 1));
        m_covered.assign(std::size_t(board.SizeX + 2), std::vector<int>(std::size_t(board.SizeY + 2), 0));
        m_share.assign(m_covered.size(), std::vector<double>(m_covered[0].size(), 0));
        Place(1.0);
        for (auto& column : m_share)
            for (double& share : column)
                share = m_agreeing > 0 ? share / m_agreeing : 0;
    }
    double Share(int x, int y) const { return m_share[std::size_t(x)][std::size_t(y)]; }
    double Agreeing() const { return m_agreeing; }

private:
    bool Open(const TShip& ship) const
    {
        for (const auto& [x, y] : CellsOf(ship))
            if (x > m_board.SizeX || y > m_board.SizeY || m_covered[std::size_t(x)][std::size_t(y)] != 0)
                return false;
        return true;
    }
    void Cover(const TShip& ship, int by)
    {
        for (const auto& [x, y] : CellsOf(ship))
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    m_covered[std::size_t(x + dx)][std::size_t(y + dy)] += by;
    }
    bool InRun(int x, int y) const
    {
        return std::any_of(m_run.begin(), m_run.end(), [&](auto hit) { return hit.X == x && hit.Y == y; });
    }
    bool Agrees(const TShip& ship) const
    {
        bool wounded = false, whole = true;
        for (const auto& [x, y] : CellsOf(ship)) {
            const int code = m_board.ShotMap.at(x, y);
            wounded = wounded || InRun(x, y);
            whole = whole && code > 0;
            if (code < 0 || (code > 0 && !InRun(x, y) && code != ship.length))
                return false;
        }
        return !(wounded && whole);
    }
    void Place(double chance)
    {
        if (m_fleet.size() == m_lengths.size())
            return Count(chance);
        const int length = m_lengths[m_fleet.size()];
        std::vector<TShip> open;
        for (int x = 1; x <= m_board.SizeX; ++x)
            for (int y = 1; y <= m_board.SizeY; ++y)
                for (const bool across : {false, true})
                    if ((length > 1 || !across) && Open({x, y, length, across}))
                        open.push_back({x, y, length, across});
        for (const TShip& ship : open) {
            if (!Agrees(ship))
                continue;
            m_fleet.push_back(ship);
            Cover(ship, 1);
            Place(chance / double(open.size()));
            Cover(ship, -1);
            m_fleet.pop_back();
        }
    }
    void Count(double chance)
    {
        for (int x = 1; x <= m_board.SizeX; ++x)
            for (int y = 1; y <= m_board.SizeY; ++y) {
                const int code = m_board.ShotMap.at(x, y);
                const bool onShip = std::any_of(m_fleet.begin(), m_fleet.end(), [&](const TShip& ship) {
                    const auto cells = CellsOf(ship);
                    return std::find(cells.begin(), cells.end(), std::pair{x, y}) != cells.end();
                });
                if (code > 0 && !onShip)
                    return;
            }
        m_agreeing += chance;
        for (const TShip& ship : m_fleet) {
            const auto cells = CellsOf(ship);
            const bool sunk = std::all_of(cells.begin(), cells.end(),
                                          [&](auto cell) { return m_board.ShotMap.at(cell.first, cell.second) > 0; });
            for (const auto& [x, y] : cells)
                m_share[std::size_t(x)][std::size_t(y)] += sunk ? 0 : chance;
        }
    }

    const TPirat& m_board;
    std::vector<TCell> m_run; // the wounded ship's hits
    std::vector<int> m_lengths;
    std::vector<TShip> m_fleet;
    std::vector<std::vector<int>> m_covered;
    std::vector<std::vector<double>> m_share;
    double m_agreeing = 0;
};

} // namespace

// Fleets laid out on the unknown cells alone, unweighted, miss some cells'
// shares by two to nine hundredths once shots are known; these stay within
// about one.
TEST(FleetPosterior, CoversEachCellAsOftenAsTheProgramsLayoutGivenWhatWasSeen)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> shots; // fired in turn at the fleet below
    };
    // The fleet of 3, 2, 2, 1, 1 on 5 by 5 that every case fires at.
    const auto layOut = [](TPirat& board) {
        return LayOut(board, 5, 5,
                      {{3, 1, 1, Dir::Horizontal},
                       {2, 5, 1, Dir::Vertical},
                       {2, 1, 5, Dir::Horizontal},
                       {1, 3, 3, Dir::Horizontal},
                       {1, 5, 5, Dir::Horizontal}});
    };
    const Case cases[] = {
        {"nothing seen", {}},
        {"misses", {{2, 3}, {4, 4}, {1, 3}}},
        {"a row of misses", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 4}}},
        {"the ship of 3 wounded", {{2, 1}, {4, 3}, {2, 4}}},
        {"the ship of 3 wounded twice", {{2, 1}, {3, 1}, {4, 4}}},
        {"a ship of 2 wounded", {{5, 2}, {1, 3}, {3, 4}}},
        {"a ship of 2 sunk", {{5, 1}, {5, 2}, {3, 5}, {2, 2}}},
        {"a ship of 1 sunk, one of 3 lined up", {{3, 3}, {1, 1}, {2, 1}, {4, 4}}},
    };
    for (const Case& c : cases) {
        TRandom random(1);
        TPirat board(random);
        ASSERT_TRUE(layOut(board)) << c.name;
        const TFleetPlan plan = board.Fleet;
        for (const auto& [x, y] : c.shots)
            board.Shoot(std::uint8_t(x), std::uint8_t(y));
        const ExactCover exact(board, plan);
        ASSERT_GT(exact.Agreeing(), 0) << c.name;
        constexpr int kSamples = 60000;
        TFleetPosterior posterior;
        TRandom drawn(7);
        ASSERT_GT(posterior.Sample(board, drawn, kSamples), kSamples / 4) << c.name;
        double worst = 0;
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y)
                worst = std::max(worst, std::abs(posterior.Hits(x, y) / posterior.TotalWeight() - exact.Share(x, y)));
        EXPECT_LT(worst, 0.012) << c.name;
    }
}
