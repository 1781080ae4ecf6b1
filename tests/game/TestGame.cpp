// SPDX-License-Identifier: GPL-3.0-or-later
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

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_board;

namespace {

// Records every report the game sends of late steps.
struct TListener : TGameListener
{
    // Stores a copy, so a test can still read the report after the call that sent it has returned.
    void GameChanged(const TGameReport& report) override { reports.push_back(report); }
    std::vector<TGameReport> reports;
};

// The first cell of the Pirate's board with (or, with ship false, without) a ship segment.
TCell FindCell(const TPirat& board, bool ship)
{
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            if ((board.ShipMap.at(x, y) > 0) == ship && board.ShotMap.at(x, y) == 0)
                return {x, y};
    return {};
}

// Both boards of a game, for "nothing changed" checks.
struct TBoards
{
    BoardState pirate, player;
};

TBoards StatesOf(const TGame& game)
{
    return {StateOf(game.PirateBoard()), StateOf(game.PlayerBoard())};
}

// The checks are EXPECTs, so a difference on the Pirate's board doesn't hide one on the player's.
void ExpectUnchanged(const TGame& game, const TBoards& before)
{
    EXPECT_EQ(StateOf(game.PirateBoard()), before.pirate) << "the Pirate's board";
    EXPECT_EQ(StateOf(game.PlayerBoard()), before.player) << "the player's board";
}

// A seed whose new 10 x 10 game tosses `coin`.
std::uint32_t SeedWithCoin(std::uint32_t coin)
{
    // There is no upper limit: the search goes on until a seed gives the wanted toss.
    for (std::uint32_t seed = 1;; ++seed) {
        TRandom random(seed);
        // Both boards draw from the same generator, so the toss below depends on how many draws
        // the two fleets used up.
        TPirat a(random), b(random);
        a.SetSize(10, 10);
        a.PlaceFleet({4, 3, 2, 1});
        b.SetSize(10, 10);
        b.PlaceFleet({4, 3, 2, 1});
        // This must stay the first draw after the two fleets, the order NewGame uses. If NewGame
        // drew anything more or in another order, the seeds found here would no longer give the
        // promised toss. A 0 leaves the first move to the player, a 1 gives it to the Pirate.
        if (random.Random(2) == coin)
            return seed;
    }
}

} // namespace

TEST(GameNewGame, DrawsThePiratesFleetThenThePlayersThenTheCoin)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TGame game(seed);
        const TGameReport report = game.NewGame();

        // Repeats the new game by hand from the same seed: the Pirate's fleet, the player's fleet,
        // the toss and, on a 1, the Pirate's opening turn. Swapping any two of these steps would
        // hand out the draws differently and the boards would not match.
        TRandom replay(seed);
        TPirat pirate(replay), player(replay);
        pirate.SetSize(10, 10);
        ASSERT_TRUE(pirate.PlaceFleet({4, 3, 2, 1}));
        player.SetSize(10, 10);
        ASSERT_TRUE(player.PlaceFleet({4, 3, 2, 1}));
        std::vector<TCell> pirateShots;
        if (replay.Random(2) == 1)
            HodPirata(player, [&](std::uint8_t x, std::uint8_t y) { pirateShots.push_back({x, y}); });

        EXPECT_EQ(StateOf(game.PirateBoard()), StateOf(pirate));
        EXPECT_EQ(StateOf(game.PlayerBoard()), StateOf(player));
        // Has to be an ASSERT, since the loop below indexes the report by the length of the
        // replayed list.
        ASSERT_EQ(report.OpponentShots.size(), pirateShots.size());
        for (std::size_t i = 0; i < pirateShots.size(); ++i)
            EXPECT_EQ(report.OpponentShots[i].Cell, pirateShots[i]);
        // Drawing once more from each generator compares their positions. One draw too many or too
        // few in NewGame would almost surely give different numbers in a range this wide, even
        // where the boards agree.
        EXPECT_EQ(game.Random().Random(1000000), replay.Random(1000000)) << "the same number of draws";
        // The default opponent finishes its opening turn inside NewGame, so nothing is left for
        // the listener.
        EXPECT_FALSE(report.OpponentTurnPending);
        EXPECT_TRUE(game.InProgress());
    }
}

TEST(GameNewGame, APlanThatDoesNotFitFallsBackToTheVariant)
{
    TGame game(5);
    game.Config().ApplyVariant(Variant::Yunga); // 5 x 5 ...
    game.Config().FleetPlan = {4, 3, 2, 1};     // ... with a fleet that cannot fit there
    game.NewGame();
    EXPECT_EQ(game.PirateBoard().SizeX, 5);
    EXPECT_EQ(game.Config().FleetPlan, (TFleetPlan{2, 1}));
    EXPECT_TRUE(game.InProgress());
}

TEST(GameTurns, AHitKeepsTheTurnAndAMissHandsItToThePirate)
{
    // With toss 0 the player moves first. After an opening turn of the Pirate the count of 0 shots
    // expected below would not hold.
    TGame game(SeedWithCoin(0));
    ASSERT_TRUE(game.NewGame().OpponentShots.empty());

    const TCell ship = FindCell(game.PirateBoard(), true);
    const TGameReport hit = game.PlayerShot(ship.X, ship.Y);
    // The cell found may belong to a ship of one segment or of several, so both a hit and a
    // sinking are accepted and just the other two results are ruled out.
    EXPECT_NE(hit.PlayerShot.Result, TShotResult::Miss);
    EXPECT_NE(hit.PlayerShot.Result, TShotResult::Refused);
    EXPECT_TRUE(hit.OpponentShots.empty()) << "a hit leaves the turn with the player";
    EXPECT_EQ(game.PlayerBoard().Shots, 0);

    const TCell water = FindCell(game.PirateBoard(), false);
    const TGameReport miss = game.PlayerShot(water.X, water.Y);
    EXPECT_EQ(miss.PlayerShot.Result, TShotResult::Miss);
    ASSERT_FALSE(miss.OpponentShots.empty());
    // The player's board counts the shots fired at it. It stood at 0 before this miss, so the
    // count must equal the length of this one reply.
    EXPECT_EQ(static_cast<int>(miss.OpponentShots.size()), game.PlayerBoard().Shots);
    // The last shot is left out of the loop, because it is judged separately: it is a miss unless
    // it ended the game.
    for (std::size_t i = 0; i + 1 < miss.OpponentShots.size(); ++i)
        EXPECT_NE(miss.OpponentShots[i].Result, TShotResult::Miss) << "only the last shot of a turn misses";
    if (miss.Winner == TWinner::None) {
        EXPECT_EQ(miss.OpponentShots.back().Result, TShotResult::Miss);
    }

    // The same game played by hand: the same shots with the same draws.
    TGame replay(SeedWithCoin(0));
    // Shoot is called on the board directly here, which skips the turn handling of PlayerShot. The
    // Pirate's reply therefore has to be started by hand with HodPirata, after both shots, to use
    // the draws at the same point as the real game.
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
    const TBoards before = StatesOf(game);
    const struct
    {
        const char* what;
        int x, y;
    } cases[] = {{"a marked cell", water.X, water.Y}, {"column 0", 0, 1}, {"row 11", 1, 11}, {"column 11", 11, 3}};
    for (const auto& c : cases) {
        const TGameReport report = game.PlayerShot(c.x, c.y);
        EXPECT_EQ(report.PlayerShot.Result, TShotResult::Refused) << c.what;
        EXPECT_TRUE(report.OpponentShots.empty()) << c.what;
    }
    ExpectUnchanged(game, before);
}

TEST(GameEnd, ThePiratesReplyStopsAtTheEndAndRevealsItsShips)
{
    TGame game(2);
    game.NewGame();
    // The player's fleet: one single-decker, and every other cell already
    // missed, so the Pirate's next shot sinks it.
    TPirat& player = game.PlayerBoard();
    // Lays out the board after NewGame, so the test depends neither on the random fleet nor on who
    // won the toss.
    ASSERT_TRUE(LayOut(player, 10, 10, {{1, 5, 5, Dir::Horizontal}}));
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (x != 5 || y != 5)
                player.Shoot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    // The two ships cover (1,1), (2,1) and (8,8). Cell (5,5) is therefore water here, although the
    // same coordinates hold the ship on the player's board.
    ASSERT_TRUE(LayOut(game.PirateBoard(), 10, 10, {{2, 1, 1, Dir::Horizontal}, {1, 8, 8, Dir::Horizontal}}));

    const TGameReport report = game.PlayerShot(5, 5); // water on the Pirate's board
    ASSERT_EQ(report.PlayerShot.Result, TShotResult::Miss);
    ASSERT_FALSE(report.OpponentShots.empty());
    EXPECT_EQ(report.OpponentShots.back().Result, TShotResult::Sunk);
    EXPECT_EQ(report.OpponentShots.back().Cell, (TCell{5, 5}));
    EXPECT_EQ(report.Winner, TWinner::Pirate);
    EXPECT_TRUE(report.ShipsRevealed);
    EXPECT_EQ(game.Winner(), TWinner::Pirate);
    // Two segments and one segment, none of them hit, make the 3 revealed cells.
    EXPECT_EQ(CountCode(game.PirateBoard().ShotMap, CellCode::Revealed), 3) << "the unfound ships are shown";
}

TEST(GameEnd, SinkingTheLastShipWinsAndThePirateDoesNotMove)
{
    TGame game(4);
    game.NewGame();
    // With a single ship of one segment, the first hit is already the win.
    ASSERT_TRUE(LayOut(game.PirateBoard(), 10, 10, {{1, 3, 3, Dir::Horizontal}}));
    // Taken after NewGame, which may already include shots of the Pirate, so that just the effect
    // of the winning shot is compared.
    const BoardState player = StateOf(game.PlayerBoard());
    const TGameReport report = game.PlayerShot(3, 3);
    EXPECT_EQ(report.PlayerShot.Result, TShotResult::Sunk);
    EXPECT_EQ(report.Winner, TWinner::Player);
    EXPECT_TRUE(report.OpponentShots.empty());
    // This report is the first to announce the end. The flag is for later clicks on a finished
    // game.
    EXPECT_FALSE(report.EndRepeated);
    EXPECT_EQ(StateOf(game.PlayerBoard()), player);
}

TEST(GameEnd, ClicksAfterEitherEndRepeatItAndFireNothing)
{
    for (const TWinner winner : {TWinner::Player, TWinner::Pirate}) {
        SCOPED_TRACE(winner == TWinner::Player ? "the player won" : "the Pirate won");
        TGame game(6);
        game.NewGame();
        // The winner is the side whose opponent's fleet is sunk, so the ship goes on the loser's
        // board.
        TPirat& sunk = winner == TWinner::Player ? game.PirateBoard() : game.PlayerBoard();
        ASSERT_TRUE(LayOut(sunk, 10, 10, {{1, 3, 3, Dir::Horizontal}}));
        // The last ship is sunk on the board itself, past PlayerShot. Winner still knows the
        // result, so it doesn't depend on a shot having gone through the game.
        sunk.Shoot(3, 3);
        ASSERT_EQ(game.Winner(), winner);
        const TBoards before = StatesOf(game);
        for (const bool mark : {false, true}) {
            SCOPED_TRACE(mark ? "a mark" : "a shot");
            const TGameReport report = mark ? game.ToggleMark(7, 7) : game.PlayerShot(7, 7);
            EXPECT_TRUE(report.EndRepeated);
            EXPECT_EQ(report.Winner, winner);
            // The report of a mark also carries Refused as its shot result, so the same checks
            // serve both kinds of click.
            EXPECT_EQ(report.PlayerShot.Result, TShotResult::Refused);
            EXPECT_FALSE(report.MarkChanged);
        }
        ExpectUnchanged(game, before);
    }
}

// A forfeit ends a game the boards have not decided: the player has won, a
// late answer of the old turn is dropped and clicks repeat the player's end.
// A game on agreed rules: laid out to them without touching the next game's
// variant, no coin of its own, no shot before Open says who opens, and a
// forfeit either way.
TEST(GameAgreed, RulesAndOpenerComeFromOutsideAndNothingMovesBefore)
{
    auto owned = std::make_unique<TLateOpponent>();
    TLateOpponent& late = *owned;
    TGame game(7, std::move(owned));
    const TGameConfig before = game.Config();
    ASSERT_TRUE(game.NewAgreedGame(12, 14, {3, 2, 1}));
    EXPECT_EQ(game.PlayerBoard().SizeX, 12);
    EXPECT_EQ(game.PirateBoard().SizeY, 14);
    EXPECT_EQ(game.PlayerBoard().Fleet, (TFleetPlan{3, 2, 1}));
    EXPECT_EQ(game.Config().BoardSizeX, before.BoardSizeX) << "the next game's variant is untouched";
    EXPECT_EQ(game.Config().FleetPlan, before.FleetPlan);
    EXPECT_TRUE(game.AwaitingOpener());
    EXPECT_EQ(game.PlayerShot(1, 1).PlayerShot.Result, TShotResult::Refused) << "no shot before the opener is known";
    EXPECT_FALSE(late.Pending());

    const TGameReport opened = game.Open(true);
    EXPECT_TRUE(opened.OpponentTurnPending) << "the opponent opens";
    EXPECT_FALSE(game.AwaitingOpener());
    EXPECT_EQ(game.PlayerShot(1, 1).PlayerShot.Result, TShotResult::Refused) << "out of turn";
    EXPECT_TRUE(game.Open(false).OpponentShots.empty()) << "opened once only";

    EXPECT_EQ(game.PlayerForfeits().Winner, TWinner::Pirate);
    EXPECT_TRUE(game.PlayerForfeited());
    EXPECT_EQ(game.Winner(), TWinner::Pirate);
    EXPECT_EQ(game.OpponentForfeits().Winner, TWinner::None) << "a game over is not ended again";

    TFleetPlan tooLong(15, 0);
    tooLong.back() = 1; // a ship of 15 on a board of 12 by 14
    EXPECT_FALSE(game.NewAgreedGame(12, 14, tooLong)) << "a plan the size does not hold";
    EXPECT_EQ(game.PlayerBoard().SizeX, 12) << "the boards stay as they were";
    EXPECT_TRUE(game.PlayerForfeited());
}

// A forfeit ends a game the boards have not decided: the player has won, a
// late answer of the old turn is dropped and clicks repeat the player's end.
TEST(GameEnd, AnOpponentThatForfeitsLosesWhateverTheBoardsShow)
{
    // The game takes ownership of the opponent, so the reference must be taken before the move. It
    // stays usable for as long as the game lives.
    auto owned = std::make_unique<TLateOpponent>();
    TLateOpponent& late = *owned;
    TGame game(SeedWithCoin(0), std::move(owned));
    TListener listener;
    game.SetListener(&listener);
    game.NewGame();
    const TCell water = FindCell(game.PirateBoard(), false);
    // The late opponent holds its answer back, so the shot stays open and the forfeit arrives in
    // the middle of it.
    ASSERT_TRUE(game.PlayerShot(water.X, water.Y).AnswerPending);

    const TGameReport report = game.OpponentForfeits();
    EXPECT_EQ(report.Winner, TWinner::Player);
    // Unlike the Pirate's win on the boards, a forfeit doesn't uncover the ships.
    EXPECT_FALSE(report.ShipsRevealed);
    EXPECT_EQ(game.Winner(), TWinner::Player);
    EXPECT_TRUE(game.OpponentForfeited());
    EXPECT_FALSE(game.AnswerPending());
    late.Deliver(); // the answer to the shot before the forfeit
    // The delivery came after the forfeit had closed the turn, so it must not reach the listener
    // or alter the result.
    EXPECT_TRUE(listener.reports.empty());
    const BoardState pirate = StateOf(game.PirateBoard());
    const BoardState player = StateOf(game.PlayerBoard());
    const TGameReport click = game.PlayerShot(water.X, water.Y);
    EXPECT_TRUE(click.EndRepeated);
    EXPECT_EQ(click.Winner, TWinner::Player);
    // The report says None because this call ended nothing, while the game itself keeps the player
    // as its winner.
    EXPECT_EQ(game.OpponentForfeits().Winner, TWinner::None) << "a game over is not ended again";
    EXPECT_EQ(StateOf(game.PirateBoard()), pirate);
    EXPECT_EQ(StateOf(game.PlayerBoard()), player);

    // A new game has to clear the forfeit, or it would start as already won.
    game.NewGame();
    EXPECT_TRUE(game.InProgress());
    EXPECT_FALSE(game.OpponentForfeited());

    // The Pirate's win on the board stands.
    ASSERT_TRUE(LayOut(game.PlayerBoard(), 10, 10, {{1, 3, 3, Dir::Horizontal}}));
    // Sinks the only ship on the player's board, so the boards decide the game before the forfeit
    // comes.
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
        {3, 3, CellCode::Mark, CellCode::Water}, // untouched
        {6, 6, CellCode::Mark, CellCode::Water}, // cleared: unmarked it is untouched
        {5, 5, CellCode::Miss, CellCode::Miss},  // a miss stays
        {1, 1, 2, 2},                            // a hit stays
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
    // The long ship covers (3,5) to (6,5). The shot at (4,5) wounds it, and the one at (1,10) is a
    // miss, so the saved state holds both kinds of shot.
    ASSERT_TRUE(LayOut(player, 10, 10, {{4, 3, 5, Dir::Horizontal}, {1, 9, 9, Dir::Horizontal}}));
    player.Shoot(4, 5);
    player.Shoot(1, 10);
    ASSERT_TRUE(player.Wounded);
    ASSERT_TRUE(LayOut(saved.PirateBoard(), 10, 10, {{2, 1, 1, Dir::Horizontal}}));
    TSavedGameError check;
    const std::vector<std::uint8_t> bytes = saved.SaveGame(check);
    ASSERT_TRUE(check.Ok());

    // Another seed and a smaller variant make sure that what is checked below comes from the file
    // and not from how this game was set up.
    TGame game(11);
    game.Config().ApplyVariant(Variant::Yunga);
    ASSERT_TRUE(game.OpenGame(bytes).Ok());
    EXPECT_EQ(game.Config().BoardSizeX, 10) << "later games keep the loaded size";
    // Loading takes over the size but not the variant number, so the two may disagree afterwards.
    EXPECT_EQ(game.Config().GameKind, Variant::Yunga);
    // The loaded Pirate's board has its one ship at (1,1) and (2,1), so (8,8) is a miss and brings
    // on the Pirate's reply.
    const TGameReport report = game.PlayerShot(8, 8);
    ASSERT_FALSE(report.OpponentShots.empty());
    const TCell first = report.OpponentShots.front().Cell;
    EXPECT_EQ(first.Y, 5) << "the Pirate fires next to its hit on row 5";
    // The neighbours of the hit at (4,5) along its row are columns 3 and 5. A Pirate that had lost
    // the wound in loading could fire anywhere.
    EXPECT_TRUE(first.X == 3 || first.X == 5);
}

TEST(GameFiles, RefusedFilesLeaveTheGameAsItWas)
{
    TGame game(12);
    game.NewGame();
    const TBoards before = StatesOf(game);
    const std::vector<std::uint8_t> junk(50, 7);
    EXPECT_FALSE(game.OpenGame(junk).Ok());
    TMapFile map;
    map.SizeX = map.SizeY = 10;
    // The plan asks for 30 ships while the 100 cells are filled with 0, so plan and map contradict
    // each other.
    map.FleetPlan = {30};
    map.Cells.assign(100, 0);
    EXPECT_FALSE(game.OpenMap(map));
    ExpectUnchanged(game, before);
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

namespace {

// The player's shots of a whole game: a fixed walk over the board, each
// next cell not yet fired at.
TCell NextCell(const TPirat& board, int& cursor)
{
    // Steps of 7 share no factor with the 100 cells of a 10 x 10 board, so 100 steps reach each
    // cell once: cursor 0 gives (1,1), 1 gives (8,1), 2 gives (5,2). The cursor is not advanced on
    // return; the next call finds the cell shot and moves on. On a board with no cell left the
    // loop would not end.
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
    // A refused shot never happened on the board, so such a report adds just the opponent's shots,
    // if it has any.
    if (report.PlayerShot.Result != TShotResult::Refused)
        player.push_back(report.PlayerShot);
    opponent.insert(opponent.end(), report.OpponentShots.begin(), report.OpponentShots.end());
}

// A whole game of the instant Pirate against the player's fixed walk: the
// shots and the end that a slower opponent with the same seed must reach.
struct TInstantGame
{
    explicit TInstantGame(std::uint32_t seed)
        : game(seed)
    {
        Collect(game.NewGame(), player, opponent);
        int cursor = 0;
        while (game.InProgress()) {
            const TCell cell = NextCell(game.PirateBoard(), cursor);
            Collect(game.PlayerShot(cell.X, cell.Y), player, opponent);
        }
    }

    // `other` ended with the same winner, the same shots in the same order and the same boards.
    void ExpectTheSameGame(const TGame& other, const std::vector<TShotReport>& otherPlayer,
                           const std::vector<TShotReport>& otherOpponent) const
    {
        // The boards alone could match after a different order of shots, so the two lists are
        // compared as well.
        EXPECT_EQ(other.Winner(), game.Winner());
        EXPECT_EQ(otherPlayer, player) << "the player's shots";
        EXPECT_EQ(otherOpponent, opponent) << "the opponent's shots";
        EXPECT_EQ(StateOf(other.PirateBoard()), StateOf(game.PirateBoard())) << "the Pirate's board";
        EXPECT_EQ(StateOf(other.PlayerBoard()), StateOf(game.PlayerBoard())) << "the player's board";
    }

    TGame game;
    std::vector<TShotReport> player, opponent;
};

// A game against an opponent the test keeps a hand on, with every shot it
// reports, at once or later through the listener, collected in order.
template <typename TKind>
struct TGameAgainst
{
    explicit TGameAgainst(std::uint32_t seed)
        : TGameAgainst(seed, std::make_unique<TKind>())
    {
    }
    TGameAgainst(std::uint32_t seed, std::unique_ptr<TKind> owned)
        : opponent(*owned)
        , game(seed, std::move(owned))
    {
        game.SetListener(&listener);
    }

    void Take(const TGameReport& report) { Collect(report, player, opponentShots); }
    TCell NextTarget() { return NextCell(game.PirateBoard(), m_cursor); } // the player's walk, as in the instant game

    // Takes what the listener was told since the last call.
    void TakeLateReports()
    {
        for (const TGameReport& r : listener.reports)
            Take(r);
        // Emptied after reading, or the next call would count the same shots twice.
        listener.reports.clear();
    }

    // Members are initialized in the order they are declared. The reference must come before the
    // game, whose constructor receives the pointer by move; after that, dereferencing the pointer
    // would be invalid. The listener also stands before the game, so it is destroyed after it.
    TKind& opponent;
    TListener listener;
    TGame game;
    std::vector<TShotReport> player, opponentShots;

private:
    int m_cursor = 0;
};

// A whole game for each seed, with the instant game of that seed to match.
class GameOpponentBySeed : public ::testing::TestWithParam<std::uint32_t>
{
protected:
    // Must be declared before the instant game, which is built from it.
    const std::uint32_t seed = GetParam();
    const TInstantGame sync{seed};
};

} // namespace

TEST_P(GameOpponentBySeed, ALateAnsweringOpponentDrivesTheSameGameToTheSameEnd)
{
    TGameAgainst<TLateOpponent> late(seed);
    TGame& game = late.game;
    auto deliverAll = [&]() {
        while (late.opponent.Deliver()) { }
        late.TakeLateReports();
    };
    const TGameReport first = game.NewGame();
    EXPECT_TRUE(first.OpponentShots.empty());
    if (first.OpponentTurnPending) {
        const TCell cell = FindCell(game.PirateBoard(), false);
        EXPECT_EQ(game.PlayerShot(cell.X, cell.Y).PlayerShot.Result, TShotResult::Refused)
            << "no shot while the opponent's turn goes on";
    }
    late.Take(first);
    deliverAll();
    while (game.InProgress()) {
        const TCell cell = late.NextTarget();
        const TGameReport report = game.PlayerShot(cell.X, cell.Y);
        ASSERT_TRUE(report.AnswerPending);
        ASSERT_EQ(game.PlayerShot(cell.X == 1 ? 2 : 1, 1).PlayerShot.Result, TShotResult::Refused)
            << "no second shot while the answer is pending";
        deliverAll();
        ASSERT_FALSE(game.AnswerPending());
        ASSERT_FALSE(game.OpponentTurnPending());
    }
    sync.ExpectTheSameGame(game, late.player, late.opponentShots);
}

// The paced Pirate fires the instant Pirate's shots one per FireNext, each
// reaching the listener on its own, and ends in the same game.
TEST_P(GameOpponentBySeed, APacedPirateFiresTheSameShotsOneAtATime)
{
    TGameAgainst<TPacedPirate> paced(seed);
    TGame& game = paced.game;
    const std::vector<TGameReport>& reports = paced.listener.reports;
    auto fireAll = [&]() {
        while (paced.opponent.TurnPending()) {
            ASSERT_TRUE(game.OpponentTurnPending());
            // The size is taken before firing, since the listener adds to this same list during
            // FireNext.
            const std::size_t before = reports.size();
            ASSERT_TRUE(paced.opponent.FireNext());
            ASSERT_EQ(reports.size(), before + 1) << "one report per shot";
            ASSERT_EQ(reports.back().OpponentShots.size(), 1u);
        }
        // With no turn pending FireNext returns false, which is how a caller learns that the turn
        // is over.
        EXPECT_FALSE(paced.opponent.FireNext());
        paced.TakeLateReports();
        EXPECT_FALSE(game.OpponentTurnPending());
    };
    const TGameReport first = game.NewGame();
    EXPECT_TRUE(first.OpponentShots.empty());
    paced.Take(first);
    fireAll();
    while (game.InProgress()) {
        const TCell cell = paced.NextTarget();
        const TGameReport report = game.PlayerShot(cell.X, cell.Y);
        // The paced Pirate answers the player's shot at once, so this report is collected
        // directly. Just the Pirate's own shots come through the listener.
        paced.Take(report);
        ASSERT_TRUE(report.OpponentShots.empty());
        if (report.OpponentTurnPending) {
            EXPECT_EQ(game.PlayerShot(cell.X == 1 ? 2 : 1, 1).PlayerShot.Result, TShotResult::Refused)
                << "no shot while the Pirate's turn goes on";
        }
        fireAll();
    }
    sync.ExpectTheSameGame(game, paced.player, paced.opponentShots);
}

// The end of the range is not included, so the seeds are 1 to 12 and the tests are named Seed1 to
// Seed12.
INSTANTIATE_TEST_SUITE_P(Seeds, GameOpponentBySeed, ::testing::Range(1u, 13u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// A turn cut short by the editor's fresh start fires nothing into the new layout.
TEST(GameOpponent, APacedTurnEndsWithItsGame)
{
    auto owned = std::make_unique<TPacedPirate>();
    TPacedPirate& paced = *owned;
    // Toss 1 gives the Pirate the first move, so a turn is already waiting when the board is
    // cleared.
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
    // The player has the first move, so the opponent owes nothing yet.
    EXPECT_FALSE(late.Pending());
    // A new game drops what was pending of the old one.
    const TCell water = FindCell(game.PirateBoard(), false);
    EXPECT_TRUE(game.PlayerShot(water.X, water.Y).AnswerPending);
    game.NewGame();
    EXPECT_FALSE(game.AnswerPending());
    TListener listener;
    // Set after the second NewGame, so anything recorded must come from the delivery that follows.
    game.SetListener(&listener);
    late.Deliver(); // the old game's answer
    EXPECT_TRUE(listener.reports.empty());
    EXPECT_FALSE(game.AnswerPending());
}

// ------------------------------------------------------------ the game's own paced Pirate

namespace {

// The player fires at the cells in column order, the first one not fired at
// or marked each time; after each step `afterStep` runs (the paced game
// fires its Pirate's turn there). Ends with the game.
template <typename TAfterStep>
void PlayInColumnOrder(TGame& game, TAfterStep afterStep)
{
    afterStep();
    for (int x = 1; x <= game.PirateBoard().SizeX && game.InProgress(); ++x)
        for (int y = 1; y <= game.PirateBoard().SizeY && game.InProgress(); ++y)
            if (game.PlayerShot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)).PlayerShot.Result !=
                TShotResult::Refused)
                afterStep();
}

struct TPacedCase
{
    TPirateLevel level;
    std::uint32_t seed;
};

class GamePacedPirate : public ::testing::TestWithParam<TPacedCase>
{
};

} // namespace

// The paced Pirate plays exactly the instant Pirate's game at each level,
// one shot per FirePacedShot, the level being the one configured at the new game.
TEST_P(GamePacedPirate, PlaysTheInstantPiratesGameShotByShot)
{
    const auto [level, seed] = GetParam();
    TGame instant(seed);
    instant.Config().PirateLevel = level;
    instant.NewGame();
    PlayInColumnOrder(instant, []() {});

    TGame paced(seed);
    paced.SetPacedPirate(true);
    paced.Config().PirateLevel = level;
    ASSERT_TRUE(paced.PacedPirateOpponent());
    TListener listener;
    paced.SetListener(&listener);
    paced.NewGame();
    PlayInColumnOrder(paced, [&]() {
        while (paced.PacedTurnPending()) {
            const std::size_t before = listener.reports.size();
            ASSERT_TRUE(paced.FirePacedShot());
            EXPECT_GE(listener.reports.size(), before + 1) << "each shot reported as it is fired";
        }
        EXPECT_FALSE(paced.FirePacedShot());
    });
    EXPECT_FALSE(paced.InProgress());
    EXPECT_EQ(paced.Winner(), instant.Winner());
    ExpectUnchanged(paced, StatesOf(instant));
}

INSTANTIATE_TEST_SUITE_P(Levels, GamePacedPirate,
                         ::testing::Values(TPacedCase{TPirateLevel::Easy, 3}, TPacedCase{TPirateLevel::Normal, 4},
                                           TPacedCase{TPirateLevel::Hard, 5}, TPacedCase{TPirateLevel::Normal, 11}),
                         [](const auto& info) {
                             return "Level" + std::to_string(static_cast<int>(info.param.level)) + "Seed" +
                                 std::to_string(info.param.seed);
                         });

// A save, a map's save and a change of pace each finish the turn being
// fired first: what follows sees the whole turn, as the instant game has it.
TEST(GamePacedPirateTurn, SaveMapSaveAndPaceChangeFinishTheTurnFirst)
{
    const std::uint32_t seed = SeedWithCoin(1); // the Pirate opens
    TGame instant(seed);
    instant.NewGame();
    TSavedGameError instantCheck;
    const std::vector<std::uint8_t> instantSave = instant.SaveGame(instantCheck);
    ASSERT_TRUE(instantCheck.Ok());

    const std::vector<std::function<void(TGame&)>> steps = {
        [&](TGame& game) {
            TSavedGameError check;
            EXPECT_EQ(game.SaveGame(check), instantSave) << "the saved game holds the whole turn";
        },
        [](TGame& game) {
            TFileError check = TFileError::None;
            game.SaveMap(check);
            EXPECT_EQ(check, TFileError::None);
        },
        [](TGame& game) { game.SetPacedPirate(false); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        TGame paced(seed);
        paced.SetPacedPirate(true);
        paced.NewGame();
        ASSERT_TRUE(paced.PacedTurnPending());
        ASSERT_TRUE(paced.FirePacedShot());
        steps[i](paced);
        EXPECT_FALSE(paced.PacedTurnPending());
        EXPECT_FALSE(paced.OpponentTurnPending());
        ExpectUnchanged(paced, StatesOf(instant));
    }
}

// An opponent given from outside stays while the pace changes; the pace
// holds again for the Pirate once it comes back.
TEST(GamePacedPirateTurn, AGivenOpponentIsKeptAndThePaceWaitsForThePirate)
{
    auto owned = std::make_unique<TLateOpponent>();
    TGame game(SeedWithCoin(0), std::move(owned));
    game.SetPacedPirate(true);
    EXPECT_TRUE(game.PacedPirate());
    EXPECT_FALSE(game.PacedPirateOpponent());
    game.NewGame();
    const TCell water = FindCell(game.PirateBoard(), false);
    EXPECT_TRUE(game.PlayerShot(water.X, water.Y).AnswerPending) << "the late opponent still answers";
    EXPECT_FALSE(game.FirePacedShot());

    game.SetOpponent(nullptr);
    EXPECT_TRUE(game.PacedPirateOpponent());
    game.Config().FleetPlan = {4, 3, 2, 1};
    game.NewGame();
    PlayInColumnOrder(game, [&]() {
        if (game.OpponentTurnPending()) {
            EXPECT_TRUE(game.PacedTurnPending()) << "the Pirate's turn waits for its shots";
            game.FinishPacedTurn();
        }
    });
    EXPECT_FALSE(game.InProgress());
}

// ------------------------------------------------------------ the outcome the records take

namespace {

// The Pirate, whose games count in no record (as a player on another machine's).
class TUncountedPirate : public TPirateOpponent
{
public:
    bool GamesCount() const override { return false; }
};

struct TOutcomeCase
{
    const char* name;
    TPirateLevel level;
    bool counted;
};

} // namespace

// Every game ends in exactly one report carrying its outcome; repeats of the
// end carry none. A win enters the hall of fame only against the normal
// level, and only a game that counts goes into the records at all.
TEST(GameOutcome, TheEndingStepCarriesTheOutcomeOnce)
{
    const TOutcomeCase cases[] = {{"normal", TPirateLevel::Normal, true},
                                  {"easy", TPirateLevel::Easy, true},
                                  {"hard", TPirateLevel::Hard, true},
                                  {"uncounted", TPirateLevel::Normal, false}};
    for (const TOutcomeCase& c : cases)
        for (const bool aimAtShips : {true, false}) { // the player sinks every ship, or fires at water only
            SCOPED_TRACE(std::string(c.name) + (aimAtShips ? ", the player wins" : ", the Pirate wins"));
            TGame game(5, c.counted ? nullptr : std::make_unique<TUncountedPirate>());
            game.Config().PirateLevel = c.level;
            std::vector<TGameReport> reports{game.NewGame()};
            EXPECT_FALSE(game.Outcome());
            for (int x = 1; x <= 10 && game.InProgress(); ++x)
                for (int y = 1; y <= 10 && game.InProgress(); ++y)
                    if ((game.PirateBoard().ShipMap.at(x, y) > 0) == aimAtShips)
                        reports.push_back(game.PlayerShot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)));
            ASSERT_FALSE(game.InProgress());
            const TGameReport repeat = game.PlayerShot(1, 1);
            EXPECT_TRUE(repeat.EndRepeated);
            EXPECT_FALSE(repeat.Ended) << "a repeated end is not recorded again";
            int endings = 0;
            for (const TGameReport& report : reports)
                if (report.Ended) {
                    ++endings;
                    EXPECT_EQ(*report.Ended, *game.Outcome());
                }
            EXPECT_EQ(endings, 1);
            const TGameOutcome outcome = *game.Outcome();
            const bool won = game.Winner() == TWinner::Player;
            EXPECT_EQ(won, aimAtShips);
            EXPECT_EQ(outcome.Winner, game.Winner());
            EXPECT_EQ(outcome.Level, c.level);
            EXPECT_EQ(outcome.GameKind, Variant::Botsman);
            EXPECT_EQ(outcome.PlayerShots, game.PirateBoard().Shots);
            EXPECT_EQ(outcome.Counts, c.counted);
            EXPECT_EQ(outcome.HallOfFame, won && c.counted && c.level == TPirateLevel::Normal);
        }
}
