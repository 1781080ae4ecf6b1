// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimMonteCarlo.h"

#include "UnitBitRuns.h"
#include "UnitRandom.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace {

// Start `which` (from 0) of the runs of `length` set bits over `lines`, the
// lines in turn: the line's number and the run's first place along it, both
// from 1. False when there are fewer, with `which` less those passed over.
template <typename TLine>
bool NthRunStart(const std::vector<TLine>& lines, int length, int& which, int& line, int& at)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TLine starts = RunStarts(lines[i], length);
        const int here = std::popcount(starts);
        if (which >= here) {
            which -= here;
            continue;
        }
        for (; which > 0; --which)
            starts &= starts - 1;
        line = static_cast<int>(i) + 1;
        at = std::countr_zero(starts) + 1;
        return true;
    }
    return false;
}

} // namespace

bool TMonteCarloChances::Sample(const TSeenBoard& seen, TRandom& random, int samples)
{
    m_sizeX = seen.SizeX();
    m_sizeY = seen.SizeY();
    m_cover.assign(static_cast<std::size_t>(m_sizeX * m_sizeY), 0);
    m_total = 0;
    m_wounds = seen.Wounds();
    m_sunk = seen.SunkShips();
    std::vector<double> logWeights;
    std::vector<std::vector<TPlace>> fleets;
    for (int s = 0; s < samples; ++s) {
        double logWeight = 0;
        if (!DrawOne(seen, random, logWeight))
            continue;
        logWeight += LogProgramChance(random);
        logWeights.push_back(logWeight);
        fleets.push_back(m_laid);
    }
    if (logWeights.empty())
        return false;
    const double top = *std::max_element(logWeights.begin(), logWeights.end());
    for (std::size_t s = 0; s < fleets.size(); ++s) {
        const double weight = std::exp(logWeights[s] - top);
        m_total += weight;
        for (const TPlace& ship : fleets[s])
            for (int i = 0; i < ship.length; ++i) {
                const int x = ship.across ? ship.x + i : ship.x, y = ship.across ? ship.y : ship.y + i;
                if (seen.At(x, y) == TSeenBoard::TState::Unknown)
                    m_cover[Index(x, y)] += weight;
            }
    }
    return true;
}

bool TMonteCarloChances::DrawOne(const TSeenBoard& seen, TRandom& random, double& logWeight)
{
    m_left = seen.Afloat();
    m_laid.clear();
    m_taken.assign(static_cast<std::size_t>(m_sizeX * m_sizeY), 0);
    m_ship.assign(m_taken.size(), 0);
    m_rows.assign(static_cast<std::size_t>(m_sizeY), 0);
    m_columns.assign(static_cast<std::size_t>(m_sizeX), 0);
    for (int x = 1; x <= m_sizeX; ++x)
        for (int y = 1; y <= m_sizeY; ++y)
            if (seen.At(x, y) == TSeenBoard::TState::Unknown) {
                m_rows[static_cast<std::size_t>(y - 1)] |= TLine{1} << (x - 1);
                m_columns[static_cast<std::size_t>(x - 1)] |= TLine{1} << (y - 1);
            }
    for (const std::vector<TCell>& wound : m_wounds)
        if (!m_ship[Index(wound.front().X, wound.front().Y)] && !ThroughWound(seen, wound, random, logWeight))
            return false;
    // The other ships on unknown cells, longest first; those as long as each
    // other come in every order, each order one way to the same fleet.
    for (int length = static_cast<int>(m_left.size()); length >= 1; --length) {
        const int count = m_left[static_cast<std::size_t>(length - 1)];
        for (int k = 0; k < count; ++k) {
            const int open = OpenPlaces(length);
            if (open == 0)
                return false;
            logWeight += std::log(static_cast<double>(open)) - std::log(static_cast<double>(k + 1));
            PlaceOpen(length, static_cast<int>(random.Random(static_cast<std::uint32_t>(open))));
        }
    }
    return true;
}

// A ship through the run of hits: a length afloat and a place drawn alike
// among those that hold the whole run and agree with the board. The ship is
// longer than the run, as it is still afloat.
bool TMonteCarloChances::ThroughWound(const TSeenBoard& seen, const std::vector<TCell>& wound, TRandom& random,
                                      double& logWeight)
{
    const int run = static_cast<int>(wound.size());
    const int x = wound.front().X, y = wound.front().Y;
    m_options.clear();
    for (int length = run + 1; length <= static_cast<int>(m_left.size()); ++length) {
        if (m_left[static_cast<std::size_t>(length - 1)] == 0)
            continue;
        for (const bool across : {false, true}) {
            if (run > 1 && across != (wound.back().X != wound.front().X))
                continue;
            for (int back = 0; back + run <= length; ++back) {
                const int sx = across ? x - back : x, sy = across ? y : y - back;
                if (Fits(seen, sx, sy, length, across))
                    m_options.push_back({sx, sy, length, across});
            }
        }
    }
    if (m_options.empty())
        return false;
    logWeight += std::log(static_cast<double>(m_options.size()));
    const TPlace chosen = m_options[random.Random(static_cast<std::uint32_t>(m_options.size()))];
    --m_left[static_cast<std::size_t>(chosen.length - 1)];
    Place(chosen.x, chosen.y, chosen.length, chosen.across);
    return true;
}

// On the board, on unknown cells and hits no ship of this sample or its band
// covers, with no hit beside it.
bool TMonteCarloChances::Fits(const TSeenBoard& seen, int x, int y, int length, bool across) const
{
    const int lastX = across ? x + length - 1 : x, lastY = across ? y : y + length - 1;
    if (x < 1 || y < 1 || lastX > m_sizeX || lastY > m_sizeY)
        return false;
    for (int i = 0; i < length; ++i)
        if (m_taken[Index(across ? x + i : x, across ? y : y + i)])
            return false;
    return seen.CouldLie(x, y, length, across);
}

void TMonteCarloChances::OpenAll()
{
    m_taken.assign(static_cast<std::size_t>(m_sizeX * m_sizeY), 0);
    m_rows.assign(static_cast<std::size_t>(m_sizeY), (TLine{2} << (m_sizeX - 1)) - 1);
    m_columns.assign(static_cast<std::size_t>(m_sizeX), (TLine{2} << (m_sizeY - 1)) - 1);
}

// The ship and its band leave the open cells.
void TMonteCarloChances::Block(int x, int y, int length, bool across)
{
    const int lastX = across ? x + length - 1 : x, lastY = across ? y : y + length - 1;
    for (int bx = std::max(1, x - 1); bx <= std::min(m_sizeX, lastX + 1); ++bx)
        for (int by = std::max(1, y - 1); by <= std::min(m_sizeY, lastY + 1); ++by) {
            m_taken[Index(bx, by)] = 1;
            m_rows[static_cast<std::size_t>(by - 1)] &= ~(TLine{1} << (bx - 1));
            m_columns[static_cast<std::size_t>(bx - 1)] &= ~(TLine{1} << (by - 1));
        }
}

void TMonteCarloChances::Place(int x, int y, int length, bool across)
{
    for (int i = 0; i < length; ++i)
        m_ship[Index(across ? x + i : x, across ? y : y + i)] = 1;
    Block(x, y, length, across);
    m_laid.push_back({x, y, length, across});
}

// The logarithm of the chance that the program lays this sample's fleet out
// in one order of its ships of one length, drawn at random, but for the
// count of those orders, which is the same for every sample.
double TMonteCarloChances::LogProgramChance(TRandom& random)
{
    m_fleet = m_laid;
    m_fleet.insert(m_fleet.end(), m_sunk.begin(), m_sunk.end());
    std::sort(m_fleet.begin(), m_fleet.end(), [](const TPlace& a, const TPlace& b) { return a.length > b.length; });
    for (std::size_t first = 0; first < m_fleet.size();) {
        std::size_t last = first;
        while (last < m_fleet.size() && m_fleet[last].length == m_fleet[first].length)
            ++last;
        for (std::size_t k = last - 1; k > first; --k)
            std::swap(m_fleet[k], m_fleet[first + random.Random(static_cast<std::uint32_t>(k - first + 1))]);
        first = last;
    }
    OpenAll();
    double chance = 0;
    for (const TPlace& ship : m_fleet) {
        chance -= std::log(static_cast<double>(std::max(1, OpenPlaces(ship.length))));
        Block(ship.x, ship.y, ship.length, ship.across);
    }
    return chance;
}

// Places on open cells: down the columns, then (but for ships of one cell,
// which lie the same either way) along the rows.
int TMonteCarloChances::OpenPlaces(int length) const
{
    int count = 0;
    for (const TLine column : m_columns)
        count += std::popcount(RunStarts(column, length));
    if (length > 1)
        for (const TLine row : m_rows)
            count += std::popcount(RunStarts(row, length));
    return count;
}

void TMonteCarloChances::PlaceOpen(int length, int which)
{
    int line = 0, at = 0;
    if (NthRunStart(m_columns, length, which, line, at))
        Place(line, at, length, false);
    else if (NthRunStart(m_rows, length, which, line, at))
        Place(at, line, length, true);
}
