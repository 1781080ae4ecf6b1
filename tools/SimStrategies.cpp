// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimStrategies.h"

#include "UnitClass.h"
#include "UnitRandom.h"

namespace {

using TState = TSeenBoard::TState;

// Lattice classes drawn from: a multiple of every shortest length up to 10,
// so that each class modulo any of them is as likely.
constexpr std::uint32_t kPhases = 2520;

// Calls visit(x, y, length, across, count) for every place a ship afloat
// could take on the seen board, count being the ships afloat of that length.
template <typename TVisit>
void ForEachPlace(const TSeenBoard& seen, TVisit visit)
{
    const TFleetPlan& afloat = seen.Afloat();
    for (int length = 1; length <= static_cast<int>(afloat.size()); ++length) {
        const int count = afloat[static_cast<std::size_t>(length - 1)];
        if (count == 0)
            continue;
        for (const bool across : {false, true}) {
            if (length == 1 && across)
                continue; // a ship of one cell lies the same either way
            for (int x = 1; x + (across ? length - 1 : 0) <= seen.SizeX(); ++x)
                for (int y = 1; y + (across ? 0 : length - 1) <= seen.SizeY(); ++y)
                    if (seen.CouldLie(x, y, length, across))
                        visit(x, y, length, across, count);
        }
    }
}

template <typename TCells>
void ForEachCell(int x, int y, int length, bool across, TCells cell)
{
    for (int i = 0; i < length; ++i)
        cell(across ? x + i : x, across ? y : y + i);
}

TCell Pick(const std::vector<TCell>& cells, TRandom& random)
{
    return cells.empty() ? TCell{} : cells[random.Random(static_cast<std::uint32_t>(cells.size()))];
}

} // namespace

std::string_view SimStrategyKey(TSimStrategy strategy)
{
    switch (strategy) {
    case TSimStrategy::MonteCarlo:
        return "mc";
    case TSimStrategy::Density:
        return "density";
    case TSimStrategy::Parity:
        return "parity";
    case TSimStrategy::Random:
        return "random";
    }
    return "random";
}

std::optional<TSimStrategy> SimStrategyFromKey(std::string_view key)
{
    for (const TSimStrategy strategy :
         {TSimStrategy::MonteCarlo, TSimStrategy::Density, TSimStrategy::Parity, TSimStrategy::Random})
        if (key == SimStrategyKey(strategy))
            return strategy;
    return std::nullopt;
}

TStrategyShooter::TStrategyShooter(TSimStrategy strategy, int sizeX, int sizeY, const TFleetPlan& plan, TRandom& random)
    : m_strategy(strategy)
    , m_seen(sizeX, sizeY, plan)
    , m_random(random)
    , m_phase(static_cast<int>(random.Random(kPhases)))
{
}

TCell TStrategyShooter::Next()
{
    TCell cell{};
    switch (m_strategy) {
    case TSimStrategy::MonteCarlo:
        cell = MostLikely();
        break;
    case TSimStrategy::Density:
        cell = MostCovered();
        break;
    case TSimStrategy::Parity:
    case TSimStrategy::Random:
        cell = Finishing();
        if (cell.X == 0)
            cell = Hunting(m_strategy == TSimStrategy::Parity);
        break;
    }
    if (cell.X != 0)
        return cell;
    std::vector<TCell> unknown; // only a board that answered against the rules leads here
    for (int x = 1; x <= m_seen.SizeX(); ++x)
        for (int y = 1; y <= m_seen.SizeY(); ++y)
            if (m_seen.At(x, y) == TState::Unknown)
                unknown.push_back(TCell{x, y});
    return Pick(unknown, m_random);
}

// Next to the first run of hits: beyond either end along its line when it
// shows one, else on any side; only where a ship afloat longer than the run
// could lie through the run and the cell.
TCell TStrategyShooter::Finishing()
{
    const std::vector<std::vector<TCell>> wounds = m_seen.Wounds();
    if (wounds.empty())
        return {};
    const std::vector<TCell>& run = wounds.front();
    const int size = static_cast<int>(run.size());
    const TCell first = run.front(), last = run.back();
    const bool lined = size > 1, across = lined && first.X != last.X;
    struct TSide
    {
        int x, y;
        bool across;
    };
    std::vector<TSide> sides;
    if (!lined || across) {
        sides.push_back({first.X - 1, first.Y, true});
        sides.push_back({last.X + 1, last.Y, true});
    }
    if (!lined || !across) {
        sides.push_back({first.X, first.Y - 1, false});
        sides.push_back({last.X, last.Y + 1, false});
    }
    std::vector<TCell> candidates, open;
    for (const TSide& side : sides) {
        if (m_seen.At(side.x, side.y) != TState::Unknown)
            continue;
        open.push_back(TCell{side.x, side.y});
        // The cells from the lower of the run's first cell and this one.
        const int lowX = std::min<int>(side.x, first.X), lowY = std::min<int>(side.y, first.Y);
        bool fits = false;
        for (int length = size + 1; length <= static_cast<int>(m_seen.Afloat().size()) && !fits; ++length) {
            if (m_seen.Afloat()[static_cast<std::size_t>(length - 1)] == 0)
                continue;
            for (int back = 0; back + size + 1 <= length && !fits; ++back)
                fits = m_seen.CouldLie(side.across ? lowX - back : lowX, side.across ? lowY : lowY - back, length,
                                       side.across);
        }
        if (fits)
            candidates.push_back(TCell{side.x, side.y});
    }
    return Pick(candidates.empty() ? open : candidates, m_random);
}

// At random among the unknown cells, on the lattice when asked (off it
// only when none of its cells is left).
TCell TStrategyShooter::Hunting(bool onLattice)
{
    const int spacing = Spacing();
    std::vector<TCell> lattice, anywhere;
    for (int x = 1; x <= m_seen.SizeX(); ++x)
        for (int y = 1; y <= m_seen.SizeY(); ++y) {
            if (m_seen.At(x, y) != TState::Unknown)
                continue;
            anywhere.push_back(TCell{x, y});
            if ((x + y) % spacing == m_phase % spacing)
                lattice.push_back(TCell{x, y});
        }
    return Pick(onLattice && !lattice.empty() ? lattice : anywhere, m_random);
}

int TStrategyShooter::Spacing() const
{
    const TFleetPlan& afloat = m_seen.Afloat();
    for (std::size_t k = 1; k < afloat.size(); ++k)
        if (afloat[k] > 0)
            return static_cast<int>(k) + 1;
    return 1;
}

// The unknown cell covered by the most places of the ships afloat (each
// place counted once per ship of its length afloat): with a run of hits, by
// the places through a hit only, each counted by the square of the hits it
// holds, so that a place that explains more of them counts for more. A
// place wholly on hits is none: its ship would be sunk.
TCell TStrategyShooter::MostCovered()
{
    const std::size_t cells = static_cast<std::size_t>(m_seen.SizeX() * m_seen.SizeY());
    std::vector<double> hunt(cells, 0), finish(cells, 0);
    bool finishing = false;
    ForEachPlace(m_seen, [&](int x, int y, int length, bool across, int count) {
        int hits = 0;
        ForEachCell(x, y, length, across, [&](int cx, int cy) { hits += m_seen.At(cx, cy) == TState::Hit; });
        if (hits == length)
            return;
        std::vector<double>& score = hits > 0 ? finish : hunt;
        const double weight = hits > 0 ? count * hits * hits : count;
        finishing |= hits > 0;
        ForEachCell(x, y, length, across, [&](int cx, int cy) {
            score[static_cast<std::size_t>((cx - 1) * m_seen.SizeY() + cy - 1)] += weight;
        });
    });
    return Best(finishing ? finish : hunt);
}

TCell TStrategyShooter::MostLikely()
{
    if (!m_chances.Sample(m_seen, m_random, kMonteCarloSamples))
        return MostCovered();
    std::vector<double> score(static_cast<std::size_t>(m_seen.SizeX() * m_seen.SizeY()), 0);
    for (int x = 1; x <= m_seen.SizeX(); ++x)
        for (int y = 1; y <= m_seen.SizeY(); ++y)
            score[static_cast<std::size_t>((x - 1) * m_seen.SizeY() + y - 1)] = m_chances.At(x, y);
    return Best(score);
}

// The unknown cell of the highest score above 0, drawn among those as high.
TCell TStrategyShooter::Best(const std::vector<double>& score)
{
    double best = 0;
    std::vector<TCell> top;
    for (int x = 1; x <= m_seen.SizeX(); ++x)
        for (int y = 1; y <= m_seen.SizeY(); ++y) {
            const double here = score[static_cast<std::size_t>((x - 1) * m_seen.SizeY() + y - 1)];
            if (m_seen.At(x, y) != TState::Unknown || !(here > 0) || here < best)
                continue;
            if (here > best) {
                best = here;
                top.clear();
            }
            top.push_back(TCell{x, y});
        }
    return Pick(top, m_random);
}

std::optional<int> PlayStrategy(TSimStrategy strategy, TPirat& board, TRandom& random,
                                const std::function<void(TCell)>& onShot)
{
    TStrategyShooter shooter(strategy, board.SizeX, board.SizeY, board.Fleet, random);
    const int cells = board.SizeX * board.SizeY;
    while (!board.AllSunk()) {
        const TCell cell = shooter.Next();
        if (cell.X == 0 || board.Shots >= cells)
            return std::nullopt;
        if (onShot)
            onShot(cell);
        const TShotResult result = FireAt(board, cell);
        if (result == TShotResult::Refused)
            return std::nullopt;
        shooter.Told(cell, result);
    }
    return board.Shots;
}
