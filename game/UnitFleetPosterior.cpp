// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitFleetPosterior.h"

#include "UnitClass.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <algorithm>
#include <bit>

int TFleetPosterior::Sample(const TPirat& board, TRandom& random, int samples, const TSampleListener& listener)
{
    Prepare(board);
    if (m_slots.empty())
        return 0;
    int kept = 0;
    for (int sample = 0; sample < samples; ++sample) {
        Arrange(random);
        double weight = 1;
        if (LayOut(random, weight)) {
            Record(weight, listener);
            ++kept;
        }
    }
    return kept;
}

void TFleetPosterior::Prepare(const TPirat& board)
{
    m_sizeX = board.SizeX;
    m_sizeY = board.SizeY;
    m_height = m_sizeY + 2;
    const std::size_t cells = static_cast<std::size_t>(m_sizeX + 2) * static_cast<std::size_t>(m_height);
    m_hits.assign(cells, 0.0);
    m_woundedHits.assign(cells, 0.0);
    m_total = 0;
    m_slots.clear();
    m_woundedPlaces.clear();
    if (m_sizeX < 1 || m_sizeY < 1 || m_sizeX >= kLongestLine || m_sizeY >= kLongestLine)
        return;

    const TWoundedShip wounded = board.Wounded ? TWoundedShip::Of(board) : TWoundedShip{};
    if (board.Wounded && wounded.length == 0)
        return;
    std::vector<std::uint8_t> run(cells, 0);
    for (const TWoundedShip::TCell& hit : wounded.hits)
        run[Index(hit.x, hit.y)] = 1;
    // Ships afloat but the wounded one lie on unknown cells clear of its hits.
    const int lines = m_sizeX + m_sizeY;
    m_freeLines.assign(static_cast<std::size_t>(lines), 0);
    m_startLines.assign(static_cast<std::size_t>(lines), 0);
    for (int x = 1; x <= m_sizeX; ++x)
        for (int y = 1; y <= m_sizeY; ++y) {
            bool clear = board.ShotMap.at(x, y) == 0;
            for (int dx = -1; dx <= 1 && clear; ++dx)
                for (int dy = -1; dy <= 1 && clear; ++dy)
                    clear = run[Index(x + dx, y + dy)] == 0;
            const TLine inColumn = TLine{1} << (y - 1), inRow = TLine{1} << (x - 1);
            m_startLines[static_cast<std::size_t>(x - 1)] |= inColumn;
            m_startLines[static_cast<std::size_t>(m_sizeX + y - 1)] |= inRow;
            if (clear) {
                m_freeLines[static_cast<std::size_t>(x - 1)] |= inColumn;
                m_freeLines[static_cast<std::size_t>(m_sizeX + y - 1)] |= inRow;
            }
        }
    FindSunk(board, run);

    // The whole fleet, longest first: the wounded ship, the sunk ones and
    // the ones afloat of each length, in an order Arrange draws.
    int longest = std::max(static_cast<int>(board.Fleet.size()), wounded.length);
    for (const int length : m_sunkLengths)
        longest = std::max(longest, length);
    for (int length = longest; length >= 1; --length) {
        int afloat = length <= static_cast<int>(board.Fleet.size()) ? board.Fleet[static_cast<std::size_t>(length - 1)] : 0;
        if (wounded.length == length) {
            if (afloat == 0)
                return m_slots.clear();
            m_slots.push_back({length, TRole::Wounded, {0, 0}});
            --afloat;
        }
        for (std::size_t k = 0; k < m_sunk.size(); ++k)
            if (m_sunkLengths[k] == length)
                m_slots.push_back({length, TRole::Sunk, m_sunk[k]});
        m_slots.insert(m_slots.end(), static_cast<std::size_t>(afloat), TSlot{length, TRole::Afloat, {0, 0}});
    }
    if (std::none_of(m_slots.begin(), m_slots.end(), [](const TSlot& slot) { return slot.role != TRole::Sunk; }))
        return m_slots.clear();
    if (board.Wounded) {
        for (const TWoundedShip::TPlacement& place : wounded.Placements(board))
            m_woundedPlaces.push_back({static_cast<int>(Index(place.x, place.y)),
                                       place.axis == TWoundedShip::TAxis::AlongRow ? m_height : 1});
        if (m_woundedPlaces.empty())
            return m_slots.clear();
    }
    m_lines = m_startLines;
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

// Which of the ships of each length is the wounded one and which the sunk
// ones: every arrangement alike.
void TFleetPosterior::Arrange(TRandom& random)
{
    for (std::size_t first = 0; first < m_slots.size();) {
        std::size_t end = first;
        while (end < m_slots.size() && m_slots[end].length == m_slots[first].length)
            ++end;
        for (std::size_t i = end - first; i > 1; --i)
            std::swap(m_slots[first + i - 1], m_slots[first + random.Random(static_cast<std::uint32_t>(i))]);
        first = end;
    }
}

bool TFleetPosterior::LayOut(TRandom& random, double& weight)
{
    m_lines = m_startLines;
    m_countedLength = 0;
    m_placed.clear();
    weight = 1;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const TSlot& slot = m_slots[i];
        const long anywhere = OpenPlaces(slot.length, false);
        TWindow chosen = slot.sunkAt;
        if (slot.role == TRole::Sunk) {
            if (!IsOpen(chosen, slot.length) || anywhere == 0)
                return false;
            // A constant over every sample keeps the weights near 1.
            weight *= static_cast<double>(m_startPlaces[static_cast<std::size_t>(slot.length - 1)]) /
                      static_cast<double>(anywhere);
        } else {
            long open = 0;
            if (!Choose(random, slot, chosen, open))
                return false;
            weight *= static_cast<double>(open) / static_cast<double>(anywhere);
        }
        m_placed.push_back(chosen);
        // The counts follow the ship only when the next ship is as long.
        if (i + 1 == m_slots.size() || m_slots[i + 1].length != slot.length)
            m_countedLength = 0;
        Place(chosen, slot.length);
    }
    return true;
}

// A place drawn alike among those open to the slot's ship on its ground, and
// how many there were; false when there was none.
bool TFleetPosterior::Choose(TRandom& random, const TSlot& slot, TWindow& chosen, long& open)
{
    if (slot.role == TRole::Afloat) {
        open = OpenPlaces(slot.length, true);
        if (open == 0)
            return false;
        chosen = NthOpen(static_cast<long>(random.Random(static_cast<std::uint32_t>(open))), slot.length);
        return true;
    }
    m_open.clear();
    for (const TWindow& window : m_woundedPlaces)
        if (IsOpen(window, slot.length))
            m_open.push_back(window);
    if (m_open.empty())
        return false;
    open = static_cast<long>(m_open.size());
    chosen = m_open[random.Random(static_cast<std::uint32_t>(m_open.size()))];
    return true;
}

namespace {

// Bit i set when the length cells from bit i on are all set.
std::uint64_t Starts(std::uint64_t line, int length)
{
    std::uint64_t starts = line;
    for (int i = 1; i < length; ++i)
        starts &= line >> i;
    return starts;
}

// The bits set, counted in place: std::popcount becomes a library call on
// processors the build may not assume have the instruction.
int Count(std::uint64_t bits)
{
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

} // namespace

// The place of number n among those open on free ground, columns first,
// each line from its lowest cell.
TFleetPosterior::TWindow TFleetPosterior::NthOpen(long n, int length) const
{
    const int lines = length == 1 ? m_sizeX : m_sizeX + m_sizeY;
    for (int line = 0; line < lines; ++line) {
        const int count = m_lineCounts[1][static_cast<std::size_t>(line)];
        if (n >= count) {
            n -= count;
            continue;
        }
        std::uint64_t starts = Starts(OpenLine(line, true), length);
        for (; n > 0; --n)
            starts &= starts - 1;
        const int bit = std::countr_zero(starts);
        return line < m_sizeX ? TWindow{static_cast<int>(Index(line + 1, bit + 1)), 1}
                              : TWindow{static_cast<int>(Index(bit + 1, line - m_sizeX + 1)), m_height};
    }
    return {0, 1}; // never: n is below the count of open places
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

void TFleetPosterior::Record(double weight, const TSampleListener& listener)
{
    m_total += weight;
    if (listener)
        m_report.clear();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const TSlot& slot = m_slots[i];
        if (slot.role == TRole::Sunk)
            continue;
        const TWindow& window = m_placed[i];
        for (int k = 0, cell = window.start; k < slot.length; ++k, cell += window.step) {
            m_hits[static_cast<std::size_t>(cell)] += weight;
            if (slot.role == TRole::Wounded)
                m_woundedHits[static_cast<std::size_t>(cell)] += weight;
        }
        if (listener) {
            const TShip ship{window.start / m_height, window.start % m_height, slot.length, window.step != 1};
            if (slot.role == TRole::Wounded)
                m_report.insert(m_report.begin(), ship);
            else
                m_report.push_back(ship);
        }
    }
    if (listener)
        listener(m_report, weight);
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
// length changes and, in between, the lines each placed ship crosses.
long TFleetPosterior::OpenPlaces(int length, bool onFreeGround)
{
    if (length != m_countedLength) {
        m_countedLength = length;
        const auto lines = static_cast<std::size_t>(m_sizeX + m_sizeY);
        for (int ground = 0; ground < 2; ++ground) {
            m_lineCounts[ground].assign(lines, 0);
            m_totals[ground] = 0;
        }
        for (int line = 0; line < m_sizeX + m_sizeY; ++line)
            RecountLine(line);
    }
    return m_totals[onFreeGround ? 1 : 0];
}

// A ship of one cell lies the same either way: counted on the columns only.
void TFleetPosterior::RecountLine(int line)
{
    if (m_countedLength == 0)
        return;
    const auto at = static_cast<std::size_t>(line);
    const bool counted = m_countedLength > 1 || line < m_sizeX;
    for (int ground = 0; ground < 2; ++ground) {
        const int count = counted ? Count(Starts(OpenLine(line, ground == 1), m_countedLength)) : 0;
        m_totals[ground] += count - m_lineCounts[ground][at];
        m_lineCounts[ground][at] = count;
    }
}
