// Whole games through TGame: the draw order of a new game, the turn flow,
// the end and its repeats, marks, files taken over, and an opponent whose
// answers arrive later.
#include "BoardHelpers.h"
#include "LateOpponent.h"
#include "UnitGame.h"
#include "UnitPacedPirate.h"
#include "UnitPirateOpponent.h"
#include "UnitPirateTurn.h"
#include "UnitRandom.h"
#include "UnitSavedGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace testing_board;

namespace {

// Records every report the game sends of late steps.
struct TListener : TGameListener
{
    void GameChanged(const TGameReport& report) override { reports.push_back(report); }
    std::vector<TGameReport> reports;
};

// The first cell of the Pirate's board with (or, with ship false, without) a ship segment.
TCell FindCell(const TPirat& board, bool ship)
{
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            if ((board.ShipMap.at(x, y) > 0) == ship && board.ShotMap.at(x, y) == 0)
                return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
    return {};
}

// A seed whose new 10 x 10 game tosses `coin`.
std::uint32_t SeedWithCoin(std::uint32_t coin)
{
    for (std::uint32_t seed = 1;; ++seed) {
        TRandom random(seed);
        TPirat a(random), b(random);
        a.SetSize(10, 10);
        a.PlaceFleet({4, 3, 2, 1});
        b.SetSize(10, 10);
        b.PlaceFleet({4, 3, 2, 1});
        if (random.Random(2) == coin)
            return seed;
    }
}

} // namespace

TEST(GameNewGame, DrawsThePiratesFleetThenThePlayersThenTheCoin)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        TGame game(seed);
        const TGameReport report = game.NewGame();

        TRandom replay(seed);
        TPirat pirate(replay), player(replay);
        pirate.SetSize(10, 10);
        ASSERT_TRUE(pirate.PlaceFleet({4, 3, 2, 1}));
        player.SetSize(10, 10);
        ASSERT_TRUE(player.PlaceFleet({4, 3, 2, 1}));
        std::vector<TCell> pirateShots;
        if (replay.Random(2) == 1)
            HodPirata(player, [&](std::uint8_t x, std::uint8_t y) { pirateShots.push_back({x, y}); });

        EXPECT_EQ(StateOf(game.PirateBoard()), StateOf(pirate)) << "seed " << seed;
        EXPECT_EQ(StateOf(game.PlayerBoard()), StateOf(player)) << "seed " << seed;
        ASSERT_EQ(report.OpponentShots.size(), pirateShots.size()) << "seed " << seed;
        for (std::size_t i = 0; i < pirateShots.size(); ++i)
            EXPECT_EQ(report.OpponentShots[i].Cell, pirateShots[i]);
        EXPECT_EQ(game.Random().Random(1000000), replay.Random(1000000)) << "the same number of draws";
        EXPECT_FALSE(report.OpponentTurnPending);
        EXPECT_TRUE(game.InProgress());
    }
}

TEST(GameNewGame, APlanThatDoesNotFitFallsBackToTheVariant)
{
    TGame game(5);
    game.Config().ApplyVariant(Variant::Yunga); // 5 x 5 ...
    game.Config().FleetPlan = {4, 3, 2, 1};    // ... with a fleet that cannot fit there
    game.NewGame();
    EXPECT_EQ(game.PirateBoard().SizeX, 5);
    EXPECT_EQ(game.Config().FleetPlan, (TFleetPlan{2, 1}));
    EXPECT_TRUE(game.InProgress());
}

TEST(GameTurns, AHitKeepsTheTurnAndAMissHandsItToThePirate)
{
    TGame game(SeedWithCoin(0));
    ASSERT_TRUE(game.NewGame().OpponentShots.empty());

    const TCell ship = FindCell(game.PirateBoard(), true);
    const TGameReport hit = game.PlayerShot(ship.X, ship.Y);
    EXPECT_NE(hit.PlayerShot.Result, TShotResult::Miss);
    EXPECT_NE(hit.PlayerShot.Result, TShotResult::Refused);
    EXPECT_TRUE(hit.OpponentShots.empty()) << "a hit leaves the turn with the player";
    EXPECT_EQ(game.PlayerBoard().Shots, 0);

    const TCell water = FindCell(game.PirateBoard(), false);
    const TGameReport miss = game.PlayerShot(water.X, water.Y);
    EXPECT_EQ(miss.PlayerShot.Result, TShotResult::Miss);
    ASSERT_FALSE(miss.OpponentShots.empty());
    EXPECT_EQ(static_cast<int>(miss.OpponentShots.size()), game.PlayerBoard().Shots);
    for (std::size_t i = 0; i + 1 < miss.OpponentShots.size(); ++i)
        EXPECT_NE(miss.OpponentShots[i].Result, TShotResult::Miss) << "only the last shot of a turn misses";
    if (miss.Winner == TWinner::None) {
        EXPECT_EQ(miss.OpponentShots.back().Result, TShotResult::Miss);
    }

    // The same game played by hand: the same shots with the same draws.
    TGame replay(SeedWithCoin(0));
    replay.NewGame();
    replay.PirateBoard().Shoot(ship.X, ship.Y);
    replay.PirateBoard().Shoot(water.X, water.Y);
    std::vector<TCell> cells;
    HodPirata(replay.PlayerBoard(), [&](std::uint8_t x, std::uint8_t y) { cells.push_back({x, y}); });
    ASSERT_EQ(cells.size(), miss.OpponentShots.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(miss.OpponentShots[i].Cell, cells[i]);
    EXPECT_EQ(StateOf(replay.PlayerBoard()), StateOf(game.PlayerBoard()));
}

TEST(GameTurns, RefusedShotsChangeNothing)
{
    TGame game(SeedWithCoin(0));
    game.NewGame();
    const TCell water = FindCell(game.PirateBoard(), false);
    game.ToggleMark(water.X, water.Y);
    const BoardState pirate = StateOf(game.PirateBoard());
    const BoardState player = StateOf(game.PlayerBoard());
    const struct
    {
        const char* what;
        std::uint8_t x, y;
    } cases[] = {{"a marked cell", water.X, water.Y}, {"column 0", 0, 1}, {"row 11", 1, 11}, {"column 11", 11, 3}};
    for (const auto& c : cases) {
        const TGameReport report = game.PlayerShot(c.x, c.y);
        EXPECT_EQ(report.PlayerShot.Result, TShotResult::Refused) << c.what;
        EXPECT_TRUE(report.OpponentShots.empty()) << c.what;
    }
    EXPECT_EQ(StateOf(game.PirateBoard()), pirate);
    EXPECT_EQ(StateOf(game.PlayerBoard()), player);
}

TEST(GameEnd, ThePiratesReplyStopsAtTheEndAndRevealsItsShips)
{
    TGame game(2);
    game.NewGame();
    // The player's fleet: one single-decker, and every other cell already
    // missed, so the Pirate's next shot sinks it.
    TPirat& player = game.PlayerBoard();
    ASSERT_TRUE(LayOut(player, 10, 10, {{1, 5, 5, Dir::Horizontal}}));
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (x != 5 || y != 5)
                player.Shoot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    ASSERT_TRUE(LayOut(game.PirateBoard(), 10, 10, {{2, 1, 1, Dir::Horizontal}, {1, 8, 8, Dir::Horizontal}}));

    const TGameReport report = game.PlayerShot(5, 5); // water on the Pirate's board
    ASSERT_EQ(report.PlayerShot.Result, TShotResult::Miss);
    ASSERT_FALSE(report.OpponentShots.empty());
    EXPECT_EQ(report.OpponentShots.back().Result, TShotResult::Sunk);
    EXPECT_EQ(report.OpponentShots.back().Cell, (TCell{5, 5}));
    EXPECT_EQ(report.Winner, TWinner::Pirate);
    EXPECT_TRUE(report.ShipsRevealed);
    EXPECT_EQ(game.Winner(), TWinner::Pirate);
    EXPECT_EQ(CountCode(game.PirateBoard().ShotMap, CellCode::Revealed), 3) << "the unfound ships are shown";
}

TEST(GameEnd, SinkingTheLastShipWinsAndThePirateDoesNotMove)
{
    TGame game(4);
    game.NewGame();
    ASSERT_TRUE(LayOut(game.PirateBoard(), 10, 10, {{1, 3, 3, Dir::Horizontal}}));
    const BoardState player = StateOf(game.PlayerBoard());
    const TGameReport report = game.PlayerShot(3, 3);
    EXPECT_EQ(report.PlayerShot.Result, TShotResult::Sunk);
    EXPECT_EQ(report.Winner, TWinner::Player);
    EXPECT_TRUE(report.OpponentShots.empty());
    EXPECT_FALSE(report.EndRepeated);
    EXPECT_EQ(StateOf(game.PlayerBoard()), player);
}

TEST(GameEnd, ClicksAfterEitherEndRepeatItAndFireNothing)
{
    for (const TWinner winner : {TWinner::Player, TWinner::Pirate}) {
        TGame game(6);
        game.NewGame();
        TPirat& sunk = winner == TWinner::Player ? game.PirateBoard() : game.PlayerBoard();
        ASSERT_TRUE(LayOut(sunk, 10, 10, {{1, 3, 3, Dir::Horizontal}}));
        sunk.Shoot(3, 3);
        ASSERT_EQ(game.Winner(), winner);
        const BoardState pirate = StateOf(game.PirateBoard());
        const BoardState player = StateOf(game.PlayerBoard());
        for (const bool mark : {false, true}) {
            const TGameReport report = mark ? game.ToggleMark(7, 7) : game.PlayerShot(7, 7);
            EXPECT_TRUE(report.EndRepeated);
            EXPECT_EQ(report.Winner, winner);
            EXPECT_EQ(report.PlayerShot.Result, TShotResult::Refused);
            EXPECT_FALSE(report.MarkChanged);
        }
        EXPECT_EQ(StateOf(game.PirateBoard()), pirate);
        EXPECT_EQ(StateOf(game.PlayerBoard()), player);
    }
}

// A forfeit ends a game the boards have not decided: the player has won, a
// late answer of the old turn is dropped and clicks repeat the player's end.
TEST(GameEnd, AnOpponentThatForfeitsLosesWhateverTheBoardsShow)
{
    auto owned = std::make_unique<TLateOpponent>();
    TLateOpponent& late = *owned;
    TGame game(SeedWithCoin(0), std::move(owned));
    TListener listener;
    game.SetListener(&listener);
    game.NewGame();
    const TCell water = FindCell(game.PirateBoard(), false);
    ASSERT_TRUE(game.PlayerShot(water.X, water.Y).AnswerPending);

    const TGameReport report = game.OpponentForfeits();
    EXPECT_EQ(report.Winner, TWinner::Player);
    EXPECT_FALSE(report.ShipsRevealed);
    EXPECT_EQ(game.Winner(), TWinner::Player);
    EXPECT_TRUE(game.OpponentForfeited());
    EXPECT_FALSE(game.AnswerPending());
    late.Deliver(); // the answer to the shot before the forfeit
    EXPECT_TRUE(listener.reports.empty());
    const BoardState pirate = StateOf(game.PirateBoard());
    const BoardState player = StateOf(game.PlayerBoard());
    const TGameReport click = game.PlayerShot(water.X, water.Y);
    EXPECT_TRUE(click.EndRepeated);
    EXPECT_EQ(click.Winner, TWinner::Player);
    EXPECT_EQ(game.OpponentForfeits().Winner, TWinner::None) << "a game over is not ended again";
    EXPECT_EQ(StateOf(game.PirateBoard()), pirate);
    EXPECT_EQ(StateOf(game.PlayerBoard()), player);

    game.NewGame();
    EXPECT_TRUE(game.InProgress());
    EXPECT_FALSE(game.OpponentForfeited());

    // The Pirate's win on the board stands.
    ASSERT_TRUE(LayOut(game.PlayerBoard(), 10, 10, {{1, 3, 3, Dir::Horizontal}}));
    game.PlayerBoard().Shoot(3, 3);
    EXPECT_EQ(game.OpponentForfeits().Winner, TWinner::None);
    EXPECT_EQ(game.Winner(), TWinner::Pirate);
}

TEST(GameMarks, ToggleOnUntouchedAndClearedCellsOnly)
{
    TGame game(8);
    game.NewGame();
    TPirat& board = game.PirateBoard();
    ASSERT_TRUE(LayOut(board, 10, 10, {{2, 1, 1, Dir::Horizontal}, {1, 8, 8, Dir::Horizontal}}));
    board.Shoot(1, 1); // a hit
    board.Shoot(5, 5); // a miss
    board.ShotMap.at(6, 6) = CellCode::Cleared;
    const struct
    {
        std::uint8_t x, y;
        std::int8_t first, second;
    } cases[] = {
        {3, 3, CellCode::Mark, CellCode::Water},   // untouched
        {6, 6, CellCode::Mark, CellCode::Water},   // cleared: unmarked it is untouched
        {5, 5, CellCode::Miss, CellCode::Miss},    // a miss stays
        {1, 1, 2, 2},                              // a hit stays
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(game.ToggleMark(c.x, c.y).MarkChanged);
        EXPECT_EQ(board.ShotMap.at(c.x, c.y), c.first) << int(c.x) << "," << int(c.y);
        game.ToggleMark(c.x, c.y);
        EXPECT_EQ(board.ShotMap.at(c.x, c.y), c.second) << int(c.x) << "," << int(c.y);
    }
    EXPECT_EQ(board.Shots, 2) << "marks count no shot";
}

TEST(GameFiles, ALoadedGameResumesWithTheWoundedShipFinishedOff)
{
    TGame saved(10);
    saved.NewGame();
    TPirat& player = saved.PlayerBoard();
    ASSERT_TRUE(LayOut(player, 10, 10, {{4, 3, 5, Dir::Horizontal}, {1, 9, 9, Dir::Horizontal}}));
    player.Shoot(4, 5);
    player.Shoot(1, 10);
    ASSERT_TRUE(player.Wounded);
    ASSERT_TRUE(LayOut(saved.PirateBoard(), 10, 10, {{2, 1, 1, Dir::Horizontal}}));
    TSavedGameError check;
    const std::vector<std::uint8_t> bytes = saved.SaveGame(check);
    ASSERT_TRUE(check.Ok());

    TGame game(11);
    game.Config().ApplyVariant(Variant::Yunga);
    ASSERT_TRUE(game.OpenGame(bytes).Ok());
    EXPECT_EQ(game.Config().BoardSizeX, 10) << "later games keep the loaded size";
    EXPECT_EQ(game.Config().GameKind, Variant::Yunga);
    const TGameReport report = game.PlayerShot(8, 8);
    ASSERT_FALSE(report.OpponentShots.empty());
    const TCell first = report.OpponentShots.front().Cell;
    EXPECT_EQ(first.Y, 5) << "the Pirate fires next to its hit on row 5";
    EXPECT_TRUE(first.X == 3 || first.X == 5);
}

TEST(GameFiles, RefusedFilesLeaveTheGameAsItWas)
{
    TGame game(12);
    game.NewGame();
    const BoardState pirate = StateOf(game.PirateBoard());
    const BoardState player = StateOf(game.PlayerBoard());
    const std::vector<std::uint8_t> junk(50, 7);
    EXPECT_FALSE(game.OpenGame(junk).Ok());
    TMapFile map;
    map.SizeX = map.SizeY = 10;
    map.FleetPlan = {30};
    map.Cells.assign(100, 0);
    EXPECT_FALSE(game.OpenMap(map));
    EXPECT_EQ(StateOf(game.PirateBoard()), pirate);
    EXPECT_EQ(StateOf(game.PlayerBoard()), player);
}

TEST(GameOpponent, APirateWithAnotherTurnFunctionPlaysThroughTheSameGame)
{
    int turns = 0;
    TGame game(SeedWithCoin(0), std::make_unique<TPirateOpponent>([&turns](TPirat& board, const TShotListener& onShot) {
        ++turns;
        board.Shoot(1, 1);
        onShot(1, 1);
        return TTurnEnd::PlayerMoves;
    }));
    game.NewGame();
    const TCell water = FindCell(game.PirateBoard(), false);
    const TGameReport report = game.PlayerShot(water.X, water.Y);
    EXPECT_EQ(turns, 1);
    ASSERT_EQ(report.OpponentShots.size(), 1u);
    EXPECT_EQ(report.OpponentShots[0].Cell, (TCell{1, 1}));
}

// The player's shots of a whole game: a fixed walk over the board, each
// next cell not yet fired at.
TCell NextCell(const TPirat& board, int& cursor)
{
    for (;; ++cursor) {
        const int x = (cursor * 7) % board.SizeX + 1;
        const int y = (cursor * 7 / board.SizeX) % board.SizeY + 1;
        if (!board.AlreadyShot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)))
            return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
    }
}

// Every shot of a game flattened in order: the player's, then the opponent's.
void Collect(const TGameReport& report, std::vector<TShotReport>& player, std::vector<TShotReport>& opponent)
{
    if (report.PlayerShot.Result != TShotResult::Refused)
        player.push_back(report.PlayerShot);
    opponent.insert(opponent.end(), report.OpponentShots.begin(), report.OpponentShots.end());
}

TEST(GameOpponent, ALateAnsweringOpponentDrivesTheSameGameToTheSameEnd)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        TGame sync(seed);
        std::vector<TShotReport> syncPlayer, syncOpponent;
        Collect(sync.NewGame(), syncPlayer, syncOpponent);
        int cursor = 0;
        while (sync.InProgress()) {
            const TCell cell = NextCell(sync.PirateBoard(), cursor);
            Collect(sync.PlayerShot(cell.X, cell.Y), syncPlayer, syncOpponent);
        }

        auto owned = std::make_unique<TLateOpponent>();
        TLateOpponent& late = *owned;
        TGame game(seed, std::move(owned));
        TListener listener;
        game.SetListener(&listener);
        std::vector<TShotReport> player, opponent;
        auto deliverAll = [&]() {
            while (late.Deliver()) {
            }
            for (const TGameReport& r : listener.reports)
                Collect(r, player, opponent);
            listener.reports.clear();
        };
        const TGameReport first = game.NewGame();
        EXPECT_TRUE(first.OpponentShots.empty());
        if (first.OpponentTurnPending) {
            const TCell cell = FindCell(game.PirateBoard(), false);
            EXPECT_EQ(game.PlayerShot(cell.X, cell.Y).PlayerShot.Result, TShotResult::Refused)
                << "no shot while the opponent's turn goes on";
        }
        Collect(first, player, opponent);
        deliverAll();
        cursor = 0;
        while (game.InProgress()) {
            const TCell cell = NextCell(game.PirateBoard(), cursor);
            const TGameReport report = game.PlayerShot(cell.X, cell.Y);
            ASSERT_TRUE(report.AnswerPending) << "seed " << seed;
            ASSERT_EQ(game.PlayerShot(cell.X == 1 ? 2 : 1, 1).PlayerShot.Result, TShotResult::Refused)
                << "no second shot while the answer is pending";
            deliverAll();
            ASSERT_FALSE(game.AnswerPending());
            ASSERT_FALSE(game.OpponentTurnPending());
        }
        EXPECT_EQ(game.Winner(), sync.Winner()) << "seed " << seed;
        EXPECT_EQ(player, syncPlayer) << "seed " << seed;
        EXPECT_EQ(opponent, syncOpponent) << "seed " << seed;
        EXPECT_EQ(StateOf(game.PirateBoard()), StateOf(sync.PirateBoard())) << "seed " << seed;
        EXPECT_EQ(StateOf(game.PlayerBoard()), StateOf(sync.PlayerBoard())) << "seed " << seed;
    }
}

// The paced Pirate fires the instant Pirate's shots one per FireNext, each
// reaching the listener on its own, and ends in the same game.
TEST(GameOpponent, APacedPirateFiresTheSameShotsOneAtATime)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        TGame sync(seed);
        std::vector<TShotReport> syncPlayer, syncOpponent;
        Collect(sync.NewGame(), syncPlayer, syncOpponent);
        int cursor = 0;
        while (sync.InProgress()) {
            const TCell cell = NextCell(sync.PirateBoard(), cursor);
            Collect(sync.PlayerShot(cell.X, cell.Y), syncPlayer, syncOpponent);
        }

        auto owned = std::make_unique<TPacedPirate>();
        TPacedPirate& paced = *owned;
        TGame game(seed, std::move(owned));
        TListener listener;
        game.SetListener(&listener);
        std::vector<TShotReport> player, opponent;
        auto fireAll = [&]() {
            while (paced.TurnPending()) {
                ASSERT_TRUE(game.OpponentTurnPending());
                const std::size_t before = listener.reports.size();
                ASSERT_TRUE(paced.FireNext());
                ASSERT_EQ(listener.reports.size(), before + 1) << "one report per shot";
                ASSERT_EQ(listener.reports.back().OpponentShots.size(), 1u);
            }
            EXPECT_FALSE(paced.FireNext());
            for (const TGameReport& r : listener.reports)
                Collect(r, player, opponent);
            listener.reports.clear();
            EXPECT_FALSE(game.OpponentTurnPending());
        };
        const TGameReport first = game.NewGame();
        EXPECT_TRUE(first.OpponentShots.empty());
        Collect(first, player, opponent);
        fireAll();
        cursor = 0;
        while (game.InProgress()) {
            const TCell cell = NextCell(game.PirateBoard(), cursor);
            const TGameReport report = game.PlayerShot(cell.X, cell.Y);
            Collect(report, player, opponent);
            ASSERT_TRUE(report.OpponentShots.empty()) << "seed " << seed;
            if (report.OpponentTurnPending) {
                EXPECT_EQ(game.PlayerShot(cell.X == 1 ? 2 : 1, 1).PlayerShot.Result, TShotResult::Refused)
                    << "no shot while the Pirate's turn goes on";
            }
            fireAll();
        }
        EXPECT_EQ(game.Winner(), sync.Winner()) << "seed " << seed;
        EXPECT_EQ(player, syncPlayer) << "seed " << seed;
        EXPECT_EQ(opponent, syncOpponent) << "seed " << seed;
        EXPECT_EQ(StateOf(game.PirateBoard()), StateOf(sync.PirateBoard())) << "seed " << seed;
        EXPECT_EQ(StateOf(game.PlayerBoard()), StateOf(sync.PlayerBoard())) << "seed " << seed;
    }
}

// A turn cut short by the editor's fresh start fires nothing into the new layout.
TEST(GameOpponent, APacedTurnEndsWithItsGame)
{
    auto owned = std::make_unique<TPacedPirate>();
    TPacedPirate& paced = *owned;
    TGame game(SeedWithCoin(1), std::move(owned));
    game.NewGame();
    ASSERT_TRUE(paced.TurnPending());
    game.ClearForEditing();
    EXPECT_FALSE(paced.TurnPending());
    EXPECT_FALSE(paced.FireNext());
    EXPECT_EQ(game.PlayerBoard().Shots, 0);
}

TEST(GameOpponent, LateCallsThatAreNotDueAreRefused)
{
    auto owned = std::make_unique<TLateOpponent>();
    TLateOpponent& late = *owned;
    TGame game(SeedWithCoin(0), std::move(owned));
    game.NewGame();
    EXPECT_FALSE(late.Pending());
    // A new game drops what was pending of the old one.
    const TCell water = FindCell(game.PirateBoard(), false);
    EXPECT_TRUE(game.PlayerShot(water.X, water.Y).AnswerPending);
    game.NewGame();
    EXPECT_FALSE(game.AnswerPending());
    TListener listener;
    game.SetListener(&listener);
    late.Deliver(); // the old game's answer
    EXPECT_TRUE(listener.reports.empty());
    EXPECT_FALSE(game.AnswerPending());
}
