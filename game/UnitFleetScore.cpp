#include "UnitFleetScore.h"

#include "UnitRandom.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kFewestGames = 30;

// Shots of one whole game of the level against the ships on board, whose shot
// grid is emptied first; nothing when the game does not end.
std::optional<int> PlayOut(TPirat& board, TPirateTurn turn)
{
    for (Yrec& column : board.ShotMap.Columns)
        column.Cells.assign(column.Cells.size(), 0);
    board.Shots = board.Hits = 0;
    board.Wounded = board.LastHit = false;
    for (int turns = 0; turns <= board.SizeX * board.SizeY + 1; ++turns)
        if (turn(board, nullptr) == TTurnEnd::PirateWon)
            return board.Shots;
    return std::nullopt;
}

} // namespace

TFleetScoreOptions TFleetScoreOptions::For(TPirateLevel level, std::uint32_t seed, int sizeX, int sizeY)
{
    TFleetScoreOptions options;
    options.level = level;
    options.seed = seed;
    if (level == TPirateLevel::Hard) {
        options.games = 60;
        options.layouts = 30;
        options.gamesPerLayout = 2;
    }
    // A game's cost grows about as the square of the board's cells.
    const double cells = std::max(1, sizeX * sizeY) / 100.0;
    const double scale = cells > 1 ? 1 / (cells * cells) : 1;
    options.games = std::max(kFewestGames, static_cast<int>(options.games * scale));
    options.layouts = std::max(kFewestGames / 2, static_cast<int>(options.layouts * std::sqrt(scale)));
    options.gamesPerLayout = std::max(1, static_cast<int>(options.gamesPerLayout * std::sqrt(scale)));
    return options;
}

TFleetScore ScoreFleet(const TPirat& board, const TFleetScoreOptions& options, const TScoreProgress& progress)
{
    TFleetScore score;
    const TPirateTurn turn = PirateTurnFor(options.level);
    const int total = options.games + options.layouts * options.gamesPerLayout;
    if (options.games < 1 || options.layouts < 1 || options.gamesPerLayout < 1 || board.SizeX < 1 ||
        board.SizeY < 1 || board.AllSunk())
        return score;
    TRandom random(options.seed);
    TPirat played(random);
    played.SetSize(static_cast<std::uint8_t>(board.SizeX), static_cast<std::uint8_t>(board.SizeY));
    const TFleetPlan plan = board.Fleet;
    int done = 0;
    const auto step = [&]() { return !progress || progress(++done, total); };

    double fleetShots = 0;
    played.ShipMap = board.ShipMap;
    for (int game = 0; game < options.games; ++game) {
        played.Fleet = plan;
        const std::optional<int> shots = PlayOut(played, turn);
        if (!shots)
            return score;
        fleetShots += *shots;
        if (!step()) {
            score.cancelled = true;
            return score;
        }
    }
    score.meanShots = fleetShots / options.games;

    double fewer = 0;
    for (int layout = 0; layout < options.layouts; ++layout) {
        played.SetSize(static_cast<std::uint8_t>(board.SizeX), static_cast<std::uint8_t>(board.SizeY));
        if (!played.PlaceFleet(plan))
            return score;
        double shots = 0;
        for (int game = 0; game < options.gamesPerLayout; ++game) {
            played.Fleet = plan;
            const std::optional<int> layoutShots = PlayOut(played, turn);
            if (!layoutShots)
                return score;
            shots += *layoutShots;
            if (!step()) {
                score.cancelled = true;
                return score;
            }
        }
        const double mean = shots / options.gamesPerLayout;
        fewer += mean < score.meanShots ? 1.0 : mean == score.meanShots ? 0.5 : 0.0;
    }
    score.harderThan = fewer / options.layouts;
    score.valid = true;
    return score;
}
