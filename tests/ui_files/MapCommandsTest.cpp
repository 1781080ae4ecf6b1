// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and opening map files through the main window's actions.
#include <QFileDialog>
#include <QLineEdit>

#include "FilesFixture.h"
#include "Fixtures.h"
#include "PlayedGames.h"
#include "forms/UnitCellImages.h"
#include "game/UnitBoardCheck.h"
#include "game/UnitMapFile.h"

#include <cstring>

namespace filestest {
namespace {

using Map = FilesFixture;

// Goes through MapFromBoard and WriteMapFile, so comparing a file with this result proves that the
// board, variant and plan were written as expected. It does not check the byte format
// independently of those two functions.
std::vector<std::uint8_t> MapOf(const TPirat& board, int kind, const TFleetPlan& plan)
{
    return WriteMapFile(MapFromBoard(board, kind, plan));
}

TEST(MapFileName, ExtensionOfTheFileNameBecomesDvm)
{
    EXPECT_EQ(TFileCommands::MapFileName(QStringLiteral("/tmp/maps/fleet")), QStringLiteral("/tmp/maps/fleet.dvm"));
    EXPECT_EQ(TFileCommands::MapFileName(QStringLiteral("/tmp/maps/fleet.txt")), QStringLiteral("/tmp/maps/fleet.dvm"));
    EXPECT_EQ(TFileCommands::MapFileName(QStringLiteral("/tmp/maps/fleet.dvm")), QStringLiteral("/tmp/maps/fleet.dvm"));
    EXPECT_EQ(TFileCommands::MapFileName(QStringLiteral("/tmp/my.maps/fleet")),
              QStringLiteral("/tmp/my.maps/fleet.dvm"));
    EXPECT_EQ(TFileCommands::MapFileName(QStringLiteral("/tmp/a.b.c")), QStringLiteral("/tmp/a.b.dvm"));
}

TEST_F(Map, SaveWritesThePlayersLayoutUnderTheDvmName)
{
    names = {Path(QStringLiteral("fleet.txt"))};
    Trigger(TActionId::SaveMap);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Title, QStringLiteral("Сохранение карты"));
    EXPECT_EQ(requests[0].Filter, QStringLiteral("Карты (*.dvm)"));
    EXPECT_TRUE(requests[0].Save);
    EXPECT_TRUE(answerer.boxes.empty());
    const std::vector<std::uint8_t> bytes = ReadFile(Path(QStringLiteral("fleet.dvm")));
    EXPECT_EQ(bytes, MapOf(Player(), 1, {4, 3, 2, 1}));
    EXPECT_EQ(bytes.size(), 118u);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("fleet.txt"))));
}

// No to the replace question opens the dialog again; Yes replaces the file.
TEST_F(Map, ReplacingAnExistingMapIsAskedAndNoReturnsToTheDialog)
{
    WriteFile(Path(QStringLiteral("fleet.dvm")), {1, 2, 3});
    names = {Path(QStringLiteral("fleet")), Path(QStringLiteral("other.dvm"))};
    answerer.answers = {QMessageBox::No};
    Trigger(TActionId::SaveMap);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].text, QStringLiteral("Заменить существующий файл fleet.dvm ?"));
    EXPECT_EQ(answerer.boxes[0].caption, QStringLiteral("Штормаль"));
    EXPECT_EQ(answerer.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(ReadFile(Path(QStringLiteral("fleet.dvm"))), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadFile(Path(QStringLiteral("other.dvm"))), MapOf(Player(), 1, {4, 3, 2, 1}));

    names = {Path(QStringLiteral("fleet.dvm"))};
    answerer.answers = {QMessageBox::Yes};
    Trigger(TActionId::SaveMap);
    EXPECT_EQ(ReadFile(Path(QStringLiteral("fleet.dvm"))), MapOf(Player(), 1, {4, 3, 2, 1}));
}

TEST_F(Map, CancelledDialogWritesNothing)
{
    Trigger(TActionId::SaveMap);
    Trigger(TActionId::OpenMap);
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_TRUE(answerer.boxes.empty());
    EXPECT_EQ(QDir(Path(QString())).entryList({QStringLiteral("*.dvm")}).size(), 0);
}

// A map made in variant 3 switches the game to 20 x 20 with its fleet; the
// Pirate gets a fresh layout of the same plan.
TEST_F(Map, OpenStartsPlayOnTheMapWithItsVariantSizeAndFleet)
{
    TRandom random(30);
    TPirat board(random);
    board.SetSize(20, 20);
    ASSERT_TRUE(board.PlaceFleet({12, 11, 10, 9}));
    const std::vector<std::uint8_t> map = MapOf(board, 3, {12, 11, 10, 9});
    WriteFile(Path(QStringLiteral("admiral.dvm")), map);
    played::PlayUntil(Pirate(), Player(), Random(), [&] { return Pirate().Shots >= 5; });

    names = {Path(QStringLiteral("admiral.dvm"))};
    Trigger(TActionId::OpenMap);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Title, QStringLiteral("Открытие карты"));
    EXPECT_EQ(requests[0].Filter, QStringLiteral("Карты (*.dvm)"));
    EXPECT_FALSE(requests[0].Save);
    EXPECT_TRUE(answerer.boxes.empty());
    EXPECT_EQ(Main().Config().GameKind, 3);
    EXPECT_EQ(Main().Config().FleetPlan, (TFleetPlan{12, 11, 10, 9}));
    EXPECT_EQ(Main().Config().BoardSizeX, 20);
    EXPECT_EQ(Main().Config().BoardSizeY, 20);
    EXPECT_EQ(MapOf(Player(), 3, {12, 11, 10, 9}), map);
    EXPECT_EQ(Pirate().SizeX, 20);
    EXPECT_EQ(Pirate().Fleet, (TFleetPlan{12, 11, 10, 9}));
    EXPECT_EQ(Pirate().Shots + Player().Shots, 0);
    EXPECT_EQ(Main().PaintBox2()->width(), 20 * TCellImages::kCellSize);
    EXPECT_EQ(ReadFile(Path(QStringLiteral("admiral.dvm"))), map); // opening never changes the file
}

struct TBadMap
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters and digits.
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message; // words the message must hold
};

class MapDamaged : public FilesFixture, public ::testing::WithParamInterface<TBadMap>
{
};

TEST_P(MapDamaged, IsReportedAndTheGameStaysAsItWas)
{
    WriteFile(Path(QStringLiteral("bad.dvm")), GetParam().bytes);
    played::PlayUntil(Pirate(), Player(), Random(), [&] { return Pirate().Shots >= 5; });
    const std::vector<std::uint8_t> before = Game();
    const TGameConfig config = Main().Config();

    names = {Path(QStringLiteral("bad.dvm"))};
    Trigger(TActionId::OpenMap);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].caption, QStringLiteral("Штормаль"));
    EXPECT_EQ(answerer.boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_TRUE(answerer.boxes[0].text.contains(QString::fromUtf8(GetParam().message)))
        << answerer.boxes[0].text.toStdString();
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(Main().Config().GameKind, config.GameKind);
    EXPECT_EQ(Main().Config().FleetPlan, config.FleetPlan);
    EXPECT_EQ(Main().Config().BoardSizeX, config.BoardSizeX);
}

// Starts from a regular layout and damages a single cell in the encoded bytes, leaving the rest of
// the map as it was written.
std::vector<std::uint8_t> TouchingShipsMap()
{
    TRandom random(2);
    TPirat board(random);
    fixture::LayOut(board);
    std::vector<std::uint8_t> bytes = MapOf(board, 1, {4, 3, 2, 1});
    // Cells follow the first 18 bytes in runs of ten, and the coordinates count from one: (5,2) is
    // 4 * 10 + 1 = 41 cells in, byte 59.
    bytes[18 + 4 * 10 + 1] = 1; // a single at (5,2), touching three ships
    return bytes;
}

// The terminating zero is left out, as in a real text file.
std::vector<std::uint8_t> Text(const char* text)
{
    return {text, text + std::strlen(text)};
}

INSTANTIATE_TEST_SUITE_P(
    Files, MapDamaged,
    ::testing::Values(TBadMap{"TextFile", Text("Just a text file, not a map at all."), "Это не файл Карты!"},
                      TBadMap{"SavedGameRenamed", std::vector<std::uint8_t>(430, 0), "Это не файл Карты!"},
                      TBadMap{"TouchingShips", TouchingShipsMap(), "касаются"},
                      TBadMap{"CutShort",
                              [] {
                                  auto b = TouchingShipsMap();
                                  b.resize(60);
                                  return b;
                              }(),
                              "короче"},
                      TBadMap{"Empty", {}, "короче"},
                      TBadMap{"FleetNoRandomLayoutPlaces",
                              [] {
                                  TRandom random(4);
                                  TPirat board(random);
                                  fixture::CrowdedSingles(board, 28, 0);
                                  return MapOf(board, 4, board.Fleet);
                              }(),
                              "для такого флота не удается расставить корабли Пирата"}),
    [](const auto& info) { return std::string(info.param.name); });

// 24 single ships on 10 x 10 are laid out at random for most seeds, not all:
// such a map opens, and the Pirate gets the whole fleet.
TEST_F(Map, CrowdedFleetOpensWithTheWholeFleetForThePirate)
{
    TRandom random(4);
    TPirat board(random);
    fixture::CrowdedSingles(board, 10, 1);
    ASSERT_EQ(board.Fleet, (TFleetPlan{24}));
    WriteFile(Path(QStringLiteral("crowded.dvm")), MapOf(board, 4, board.Fleet));

    names = {Path(QStringLiteral("crowded.dvm"))};
    Trigger(TActionId::OpenMap);
    EXPECT_TRUE(answerer.boxes.empty());
    EXPECT_EQ(Main().Config().FleetPlan, (TFleetPlan{24}));
    TShipLayout layout;
    ASSERT_EQ(CheckShipMap(Pirate(), layout), TFileError::None);
    EXPECT_EQ(CountShips(layout, false), (TFleetPlan{24}));
    EXPECT_EQ(Pirate().Fleet, (TFleetPlan{24}));
}

TEST_F(Map, MissingFileIsReported)
{
    names = {Path(QStringLiteral("nowhere.dvm"))};
    const std::vector<std::uint8_t> before = Game();
    Trigger(TActionId::OpenMap);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_TRUE(answerer.boxes[0].text.startsWith(QStringLiteral("Не удалось открыть карту")));
    EXPECT_EQ(Game(), before);
}

// After a 5 x 5 saved game was opened under variant 1, FleetPlan (4, 3, 2, 1)
// does not describe the board: the map lists the ships really there, and
// opens again.
TEST_F(Map, MapOfALoadedGameOfAnotherVariantListsItsRealFleet)
{
    TRandom random(8);
    TPirat pirate(random), player(random);
    played::NewGame(pirate, player, 0);
    WriteFile(SavePath(), WriteSavedGame(pirate, player));
    Trigger(TActionId::OpenGame);
    ASSERT_EQ(Player().SizeX, 5);

    names = {Path(QStringLiteral("small"))};
    Trigger(TActionId::SaveMap);
    TMapFile map;
    ASSERT_EQ(ReadMapFile(ReadFile(Path(QStringLiteral("small.dvm"))), map), TFileError::None);
    EXPECT_EQ(map.FleetPlan, (TFleetPlan{2, 1, 0, 0}));
    EXPECT_EQ(map.GameKind, 1);

    names = {Path(QStringLiteral("small.dvm"))};
    Trigger(TActionId::OpenMap);
    EXPECT_TRUE(answerer.boxes.empty());
    EXPECT_EQ(Pirate().SizeX, 5);
    EXPECT_TRUE(SameFleet(Pirate().Fleet, {2, 1}));
}

// The real dialog: the program's title and filter, no overwrite question of
// its own, and the name typed into it is the one used.
TEST_F(Map, RealSaveDialogHasTheTitleFilterAndNoOverwritePrompt)
{
    UseRealFileDialog();
    QString title;
    QStringList filters;
    bool noPrompt = false;
    QTimer::singleShot(50, [&]() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        noPrompt = dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->setDirectory(Path(QString()));
        // What the player types into the name field (selectFile leaves a focused field alone).
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(QStringLiteral("typed"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Whatever happens above, no dialog is left open.
    QTimer::singleShot(3000, []() {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    Trigger(TActionId::SaveMap);
    EXPECT_EQ(title, QStringLiteral("Сохранение карты"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Карты (*.dvm)")});
    EXPECT_TRUE(noPrompt);
    EXPECT_EQ(ReadFile(Path(QStringLiteral("typed.dvm"))), MapOf(Player(), 1, {4, 3, 2, 1}));
}

} // namespace
} // namespace filestest
