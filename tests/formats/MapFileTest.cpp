// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Fixtures.h"
#include "PlayedGames.h"
#include "UnitGameConfig.h"
#include "UnitMapFile.h"
#include "UnitRandom.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes MapBytes(const TPirat& playerBoard, int gameKind, const TFleetPlan& plan)
{
    return WriteMapFile(MapFromBoard(playerBoard, gameKind, plan));
}

// ---------------------------------------------------------------- layout

TEST(MapFileLayout, TenByTenMapIs118BytesWithTheMagicFirst)
{
    TRandom random(1);
    TPirat board(random);
    fixture::LayOut(board);
    const Bytes b = MapBytes(board, 1, {4, 3, 2, 1});
    ASSERT_EQ(b.size(), 118u);
    const Bytes head(b.begin(), b.begin() + 18);
    EXPECT_EQ(head, (Bytes{9, 'D', 'r', 'e', 'l', 'v', 'o', 'M', 'a', 'p', 1, 4, 4, 3, 2, 1, 10, 10}));
    EXPECT_EQ(b[18], 4);        // (1,1)
    EXPECT_EQ(b[19], 254);      // (1,2), halo -2
    EXPECT_EQ(b[18 + 10], 4);   // (2,1)
    EXPECT_EQ(b[18 + 93], 254); // (10,4), halo above the single at (10,5)
    EXPECT_EQ(b[18 + 94], 1);   // (10,5)
    EXPECT_EQ(b[18 + 99], 0);   // (10,10), open water
}

// ---------------------------------------------------------------- round trips

using fixture::TVariantCase;

class MapFileVariants : public ::testing::TestWithParam<TVariantCase>
{
};

TEST_P(MapFileVariants, RandomLayoutsLoadBackCellForCell)
{
    const TVariantCase v = GetParam();
    TGameConfig config;
    config.ApplyVariant(v.kind, v.x, v.y);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        TRandom random(seed);
        TPirat board(random);
        board.SetSize(config.BoardSizeX, config.BoardSizeY);
        ASSERT_TRUE(board.PlaceFleet(config.FleetPlan));
        const Bytes bytes = MapBytes(board, v.kind, config.FleetPlan);
        // 14 is the header without its fleet entries: 10 for the magic, one each for the variant
        // and the entry count, two for the sizes.
        EXPECT_EQ(bytes.size(), 14 + config.FleetPlan.size() + config.BoardSizeX * config.BoardSizeY);

        TMapFile map;
        ASSERT_EQ(ReadMapFile(bytes, map), TFileError::None);
        EXPECT_EQ(map.GameKind, v.kind);
        EXPECT_EQ(map.FleetPlan, config.FleetPlan);
        TPirat loaded(random);
        LoadMapBoard(map, loaded);
        EXPECT_EQ(loaded.Fleet, config.FleetPlan);
        // The loops take in the frame of cells around the board. The file carries only cells 1 to
        // the size, so the frame must come back as 0, and the placed board's own frame is not
        // compared.
        for (int x = 0; x <= board.SizeX + 1; ++x)
            for (int y = 0; y <= board.SizeY + 1; ++y) {
                const bool border = x == 0 || y == 0 || x == board.SizeX + 1 || y == board.SizeY + 1;
                ASSERT_EQ(loaded.ShipMap.at(x, y), border ? 0 : board.ShipMap.at(x, y)) << x << "," << y;
            }
        // Writing the loaded board again must give identical bytes, which also covers the header.
        EXPECT_EQ(MapBytes(loaded, map.GameKind, map.FleetPlan), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, MapFileVariants,
                         ::testing::Values(TVariantCase{0, 5, 5}, TVariantCase{1, 10, 10}, TVariantCase{2, 15, 15},
                                           TVariantCase{3, 20, 20}, TVariantCase{4, 28, 10}, TVariantCase{4, 17, 28}),
                         [](const auto& info) { return fixture::VariantCaseName(info.param); });

// A map saved in the middle of a game keeps only the layout.
TEST(MapFileContent, BoardInPlayGivesTheSameMapAsTheFreshLayout)
{
    TRandom random(4);
    TPirat pirateBoard(random), playerBoard(random);
    played::NewGame(pirateBoard, playerBoard, 1);
    const Bytes fresh = MapBytes(playerBoard, 1, {4, 3, 2, 1});
    // The play aims at the loss of a one-deck ship, counted in Fleet[0], so the board's remaining
    // fleet no longer equals the plan. The map must still list all four and show no trace of the
    // shots.
    played::PlayUntil(pirateBoard, playerBoard, random, [&] { return playerBoard.Fleet[0] < 4; });
    EXPECT_EQ(MapBytes(playerBoard, 1, {4, 3, 2, 1}), fresh);
}

// ---------------------------------------------------------------- the fleet that is written

struct TFleetCase
{
    const char* name;
    int gameKind;    // the variant in force
    TFleetPlan plan; // FleetPlan in force
    int boardKind;   // the variant the board was laid out in
    // The fleet list expected in the file; it can differ from both the plan and the board's own
    // list in length.
    TFleetPlan written;
};

class MapFileFleet : public ::testing::TestWithParam<TFleetCase>
{
};

// After a saved game of another variant was opened, FleetPlan does not
// describe the board: the map lists the ships the board really holds.
TEST_P(MapFileFleet, ListsTheShipsOnTheBoard)
{
    const TFleetCase& c = GetParam();
    TRandom random(6);
    TPirat pirateBoard(random), playerBoard(random);
    played::NewGame(pirateBoard, playerBoard, c.boardKind, 12, 12);
    const Bytes bytes = MapBytes(playerBoard, c.gameKind, c.plan);
    TMapFile map;
    ASSERT_EQ(ReadMapFile(bytes, map), TFileError::None);
    EXPECT_EQ(map.FleetPlan, c.written);
    // The variant in force is written even when the board came from another one, and the reader
    // accepts the pair.
    EXPECT_EQ(map.GameKind, c.gameKind);
}

// The list keeps at least the plan's length: a board holding {2, 1} under a plan of four entries
// gives {2, 1, 0, 0}. It grows where the board needs more: under {2, 1}, a board with ships of up
// to four decks gives four entries.
INSTANTIATE_TEST_SUITE_P(Cases, MapFileFleet,
                         ::testing::Values(TFleetCase{"SmallBoardUnderLargerPlan", 1, {4, 3, 2, 1}, 0, {2, 1, 0, 0}},
                                           TFleetCase{"LargeBoardUnderSmallPlan", 0, {2, 1}, 3, {12, 11, 10, 9}},
                                           TFleetCase{"BoardOfItsOwnPlan", 2, {7, 6, 5, 4}, 2, {7, 6, 5, 4}},
                                           TFleetCase{"CustomSize", 4, {4, 3, 2, 1}, 4, {4, 3, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- damaged files

struct TDamageCase
{
    const char* name;
    // Called twice per case, on fresh data each time, so it must not depend on an earlier call.
    std::function<void(TMapFile& map, Bytes& bytes)> damage; // the map first, then its bytes
    TFileError error;
};

constexpr std::size_t kGrid = 18;
std::size_t Cell(int x, int y)
{
    return kGrid + static_cast<std::size_t>((x - 1) * 10 + (y - 1));
}

const TDamageCase kDamaged[] = {
    {"MagicLengthByte", [](TMapFile&, Bytes& b) { b[0] = 8; }, TFileError::NotAMap},
    {"MagicLetter", [](TMapFile&, Bytes& b) { b[6] = 'V'; }, TFileError::NotAMap},
    {"MagicCase", [](TMapFile&, Bytes& b) { b[1] = 'd'; }, TFileError::NotAMap},
    {"ShortTextFile",
     [](TMapFile&, Bytes& b) {
         b = Bytes{'h', 'e', 'l', 'l', 'o'};
     },
     TFileError::NotAMap},
    {"OtherFileFormat", [](TMapFile&, Bytes& b) { b = Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}; },
     TFileError::NotAMap},
    {"TrailingByte", [](TMapFile&, Bytes& b) { b.push_back(0); }, TFileError::TrailingBytes},
    {"UnknownVariant", [](TMapFile&, Bytes& b) { b[10] = 5; }, TFileError::BadVariant},
    {"VariantByte255", [](TMapFile&, Bytes& b) { b[10] = 255; }, TFileError::BadVariant},
    {"EmptyFleet", [](TMapFile&, Bytes& b) { b[11] = 0; }, TFileError::BadFleet},
    {"FleetOf200Entries", [](TMapFile&, Bytes& b) { b[11] = 200; }, TFileError::BadFleet},
    {"FleetWithoutShips",
     [](TMapFile& m, Bytes&) {
         m.FleetPlan = {0, 0, 0, 0};
         std::fill(m.Cells.begin(), m.Cells.end(), 0);
     },
     TFileError::BadFleet},
    {"ShipLongerThanTheBoard",
     [](TMapFile& m, Bytes&) {
         m.FleetPlan.assign(11, 0);
         m.FleetPlan[10] = 1;
     },
     TFileError::BadFleet},
    {"SizeZero", [](TMapFile& m, Bytes&) { m.SizeX = 0; }, TFileError::BadSize},
    {"FourByFour", [](TMapFile& m, Bytes&) { m.SizeX = m.SizeY = 4; }, TFileError::BadSize},
    {"FiveBySix", [](TMapFile& m, Bytes&) { m.SizeX = 5, m.SizeY = 6; }, TFileError::BadSize},
    {"NineByTen", [](TMapFile& m, Bytes&) { m.SizeX = 9; }, TFileError::BadSize},
    {"TwentyNineRows", [](TMapFile& m, Bytes&) { m.SizeY = 29; }, TFileError::BadSize},
    {"HaloCodeMinusThree", [](TMapFile&, Bytes& b) { b[Cell(1, 2)] = 0xFD; }, TFileError::BadCellCode},
    {"WaterCodeMinusOne", [](TMapFile&, Bytes& b) { b[Cell(10, 10)] = 0xFF; }, TFileError::BadCellCode},
    {"TouchingShips", [](TMapFile&, Bytes& b) { b[Cell(5, 2)] = 1; }, TFileError::BadShips},
    {"ShipOfWrongLength", [](TMapFile&, Bytes& b) { b[Cell(4, 1)] = 0xFE; }, TFileError::BadShips},
    {"HaloMissing", [](TMapFile&, Bytes& b) { b[Cell(5, 1)] = 0; }, TFileError::BadHalo},
    {"HaloOnOpenWater", [](TMapFile&, Bytes& b) { b[Cell(9, 9)] = 0xFE; }, TFileError::BadHalo},
    {"OneShipMoreThanThePlan",
     [](TMapFile& m, Bytes&) {
         m.FleetPlan = {3, 3, 2, 1};
     },
     TFileError::FleetMismatch},
    {"ShipLongerThanThePlanLists",
     [](TMapFile& m, Bytes&) {
         m.FleetPlan = {4, 3, 2};
     },
     TFileError::FleetMismatch},
};

class MapFileDamaged : public ::testing::TestWithParam<TDamageCase>
{
};

// Damage to the map has to happen before writing and damage to the bytes after it, so the damage
// runs twice. The first run's map is written out; the second run changes those bytes, and its map
// is thrown away.
TEST_P(MapFileDamaged, IsRefusedWithItsFault)
{
    const TDamageCase& c = GetParam();
    TRandom random(2);
    TPirat board(random);
    fixture::LayOut(board);
    TMapFile map = MapFromBoard(board, 1, {4, 3, 2, 1});
    // Must have room for the indexed writes, which reach b[117] for Cell(10, 10).
    Bytes scratch(kMapFileMaxBytes + 1); // byte damage of this first pass is thrown away
    c.damage(map, scratch);
    // Sizes damaged in the map change how much grid the file carries.
    map.Cells.resize(static_cast<std::size_t>(map.SizeX) * map.SizeY, 0);
    // With SizeX damaged to 9 the grid was cut to 90 cells, so the file has 108 bytes and its
    // length agrees with its sizes.
    Bytes bytes = WriteMapFile(map);
    TMapFile again = MapFromBoard(board, 1, {4, 3, 2, 1});
    c.damage(again, bytes);
    TMapFile read;
    EXPECT_EQ(ReadMapFile(bytes, read), c.error);
}

INSTANTIATE_TEST_SUITE_P(Faults, MapFileDamaged, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers every length from 0 to one byte short of the whole. A cut inside the magic still counts
// as Truncated because the bytes present match; the five-byte text file in the table differs at
// its first byte and is NotAMap.
TEST(MapFileDamaged, CutAtAnyLengthIsTruncated)
{
    TRandom random(3);
    TPirat board(random);
    fixture::LayOut(board);
    const Bytes whole = MapBytes(board, 1, {4, 3, 2, 1});
    for (std::size_t length = 0; length < whole.size(); ++length) {
        TMapFile map;
        ASSERT_EQ(ReadMapFile(std::span<const std::uint8_t>(whole.data(), length), map), TFileError::Truncated)
            << "cut at " << length;
    }
}

// Counts ship cells, so the result is the number of ships only on boards of one-deck ships.
int ShipsOf(const TPirat& board)
{
    int ships = 0;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            ships += board.ShipMap.at(x, y) > 0;
    return ships;
}

// A crowded fleet that the Pirate's random layout places for some seeds and
// not for others is taken, and opening it gives the Pirate that whole fleet.
TEST(MapFileCrowded, FleetTheLayoutCanPlaceIsTakenAndOpened)
{
    struct Case
    {
        int side, fewer, ships;
    };
    // Every other cell of side 5 gives 3 x 3 = 9 ships; side 10 gives 5 x 5 = 25, less one or two.
    for (const Case c : {Case{5, 0, 9}, Case{10, 1, 24}, Case{10, 2, 23}}) {
        TRandom random(3);
        TPirat board(random);
        fixture::CrowdedSingles(board, c.side, c.fewer);
        ASSERT_EQ(ShipsOf(board), c.ships);
        const TFleetPlan plan{static_cast<std::uint8_t>(c.ships)};
        TMapFile map;
        ASSERT_EQ(ReadMapFile(MapBytes(board, c.side == 5 ? 0 : 4, plan), map), TFileError::None) << c.ships;
        // Since a single random layout may fail, opening must succeed for each of these seeds, not
        // just for a lucky one.
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            TRandom live(seed);
            TPirat player(live), pirate(live);
            ASSERT_TRUE(OpenMapBoards(map, player, pirate)) << c.ships << " ships, seed " << seed;
            EXPECT_EQ(pirate.Fleet, plan);
            EXPECT_EQ(ShipsOf(pirate), c.ships) << c.ships << " ships, seed " << seed;
        }
    }
}

// 196 single ships fill a 28 x 28 board only in the tight pattern the
// player's grid holds: the Pirate's random layout never finds one.
TEST(MapFileCrowded, FleetThePirateCannotBeGivenIsRefusedAsSuch)
{
    TRandom random(3);
    TPirat board(random);
    fixture::CrowdedSingles(board, 28, 0);
    ASSERT_EQ(ShipsOf(board), 196);
    TMapFile map;
    // The grid itself is well formed, with 14 x 14 ships. The refusal already comes from reading,
    // before any board is given to OpenMapBoards.
    EXPECT_EQ(ReadMapFile(MapBytes(board, 4, {196}), map), TFileError::NoPirateLayout);
}

// ---------------------------------------------------------------- opening

TEST(MapFileOpen, GivesThePlayerTheMapAndThePirateAFreshFleetOfTheSamePlan)
{
    TRandom random(12);
    TPirat mapBoard(random);
    fixture::LayOut(mapBoard, true);
    TMapFile map;
    ASSERT_EQ(ReadMapFile(MapBytes(mapBoard, 1, {4, 3, 2, 1}), map), TFileError::None);

    TPirat playerBoard(random), pirateBoard(random);
    // Both boards start in a game of another variant with a ship wounded, so anything that opening
    // fails to reset shows up in the checks below.
    played::NewGame(pirateBoard, playerBoard, 3);
    played::PlayUntil(pirateBoard, playerBoard, random, [&] { return playerBoard.Wounded; });
    ASSERT_TRUE(OpenMapBoards(map, playerBoard, pirateBoard));

    EXPECT_EQ(MapBytes(playerBoard, 1, {4, 3, 2, 1}), MapBytes(mapBoard, 1, {4, 3, 2, 1}));
    EXPECT_EQ(playerBoard.Fleet, (TFleetPlan{4, 3, 2, 1}));
    EXPECT_EQ(playerBoard.Shots, 0);
    EXPECT_FALSE(playerBoard.Wounded);
    EXPECT_EQ(pirateBoard.SizeX, 10);
    EXPECT_EQ(pirateBoard.Fleet, (TFleetPlan{4, 3, 2, 1}));
    EXPECT_EQ(pirateBoard.Shots, 0);
    TMapFile pirateMap;
    // Reading the Pirate's layout back puts it through the reader's own checks of ships, halo and
    // fleet.
    EXPECT_EQ(ReadMapFile(MapBytes(pirateBoard, 1, {4, 3, 2, 1}), pirateMap), TFileError::None);

    // Opened again: the same layout for the player, another for the Pirate.
    const Bytes firstPirate = MapBytes(pirateBoard, 1, {4, 3, 2, 1});
    ASSERT_TRUE(OpenMapBoards(map, playerBoard, pirateBoard));
    EXPECT_EQ(MapBytes(playerBoard, 1, {4, 3, 2, 1}), MapBytes(mapBoard, 1, {4, 3, 2, 1}));
    // Two random layouts could coincide by chance, so this check rests on the fixed seed.
    EXPECT_NE(MapBytes(pirateBoard, 1, {4, 3, 2, 1}), firstPirate);
}

} // namespace
