// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Fixtures.h"
#include "PlayedGames.h"
#include "UnitMapFile.h"
#include "UnitPirateTurn.h"
#include "UnitRandom.h"
#include "UnitSavedGame.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both boards agree in every field the file keeps and in every board cell.
void ExpectSameBoard(const TPirat& a, const TPirat& b)
{
    EXPECT_EQ(a.Fleet, b.Fleet);
    EXPECT_EQ(a.LastHit, b.LastHit);
    EXPECT_EQ(a.HitX, b.HitX);
    EXPECT_EQ(a.HitY, b.HitY);
    EXPECT_EQ(a.Wounded, b.Wounded);
    // The sizes stop the comparison at once, because the loops below index both boards with the
    // cells of the first.
    ASSERT_EQ(a.SizeX, b.SizeX);
    ASSERT_EQ(a.SizeY, b.SizeY);
    EXPECT_EQ(a.Shots, b.Shots);
    EXPECT_EQ(a.Hits, b.Hits);
    // Board coordinates count from 1, so the loops run up to and including the size.
    for (int x = 1; x <= a.SizeX; ++x)
        for (int y = 1; y <= a.SizeY; ++y) {
            ASSERT_EQ(a.ShipMap.at(x, y), b.ShipMap.at(x, y)) << x << "," << y;
            ASSERT_EQ(a.ShotMap.at(x, y), b.ShotMap.at(x, y)) << x << "," << y;
        }
}

// Reads the bytes back and expects the same boards and the same bytes again.
void ExpectRoundTrip(const TPirat& pirateBoard, const TPirat& playerBoard)
{
    const Bytes bytes = WriteSavedGame(pirateBoard, playerBoard);
    // The boards need a random source to be built; what they hold afterwards comes from the bytes.
    TRandom random(1);
    TPirat pirate(random), player(random);
    const TSavedGameError result = ReadSavedGame(bytes, pirate, player);
    // After a refusal there is nothing sensible to compare, so the helper returns here. That
    // return leaves only the helper: callers that loop wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(result.Ok()) << static_cast<int>(result.Error) << " on board " << static_cast<int>(result.Board);
    ExpectSameBoard(pirateBoard, pirate);
    ExpectSameBoard(playerBoard, player);
    // Writing the copy again also catches a difference in the file that the field comparison above
    // does not look at.
    EXPECT_EQ(WriteSavedGame(pirate, player), bytes);
}

// ---------------------------------------------------------------- layout

TEST(SavedGameLayout, TenByTenGameIsFourHundredThirtyBytesFieldByField)
{
    TRandom random(3);
    TPirat pirateBoard(random), playerBoard(random);
    fixture::GameInProgress(pirateBoard, playerBoard);
    const Bytes b = WriteSavedGame(pirateBoard, playerBoard);
    ASSERT_EQ(b.size(), 430u);

    // The Pirate's record: fleet with one single sunk, then the flags of the
    // last shot, a wound at (2,1), the size, 3 shots and 2 hits.
    const Bytes head(b.begin(), b.begin() + 15);
    EXPECT_EQ(head, (Bytes{4, 3, 3, 2, 1, 1, 2, 1, 1, 10, 10, 3, 0, 2, 0}));
    // ShipMap from byte 15, column by column: column 1 rows 1..10, column 2 …
    EXPECT_EQ(b[15 + 0], 4);          // (1,1) segment of the four-deck ship
    EXPECT_EQ(b[15 + 1], 254);        // (1,2) halo, -2
    EXPECT_EQ(b[15 + 2], 3);          // (1,3)
    EXPECT_EQ(b[15 + 10], 4);         // (2,1)
    EXPECT_EQ(b[15 + 3 * 10 + 4], 1); // (4,5)
    // ShotMap from byte 115: hit, cleared band, miss and mark.
    EXPECT_EQ(b[115 + 1 * 10 + 0], 4);   // (2,1) hit
    EXPECT_EQ(b[115 + 3 * 10 + 4], 1);   // (4,5) sunk single
    EXPECT_EQ(b[115 + 2 * 10 + 3], 253); // (3,4) cleared, -3
    EXPECT_EQ(b[115 + 9 * 10 + 9], 254); // (10,10) miss, -2
    EXPECT_EQ(b[115 + 8 * 10 + 8], 252); // (9,9) mark, -4

    // The player's record starts at byte 215: wound at (1,2), 2 shots, 1 hit.
    const Bytes player(b.begin() + 215, b.begin() + 230);
    EXPECT_EQ(player, (Bytes{4, 4, 3, 2, 1, 0, 1, 2, 1, 10, 10, 2, 0, 1, 0}));
}

TEST(SavedGameLayout, CountersAreLittleEndianSixteenBit)
{
    TRandom random(11);
    TPirat pirateBoard(random), playerBoard(random);
    played::NewGame(pirateBoard, playerBoard, 4, 28, 28);
    // The counter has to pass 255 before its high byte means anything. A 10 by 10 board has only
    // 100 cells to shoot at, hence the 28 by 28 one with 784.
    played::PlayUntil(pirateBoard, playerBoard, random, [&] { return pirateBoard.Shots > 300; });
    // The game could also end before the stop condition holds. This guards against a run in which
    // the high byte is zero and the byte order goes untested.
    ASSERT_GT(pirateBoard.Shots, 255);
    const Bytes b = WriteSavedGame(pirateBoard, playerBoard);
    // Seven single bytes (fleet length, LastHit, HitX, HitY, Wounded, two sides) and four fleet
    // entries come before Shots, which puts it at byte 11. A count of 301 would be stored as 45
    // followed by 1, since 301 = 1 * 256 + 45.
    EXPECT_EQ(b[7 + 4], pirateBoard.Shots & 0xFF);
    EXPECT_EQ(b[8 + 4], pirateBoard.Shots >> 8);
    EXPECT_EQ(b[9 + 4] | (b[10 + 4] << 8), pirateBoard.Hits);
    ExpectRoundTrip(pirateBoard, playerBoard);
}

// ---------------------------------------------------------------- round trips of played games

using fixture::TVariantCase;

class SavedGameVariants : public ::testing::TestWithParam<TVariantCase>
{
};

// Every state a played game passes through is accepted and comes back
// unchanged: saved after every move of the player, to the end of the game,
// for games won by either side.
TEST_P(SavedGameVariants, EveryMoveOfPlayedGamesLoadsBackUnchanged)
{
    const TVariantCase v = GetParam();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        // The seed is built from the loop number and the variant, so a failing game can be played
        // again exactly: seed 2 of kind 4 gives 206.
        TRandom random(seed * 101 + static_cast<std::uint32_t>(v.kind));
        TPirat pirateBoard(random), playerBoard(random);
        played::NewGame(pirateBoard, playerBoard, v.kind, v.x, v.y);
        played::TOutcome outcome = played::TOutcome::Playing;
        do {
            // The check comes before the move, so the untouched new game is covered too. The
            // position that ends the game leaves the loop unchecked and gets its own check below.
            ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(pirateBoard, playerBoard));
            outcome = played::PlayerMove(pirateBoard, playerBoard, random);
        } while (outcome == played::TOutcome::Playing);
        ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip(pirateBoard, playerBoard));
    }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, SavedGameVariants,
                         ::testing::Values(TVariantCase{0, 5, 5}, TVariantCase{1, 10, 10}, TVariantCase{2, 15, 15},
                                           TVariantCase{3, 20, 20}, TVariantCase{4, 13, 22}, TVariantCase{4, 28, 28}),
                         [](const auto& info) { return fixture::VariantCaseName(info.param); });

struct TPlayedCase
{
    TVariantCase variant;
    // Number of games to play; the game number goes into the seed, so raising the count adds new
    // games after the old ones instead of replacing them.
    std::uint32_t games;
};

class SavedGamePlayed : public ::testing::TestWithParam<TPlayedCase>
{
};

// Thousands of whole games from a new game with its coin toss, each saved
// after every move of the player and at its end: every file is taken and
// written back byte for byte.
TEST_P(SavedGamePlayed, EveryFileOfManyGamesLoadsBackUnchanged)
{
    const TVariantCase v = GetParam().variant;
    for (std::uint32_t game = 0; game < GetParam().games; ++game) {
        TRandom random(game * 7919 + static_cast<std::uint32_t>(v.kind * 1000 + v.x));
        TPirat pirateBoard(random), playerBoard(random);
        played::NewGame(pirateBoard, playerBoard, v.kind, v.x, v.y);
        played::TOutcome outcome = played::CoinToss(pirateBoard, playerBoard, random);
        for (int move = 0;; ++move) {
            const Bytes bytes = WriteSavedGame(pirateBoard, playerBoard);
            TPirat pirate(random), player(random);
            const TSavedGameError result = ReadSavedGame(bytes, pirate, player);
            ASSERT_TRUE(result.Ok() && WriteSavedGame(pirate, player) == bytes)
                << "game " << game << " move " << move << ": error " << static_cast<int>(result.Error) << " on board "
                << static_cast<int>(result.Board);
            if (outcome != played::TOutcome::Playing)
                break;
            outcome = played::PlayerMove(pirateBoard, playerBoard, random);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, SavedGamePlayed,
                         ::testing::Values(TPlayedCase{{0, 5, 5}, 3000}, TPlayedCase{{1, 10, 10}, 2000},
                                           TPlayedCase{{2, 15, 15}, 400}, TPlayedCase{{3, 20, 20}, 150},
                                           TPlayedCase{{4, 10, 28}, 200}, TPlayedCase{{4, 17, 11}, 400}),
                         [](const auto& info) {
                             const TVariantCase& v = info.param.variant;
                             return "Kind" + std::to_string(v.kind) + "_" + std::to_string(v.x) + "x" +
                                 std::to_string(v.y);
                         });

// ---------------------------------------------------------------- reachable states

struct TStateCase
{
    // Becomes part of the test's name, so it has to be unique in its table and made of letters,
    // digits and underscores.
    const char* name;
    // Edits the fixture's game in place, or lays the boards out afresh, to reach the position. It
    // may use fatal assertions to confirm that the position is the one its name promises.
    std::function<void(TPirat& pirateBoard, TPirat& playerBoard)> make;
};

// Fires at ship cells that carry no hit yet, and never at water. Each shot is therefore a hit,
// which leaves the number of misses as it was, and cells hit earlier are not shot at or counted
// twice. Marked segments are shot too, since a mark is a negative code.
void SinkAll(TPirat& board)
{
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            if (board.ShipMap.at(x, y) > 0 && board.ShotMap.at(x, y) <= 0)
                board.Shoot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
}

// The Pirate sinks the player's single ship at (5,4) while it finishes off
// the four-deck ship, then misses: MarkAround clears the band round it.
void PirateSinksASingle(TPirat& player)
{
    const bool wounded = player.Wounded;
    const std::uint8_t hitX = player.HitX, hitY = player.HitY;
    player.Shoot(5, 4);
    player.Wounded = wounded, player.HitX = hitX, player.HitY = hitY;
    player.LastHit = false;
}

const TStateCase kReachable[] = {
    {"PirateSankAShipOfThePlayersAndClearedItsBand", [](TPirat&, TPirat& player) { PirateSinksASingle(player); }},
    {"PirateBoardWithTwoWoundedShipsAndWoundedFalse",
     [](TPirat& pirate, TPirat&) {
         pirate.Shoot(1, 1); // four-deck ship wounded
         pirate.Shoot(2, 3); // three-deck ship wounded
         pirate.Shoot(6, 5); // a single sunk: Wounded is false again
         ASSERT_FALSE(pirate.Wounded);
     }},
    {"HitPositionLeftOverFromLargerGame",
     [](TPirat& pirate, TPirat& player) {
         // SetSize keeps HitX and HitY: a new layout carries them over.
         pirate.HitX = pirate.HitY = 27;
         fixture::LayOut(pirate);
         player.HitX = 200;
         player.HitY = 255;
         fixture::LayOut(player, true);
         ASSERT_FALSE(pirate.Wounded || player.Wounded);
     }},
    {"ClearedCellMarkedAndUnmarked",
     [](TPirat& pirate, TPirat&) {
         ASSERT_EQ(pirate.ShotMap.at(5, 4), CellCode::Cleared);
         played::ToggleMark(pirate, 5, 4);
         played::ToggleMark(pirate, 5, 4);
         ASSERT_EQ(pirate.ShotMap.at(5, 4), 0);
     }},
    {"MarksOnWaterHaloAndUnhitSegment",
     [](TPirat& pirate, TPirat&) {
         played::ToggleMark(pirate, 10, 8);
         played::ToggleMark(pirate, 5, 1); // halo
         played::ToggleMark(pirate, 8, 5); // an unhit single
         played::ToggleMark(pirate, 3, 5); // cleared band
     }},
    {"PirateWonAndRevealedTheShips",
     [](TPirat& pirate, TPirat& player) {
         played::ToggleMark(pirate, 8, 5);
         ASSERT_FALSE(pirate.Shoot(10, 9)); // the player's miss gives the Pirate its winning turn
         SinkAll(player);
         ASSERT_TRUE(player.AllSunk());
         pirate.RevealShips();
         ASSERT_EQ(pirate.ShotMap.at(8, 5), CellCode::Revealed);
     }},
    {"PirateOpenedTheGameAfterTheCoinToss",
     [](TPirat& pirate, TPirat& player) {
         fixture::LayOut(pirate);
         fixture::LayOut(player, true);
         ASSERT_EQ(HodPirata(player, nullptr), TTurnEnd::PlayerMoves);
         ASSERT_GT(player.Shots, 0);
     }},
    {"PirateWonInItsOpeningTurn",
     [](TPirat& pirate, TPirat& player) {
         fixture::LayOut(pirate);
         fixture::LayOut(player, true);
         SinkAll(player); // every shot a hit
         pirate.RevealShips();
         ASSERT_EQ(pirate.Shots, 0);
     }},
    {"PlayerWonTheGame",
     [](TPirat& pirate, TPirat&) {
         SinkAll(pirate);
         ASSERT_TRUE(pirate.AllSunk());
     }},
    {"PlayerShipWoundedOverTwoTurns",
     [](TPirat& pirate, TPirat& player) {
         std::uint8_t x = player.HitX, y = player.HitY;
         ASSERT_FALSE(player.FinishOffShot(x, y));                     // (2,2), a miss ends the Pirate's turn
         ASSERT_FALSE(pirate.Shoot(10, 9));                            // the player misses
         ASSERT_EQ(HodPirata(player, nullptr), TTurnEnd::PlayerMoves); // hits (1,3), (1,4), misses (1,5)
         ASSERT_TRUE(player.Wounded);
         ASSERT_EQ(player.ShotMap.at(1, 4), 4);
     }},
};

class SavedGameReachable : public ::testing::TestWithParam<TStateCase>
{
};

TEST_P(SavedGameReachable, IsAcceptedAndComesBackUnchanged)
{
    // A fixed seed makes the Pirate's random choices repeat, which the cells named in the two-turn
    // case depend on.
    TRandom random(5);
    TPirat pirateBoard(random), playerBoard(random);
    fixture::GameInProgress(pirateBoard, playerBoard);
    // A fatal assertion inside the case returns only from its lambda; the wrapper keeps a position
    // that was not reached from being tested as if it were.
    ASSERT_NO_FATAL_FAILURE(GetParam().make(pirateBoard, playerBoard));
    ExpectRoundTrip(pirateBoard, playerBoard);
}

INSTANTIATE_TEST_SUITE_P(States, SavedGameReachable, ::testing::ValuesIn(kReachable),
                         [](const auto& info) { return std::string(info.param.name); });

// A game saved with the player's ship wounded resumes with the Pirate
// finishing that ship next to the remembered hit.
TEST(SavedGameResume, PirateFinishesTheWoundedShipNextToTheRememberedHit)
{
    TRandom random(9);
    TPirat pirateBoard(random), playerBoard(random);
    fixture::GameInProgress(pirateBoard, playerBoard);
    const Bytes bytes = WriteSavedGame(pirateBoard, playerBoard);

    // Fresh boards, so whatever the Pirate knows about the wound can only have come from the file.
    TPirat pirate(random), player(random);
    ASSERT_TRUE(LoadSavedGame(bytes, pirate, player).Ok());
    ASSERT_TRUE(player.Wounded);
    std::vector<std::pair<int, int>> shots;
    // The callback collects the cells of the Pirate's turn in firing order.
    HodPirata(player, [&](std::uint8_t x, std::uint8_t y) { shots.emplace_back(x, y); });
    // front() on an empty vector is undefined, so an empty turn has to stop the test here.
    ASSERT_FALSE(shots.empty());
    const auto [x, y] = shots.front();
    // The remembered hit is (1,2), and a distance of 1 admits (1,1), (1,3) and (2,2). A diagonal
    // such as (2,3) gives 1 + 1 = 2 and fails. Which neighbour comes first is left open.
    EXPECT_EQ(std::abs(x - 1) + std::abs(y - 2), 1) << "first shot at " << x << "," << y;
}

// ---------------------------------------------------------------- damaged files

struct TDamageCase
{
    const char* name;
    // Called twice per test, once for its effect on the boards and once for its effect on the
    // bytes, each time on a freshly built fixture. A case may therefore change either or both, but
    // must not rely on what the other call did.
    std::function<void(TPirat& pirateBoard, TPirat& playerBoard, Bytes& bytes)> damage;
    TFileError error;
    // The board the fault is reported on; None when it belongs to the file as a whole or to the
    // two boards together.
    TSavedBoard board;
};

// Offsets in the fixture's file: the Pirate's record at 0, the player's at 215.
constexpr std::size_t kPlayer = 215;
constexpr std::size_t kShipMap = 15;
constexpr std::size_t kShotMap = 115;
std::size_t Cell(int x, int y)
{
    return static_cast<std::size_t>((x - 1) * 10 + (y - 1));
}

// Damage done on the boards is written first; damage on the bytes comes after.
const TDamageCase kDamaged[] = {
    {"TrailingByte", [](TPirat&, TPirat&, Bytes& b) { b.push_back(0); }, TFileError::TrailingBytes, TSavedBoard::None},
    {"EmptyFleet", [](TPirat&, TPirat&, Bytes& b) { b[0] = 0; }, TFileError::BadFleet, TSavedBoard::Pirate},
    {"AbsurdFleetLength", [](TPirat&, TPirat&, Bytes& b) { b[kPlayer] = 200; }, TFileError::BadFleet,
     TSavedBoard::Player},
    {"LastHitNotBoolean", [](TPirat&, TPirat&, Bytes& b) { b[5] = 2; }, TFileError::BadLastHit, TSavedBoard::Pirate},
    {"WoundedNotBoolean", [](TPirat&, TPirat&, Bytes& b) { b[kPlayer + 8] = 7; }, TFileError::BadWounded,
     TSavedBoard::Player},
    {"SizeBelowFive", [](TPirat&, TPirat&, Bytes& b) { b[9] = 4, b[10] = 4; }, TFileError::BadSize,
     TSavedBoard::Pirate},
    {"SizeZero", [](TPirat&, TPirat&, Bytes& b) { b[9] = 0; }, TFileError::BadSize, TSavedBoard::Pirate},
    {"FiveByTen", [](TPirat&, TPirat&, Bytes& b) { b[9] = 5; }, TFileError::BadSize, TSavedBoard::Pirate},
    {"SideAboveTwentyEight", [](TPirat&, TPirat&, Bytes& b) { b[10] = 29; }, TFileError::BadSize, TSavedBoard::Pirate},
    {"SideOf255", [](TPirat&, TPirat&, Bytes& b) { b[9] = b[10] = 255; }, TFileError::BadSize, TSavedBoard::Pirate},
    {"BoardsOfDifferentSize", [](TPirat&, TPirat&, Bytes& b) { b[kPlayer + 9] = 11; }, TFileError::SizesDiffer,
     TSavedBoard::Player},
    {"BoardsOfDifferentHeight", [](TPirat&, TPirat&, Bytes& b) { b[kPlayer + 10] = 11; }, TFileError::SizesDiffer,
     TSavedBoard::Player},
    {"ShotsBeyondTheCells", [](TPirat&, TPirat&, Bytes& b) { b[11] = 101; }, TFileError::BadCounters,
     TSavedBoard::Pirate},
    {"ShotsHugeWord", [](TPirat&, TPirat&, Bytes& b) { b[12] = 0xFF; }, TFileError::BadCounters, TSavedBoard::Pirate},
    {"HitsAboveShots", [](TPirat&, TPirat&, Bytes& b) { b[kPlayer + 11] = 0; }, TFileError::BadCounters,
     TSavedBoard::Player},
    {"HitsDisagreeWithTheHitCells", [](TPirat&, TPirat&, Bytes& b) { b[13] = 1; }, TFileError::BadCounters,
     TSavedBoard::Pirate},
    {"ShipCodeMinusOne", [](TPirat&, TPirat&, Bytes& b) { b[kShipMap + Cell(10, 10)] = 0xFF; }, TFileError::BadCellCode,
     TSavedBoard::Pirate},
    {"ShipCodeMinusThree", [](TPirat&, TPirat&, Bytes& b) { b[kPlayer + kShipMap + Cell(10, 10)] = 0xFD; },
     TFileError::BadCellCode, TSavedBoard::Player},
    {"ShotCodeMinusFive", [](TPirat&, TPirat&, Bytes& b) { b[kShotMap + Cell(10, 9)] = 0xFB; }, TFileError::BadCellCode,
     TSavedBoard::Pirate},
    {"ShotCodeMinus128", [](TPirat&, TPirat&, Bytes& b) { b[kPlayer + kShotMap + Cell(10, 9)] = 0x80; },
     TFileError::BadCellCode, TSavedBoard::Player},
    {"TouchingShipsAtACorner", [](TPirat& p, TPirat&, Bytes&) { p.ShipMap.at(5, 2) = 1; }, TFileError::BadShips,
     TSavedBoard::Pirate},
    {"TouchingShipsEndToEnd", [](TPirat& p, TPirat&, Bytes&) { p.ShipMap.at(5, 1) = 4; }, TFileError::BadShips,
     TSavedBoard::Pirate},
    {"BentShip",
     [](TPirat& p, TPirat&, Bytes&) {
         p.ShipMap.at(3, 3) = CellCode::Halo;
         p.ShipMap.at(2, 4) = 3;
     },
     TFileError::BadShips, TSavedBoard::Pirate},
    {"ZigzagAsLongAsItsCode", // spans three columns like a straight ship, yet bends
     [](TPirat& p, TPirat&, Bytes&) { p.ShipMap.at(2, 8) = p.ShipMap.at(3, 9) = p.ShipMap.at(4, 8) = 3; },
     TFileError::BadShips, TSavedBoard::Pirate},
    {"ShipShorterThanItsCode", [](TPirat&, TPirat& q, Bytes&) { q.ShipMap.at(1, 4) = CellCode::Halo; },
     TFileError::BadShips, TSavedBoard::Player},
    {"ShipCodeOnLonelyWater", [](TPirat& p, TPirat&, Bytes&) { p.ShipMap.at(10, 10) = 2; }, TFileError::BadShips,
     TSavedBoard::Pirate},
    {"HaloMissing", [](TPirat& p, TPirat&, Bytes&) { p.ShipMap.at(5, 2) = 0; }, TFileError::BadHalo,
     TSavedBoard::Pirate},
    {"HaloFarFromShips", [](TPirat&, TPirat& q, Bytes&) { q.ShipMap.at(9, 9) = CellCode::Halo; }, TFileError::BadHalo,
     TSavedBoard::Player},
    {"FleetCountsSunkShipAsAfloat", [](TPirat& p, TPirat&, Bytes&) { p.Fleet[0] = 4; }, TFileError::FleetMismatch,
     TSavedBoard::Pirate},
    {"FleetShorterThanLongestShip",
     [](TPirat& p, TPirat&, Bytes&) {
         p.Fleet = {3, 3, 2};
     },
     TFileError::FleetMismatch, TSavedBoard::Pirate},
    {"NoShipsAtAll",
     [](TPirat&, TPirat& q, Bytes&) {
         q.SetSize(10, 10);
         q.Fleet = {0, 0, 0, 0};
     },
     TFileError::BadFleet, TSavedBoard::Player},
    {"HitOnWater", [](TPirat& p, TPirat&, Bytes&) { p.ShotMap.at(10, 10) = 3; }, TFileError::BadShots,
     TSavedBoard::Pirate},
    {"HitCodeDiffersFromShip", [](TPirat& p, TPirat&, Bytes&) { p.ShotMap.at(2, 1) = 3; }, TFileError::BadShots,
     TSavedBoard::Pirate},
    {"RevealedOnWater", [](TPirat& p, TPirat&, Bytes&) { p.ShotMap.at(10, 8) = CellCode::Revealed; },
     TFileError::BadShots, TSavedBoard::Pirate},
    {"MissOnASegment", [](TPirat&, TPirat& q, Bytes&) { q.ShotMap.at(1, 1) = CellCode::Miss; }, TFileError::BadShots,
     TSavedBoard::Player},
    {"ClearedOnWater", [](TPirat& p, TPirat&, Bytes&) { p.ShotMap.at(10, 8) = CellCode::Cleared; },
     TFileError::BadShots, TSavedBoard::Pirate},
    {"ClearedNextToAShipAfloat", [](TPirat& p, TPirat&, Bytes&) { p.ShotMap.at(5, 1) = CellCode::Cleared; },
     TFileError::BadShots, TSavedBoard::Pirate},
    {"WoundedAtWater", [](TPirat&, TPirat& q, Bytes&) { q.HitX = 10, q.HitY = 10; }, TFileError::BadWounded,
     TSavedBoard::Player},
    {"WoundedOffTheBoard", [](TPirat&, TPirat& q, Bytes&) { q.HitX = 11; }, TFileError::BadWounded,
     TSavedBoard::Player},
    {"WoundedAtAnUnhitSegment", [](TPirat&, TPirat& q, Bytes&) { q.HitY = 3; }, TFileError::BadWounded,
     TSavedBoard::Player},
    {"WoundedAtASunkShip",
     [](TPirat& p, TPirat&, Bytes&) {
         p.Wounded = true;
         p.HitX = 4, p.HitY = 5;
     },
     TFileError::BadWounded, TSavedBoard::Pirate},
    // States that each board could show alone, but no game reaches. In the
    // fixture the player has missed once and the Pirate once, and the
    // player's last shot hit.
    {"MapFileInTheSlot",
     [](TPirat&, TPirat& q, Bytes& b) {
         b = WriteMapFile(MapFromBoard(q, 1, {4, 3, 2, 1}));
     },
     TFileError::MapNotSavedGame, TSavedBoard::None},
    {"OneShotMoreThanTheGridShows", [](TPirat&, TPirat&, Bytes& b) { b[11] = 4; }, TFileError::BadCounters,
     TSavedBoard::Pirate},
    {"LastHitOnABoardNeverHit",
     [](TPirat& p, TPirat&, Bytes&) {
         fixture::LayOut(p);
         p.Shoot(10, 10);
         p.LastHit = true;
     },
     TFileError::BadLastHit, TSavedBoard::Pirate},
    {"PirateShipsRevealedDuringPlay", [](TPirat& p, TPirat&, Bytes&) { p.ShotMap.at(8, 5) = CellCode::Revealed; },
     TFileError::RevealedInPlay, TSavedBoard::Pirate},
    {"RevealedShipOnThePlayersBoard", [](TPirat&, TPirat& q, Bytes&) { q.ShotMap.at(3, 1) = CellCode::Revealed; },
     TFileError::PlayerBoardMark, TSavedBoard::Player},
    {"MarkOnThePlayersBoard", [](TPirat&, TPirat& q, Bytes&) { q.ShotMap.at(9, 9) = CellCode::Mark; },
     TFileError::PlayerBoardMark, TSavedBoard::Player},
    // Only the Pirate's board takes the player's marks; on the player's own
    // board the Pirate clears the band itself, so water there is no game.
    {"UnknownWaterInTheBandOfAPlayersSunkShip",
     [](TPirat&, TPirat& q, Bytes&) {
         PirateSinksASingle(q);
         ASSERT_EQ(q.ShotMap.at(4, 3), CellCode::Cleared);
         q.ShotMap.at(4, 3) = CellCode::Water;
     },
     TFileError::UnclearedBand, TSavedBoard::Player},
    {"PlayerShipHitWhileWoundedIsFalse", [](TPirat&, TPirat& q, Bytes&) { q.Wounded = false; },
     TFileError::UnfinishedShip, TSavedBoard::Player},
    {"TwoPlayerShipsHitAndAfloat",
     [](TPirat&, TPirat& q, Bytes&) {
         ASSERT_TRUE(q.Shoot(1, 6));
         q.LastHit = false;
     },
     TFileError::UnfinishedShip, TSavedBoard::Player},
    {"HitsOfTheWoundedShipWithAGap",
     [](TPirat&, TPirat& q, Bytes&) {
         q.ShotMap.at(1, 4) = 4;
         ++q.Shots, ++q.Hits;
     },
     TFileError::BadWounded, TSavedBoard::Player},
    {"PirateTurnEndedOnAHit", [](TPirat&, TPirat& q, Bytes&) { q.LastHit = true; }, TFileError::BadLastHit,
     TSavedBoard::Player},
    {"BothFleetsSunk",
     [](TPirat& p, TPirat& q, Bytes&) {
         SinkAll(p);
         SinkAll(q);
     },
     TFileError::BothFleetsSunk, TSavedBoard::None},
    {"PirateWonButItsShipsWereNotShown", [](TPirat&, TPirat& q, Bytes&) { SinkAll(q); }, TFileError::NotRevealed,
     TSavedBoard::Pirate},
    {"PirateWonRightAfterThePlayersHit",
     [](TPirat& p, TPirat& q, Bytes&) {
         SinkAll(q);
         p.RevealShips();
     },
     TFileError::BadLastHit, TSavedBoard::Pirate},
    {"PlayerWonWithAMiss",
     [](TPirat& p, TPirat&, Bytes&) {
         SinkAll(p);
         p.LastHit = false;
     },
     TFileError::BadLastHit, TSavedBoard::Pirate},
    {"PirateFiredWithoutItsTurn",
     [](TPirat&, TPirat& q, Bytes&) {
         ASSERT_FALSE(q.Shoot(10, 9));
         ASSERT_FALSE(q.Shoot(10, 8));
     },
     TFileError::BadTurns, TSavedBoard::None},
    {"PlayerMissedAndThePirateNeverAnswered",
     [](TPirat& p, TPirat&, Bytes&) {
         ASSERT_FALSE(p.Shoot(10, 9));
         ASSERT_FALSE(p.Shoot(10, 8));
     },
     TFileError::BadTurns, TSavedBoard::None},
};

class SavedGameDamaged : public ::testing::TestWithParam<TDamageCase>
{
};

// Each fault is named, and the boards on screen stay exactly as they were.
TEST_P(SavedGameDamaged, IsRefusedWithItsFaultAndChangesNothing)
{
    const TDamageCase& c = GetParam();
    TRandom random(7);
    TPirat pirateBoard(random), playerBoard(random);
    fixture::GameInProgress(pirateBoard, playerBoard);
    // Has to be large enough for the byte edits of the table, which reach offset 215 + 115 + 98 =
    // 428; an empty vector would be written out of bounds.
    Bytes scratch(kSavedGameMaxBytes + 1); // byte damage of this first pass is thrown away
    c.damage(pirateBoard, playerBoard, scratch);
    Bytes bytes = WriteSavedGame(pirateBoard, playerBoard);
    // The fixture is rebuilt because damage may not bear repeating: some cases fire shots or raise
    // counters. Board edits of the second call no longer reach the file, as the bytes are already
    // written.
    fixture::GameInProgress(pirateBoard, playerBoard);
    c.damage(pirateBoard, playerBoard, bytes);

    TPirat livePirate(random), livePlayer(random);
    // Another variant than the saved game, so a load that copied part of the file before refusing
    // it would show in the comparison below.
    played::NewGame(livePirate, livePlayer, 2);
    const Bytes before = WriteSavedGame(livePirate, livePlayer);
    const TSavedGameError result = LoadSavedGame(bytes, livePirate, livePlayer);
    EXPECT_EQ(result.Error, c.error);
    EXPECT_EQ(result.Board, c.board);
    EXPECT_EQ(WriteSavedGame(livePirate, livePlayer), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, SavedGameDamaged, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedGameDamaged, CutAtAnyLengthIsTruncatedAndChangesNothing)
{
    TRandom random(8);
    TPirat pirateBoard(random), playerBoard(random);
    fixture::GameInProgress(pirateBoard, playerBoard);
    const Bytes whole = WriteSavedGame(pirateBoard, playerBoard);
    const Bytes before = whole;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const TSavedGameError result = LoadSavedGame(std::span<const std::uint8_t>(whole.data(), length), pirateBoard,
                                                     playerBoard);
        ASSERT_EQ(result.Error, TFileError::Truncated) << "cut at " << length;
        EXPECT_EQ(result.Board, length < kPlayer ? TSavedBoard::Pirate : TSavedBoard::Player);
        ASSERT_EQ(WriteSavedGame(pirateBoard, playerBoard), before);
    }
}

} // namespace
