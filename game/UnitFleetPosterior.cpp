// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitFleetPosterior.h"

#include "UnitBitRuns.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The bits set, counted in place: std::popcount becomes a library call on
// processors the build may not assume have the instruction.
int Count(std::uint64_t bits)
{
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

// A number drawn evenly from [0, 1).
double UnitDraw(TRandom& random)
{
    constexpr std::uint32_t kSteps = 1u << 30;
    return (static_cast<double>(random.Random(kSteps)) + 0.5) / kSteps;
}

} // namespace

int TFleetPosterior::Sample(const TPirat& board, TRandom& random, int samples, const TSampleListener& listener,
                            const TLayoutPrior* prior)
{
    Prepare(board);
    if (m_fleetSlots.empty())
        return 0;
    if (prior && (prior->sizeX != m_sizeX || prior->sizeY != m_sizeY))
        prior = nullptr;
    int kept = 0;
    for (const TStyleRun& run : Runs(prior, samples))
        for (int sample = 0; sample < run.samples; ++sample) {
            Arrange(random);
            double weight = 1;
            if (LayOut(random, run, weight)) {
                Record(weight * run.scale, listener);
                ++kept;
            }
        }
    return kept;
}

// The samples of each style: as many as its share of them all, rounded,
// each weighted back to the style's share. The program's own layout and
// Uniform count open places without weights.
std::vector<TFleetPosterior::TStyleRun> TFleetPosterior::Runs(const TLayoutPrior* prior, int samples) const
{
    if (!prior || prior->components.empty())
        return {{nullptr, false, 1.0, samples}};
    const auto longest = m_startPlaces.size();
    std::vector<TStyleRun> runs;
    for (const TLayoutPrior::TComponent& component : prior->components) {
        const int count = static_cast<int>(std::lround(component.share * samples));
        if (count <= 0 || !(component.share > 0))
            continue;
        const bool plain = component.style == TLayoutStyle::Program || component.style == TLayoutStyle::Uniform;
        if (!plain &&
            (component.places.allowed.size() < longest || component.places.sizeX != m_sizeX ||
             component.places.sizeY != m_sizeY))
            continue;
        const bool uniform = component.style == TLayoutStyle::Uniform;
        const double scale = component.share * samples / count * (uniform ? std::exp(-prior->logOrderedLayouts) : 1.0);
        runs.push_back({plain ? nullptr : &component.places, uniform, scale, count});
    }
    if (runs.empty())
        return {{nullptr, false, 1.0, samples}};
    return runs;
}

void TFleetPosterior::Size(int sizeX, int sizeY)
{
    m_sizeX = sizeX;
    m_sizeY = sizeY;
    m_height = m_sizeY + 2;
    const std::size_t cells = static_cast<std::size_t>(m_sizeX + 2) * static_cast<std::size_t>(m_height);
    m_hits.assign(cells, 0.0);
    m_total = 0;
    m_woundedWeights.clear();
    m_fleetSlots.clear();
    m_woundedPlaces.clear();
    m_woundedLengths.clear();
    const auto lines = static_cast<std::size_t>(std::max(0, m_sizeX + m_sizeY));
    m_startLines.assign(lines, 0);
    for (int x = 1; x <= m_sizeX; ++x)
        m_startLines[static_cast<std::size_t>(x - 1)] = (TLine{2} << (m_sizeY - 1)) - 1;
    for (int y = 1; y <= m_sizeY; ++y)
        m_startLines[static_cast<std::size_t>(m_sizeX + y - 1)] = (TLine{2} << (m_sizeX - 1)) - 1;
    m_freeLines = m_startLines;
    m_lines = m_startLines;
    m_countedLength = 0;
    m_places = nullptr;
}

void TFleetPosterior::Prepare(const TPirat& board)
{
    if (board.SizeX < 1 || board.SizeY < 1 || board.SizeX >= kLongestLine || board.SizeY >= kLongestLine) {
        Size(0, 0);
        return;
    }
    Size(board.SizeX, board.SizeY);
    const std::size_t cells = m_hits.size();

    const TWoundedShip wounded = board.Wounded ? TWoundedShip::Of(board) : TWoundedShip{};
    if (board.Wounded && wounded.hits.empty())
        return;
    std::vector<std::uint8_t> run(cells, 0);
    for (const TCell& hit : wounded.hits)
        run[Index(hit.X, hit.Y)] = 1;
    // Ships afloat but the wounded one lie on unknown cells clear of its hits.
    std::fill(m_freeLines.begin(), m_freeLines.end(), 0);
    for (int x = 1; x <= m_sizeX; ++x)
        for (int y = 1; y <= m_sizeY; ++y) {
            bool clear = board.ShotMap.at(x, y) == 0;
            for (int dx = -1; dx <= 1 && clear; ++dx)
                for (int dy = -1; dy <= 1 && clear; ++dy)
                    clear = run[Index(x + dx, y + dy)] == 0;
            if (clear) {
                m_freeLines[static_cast<std::size_t>(x - 1)] |= TLine{1} << (y - 1);
                m_freeLines[static_cast<std::size_t>(m_sizeX + y - 1)] |= TLine{1} << (x - 1);
            }
        }
    FindSunk(board, run);

    // The whole fleet, longest first: the sunk ones and the ones afloat of
    // each length, in an order Arrange draws, which also makes one of those
    // afloat the wounded one.
    int longest = static_cast<int>(board.Fleet.size());
    for (const int length : m_sunkLengths)
        longest = std::max(longest, length);
    for (int length = longest; length >= 1; --length) {
        const int afloat = length <= static_cast<int>(board.Fleet.size())
            ? board.Fleet[static_cast<std::size_t>(length - 1)]
            : 0;
        for (std::size_t k = 0; k < m_sunk.size(); ++k)
            if (m_sunkLengths[k] == length)
                m_fleetSlots.push_back({length, TRole::Sunk, m_sunk[k]});
        m_fleetSlots.insert(m_fleetSlots.end(), static_cast<std::size_t>(afloat), TSlot{length, TRole::Afloat, {0, 0}});
    }
    if (std::none_of(m_fleetSlots.begin(), m_fleetSlots.end(),
                     [](const TSlot& slot) { return slot.role != TRole::Sunk; }))
        return m_fleetSlots.clear();
    if (board.Wounded) {
        m_woundedPlaces.assign(static_cast<std::size_t>(longest), {});
        // Each ship afloat that could be the wounded one is as likely to be.
        for (const int length : wounded.PossibleLengths(board)) {
            for (const TWoundedShip::TPlacement& place : wounded.Placements(board, length))
                m_woundedPlaces[static_cast<std::size_t>(length - 1)].push_back(
                    {static_cast<int>(Index(place.x, place.y)),
                     place.axis == TWoundedShip::TAxis::AlongRow ? m_height : 1});
            m_woundedLengths.insert(m_woundedLengths.end(), board.Fleet[static_cast<std::size_t>(length - 1)], length);
        }
        if (m_woundedLengths.empty())
            return m_fleetSlots.clear();
    }
    m_startPlaces.assign(static_cast<std::size_t>(longest), 0);
    for (int length = 1; length <= longest; ++length) {
        m_countedLength = 0;
        m_startPlaces[static_cast<std::size_t>(length - 1)] = OpenPlaces(length, false);
    }
}

// Sunk ships are the runs of hits apart from the wounded ship's: a run whose
// length is not its code (a board no game leaves) is passed over.
void TFleetPosterior::FindSunk(const TPirat& board, const std::vector<std::uint8_t>& run)
{
    m_sunk.clear();
    m_sunkLengths.clear();
    std::vector<std::uint8_t> seen(run);
    const auto hit = [&](int x, int y) {
        return x >= 1 && x <= m_sizeX && y >= 1 && y <= m_sizeY && board.ShotMap.at(x, y) > 0 && !seen[Index(x, y)];
    };
    for (int x = 1; x <= m_sizeX; ++x)
        for (int y = 1; y <= m_sizeY; ++y) {
            if (!hit(x, y))
                continue;
            const bool across = hit(x + 1, y);
            const int dx = across ? 1 : 0;
            const int dy = 1 - dx;
            const int code = board.ShotMap.at(x, y);
            int length = 0;
            bool straight = true;
            for (int cx = x, cy = y; hit(cx, cy); cx += dx, cy += dy, ++length) {
                seen[Index(cx, cy)] = 1;
                straight = straight && board.ShotMap.at(cx, cy) == code && !hit(cx + dy, cy + dx);
            }
            if (straight && length == code)
                m_sunk.push_back({static_cast<int>(Index(x, y)), across ? m_height : 1}),
                    m_sunkLengths.push_back(length);
        }
}

// Which ship afloat is the wounded one, each alike, and which of the ships
// of each length are the sunk ones: every arrangement alike.
void TFleetPosterior::Arrange(TRandom& random)
{
    m_slots = m_fleetSlots;
    if (!m_woundedLengths.empty()) {
        const std::size_t count = m_woundedLengths.size();
        const int length = m_woundedLengths[count == 1 ? 0 : random.Random(static_cast<std::uint32_t>(count))];
        const auto slot = std::find_if(m_slots.begin(), m_slots.end(),
                                       [&](const TSlot& s) { return s.length == length && s.role == TRole::Afloat; });
        slot->role = TRole::Wounded; // there is one: the length is among those afloat
    }
    for (std::size_t first = 0; first < m_slots.size();) {
        std::size_t end = first;
        while (end < m_slots.size() && m_slots[end].length == m_slots[first].length)
            ++end;
        for (std::size_t i = end - first; i > 1; --i)
            std::swap(m_slots[first + i - 1], m_slots[first + random.Random(static_cast<std::uint32_t>(i))]);
        first = end;
    }
}

bool TFleetPosterior::LayOut(TRandom& random, const TStyleRun& run, double& weight)
{
    m_places = run.places;
    m_spreadValid = false;
    m_lines = m_startLines;
    m_countedLength = 0;
    m_placed.clear();
    weight = 1;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const TSlot& slot = m_slots[i];
        const double anywhere = OpenPlaces(slot.length, false);
        TWindow chosen = slot.sunkAt;
        // A constant over every sample and style keeps the weights near 1.
        const double scale = m_startPlaces[static_cast<std::size_t>(slot.length - 1)];
        if (slot.role == TRole::Sunk) {
            const double place = WeightOf(chosen, slot.length);
            if (!IsOpen(chosen, slot.length) || !(anywhere > 0) || !(place > 0))
                return false;
            weight *= run.uniform ? scale : scale * place / anywhere;
        } else {
            double open = 0;
            if (!Choose(random, slot, chosen, open))
                return false;
            weight *= run.uniform ? open : open / anywhere;
            if (i + 1 == m_slots.size() && slot.role == TRole::Afloat)
                Spread(slot.length, open);
        }
        m_placed.push_back(chosen);
        // The counts follow the ship only when the next ship is as long.
        if (i + 1 == m_slots.size() || m_slots[i + 1].length != slot.length)
            m_countedLength = 0;
        Place(chosen, slot.length);
    }
    return true;
}

// A place drawn among those open to the slot's ship on its ground, each as
// likely as its weight, and the weight of them all; false when there was none.
bool TFleetPosterior::Choose(TRandom& random, const TSlot& slot, TWindow& chosen, double& open)
{
    if (slot.role == TRole::Afloat) {
        open = OpenPlaces(slot.length, true);
        if (!(open > 0))
            return false;
        chosen = DrawOpen(random, open, slot.length);
        return chosen.start > 0;
    }
    m_open.clear();
    m_openWeights.clear();
    open = 0;
    for (const TWindow& window : m_woundedPlaces[static_cast<std::size_t>(slot.length - 1)]) {
        const double place = IsOpen(window, slot.length) ? WeightOf(window, slot.length) : 0;
        if (place > 0) {
            m_open.push_back(window);
            m_openWeights.push_back(place);
            open += place;
        }
    }
    if (m_open.empty())
        return false;
    if (!m_places || !m_places->Weighted()) {
        chosen = m_open[random.Random(static_cast<std::uint32_t>(m_open.size()))];
        return true;
    }
    double left = UnitDraw(random) * open;
    std::size_t k = 0;
    while (k + 1 < m_open.size() && left >= m_openWeights[k])
        left -= m_openWeights[k++];
    chosen = m_open[k];
    return true;
}

std::uint64_t TFleetPosterior::OpenStarts(int line, int length, bool onFreeGround) const
{
    std::uint64_t starts = RunStarts(OpenLine(line, onFreeGround), length);
    if (m_places)
        starts &= m_places->allowed[static_cast<std::size_t>(length - 1)][static_cast<std::size_t>(line)];
    return starts;
}

const double* TFleetPosterior::LineWeights(int line, int length) const
{
    if (!m_places || !m_places->Weighted())
        return nullptr;
    return &m_places->weight[static_cast<std::size_t>(length - 1)][static_cast<std::size_t>(line) * 64];
}

TFleetPosterior::TWindow TFleetPosterior::WindowAt(int line, int bit) const
{
    return line < m_sizeX ? TWindow{static_cast<int>(Index(line + 1, bit + 1)), 1}
                          : TWindow{static_cast<int>(Index(bit + 1, line - m_sizeX + 1)), m_height};
}

// An open place on free ground, each as likely as its weight: by number
// when every place weighs 1, columns first, each line from its lowest cell.
// Its start is 0 when none was found.
TFleetPosterior::TWindow TFleetPosterior::DrawOpen(TRandom& random, double open, int length) const
{
    const bool weighted = m_places && m_places->Weighted();
    double left = weighted ? UnitDraw(random) * open
                           : static_cast<double>(random.Random(static_cast<std::uint32_t>(open)));
    const int lines = Lines(length);
    for (int line = 0; line < lines; ++line) {
        const double count = m_lineCounts[1][static_cast<std::size_t>(line)];
        if (!(count > 0))
            continue;
        if (left >= count && line + 1 < lines) {
            left -= count;
            continue;
        }
        std::uint64_t starts = OpenStarts(line, length, true);
        if (starts == 0)
            continue;
        int bit = std::countr_zero(starts);
        if (weighted) {
            const double* place = LineWeights(line, length);
            for (; starts != 0; starts &= starts - 1) {
                bit = std::countr_zero(starts);
                if (left < place[bit])
                    break;
                left -= place[bit];
            }
        } else {
            for (auto n = static_cast<long>(left); n > 0 && (starts & (starts - 1)) != 0; --n)
                starts &= starts - 1;
            bit = std::countr_zero(starts);
        }
        return WindowAt(line, bit);
    }
    return {0, 1}; // only when rounding left nothing open
}

// The ship and its band of one cell leave the open cells of every line
// through them.
void TFleetPosterior::Place(const TWindow& window, int length)
{
    const int x = window.start / m_height, y = window.start % m_height;
    const bool down = window.step == 1;
    const int firstX = std::max(1, x - 1), lastX = std::min(m_sizeX, down ? x + 1 : x + length);
    const int firstY = std::max(1, y - 1), lastY = std::min(m_sizeY, down ? y + length : y + 1);
    const auto span = [](int first, int last) { return ((TLine{1} << (last - first + 1)) - 1) << (first - 1); };
    const TLine rows = span(firstY, lastY), columns = span(firstX, lastX);
    for (int cx = firstX; cx <= lastX; ++cx) {
        m_lines[static_cast<std::size_t>(cx - 1)] &= ~rows;
        RecountLine(cx - 1);
    }
    for (int cy = firstY; cy <= lastY; ++cy) {
        m_lines[static_cast<std::size_t>(m_sizeX + cy - 1)] &= ~columns;
        RecountLine(m_sizeX + cy - 1);
    }
}

TFleetPosterior::TShip TFleetPosterior::ShipAt(const TWindow& window, int length) const
{
    return {window.start / m_height, window.start % m_height, length, window.step != 1};
}

void TFleetPosterior::Record(double weight, const TSampleListener& listener)
{
    m_total += weight;
    if (listener)
        m_report.clear();
    // The last ship, when afloat, adds its chance of every cell instead of
    // the place drawn for it: the same on average, with less spread.
    if (m_spreadValid)
        for (std::size_t cell = 0; cell < m_spread.size(); ++cell)
            m_hits[cell] += weight * m_spread[cell];
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const TSlot& slot = m_slots[i];
        if (slot.role == TRole::Sunk)
            continue;
        const TWindow& window = m_placed[i];
        const int counted = m_spreadValid && i + 1 == m_slots.size() ? 0 : slot.length;
        for (int k = 0, cell = window.start; k < counted; ++k, cell += window.step)
            m_hits[static_cast<std::size_t>(cell)] += weight;
        if (slot.role == TRole::Wounded)
            AddWounded(ShipAt(window, slot.length), weight);
        if (listener) {
            if (slot.role == TRole::Wounded)
                m_report.insert(m_report.begin(), ShipAt(window, slot.length));
            else
                m_report.push_back(ShipAt(window, slot.length));
        }
    }
    if (listener)
        listener(m_report, weight);
}

// The style's weight of a place; a ship of one cell lies down a column.
double TFleetPosterior::WeightOf(const TWindow& window, int length) const
{
    if (!m_places)
        return 1;
    const int x = window.start / m_height, y = window.start % m_height;
    const bool down = window.step == 1 || length == 1;
    return m_places->WeightOf(length, down ? x - 1 : m_sizeX + y - 1, down ? y - 1 : x - 1);
}

void TFleetPosterior::AddWounded(const TShip& ship, double weight)
{
    for (TWoundedPlace& place : m_woundedWeights)
        if (place.ship.x == ship.x && place.ship.y == ship.y && place.ship.length == ship.length &&
            place.ship.across == ship.across) {
            place.weight += weight;
            return;
        }
    m_woundedWeights.push_back({ship, weight});
}

// For the sample's last ship, afloat, of `length`: the chance of every cell
// that the ship covers it, over the places open to it on free ground, which
// weigh `open` in all.
void TFleetPosterior::Spread(int length, double open)
{
    m_spread.assign(m_hits.size(), 0.0);
    m_spreadValid = true;
    for (int line = 0, lines = Lines(length); line < lines; ++line) {
        const double* place = LineWeights(line, length);
        for (std::uint64_t starts = OpenStarts(line, length, true); starts != 0; starts &= starts - 1) {
            const int bit = std::countr_zero(starts);
            const double share = (place ? place[bit] : 1.0) / open;
            const TWindow window = WindowAt(line, bit);
            for (int k = 0, cell = window.start; k < length; ++k, cell += window.step)
                m_spread[static_cast<std::size_t>(cell)] += share;
        }
    }
}

bool TFleetPosterior::IsOpen(const TWindow& window, int length) const
{
    const int x = window.start / m_height, y = window.start % m_height;
    const bool down = window.step == 1;
    const TLine line = m_lines[static_cast<std::size_t>(down ? x - 1 : m_sizeX + y - 1)];
    const TLine cells = ((TLine{1} << length) - 1) << ((down ? y : x) - 1);
    return (line & cells) == cells;
}

// The open places of every line are counted for one length at a time: the
// ships come longest first, so a sample recounts the board only when the
// length changes and, in between, the lines each placed ship crosses. With
// weights the totals are summed afresh, so that rounding never leaves a
// weight where no place is open.
double TFleetPosterior::OpenPlaces(int length, bool onFreeGround)
{
    const int ground = onFreeGround ? 1 : 0;
    if (length != m_countedLength) {
        m_countedLength = length;
        const auto lines = static_cast<std::size_t>(m_sizeX + m_sizeY);
        for (int g = 0; g < 2; ++g) {
            m_lineCounts[g].assign(lines, 0);
            m_totals[g] = 0;
        }
        for (int line = 0; line < m_sizeX + m_sizeY; ++line)
            RecountLine(line);
    }
    if (m_places && m_places->Weighted()) {
        double total = 0;
        for (const double count : m_lineCounts[ground])
            total += count;
        return total;
    }
    return m_totals[ground];
}

// A ship of one cell lies the same either way: counted on the columns only.
void TFleetPosterior::RecountLine(int line)
{
    if (m_countedLength == 0)
        return;
    const auto at = static_cast<std::size_t>(line);
    const bool counted = line < Lines(m_countedLength);
    for (int ground = 0; ground < 2; ++ground) {
        double count = 0;
        if (counted) {
            std::uint64_t starts = OpenStarts(line, m_countedLength, ground == 1);
            if (const double* place = LineWeights(line, m_countedLength)) {
                for (; starts != 0; starts &= starts - 1)
                    count += place[std::countr_zero(starts)];
            } else {
                count = Count(starts);
            }
        }
        m_totals[ground] += count - m_lineCounts[ground][at];
        m_lineCounts[ground][at] = count;
    }
}

bool TFleetPosterior::LayOutEmpty(int sizeX, int sizeY, const TFleetPlan& plan, const TPlaceWeights& places,
                                  TRandom& random, std::vector<TShip>& ships, double& logPlaces)
{
    ships.clear();
    logPlaces = 0;
    if (sizeX < 1 || sizeY < 1 || sizeX >= kLongestLine || sizeY >= kLongestLine || places.sizeX != sizeX ||
        places.sizeY != sizeY || places.allowed.size() < plan.size())
        return false;
    Size(sizeX, sizeY);
    m_places = &places;
    for (int length = static_cast<int>(plan.size()); length >= 1; --length)
        for (int k = 0; k < plan[static_cast<std::size_t>(length - 1)]; ++k) {
            const double open = OpenPlaces(length, true);
            if (!(open > 0))
                return false;
            const TWindow chosen = DrawOpen(random, open, length);
            if (chosen.start == 0)
                return false;
            logPlaces += std::log(open);
            ships.push_back(ShipAt(chosen, length));
            Place(chosen, length);
        }
    return true;
}

double TFleetPosterior::LogChance(int sizeX, int sizeY, const std::vector<TShip>& ships, const TPlaceWeights& places)
{
    if (sizeX < 1 || sizeY < 1 || sizeX >= kLongestLine || sizeY >= kLongestLine || places.sizeX != sizeX ||
        places.sizeY != sizeY)
        return kNever;
    Size(sizeX, sizeY);
    m_places = &places;
    double chance = 0;
    for (const TShip& ship : ships) {
        const bool across = ship.across && ship.length > 1;
        const int lastX = across ? ship.x + ship.length - 1 : ship.x;
        const int lastY = across ? ship.y : ship.y + ship.length - 1;
        if (ship.length < 1 || static_cast<std::size_t>(ship.length) > places.allowed.size() || ship.x < 1 ||
            ship.y < 1 || lastX > sizeX || lastY > sizeY)
            return kNever;
        const TWindow window{static_cast<int>(Index(ship.x, ship.y)), across ? m_height : 1};
        const double anywhere = OpenPlaces(ship.length, false);
        const double place = IsOpen(window, ship.length) ? WeightOf(window, ship.length) : 0;
        if (!(place > 0) || !(anywhere > 0))
            return kNever;
        chance += std::log(place) - std::log(anywhere);
        Place(window, ship.length);
    }
    return chance;
}
