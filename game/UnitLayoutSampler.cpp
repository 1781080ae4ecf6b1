/*
 * Estimates where ships can lie by laying out random fleets and counting the cells they cover.
 * Prepare must run first: it copies the board into a flat bordered grid and lists each ship
 * length's possible windows once, for LayOut to draw from on every attempt. Only complete fleets
 * are added to m_hits.
 */
#include "UnitLayoutSampler.h"

#include "UnitClass.h"
#include "UnitRandom.h"

#include <algorithm>

int TLayoutSampler::Sample(const TPirat& board, TRandom& random, int samples)
{
    Prepare(board);
    int kept = 0;
    // The cap ends the loop when the fleet hardly ever fits: 300 samples allow 1200 attempts, and
    // the result may be 0.
    for (int attempt = 0; attempt < samples * kAttemptsPerSample && kept < samples; ++attempt) {
        if (!LayOut(random))
            continue;
        ++kept;
        // Ships of a sample never overlap, so a cell gains at most one per kept sample.
        for (std::size_t ship = 0; ship < m_placed.size(); ++ship)
            for (int i = 0, cell = m_placed[ship].start; i < m_ships[ship]; ++i, cell += m_placed[ship].step)
                ++m_hits[static_cast<std::size_t>(cell)];
    }
    return kept;
}

void TLayoutSampler::Prepare(const TPirat& board)
{
    m_height = board.SizeY + 2;
    const auto cells = static_cast<std::size_t>(board.SizeX + 2) * static_cast<std::size_t>(m_height);
    m_free.assign(cells, 0);
    m_hits.assign(cells, 0);
    // Marks from an earlier call can stay, because the stamp keeps rising and old values no longer
    // match it.
    if (m_blocked.size() != cells) {
        m_blocked.assign(cells, 0);
        m_stamp = 0;
    }
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            m_free[static_cast<std::size_t>(Index(x, y))] = board.ShotMap.at(x, y) == 0;

    m_ships.clear();
    for (std::size_t k = board.Fleet.size(); k-- > 0;)
        m_ships.insert(m_ships.end(), board.Fleet[k], static_cast<int>(k + 1));

    m_windows.assign(board.Fleet.size(), {});
    for (std::size_t k = 0; k < board.Fleet.size(); ++k) {
        if (board.Fleet[k] == 0)
            continue;
        const int length = static_cast<int>(k + 1);
        for (int x = 1; x <= board.SizeX; ++x)
            for (int y = 1; y <= board.SizeY; ++y) {
                const TWindow down{Index(x, y), 1};
                const TWindow across{Index(x, y), m_height};
                // The bound is tested before IsFree, which has no range check of its own.
                if (y + length - 1 <= board.SizeY && IsFree(down, length))
                    m_windows[k].push_back(down);
                // A ship of one cell lies the same either way: list it once.
                if (length > 1 && x + length - 1 <= board.SizeX && IsFree(across, length))
                    m_windows[k].push_back(across);
            }
    }
}

// One sample: true when every ship found a place.
bool TLayoutSampler::LayOut(TRandom& random)
{
    // Raising the stamp empties m_blocked without touching it. On wrap to 0 the marks are really
    // cleared, since old ones could match again; 0 is kept for unmarked cells.
    if (++m_stamp == 0) {
        std::fill(m_blocked.begin(), m_blocked.end(), 0);
        m_stamp = 1;
    }
    m_placed.clear();
    for (const int length : m_ships) {
        const std::vector<TWindow>& windows = m_windows[static_cast<std::size_t>(length - 1)];
        if (windows.empty())
            return false;
        const auto count = static_cast<std::uint32_t>(windows.size());
        const TWindow* chosen = nullptr;
        // Redrawing after a blocked pick leaves the open windows equally likely, as the full list
        // below does, but usually without a scan.
        for (int tries = 0; tries < kRandomTries && chosen == nullptr; ++tries) {
            const TWindow& pick = windows[random.Random(count)];
            if (IsOpen(pick, length))
                chosen = &pick;
        }
        if (chosen == nullptr) {
            // A crowded board: list the places left and draw among them.
            m_open.clear();
            for (const TWindow& window : windows)
                if (IsOpen(window, length))
                    m_open.push_back(window);
            if (m_open.empty())
                return false;
            chosen = &m_open[random.Random(static_cast<std::uint32_t>(m_open.size()))];
        }
        m_placed.push_back(*chosen);
        Block(*chosen, length);
    }
    return true;
}

bool TLayoutSampler::IsFree(const TWindow& window, int length) const
{
    for (int i = 0, cell = window.start; i < length; ++i, cell += window.step)
        if (!m_free[static_cast<std::size_t>(cell)])
            return false;
    return true;
}

bool TLayoutSampler::IsOpen(const TWindow& window, int length) const
{
    for (int i = 0, cell = window.start; i < length; ++i, cell += window.step)
        if (m_blocked[static_cast<std::size_t>(cell)] == m_stamp)
            return false;
    return true;
}

// The ship and its band of one cell: no later ship of the sample may touch it.
void TLayoutSampler::Block(const TWindow& window, int length)
{
    std::uint32_t* blocked = m_blocked.data();
    const int along = window.step;
    const int across = along == 1 ? m_height : 1;
    for (int side = -1; side <= 1; ++side) {
        // Starts one cell before the ship, on the line beside it. The border keeps this in the
        // array: with m_height 12, a ship down from (1, 1) starts at 13, and its first band cell
        // is 13 - 12 - 1 = 0.
        const int first = window.start + side * across - along;
        for (int i = 0; i < length + 2; ++i)
            blocked[first + i * along] = m_stamp;
    }
}
