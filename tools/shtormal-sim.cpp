// SPDX-License-Identifier: GPL-3.0-or-later
// shtormal-sim: plays whole games of the Pirate against random fleets, with
// nothing but the core, and prints how many shots it needs and how fast it
// fires. Without --player only the Pirate shoots, at a fresh fleet each
// game; with --player a scripted player plays the other side of whole games
// through TGame, from the coin toss to the end.
#include "SimNumber.h"
#include "SimStrategies.h"
#include "UnitClass.h"
#include "UnitGame.h"
#include "UnitGameConfig.h"
#include "UnitLayoutLearner.h"
#include "UnitLayoutStyles.h"
#include "UnitLevelMatch.h"
#include "UnitPirateLevel.h"
#include "UnitPirateTurn.h"
#include "UnitRandom.h"
#ifdef SHTORMAL_SIM_NET
#include "SimNet.h"
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int kExitUsage = 2;
constexpr long kMaxGames = 10'000'000;
constexpr int kMaxThreads = 64;
constexpr std::size_t kMaxFleetFileLines = 100000;
constexpr std::uintmax_t kMaxFleetFileBytes = 16u << 20;

// Where each game's fleet comes from: a style, or a second style from the
// middle game on, or the layouts of a file in turn.
struct TFleetSource
{
    TLayoutStyle first = TLayoutStyle::Program;
    TLayoutStyle second = TLayoutStyle::Program;
    bool switches = false;
    std::vector<TLayout> layouts; // from a file when not empty
};

struct TSimOptions
{
    int sizeX = 10;
    int sizeY = 10;
    TFleetPlan plan = VariantFleetPlan(Variant::Botsman);
    long games = 1000;
    std::uint32_t seed = 1;
    std::string_view player; // empty: the Pirate alone; else "random" or "pirate"
    TPirateLevel level = kDefaultPirateLevel;
    bool levelGiven = false;
    int threads = 0; // 0: one generator for all games; else games seeded one by one, over this many threads
    TFleetSource fleets;
    bool learn = false; // the hard Pirate learns from the fleets of the games before
    bool fleetsGiven = false;
    std::optional<TSimStrategy> strategy; // a strategy of the simulator's own fires instead of the Pirate
};

void PrintUsage(std::FILE* out)
{
    std::fprintf(out,
                 "usage: shtormal-sim [--variant K | --size XxY] [--games N] [--seed S] [--level L] [--player P]\n"
                 "                    [--threads T] [--fleets F] [--learn] [--strategy S]\n"
                 "  --variant K  fixed variant 0 to 3 (5x5, 10x10, 15x15, 20x20); default 1\n"
                 "  --size XxY   custom board, X and Y from %d to %d, fleet 4, 3, 2, 1\n"
                 "  --games N    number of games, 1 to %ld; default 1000\n"
                 "  --seed S     seed of the generator, 0 to 4294967295; default 1\n"
                 "  --level L    the Pirate's level: easy, normal or hard; default normal\n"
                 "  --player P   whole games against a player: random (random cells not fired\n"
                 "               at) or pirate (the Pirate's own search and finishing)\n"
                 "  --threads T  without --player: T threads, 1 to %d, each game with a seed of its\n"
                 "               own made from S, so any T gives the same figures\n"
                 "  --fleets F   without --player, each game's fleet: program (the program's own\n"
                 "               layout, the default), uniform (every layout alike), edge (ships of\n"
                 "               two cells or more along the border), centre (none on the border),\n"
                 "               A/B (style A, style B from the middle game on) or a file of\n"
                 "               layouts, one a line, played in turn\n"
                 "  --learn      the Pirate remembers each game's fleet for the games after it\n"
                 "               (with --threads, each thread's games apart)\n"
                 "  --strategy S without --player, --level and --learn, a search of the simulator's\n"
                 "               own fires instead of the Pirate, from what a player sees: mc (the\n"
                 "               cell most likely over %d fleets that agree with the board, laid\n"
                 "               out as the program lays a fleet out), density (the cell the most\n"
                 "               places of the ships afloat cover), parity (at random on a lattice\n"
                 "               of the shortest ship afloat of two cells or more, then along a\n"
                 "               wounded ship) or random (at random, then along a wounded ship)\n"
                 "Prints: games=N mean=... median=... p90=... max=... us_per_shot=...\n"
                 "        and player_wins=... (the share the player won) with --player;\n"
                 "        without --player, --level adds a line level=L win_share_vs_normal=...\n"
                 "        over N games against the normal level (not with --fleets or --learn);\n"
                 "        a switch of style adds\n"
                 "        first_half_mean=... second_half_mean=...; --learn adds the shares of\n"
                 "        the styles the Pirate holds after 1, 2, 5, 10, 20 and 50 games\n",
                 Variant::CustomMin, Variant::CustomMax, kMaxGames, kMaxThreads, kMonteCarloSamples);
}

bool ParseSize(std::string_view text, TSimOptions& options)
{
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos)
        return false;
    const auto x = ParseNumber<int>(text.substr(0, cross), Variant::CustomMin, Variant::CustomMax);
    const auto y = ParseNumber<int>(text.substr(cross + 1), Variant::CustomMin, Variant::CustomMax);
    if (!x || !y)
        return false;
    options.sizeX = *x;
    options.sizeY = *y;
    options.plan = VariantFleetPlan(Variant::Pirat);
    return true;
}

bool ParseVariant(std::string_view text, TSimOptions& options)
{
    const auto kind = ParseNumber<int>(text, Variant::Yunga, Variant::Admiral);
    if (!kind)
        return false;
    TGameConfig config;
    config.ApplyVariant(*kind);
    options.sizeX = config.BoardSizeX;
    options.sizeY = config.BoardSizeY;
    options.plan = config.FleetPlan;
    return true;
}

// The layouts of a file, one a line (blank lines and lines from # on are
// passed over), each checked; prints what is wrong and gives nothing on an error.
std::optional<std::vector<TLayout>> ReadFleetFile(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "shtormal-sim: cannot read the fleet file %s\n", name.c_str());
        return std::nullopt;
    }
    std::vector<TLayout> layouts;
    std::string line;
    std::uintmax_t bytes = 0;
    for (std::size_t number = 1; std::getline(file, line); ++number) {
        bytes += line.size() + 1;
        if (number > kMaxFleetFileLines || bytes > kMaxFleetFileBytes) {
            std::fprintf(stderr, "shtormal-sim: %s is too large for a fleet file\n", name.c_str());
            return std::nullopt;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string_view text = std::string_view(line).substr(0, line.find('#'));
        if (text.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        std::string error;
        const std::optional<TLayout> layout = ParseLayoutLine(text, error);
        if (!layout) {
            std::fprintf(stderr, "shtormal-sim: %s line %zu: %s\n", name.c_str(), number, error.c_str());
            return std::nullopt;
        }
        layouts.push_back(*layout);
    }
    if (layouts.empty()) {
        std::fprintf(stderr, "shtormal-sim: %s holds no layout\n", name.c_str());
        return std::nullopt;
    }
    return layouts;
}

bool ParseFleets(std::string_view text, TFleetSource& fleets)
{
    const std::size_t slash = text.find('/');
    const auto first = LayoutStyleFromKey(text.substr(0, slash));
    if (first && slash == std::string_view::npos) {
        fleets.first = fleets.second = *first;
        return true;
    }
    if (first) {
        const auto second = LayoutStyleFromKey(text.substr(slash + 1));
        if (!second)
            return false;
        fleets.first = *first;
        fleets.second = *second;
        fleets.switches = true;
        return true;
    }
    std::optional<std::vector<TLayout>> layouts = ReadFleetFile(std::string(text));
    if (!layouts)
        return false;
    fleets.layouts = std::move(*layouts);
    return true;
}

// Reads the command line; prints what is wrong and gives nothing on an error.
std::optional<TSimOptions> ParseArguments(int argc, char** argv)
{
    TSimOptions options;
    bool boardGiven = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--learn") {
            options.learn = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "shtormal-sim: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = argv[i + 1];
        bool good = false;
        if (name == "--variant" || name == "--size") {
            if (boardGiven) {
                std::fprintf(stderr, "shtormal-sim: give one board, by --variant or by --size\n");
                return std::nullopt;
            }
            good = name == "--variant" ? ParseVariant(value, options) : ParseSize(value, options);
            boardGiven = true;
        } else if (name == "--games") {
            const auto games = ParseNumber<long>(value, 1, kMaxGames);
            good = games.has_value();
            options.games = games.value_or(0);
        } else if (name == "--seed") {
            const auto seed = ParseNumber<std::uint32_t>(value, 0, UINT32_MAX);
            good = seed.has_value();
            options.seed = seed.value_or(0);
        } else if (name == "--level") {
            const auto level = PirateLevelFromKey(value);
            good = level.has_value();
            options.level = level.value_or(kDefaultPirateLevel);
            options.levelGiven = true;
        } else if (name == "--threads") {
            const auto threads = ParseNumber<int>(value, 1, kMaxThreads);
            good = threads.has_value();
            options.threads = threads.value_or(0);
        } else if (name == "--fleets") {
            good = ParseFleets(value, options.fleets);
            options.fleetsGiven = true;
        } else if (name == "--strategy") {
            options.strategy = SimStrategyFromKey(value);
            good = options.strategy.has_value();
        } else if (name == "--player") {
            good = value == "random" || value == "pirate";
            options.player = value;
        } else {
            std::fprintf(stderr, "shtormal-sim: unknown option %s\n", argv[i]);
            return std::nullopt;
        }
        if (!good) {
            std::fprintf(stderr, "shtormal-sim: bad value for %s: %s\n", argv[i], argv[i + 1]);
            return std::nullopt;
        }
    }
    if (options.strategy && (options.levelGiven || options.learn || !options.player.empty())) {
        std::fprintf(stderr, "shtormal-sim: --strategy plays alone, without --level, --learn or --player\n");
        return std::nullopt;
    }
    for (const TLayout& layout : options.fleets.layouts)
        if (layout.sizeX != options.sizeX || layout.sizeY != options.sizeY || layout.Plan() != options.plan) {
            std::fprintf(stderr, "shtormal-sim: a layout of the fleet file is not of this board's size and fleet\n");
            return std::nullopt;
        }
    return options;
}

struct TGameResult
{
    int shots = 0;
    double seconds = 0; // time spent in the Pirate's turns
};

// Game number `game`'s fleet on board, sized already.
bool LayOutFleet(const TSimOptions& options, long game, TPirat& board, TRandom& random)
{
    const TFleetSource& fleets = options.fleets;
    if (!fleets.layouts.empty())
        return PutLayout(fleets.layouts[static_cast<std::size_t>(game) % fleets.layouts.size()], board);
    const bool second = fleets.switches && game >= options.games / 2;
    return LayOutInStyle(board, options.plan, second ? fleets.second : fleets.first, random);
}

// One game: a fresh fleet, then the Pirate's turns (or the strategy's shots)
// until it has sunk it all; with a learner, against the prior it has learnt,
// which then remembers the fleet.
std::optional<TGameResult> PlayGame(const TSimOptions& options, TRandom& random, long game = 0,
                                    TLayoutLearner* learner = nullptr)
{
    TPirat board(random);
    board.SetSize(static_cast<std::uint8_t>(options.sizeX), static_cast<std::uint8_t>(options.sizeY));
    if (!LayOutFleet(options, game, board, random))
        return std::nullopt;
    const TLayout layout = LayoutOf(board);
    if (learner)
        board.Prior = learner->Prior();
    const int turnLimit = options.sizeX * options.sizeY + 1; // a miss per cell at most
    const auto start = std::chrono::steady_clock::now();
    if (options.strategy) {
        const std::optional<int> shots = PlayStrategy(*options.strategy, board, random);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (!shots)
            return std::nullopt;
        return TGameResult{*shots, spent.count()};
    }
    int turns = 0;
    const TPirateTurn turn = PirateTurnFor(options.level);
    while (turn(board, nullptr) != TTurnEnd::PirateWon)
        if (++turns > turnLimit)
            return std::nullopt;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (learner)
        learner->Remember(layout);
    return TGameResult{board.Shots, spent.count()};
}

// The player's next cell by the Pirate's own rules: finish off a wounded
// ship, else search with the longest ship afloat, on a copy of what the
// player knows of the Pirate's board; a random cell when neither fires.
TCell PirateStyleCell(const TPirat& pirateBoard, TRandom& random)
{
    TPirat view = pirateBoard;
    std::uint8_t x = view.HitX;
    std::uint8_t y = view.HitY;
    const std::int32_t before = view.Shots;
    if (view.Wounded)
        view.FinishOffShot(x, y);
    if (view.Shots == before)
        view.SearchShot(x, y, view.LargestAfloat());
    if (view.Shots != before)
        return {x, y};
    std::vector<TCell> open;
    for (int cx = 1; cx <= pirateBoard.SizeX; ++cx)
        for (int cy = 1; cy <= pirateBoard.SizeY; ++cy)
            if (!pirateBoard.AlreadyShot(static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy)))
                open.push_back({static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy)});
    return open.empty() ? TCell{1, 1} : open[random.Random(static_cast<std::uint32_t>(open.size()))];
}

// A random cell not fired at yet.
TCell RandomCell(const TPirat& pirateBoard, TRandom& random)
{
    for (;;) {
        const auto x = static_cast<std::uint8_t>(random.Random(static_cast<std::uint32_t>(pirateBoard.SizeX)) + 1);
        const auto y = static_cast<std::uint8_t>(random.Random(static_cast<std::uint32_t>(pirateBoard.SizeY)) + 1);
        if (!pirateBoard.AlreadyShot(x, y))
            return {x, y};
    }
}

struct TDuelResult
{
    int pirateShots = 0;
    int allShots = 0;
    bool playerWon = false;
    double seconds = 0; // the whole game, both sides
};

// One whole game of a scripted player against the Pirate, through TGame.
std::optional<TDuelResult> PlayDuel(const TSimOptions& options, TGame& game)
{
    TGameConfig& config = game.Config();
    config.BoardSizeX = static_cast<std::uint8_t>(options.sizeX);
    config.BoardSizeY = static_cast<std::uint8_t>(options.sizeY);
    config.FleetPlan = options.plan;
    config.PirateLevel = options.level;
    const auto start = std::chrono::steady_clock::now();
    game.NewGame();
    const int shotLimit = options.sizeX * options.sizeY; // one shot per cell at most
    const bool pirateStyle = options.player == "pirate";
    for (int shot = 0; game.InProgress(); ++shot) {
        if (shot > shotLimit)
            return std::nullopt;
        const TCell cell = pirateStyle ? PirateStyleCell(game.PirateBoard(), game.Random())
                                       : RandomCell(game.PirateBoard(), game.Random());
        if (game.PlayerShot(cell.X, cell.Y).PlayerShot.Result == TShotResult::Refused)
            return std::nullopt;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    TDuelResult result;
    result.pirateShots = game.PlayerBoard().Shots;
    result.allShots = game.PlayerBoard().Shots + game.PirateBoard().Shots;
    result.playerWon = game.Winner() == TWinner::Player;
    result.seconds = spent.count();
    return result;
}

void PrintSummary(std::vector<int> shots, double seconds, double perShotCount = 0, const double* playerWins = nullptr)
{
    std::sort(shots.begin(), shots.end());
    const std::size_t n = shots.size();
    double total = 0;
    for (int s : shots)
        total += s;
    const double median = n % 2 ? shots[n / 2] : (shots[n / 2 - 1] + shots[n / 2]) / 2.0;
    const std::size_t p90Rank = (n * 9 + 9) / 10; // nearest rank: ceil(0.9 n)
    const double counted = perShotCount > 0 ? perShotCount : total;
    std::printf("games=%zu mean=%.2f median=%g p90=%d max=%d us_per_shot=%.2f", n, total / n, median,
                shots[p90Rank - 1], shots.back(), counted > 0 ? seconds * 1e6 / counted : 0.0);
    if (playerWins)
        std::printf(" player_wins=%.4f", *playerWins);
    std::printf("\n");
}

// With a switch of style: the mean of the games of each style.
void PrintHalves(const TSimOptions& options, const std::vector<int>& shots)
{
    if (!options.fleets.switches)
        return;
    const std::size_t half = static_cast<std::size_t>(options.games / 2);
    double first = 0, second = 0;
    for (std::size_t game = 0; game < shots.size(); ++game)
        (game < half ? first : second) += shots[game];
    std::printf("first_half_mean=%.2f second_half_mean=%.2f\n", half ? first / double(half) : 0.0,
                second / double(shots.size() - half));
}

// The learner's shares of the styles after so many games.
struct TShareTrace
{
    std::vector<std::pair<int, std::array<double, kLayoutStyleCount>>> points;

    void After(const TLayoutLearner& learner, int games)
    {
        for (const int at : {1, 2, 5, 10, 20, 50})
            if (games == at)
                points.emplace_back(games, learner.Shares());
    }
    void Print() const
    {
        for (const auto& [games, shares] : points) {
            std::printf("shares_after=%d", games);
            for (int s = 0; s < kLayoutStyleCount; ++s)
                std::printf(" %s=%.3f", std::string(LayoutStyleKey(static_cast<TLayoutStyle>(s))).c_str(),
                            shares[static_cast<std::size_t>(s)]);
            std::printf("\n");
        }
    }
};

// A game the generator could not lay out ends the run.
int Unplayable(long game)
{
    std::fprintf(stderr, "shtormal-sim: game %ld could not be played\n", game + 1);
    return 1;
}

// With --level: the level's share of games won against the normal level.
void PrintLevelShare(TPirateLevel level, double share)
{
    std::printf("level=%s win_share_vs_normal=%.3f\n", std::string(PirateLevelKey(level)).c_str(), share);
}

// With --player: the counts are the Pirate's shots per game, us_per_shot
// is the time of a whole game over the shots of both sides.
int PlayDuels(const TSimOptions& options)
{
    TGame game(options.seed);
    std::vector<int> shots;
    shots.reserve(static_cast<std::size_t>(options.games));
    double seconds = 0;
    double allShots = 0;
    long playerWins = 0;
    for (long n = 0; n < options.games; ++n) {
        const std::optional<TDuelResult> result = PlayDuel(options, game);
        if (!result)
            return Unplayable(n);
        shots.push_back(result->pirateShots);
        seconds += result->seconds;
        allShots += result->allShots;
        playerWins += result->playerWon ? 1 : 0;
    }
    const double share = static_cast<double>(playerWins) / static_cast<double>(options.games);
    PrintSummary(std::move(shots), seconds, allShots, &share);
    return 0;
}

// The seed of game number `game` of a run seeded with seed.
std::uint32_t GameSeed(std::uint32_t seed, long game)
{
    return seed * 2654435761u + static_cast<std::uint32_t>(game) * 40503u + 1u;
}

// With --threads: every game, and every game of the match, from a generator
// of its own, the games dealt out to the threads in turn.
int PlayApart(const TSimOptions& options)
{
    const auto games = static_cast<std::size_t>(options.games);
    std::vector<int> shots(games, -1);
    std::vector<double> seconds(games, 0);
    std::vector<char> firstWon(games, 0);
    std::vector<std::thread> workers;
    TShareTrace trace;
    for (int t = 0; t < options.threads; ++t)
        workers.emplace_back([&, t] {
            TLayoutLearner learner(options.sizeX, options.sizeY, options.plan);
            int played = 0;
            for (std::size_t game = static_cast<std::size_t>(t); game < games;
                 game += static_cast<std::size_t>(options.threads)) {
                TRandom random(GameSeed(options.seed, static_cast<long>(game)));
                const auto result = PlayGame(options, random, static_cast<long>(game),
                                             options.learn ? &learner : nullptr);
                if (t == 0 && options.learn)
                    trace.After(learner, ++played);
                if (result) {
                    shots[game] = result->shots;
                    seconds[game] = result->seconds;
                }
                if (options.levelGiven && !options.learn && !options.fleetsGiven)
                    firstWon[game] = PlayLevelMatch(options.level, TPirateLevel::Normal, options.sizeX, options.sizeY,
                                                    options.plan, 1,
                                                    GameSeed(options.seed + 1, static_cast<long>(game)))
                                         .firstWins > 0;
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    double spent = 0;
    long wins = 0;
    for (std::size_t game = 0; game < games; ++game) {
        if (shots[game] < 0)
            return Unplayable(static_cast<long>(game));
        spent += seconds[game];
        wins += firstWon[game];
    }
    PrintSummary(shots, spent);
    PrintHalves(options, shots);
    if (options.levelGiven && !options.learn && !options.fleetsGiven)
        PrintLevelShare(options.level, static_cast<double>(wins) / static_cast<double>(games));
    trace.Print();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef SHTORMAL_SIM_NET
    if (int exitCode = 0; RunNetSim(argc, argv, exitCode))
        return exitCode;
#endif
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout);
        return 0;
    }
    const std::optional<TSimOptions> options = ParseArguments(argc, argv);
    if (!options) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    if (!options->player.empty())
        return PlayDuels(*options);
    if (options->threads > 0)
        return PlayApart(*options);
    TRandom random(options->seed);
    std::vector<int> shots;
    shots.reserve(static_cast<std::size_t>(options->games));
    double seconds = 0;
    TLayoutLearner learner(options->sizeX, options->sizeY, options->plan);
    TShareTrace trace;
    for (long game = 0; game < options->games; ++game) {
        const std::optional<TGameResult> result = PlayGame(*options, random, game, options->learn ? &learner : nullptr);
        if (!result)
            return Unplayable(game);
        if (options->learn)
            trace.After(learner, static_cast<int>(game + 1));
        shots.push_back(result->shots);
        seconds += result->seconds;
    }
    PrintSummary(shots, seconds);
    PrintHalves(*options, shots);
    if (options->levelGiven && !options->learn && !options->fleetsGiven) {
        const TMatchResult match = PlayLevelMatch(options->level, TPirateLevel::Normal, options->sizeX, options->sizeY,
                                                  options->plan, options->games, options->seed);
        PrintLevelShare(options->level, match.FirstShare());
    }
    trace.Print();
    return 0;
}
