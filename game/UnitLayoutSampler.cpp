#include "UnitLayoutSampler.h"

#include "UnitClass.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <algorithm>

int TLayoutSampler::Sample(const TPirat& board, TRandom& random, int samples, const TSampleListener& listener,
                           int sweeps)
{
    Prepare(board);
    if (m_ships.empty() || samples < 1)
        return 0;
    if (sweeps < 1)
        return SampleApart(random, samples, listener);
    bool laidOut = false;
    for (int attempt = 0; attempt < kFirstLayouts && !laidOut; ++attempt)
        laidOut = LayOut(random);
    if (!laidOut)
        return 0;
    const int sweep = static_cast<int>(m_ships.size());
    for (int move = 0; move < kBurnInSweeps * sweep; ++move)
        Move(random);
    for (int kept = 0; kept < samples; ++kept) {
        for (int move = 0; move < sweeps * sweep; ++move)
            Move(random);
        Record(listener);
    }
    return samples;
}

// Each sample laid out afresh: no two alike by descent, at a slight bias.
int TLayoutSampler::SampleApart(TRandom& random, int samples, const TSampleListener& listener)
{
    int kept = 0;
    for (int attempt = 0; attempt < samples * kAttemptsPerSample && kept < samples; ++attempt)
        if (LayOut(random)) {
            ++kept;
            Record(listener);
        }
    return kept;
}

void TLayoutSampler::Prepare(const TPirat& board)
{
    m_height = board.SizeY + 2;
    const auto cells = static_cast<std::size_t>(board.SizeX + 2) * static_cast<std::size_t>(m_height);
    m_free.assign(cells, 0);
    m_hits.assign(cells, 0);
    m_woundedHits.assign(cells, 0);
    m_covered.assign(cells, 0);
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            m_free[static_cast<std::size_t>(Index(x, y))] = board.ShotMap.at(x, y) == 0;

    m_ships.clear();
    for (std::size_t k = board.Fleet.size(); k-- > 0;)
        m_ships.insert(m_ships.end(), board.Fleet[k], static_cast<int>(k + 1));
    ListWounded(board);

    m_windows.assign(board.Fleet.size(), {});
    for (std::size_t k = 0; k < board.Fleet.size(); ++k) {
        if (board.Fleet[k] == 0)
            continue;
        const int length = static_cast<int>(k + 1);
        for (int x = 1; x <= board.SizeX; ++x)
            for (int y = 1; y <= board.SizeY; ++y) {
                const TWindow down{Index(x, y), 1};
                const TWindow across{Index(x, y), m_height};
                if (y + length - 1 <= board.SizeY && IsFree(down, length))
                    m_windows[k].push_back(down);
                // A ship of one cell lies the same either way: list it once.
                if (length > 1 && x + length - 1 <= board.SizeX && IsFree(across, length))
                    m_windows[k].push_back(across);
            }
    }
}

// The wounded ship becomes ship 0, with its own places. A wounded ship that
// is not afloat or has no place leaves m_ships empty: no fleet agrees.
void TLayoutSampler::ListWounded(const TPirat& board)
{
    m_woundedPlaces.clear();
    m_wounded = board.Wounded;
    if (!m_wounded)
        return;
    const TWoundedShip ship = TWoundedShip::Of(board);
    const auto afloat = std::find(m_ships.begin(), m_ships.end(), ship.length);
    if (ship.length == 0 || afloat == m_ships.end()) {
        m_ships.clear();
        return;
    }
    m_ships.erase(afloat);
    m_ships.insert(m_ships.begin(), ship.length);
    for (const TWoundedShip::TPlacement& place : ship.Placements(board))
        m_woundedPlaces.push_back({Index(place.x, place.y),
                                   place.axis == TWoundedShip::TAxis::AlongRow ? m_height : 1});
    if (m_woundedPlaces.empty())
        m_ships.clear();
}

const std::vector<TLayoutSampler::TWindow>& TLayoutSampler::PlacesOf(std::size_t ship) const
{
    if (ship == 0 && m_wounded)
        return m_woundedPlaces;
    return m_windows[static_cast<std::size_t>(m_ships[ship] - 1)];
}

// A first fleet, each ship drawn among the places still open to it: true
// when every ship found one.
bool TLayoutSampler::LayOut(TRandom& random)
{
    std::fill(m_covered.begin(), m_covered.end(), 0);
    m_placed.clear();
    for (std::size_t ship = 0; ship < m_ships.size(); ++ship) {
        const int length = m_ships[ship];
        const std::vector<TWindow>& windows = PlacesOf(ship);
        if (windows.empty())
            return false;
        const auto count = static_cast<std::uint32_t>(windows.size());
        const TWindow* chosen = nullptr;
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
        Cover(*chosen, length, 1);
    }
    return true;
}

// One step of the chain: a ship drawn at random tries a place drawn at random.
void TLayoutSampler::Move(TRandom& random)
{
    const std::size_t ship = random.Random(static_cast<std::uint32_t>(m_ships.size()));
    const std::vector<TWindow>& places = PlacesOf(ship);
    const TWindow& to = places[random.Random(static_cast<std::uint32_t>(places.size()))];
    const int length = m_ships[ship];
    Cover(m_placed[ship], length, -1);
    if (IsOpen(to, length))
        m_placed[ship] = to;
    Cover(m_placed[ship], length, 1);
}

void TLayoutSampler::Record(const TSampleListener& listener)
{
    for (std::size_t ship = 0; ship < m_placed.size(); ++ship)
        for (int i = 0, cell = m_placed[ship].start; i < m_ships[ship]; ++i, cell += m_placed[ship].step) {
            ++m_hits[static_cast<std::size_t>(cell)];
            if (ship == 0 && m_wounded)
                ++m_woundedHits[static_cast<std::size_t>(cell)];
        }
    if (!listener)
        return;
    m_report.clear();
    for (std::size_t ship = 0; ship < m_placed.size(); ++ship) {
        const TWindow& window = m_placed[ship];
        m_report.push_back({window.start / m_height, window.start % m_height, m_ships[ship], window.step != 1});
    }
    listener(m_report);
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
        if (m_covered[static_cast<std::size_t>(cell)] != 0)
            return false;
    return true;
}

// The ship and its band of one cell, counted on every cell they cover.
void TLayoutSampler::Cover(const TWindow& window, int length, int by)
{
    std::uint8_t* covered = m_covered.data();
    const int along = window.step;
    const int across = along == 1 ? m_height : 1;
    for (int side = -1; side <= 1; ++side) {
        const int first = window.start + side * across - along;
        for (int i = 0; i < length + 2; ++i)
            covered[first + i * along] = static_cast<std::uint8_t>(covered[first + i * along] + by);
    }
}
