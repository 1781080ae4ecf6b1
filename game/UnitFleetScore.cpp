// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitFleetScore.h"

#include "UnitHardPirate.h"
#include "UnitRandom.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int kFewestGames = 30;

// Shots of one whole game of the level against the ships on board, whose shot
// grid is emptied first; nothing when the game does not end.
std::optional<int> PlayOut(TPirat& board, TPirateTurn turn)
{
    // The ships stay where they are, so one layout can be played repeatedly. Fleet is not restored
    // here: the caller must set it before each game.
    for (Yrec& column : board.ShotMap.Columns)
        column.Cells.assign(column.Cells.size(), 0);
    board.Shots = board.Hits = 0;
    board.Wounded = board.LastHit = false;
    // The bound ends a game that is never won: a 10 by 10 board allows 102 turns.
    for (int turns = 0; turns <= board.SizeX * board.SizeY + 1; ++turns)
        if (turn(board, nullptr) == TTurnEnd::PirateWon)
            return board.Shots;
    return std::nullopt;
}

// The seed of job number `job` of a score seeded with seed.
std::uint32_t JobSeed(std::uint32_t seed, int job)
{
    // Unsigned arithmetic wraps, and the odd factor of job gives different jobs different seeds:
    // with seed 0, job 0 gets 1 and job 1 gets 40504. A job's draws thus do not depend on which
    // thread takes it.
    return seed * 2654435761u + static_cast<std::uint32_t>(job) * 40503u + 1u;
}

// The games of one score: jobs 0..games-1 are games against the fleet, the
// jobs after them random layouts with their games. Worker threads take jobs
// in turn and count the games they end; the calling thread reports them.
class TScoreGames
{
public:
    TScoreGames(const TPirat& board, const TFleetScoreOptions& options)
        : m_board(board)
        , m_options(options)
        , m_turn(options.level == TPirateLevel::Hard ? HodPirataHardQuick : PirateTurnFor(options.level))
        , m_fleetShots(static_cast<std::size_t>(options.games), 0)
        , m_layoutShots(static_cast<std::size_t>(options.layouts), 0)
    {
    }

    // False when cancelled or when a game could not be played.
    bool Play(const TScoreProgress& progress, bool& cancelled)
    {
        // Progress counts games, not jobs: 30 games and 15 layouts of 2 games make 60 steps from
        // 45 jobs.
        const int total = m_options.games + m_options.layouts * m_options.gamesPerLayout;
        const int threads = ThreadCount();
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([this] { Work(); });
        for (int reported = 0; reported < total;) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return m_done > reported || m_failed; });
            if (m_failed)
                break;
            const int done = m_done;
            // The callback runs without the lock, so a slow one does not hold up workers in
            // GameEnded. It is called once per game even when several ended during one wait.
            lock.unlock();
            if (!progress) {
                reported = done;
            } else if (!progress(++reported, total)) {
                cancelled = m_stop = true;
                break;
            }
        }
        // Workers use this object's members, so they must be joined before Play returns; after
        // that m_failed can be read without the lock.
        m_stop = true;
        for (std::thread& worker : workers)
            worker.join();
        return !cancelled && !m_failed;
    }

    double FleetMean() const { return Mean(m_fleetShots, m_options.games); }
    // Share of the random layouts that need fewer shots than the fleet.
    double HarderThan(double fleetMean) const
    {
        double fewer = 0;
        for (const double shots : m_layoutShots) {
            const double mean = shots / m_options.gamesPerLayout;
            // A tie counts half: against a fleet mean of 40, layouts with means 38, 40, 45 and 50
            // give 1.5 / 4 = 0.375.
            fewer += mean < fleetMean ? 1.0 : mean == fleetMean ? 0.5 : 0.0;
        }
        return fewer / m_options.layouts;
    }

private:
    static double Mean(const std::vector<double>& shots, int games)
    {
        double sum = 0;
        for (const double s : shots)
            sum += s;
        return sum / games;
    }

    int ThreadCount() const
    {
        int threads = m_options.threads;
        // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into
        // 1.
        if (threads < 1)
            threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                 TFleetScoreOptions::kMostThreads);
        return std::min(threads, m_options.games + m_options.layouts);
    }

    void Work()
    {
        // The atomic increment hands each job number to one worker only.
        for (int job = m_nextJob++; job < m_options.games + m_options.layouts && !m_stop; job = m_nextJob++) {
            TRandom random(JobSeed(m_options.seed, job));
            TPirat played(random);
            if (!(job < m_options.games ? PlayFleet(played, job) : PlayLayout(played, job - m_options.games))) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_failed = true;
                // m_done does not move on a failure, so Play has to be woken here to see m_failed.
                m_changed.notify_all();
                return;
            }
        }
    }

    bool PlayFleet(TPirat& played, int game)
    {
        played.SetSize(static_cast<std::uint8_t>(m_board.SizeX), static_cast<std::uint8_t>(m_board.SizeY));
        played.ShipMap = m_board.ShipMap;
        played.Fleet = m_board.Fleet;
        const std::optional<int> shots = PlayOut(played, m_turn);
        if (!shots)
            return false;
        m_fleetShots[static_cast<std::size_t>(game)] = *shots;
        GameEnded();
        return true;
    }

    bool PlayLayout(TPirat& played, int layout)
    {
        played.SetSize(static_cast<std::uint8_t>(m_board.SizeX), static_cast<std::uint8_t>(m_board.SizeY));
        if (!played.PlaceFleet(m_board.Fleet))
            return false;
        // A stop may leave this layout's sum incomplete, which is harmless because Play then
        // returns false and no score is computed.
        for (int game = 0; game < m_options.gamesPerLayout && !m_stop; ++game) {
            played.Fleet = m_board.Fleet;
            const std::optional<int> shots = PlayOut(played, m_turn);
            if (!shots)
                return false;
            m_layoutShots[static_cast<std::size_t>(layout)] += *shots;
            GameEnded();
        }
        return true;
    }

    void GameEnded()
    {
        // Counting under the mutex keeps Play from missing the notification between testing its
        // condition and going to sleep.
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_done;
        m_changed.notify_all();
    }

    const TPirat& m_board;
    const TFleetScoreOptions& m_options;
    const TPirateTurn m_turn;
    std::vector<double> m_fleetShots;  // by game
    std::vector<double> m_layoutShots; // by layout, over its games
    std::atomic<int> m_nextJob{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_done = 0;        // games ended, under m_mutex
    bool m_failed = false; // under m_mutex
};

} // namespace

TFleetScoreOptions TFleetScoreOptions::For(TPirateLevel level, std::uint32_t seed, int sizeX, int sizeY)
{
    TFleetScoreOptions options;
    options.level = level;
    options.seed = seed;
    if (level == TPirateLevel::Hard) {
        // These equal the lower limits applied below, so board size never changes the Hard counts.
        options.games = 30;
        options.layouts = 15;
        options.gamesPerLayout = 1;
    }
    // A game's cost grows about as the square of the board's cells.
    const double cells = std::max(1, sizeX * sizeY) / 100.0;
    // A 20 by 20 board has cells = 4 and scale = 1/16. Games shrink by 16, layouts and games per
    // layout by 4 each, so both parts lose the same share of work until a lower limit applies.
    const double scale = cells > 1 ? 1 / (cells * cells) : 1;
    options.games = std::max(kFewestGames, static_cast<int>(options.games * scale));
    options.layouts = std::max(kFewestGames / 2, static_cast<int>(options.layouts * std::sqrt(scale)));
    options.gamesPerLayout = std::max(1, static_cast<int>(options.gamesPerLayout * std::sqrt(scale)));
    return options;
}

TFleetScore ScoreFleet(const TPirat& board, const TFleetScoreOptions& options, const TScoreProgress& progress)
{
    TFleetScore score;
    if (options.games < 1 || options.layouts < 1 || options.gamesPerLayout < 1 || board.SizeX < 1 || board.SizeY < 1 ||
        board.AllSunk())
        return score;
    TScoreGames games(board, options);
    if (!games.Play(progress, score.cancelled))
        return score;
    score.meanShots = games.FleetMean();
    score.harderThan = games.HarderThan(score.meanShots);
    score.valid = true;
    return score;
}
