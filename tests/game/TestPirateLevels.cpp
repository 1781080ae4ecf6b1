// SPDX-License-Identifier: GPL-3.0-or-later
// The three levels of the Pirate: whole games that keep the battlefield's
// invariants, choices made from the shot grid alone, the match between levels
// and the score of a laid-out fleet.
#include "BoardHelpers.h"
#include "UnitClass.h"
#include "UnitFleetScore.h"
#include "UnitGameConfig.h"
#include "UnitLayoutLearner.h"
#include "UnitLayoutStyles.h"
#include "UnitLevelMatch.h"
#include "UnitPirateLevel.h"
#include "UnitRandom.h"
#include "UnitWoundedShip.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace testing_board;

namespace {

// Seeded games are played at each Pirate level and judged shot by shot, then the levels are
// compared by mean shots and by match shares, and a laid-out fleet is scored. This table and the
// game counts per level feed a parameterised suite, in which CanHoldAShip serves as a shot check
// that returns a problem text, empty when the shot is fine. Work spread over threads ties each
// seed to a game or part number, so scheduling cannot change a result. The score tests share a
// fixture that lays out one fixed fleet. Tests pick sizes by index, so the order of these entries
// matters.
const GameSize kVariants[] = {
    {5, 5, VariantFleetPlan(Variant::Yunga)},
    {10, 10, VariantFleetPlan(Variant::Botsman)},
    {15, 15, VariantFleetPlan(Variant::Kapitan)},
    {20, 20, VariantFleetPlan(Variant::Admiral)},
};

// Empty when a ship afloat could still lie across (x, y) given what a player
// knew before the shot: through the run of hits on the wounded ship, of any
// length afloat, when one is wounded, otherwise in a window of code-0 cells
// of a length afloat.
std::string CanHoldAShip(const BoardState& before, int x, int y)
{
    const auto code = [&](int cx, int cy) {
        const bool onBoard = cx >= 1 && cx <= before.sizeX && cy >= 1 && cy <= before.sizeY;
        return onBoard ? int(before.shots[cx][cy]) : -100;
    };
    // A window of len cells through (x, y), along the row when dx is 1, else
    // along the column, whose cells are all 0 or (when hits are wanted) hits.
    const auto fits = [&](int len, int dx, bool hits) {
        const int at = dx ? x : y;
        for (int start = at - len + 1; start <= at; ++start) {
            bool ok = true;
            int run = 0;
            for (int i = 0; i < len && ok; ++i) {
                const int c = dx ? code(start + i, y) : code(x, start + i);
                run += hits && c > 0;
                ok = c == 0 || (hits && c > 0);
            }
            if (ok && (!hits || run > 0))
                return true;
        }
        return false;
    };
    if (code(x, y) != 0)
        return "fired at a cell known already; ";
    if (before.wounded) {
        const bool inLine = x == before.hitX || y == before.hitY;
        for (std::size_t k = 1; k < before.fleet.size(); ++k) {
            const int len = int(k) + 1;
            if (before.fleet[k] > 0 && code(before.hitX, before.hitY) > 0 && inLine &&
                (fits(len, y == before.hitY ? 1 : 0, true) || fits(len, x == before.hitX ? 0 : 1, true)))
                return "";
        }
        return "a finishing shot where the wounded ship cannot reach; ";
    }
    for (std::size_t k = 0; k < before.fleet.size(); ++k)
        if (before.fleet[k] > 0 && (fits(int(k) + 1, 1, false) || fits(int(k) + 1, 0, false)))
            return "";
    std::ostringstream problem;
    problem << "a search shot at (" << x << "," << y << ") where no ship afloat fits; ";
    return problem.str();
}

struct LevelGames
{
    TPirateLevel level;
    // The counts are in the order of kVariants, since InvariantRuns uses one index for both.
    int games[4]; // per fixed variant
};

const LevelGames kLevelGames[] = {
    {TPirateLevel::Easy, {1500, 1000, 200, 100}},
    {TPirateLevel::Normal, {1500, 1000, 200, 100}},
    {TPirateLevel::Hard, {1500, 400, 40, 15}},
};

// The hard level costs far more per shot than the others: its games are
// spread over a few threads, each game as it would be played alone.
constexpr int kTestThreads = 4;

// Thread t plays games t, t + 4, t + 8 and so on, so each game is played once and long and short
// games mix. Calls to play overlap, so it must write only to data of its own game. The joins come
// before the return, which keeps the captured references valid.
template <typename TGameFunction>
void OnThreads(int games, TGameFunction play)
{
    std::vector<std::thread> workers;
    // t is captured by value because the loop changes it while earlier threads are already
    // running.
    for (int t = 0; t < kTestThreads; ++t)
        workers.emplace_back([&, t] {
            for (int game = t; game < games; game += kTestThreads)
                play(game);
        });
    for (std::thread& worker : workers)
        worker.join();
}

double MeanShots(TPirateLevel level, int games)
{
    std::vector<int> shots(static_cast<std::size_t>(games), 0);
    OnThreads(games, [&](int game) {
        TRandom random(static_cast<std::uint32_t>(game + 1));
        TPirat board(random);
        board.SetSize(10, 10);
        board.PlaceFleet(VariantFleetPlan(Variant::Botsman));
        while (PirateTurnFor(level)(board, nullptr) != TTurnEnd::PirateWon) { }
        shots[static_cast<std::size_t>(game)] = board.Shots;
    });
    double total = 0;
    for (const int s : shots)
        total += s;
    return total / games;
}

// A match played as kTestThreads matches of a share of the games each, the
// part numbered k seeded with seed + k.
TMatchResult MatchOnThreads(TPirateLevel first, TPirateLevel second, const TFleetPlan& plan, long games,
                            std::uint32_t seed)
{
    std::vector<TMatchResult> parts(kTestThreads);
    OnThreads(kTestThreads, [&](int part) {
        // The division drops a remainder: 200 games make 4 parts of 50, but 202 would also play
        // 200. The total is therefore summed from what the parts report, not taken from the
        // argument.
        parts[static_cast<std::size_t>(part)] = PlayLevelMatch(first, second, 10, 10, plan, games / kTestThreads,
                                                               seed + static_cast<std::uint32_t>(part));
    });
    TMatchResult whole;
    for (const TMatchResult& part : parts) {
        whole.games += part.games;
        whole.firstWins += part.firstWins;
    }
    return whole;
}

} // namespace

namespace {

// The games of one level on one variant, from game `first` on: the hard
// level's runs come in parts, each well within a test's time.
struct InvariantGames
{
    TPirateLevel level;
    int variant;
    // The run covers games first to first + games - 1.
    int first, games;
};

std::vector<InvariantGames> InvariantRuns()
{
    constexpr int kParts = 10;
    std::vector<InvariantGames> runs;
    for (const LevelGames& level : kLevelGames)
        for (int variant = 0; variant < 4; ++variant) {
            const int games = level.games[variant];
            const int parts = level.level == TPirateLevel::Hard ? kParts : 1;
            for (int part = 0; part < parts; ++part)
                runs.push_back(
                    {level.level, variant, games * part / parts, games * (part + 1) / parts - games * part / parts});
        }
    return runs;
}

// GoogleTest finds this function by the type of its argument and uses it to show the parameter; it
// has to stay in the same namespace as InvariantGames.
void PrintTo(const InvariantGames& run, std::ostream* out)
{
    *out << PirateLevelKey(run.level) << " variant " << run.variant << " games " << run.first << " to "
         << run.first + run.games - 1;
}

class PirateLevelGames : public ::testing::TestWithParam<InvariantGames>
{
};

} // namespace

TEST_P(PirateLevelGames, KeepEveryInvariantAfterEveryShot)
{
    const InvariantGames& run = GetParam();
    // Only the easy level forgets cleared bands; only the hard one is sure to
    // fire where a ship can be (the normal one tries the four sides of a
    // single hit in a fixed order).
    const bool easy = run.level == TPirateLevel::Easy;
    const bool hard = run.level == TPirateLevel::Hard;
    for (int game = run.first; game < run.first + run.games; ++game) {
        std::string failure;
        // The seed depends on the game's number and the variant, not on the part, so cutting the
        // runs differently still plays the same games and a failure can be replayed from its
        // message.
        PlayCheckedGame(kVariants[run.variant], static_cast<std::uint32_t>(game * 104729 + run.variant), failure,
                        PirateTurnFor(run.level), easy, hard ? CanHoldAShip : ShotCheck{});
        ASSERT_EQ(failure, "") << PirateLevelKey(run.level) << " variant " << run.variant << " game " << game;
    }
}

// GoogleTest wants unique names made of letters, digits and underscores. Level, variant and first
// game together tell the runs apart.
INSTANTIATE_TEST_SUITE_P(EveryFixedVariant, PirateLevelGames, ::testing::ValuesIn(InvariantRuns()),
                         [](const ::testing::TestParamInfo<InvariantGames>& info) {
                             std::ostringstream name;
                             name << PirateLevelKey(info.param.level) << "_variant" << info.param.variant << "_from"
                                  << info.param.first;
                             return name.str();
                         });

TEST(PirateLevels, TheSameSeedPlaysTheSameGame)
{
    for (const LevelGames& level : kLevelGames)
        for (const GameSize& size : {kVariants[1], kVariants[3]}) {
            std::string failure;
            const PirateTurn turn = PirateTurnFor(level.level);
            // Only the returned lists of shots are compared here; the invariants have their own
            // test above.
            const auto first = PlayCheckedGame(size, 99, failure, turn, true);
            const auto again = PlayCheckedGame(size, 99, failure, turn, true);
            const auto other = PlayCheckedGame(size, 100, failure, turn, true);
            EXPECT_EQ(first, again) << PirateLevelKey(level.level);
            EXPECT_NE(first, other) << PirateLevelKey(level.level);
        }
}

namespace {

// A copy of what the shooter was told of board, with its generator.
void CopyWhatIsKnown(const TPirat& board, TPirat& copy)
{
    copy.SetSize(std::uint8_t(board.SizeX), std::uint8_t(board.SizeY));
    testing_board::CopyShotsKnown(board, copy);
    copy.Prior = board.Prior;
}

// The shots one turn fires.
std::vector<std::pair<int, int>> TurnShots(TPirateLevel level, TPirat& board)
{
    std::vector<std::pair<int, int>> cells;
    PirateTurnFor(level)(board, [&](std::uint8_t x, std::uint8_t y) { cells.emplace_back(x, y); });
    return cells;
}

// The boards of played games, each after a few turns of the level: the
// generator's seed, the board and how long it was played.
template <typename TCheck>
void ForPlayedBoards(TPirateLevel level, const std::shared_ptr<const TLayoutPrior>& prior, TCheck check)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
        for (int turns = 0; turns < 12; turns += 3) {
            TRandom random(seed);
            TPirat board(random);
            board.SetSize(10, 10);
            ASSERT_TRUE(board.PlaceFleet(VariantFleetPlan(Variant::Botsman)));
            board.Prior = prior;
            for (int t = 0; t < turns && !board.AllSunk(); ++t)
                PirateTurnFor(level)(board, nullptr);
            if (!board.AllSunk())
                check(seed, board, turns);
        }
}

// Learnt from layouts along the edge: every style holds a share.
std::shared_ptr<const TLayoutPrior> LearntPrior()
{
    TLayoutLearner learner(10, 10, VariantFleetPlan(Variant::Botsman));
    TRandom random(3);
    TPirat board(random);
    for (int game = 0; game < 12; ++game) {
        board.SetSize(10, 10);
        EXPECT_TRUE(LayOutInStyle(board, VariantFleetPlan(Variant::Botsman), TLayoutStyle::Edge, random));
        learner.Remember(LayoutOf(board));
    }
    return learner.Prior();
}

} // namespace

// Twin boards that show a player the same, one of them hiding another fleet
// and, beyond the normal level (which reads a hit's code to follow its run),
// claiming another length for the wounded ship, with twin generators: each
// level must fire its next shot at the same cell on both, with the program's
// own layout as its prior and with one learnt.
TEST(PirateLevels, ChooseFromWhatAPlayerSeesNeverFromTheShips)
{
    int wounded = 0;
    for (const LevelGames& level : kLevelGames)
        for (const bool learnt : {false, true}) {
            if (learnt && level.level != TPirateLevel::Hard)
                continue;
            ForPlayedBoards(level.level, learnt ? LearntPrior() : nullptr,
                            [&](std::uint32_t seed, const TPirat& board, int turns) {
                                TRandom other(seed + 1000);
                                TPirat elsewhere(other);
                                elsewhere.SetSize(10, 10);
                                ASSERT_TRUE(elsewhere.PlaceFleet(VariantFleetPlan(Variant::Botsman)));
                                TRandom twinRandom(seed * 3), sameRandom(seed * 3);
                                TPirat twin(twinRandom), same(sameRandom);
                                CopyWhatIsKnown(board, twin);
                                CopyWhatIsKnown(board, same);
                                same.ShipMap = board.ShipMap;
                                twin.ShipMap = elsewhere.ShipMap;
                                if (level.level != TPirateLevel::Normal && board.Wounded) {
                                    ++wounded;
                                    for (const TCell& hit : TWoundedShip::Of(board).hits)
                                        twin.ShotMap.at(hit.X, hit.Y) = 9; // no ship is as long
                                }
                                const auto cells = TurnShots(level.level, same);
                                const auto twinCells = TurnShots(level.level, twin);
                                ASSERT_FALSE(cells.empty());
                                ASSERT_FALSE(twinCells.empty());
                                EXPECT_EQ(cells.front(), twinCells.front())
                                    << PirateLevelKey(level.level) << (learnt ? " learnt" : "") << " seed " << seed
                                    << " after " << turns << " turns";
                            });
        }
    EXPECT_GT(wounded, 20) << "boards with a wounded ship were compared";
}

// The same seed and the same remembered layouts fire the same shots.
TEST(PirateLevels, TheSameSeedAndHistoryPlayTheSameHardGame)
{
    const auto play = [](std::uint32_t seed, const std::shared_ptr<const TLayoutPrior>& prior) {
        TRandom random(seed);
        TPirat board(random);
        board.SetSize(10, 10);
        EXPECT_TRUE(board.PlaceFleet(VariantFleetPlan(Variant::Botsman)));
        board.Prior = prior;
        std::vector<std::pair<int, int>> shots;
        while (PirateTurnFor(TPirateLevel::Hard)(
                   board, [&](std::uint8_t x, std::uint8_t y) { shots.emplace_back(x, y); }) != TTurnEnd::PirateWon) { }
        return shots;
    };
    const auto first = play(8, LearntPrior());
    EXPECT_EQ(first, play(8, LearntPrior()));
    EXPECT_NE(first, play(8, nullptr)) << "the learnt prior changes the play";
}

TEST(PirateLevels, NormalIsHodPirataAndEveryLevelHasAKey)
{
    EXPECT_EQ(PirateTurnFor(TPirateLevel::Normal), &HodPirata);
    EXPECT_EQ(kDefaultPirateLevel, TPirateLevel::Normal);
    EXPECT_NE(PirateTurnFor(TPirateLevel::Easy), PirateTurnFor(TPirateLevel::Hard));
    for (int index = 0; index < kPirateLevelCount; ++index) {
        const TPirateLevel level = *PirateLevelFromIndex(index);
        EXPECT_EQ(PirateLevelFromKey(PirateLevelKey(level)), level);
    }
    for (const char* bad : {"", "Normal", "medium", "hard "})
        EXPECT_EQ(PirateLevelFromKey(bad), std::nullopt) << bad;
    EXPECT_EQ(PirateLevelFromIndex(-1), std::nullopt);
    EXPECT_EQ(PirateLevelFromIndex(3), std::nullopt);
}

TEST(PirateLevels, RankInStrengthOnTheSameFleets)
{
    const double easy = MeanShots(TPirateLevel::Easy, 300);
    const double normal = MeanShots(TPirateLevel::Normal, 300);
    const double hard = MeanShots(TPirateLevel::Hard, 300);
    // All three means come from the same 300 fleets, so luck in the layouts weighs alike on each
    // level. Easy has to need over 3 shots more than normal, whereas hard only has to need fewer.
    EXPECT_GT(easy, normal + 3);
    EXPECT_LT(hard, normal);
}

TEST(LevelMatch, SharesFollowTheLevelsAndASeedRepeatsThem)
{
    const TFleetPlan plan = VariantFleetPlan(Variant::Botsman);
    const TMatchResult even = PlayLevelMatch(TPirateLevel::Normal, TPirateLevel::Normal, 10, 10, plan, 400, 5);
    const TMatchResult easy = PlayLevelMatch(TPirateLevel::Easy, TPirateLevel::Normal, 10, 10, plan, 400, 5);
    const TMatchResult hard = MatchOnThreads(TPirateLevel::Hard, TPirateLevel::Normal, plan, 200, 5);
    EXPECT_EQ(even.games, 400);
    EXPECT_NEAR(even.FirstShare(), 0.5, 0.08);
    EXPECT_LT(easy.FirstShare(), even.FirstShare() - 0.1);
    EXPECT_GT(hard.FirstShare(), easy.FirstShare());
    const TMatchResult again = PlayLevelMatch(TPirateLevel::Easy, TPirateLevel::Normal, 10, 10, plan, 400, 5);
    EXPECT_EQ(again.firstWins, easy.firstWins);
    EXPECT_EQ(
        PlayLevelMatch(TPirateLevel::Normal, TPirateLevel::Normal, 10, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 4, 1)
            .firstWins,
        0)
        << "a plan that cannot be laid out wins nothing";
}

// ---------------------------------------------------------------- the fleet score

namespace {

struct ScoredFleet : ::testing::Test
{
    TRandom random{77};
    TPirat board{random};
    void SetUp() override
    {
        ASSERT_TRUE(LayOut(board, 10, 10,
                           {{4, 1, 1, Dir::Vertical},
                            {3, 1, 8, Dir::Horizontal},
                            {3, 10, 1, Dir::Vertical},
                            {2, 5, 1, Dir::Horizontal},
                            {2, 10, 6, Dir::Vertical},
                            {2, 6, 10, Dir::Horizontal},
                            {1, 8, 1, Dir::Horizontal},
                            {1, 1, 10, Dir::Horizontal},
                            {1, 10, 10, Dir::Horizontal},
                            {1, 3, 10, Dir::Horizontal}}));
    }
    TFleetScoreOptions Options(std::uint32_t seed) const
    {
        TFleetScoreOptions options;
        options.games = 200;
        options.layouts = 40;
        options.gamesPerLayout = 5;
        options.seed = seed;
        return options;
    }
};

} // namespace

TEST_F(ScoredFleet, ASeedRepeatsTheScoreAndLeavesTheBoardAlone)
{
    const BoardState before = StateOf(board);
    // This is the first number a fresh generator with the fixture's seed gives. The last check
    // draws from the real one, so neither SetUp nor the scoring may have drawn before it.
    const std::uint32_t drawn = TRandom(77).Random(1000);
    const TFleetScore first = ScoreFleet(board, Options(3), nullptr);
    const TFleetScore again = ScoreFleet(board, Options(3), nullptr);
    const TFleetScore other = ScoreFleet(board, Options(4), nullptr);
    ASSERT_TRUE(first.valid);
    EXPECT_FALSE(first.cancelled);
    EXPECT_EQ(first.meanShots, again.meanShots);
    EXPECT_EQ(first.harderThan, again.harderThan);
    EXPECT_NE(first.meanShots, other.meanShots);
    // The ships fill 4 + 6 + 6 + 4 = 20 cells, so no game can end in fewer than 20 shots, and the
    // board has 100 cells.
    EXPECT_GT(first.meanShots, 20);
    EXPECT_LE(first.meanShots, 100);
    EXPECT_GE(first.harderThan, 0.0);
    EXPECT_LE(first.harderThan, 1.0);
    EXPECT_EQ(StateOf(board), before);
    EXPECT_EQ(random.Random(1000), drawn) << "the board's generator was not drawn from";
}

TEST_F(ScoredFleet, OneThreadAndManyGiveTheSameScore)
{
    for (const TPirateLevel level : {TPirateLevel::Normal, TPirateLevel::Hard}) {
        TFleetScoreOptions options = Options(6);
        options.level = level;
        // The hard level gets 8 + 4 * 2 = 16 games to keep the test short.
        if (level == TPirateLevel::Hard) {
            options.games = 8;
            options.layouts = 4;
            options.gamesPerLayout = 2;
        }
        options.threads = 1;
        const TFleetScore alone = ScoreFleet(board, options, nullptr);
        for (const int threads : {3, 8}) {
            options.threads = threads;
            int reports = 0;
            // The callback counts and always returns true, so it never cancels. The count is a
            // plain int, which relies on progress calls not overlapping.
            const TFleetScore shared = ScoreFleet(board, options, [&](int, int) { return ++reports > 0; });
            ASSERT_TRUE(shared.valid) << PirateLevelKey(level) << " " << threads;
            // The results are compared without tolerance, so they must not depend on the order in
            // which threads finish.
            EXPECT_EQ(shared.meanShots, alone.meanShots) << PirateLevelKey(level) << " " << threads;
            EXPECT_EQ(shared.harderThan, alone.harderThan) << PirateLevelKey(level) << " " << threads;
            EXPECT_EQ(reports, options.games + options.layouts * options.gamesPerLayout);
        }
    }
}

TEST_F(ScoredFleet, AFleetAlongTheEdgesIsHarderForTheNormalPirateThanOneInTheMiddle)
{
    TRandom otherRandom(5);
    TPirat middle(otherRandom);
    ASSERT_TRUE(LayOut(middle, 10, 10,
                       {{4, 4, 4, Dir::Horizontal},
                        {3, 4, 6, Dir::Horizontal},
                        {3, 3, 8, Dir::Horizontal},
                        {2, 7, 8, Dir::Horizontal},
                        {2, 4, 2, Dir::Horizontal},
                        {2, 9, 4, Dir::Vertical},
                        {1, 7, 2, Dir::Horizontal},
                        {1, 1, 5, Dir::Horizontal},
                        {1, 1, 1, Dir::Horizontal},
                        {1, 10, 10, Dir::Horizontal}}));
    const TFleetScore edges = ScoreFleet(board, Options(8), nullptr);
    const TFleetScore centre = ScoreFleet(middle, Options(8), nullptr);
    EXPECT_GT(edges.meanShots, centre.meanShots + 2);
    EXPECT_GT(edges.harderThan, centre.harderThan);
}

TEST_F(ScoredFleet, ProgressCountsEveryGameAndFalseCancels)
{
    std::vector<int> seen;
    int total = 0;
    const TFleetScore whole = ScoreFleet(board, Options(1), [&](int done, int all) {
        seen.push_back(done);
        total = all;
        return true;
    });
    EXPECT_TRUE(whole.valid);
    EXPECT_EQ(total, 200 + 40 * 5);
    // The size is asserted first because front and back need a list that is not empty.
    ASSERT_EQ(seen.size(), 400u);
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.back(), 400);

    // The callback returns false as soon as done reaches stopAt, so exactly stopAt calls are
    // expected, whether the stop comes at the very first game or later.
    for (int stopAt : {1, 150, 250}) {
        int calls = 0;
        const TFleetScore stopped = ScoreFleet(board, Options(1), [&](int done, int) {
            ++calls;
            return done < stopAt;
        });
        EXPECT_TRUE(stopped.cancelled) << stopAt;
        EXPECT_FALSE(stopped.valid) << stopAt;
        EXPECT_EQ(calls, stopAt) << "no game after the cancel";
    }
}

TEST_F(ScoredFleet, ABoardWithoutAFleetIsNotScored)
{
    TRandom empty(1);
    // One board goes through three unusable states in turn: without a size, sized with a fleet of
    // zero counts, and with a ship counted afloat that lies nowhere on the grid.
    TPirat nothing(empty);
    EXPECT_FALSE(ScoreFleet(nothing, Options(1), nullptr).valid) << "never sized";
    nothing.SetSize(10, 10);
    nothing.Fleet = {0, 0, 0, 0};
    EXPECT_FALSE(ScoreFleet(nothing, Options(1), nullptr).valid) << "no ships";
    nothing.Fleet = {1};
    EXPECT_FALSE(ScoreFleet(nothing, Options(1), nullptr).valid) << "a fleet not on the grid never sinks";
}
