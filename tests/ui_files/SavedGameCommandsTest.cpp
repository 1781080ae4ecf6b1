// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and opening the one saved game through the main window's actions.
#include "FilesFixture.h"
#include "Fixtures.h"
#include "PlayedGames.h"
#include "forms/UnitCellImages.h"
#include "game/UnitMapFile.h"

#include <set>

namespace filestest {
namespace {

using SavedGame = FilesFixture;

const QString kQuestion = QStringLiteral("После сохранения игра будет закончена,") + QChar(13) +
    QString(21, QLatin1Char(' ')) + QStringLiteral("сохранить игру?");

TEST_F(SavedGame, YesWritesBothBoardsAndEndsTheProgram)
{
    played::PlayUntil(Pirate(), Player(), Random(), [&] { return Pirate().Shots >= 12; });
    const std::vector<std::uint8_t> game = Game();
    answerer.answers = {QMessageBox::Yes};
    Trigger(TActionId::SaveGame);

    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].caption, QStringLiteral("Штормаль"));
    EXPECT_EQ(answerer.boxes[0].text, kQuestion);
    EXPECT_EQ(answerer.boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(answerer.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(ReadFile(SavePath()), game);
    EXPECT_EQ(game.size(), 430u);
    EXPECT_TRUE(Main().ExitRequested());
    EXPECT_FALSE(Main().isVisible());
}

TEST_F(SavedGame, NoWritesNothingAndTheGameGoesOn)
{
    answerer.answers = {QMessageBox::No};
    Trigger(TActionId::SaveGame);
    EXPECT_EQ(answerer.boxes.size(), 1u);
    EXPECT_FALSE(QFile::exists(SavePath()));
    EXPECT_FALSE(Main().ExitRequested());
    EXPECT_TRUE(Main().isVisible());
}

// A slot that cannot be written is reported and the program keeps running.
TEST_F(SavedGame, FailedWriteIsReportedAndTheProgramKeepsRunning)
{
    WriteFile(Path(QStringLiteral("blocker")), {1, 2, 3});
    UseSavePath(Path(QStringLiteral("blocker/d$v$s.sys"))); // a folder that is a file
    answerer.answers = {QMessageBox::Yes};
    Trigger(TActionId::SaveGame);
    ASSERT_EQ(answerer.boxes.size(), 2u);
    const QString said = answerer.boxes[1].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Не удалось сохранить игру"))) << said.toStdString();
    // why: the file that stands where the folder should be
    EXPECT_TRUE(said.contains(QStringLiteral("на месте папки ") + Path(QStringLiteral("blocker")) +
                              QStringLiteral(" лежит файл")))
        << said.toStdString();
    EXPECT_EQ(answerer.boxes[1].caption, QStringLiteral("Штормаль"));
    EXPECT_FALSE(Main().ExitRequested());
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(ReadFile(Path(QStringLiteral("blocker"))), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("d$v$s.sys"))) << "written into the current folder";
}

// With no place known for the saved game nothing is written anywhere, the
// player is told, and the game goes on.
TEST_F(SavedGame, NoKnownPlaceIsReportedAndTheGameGoesOn)
{
    UseSavePath(QString());
    const std::vector<std::uint8_t> before = Game();
    answerer.answers = {QMessageBox::Yes};
    Trigger(TActionId::SaveGame);
    ASSERT_EQ(answerer.boxes.size(), 2u);
    EXPECT_TRUE(answerer.boxes[1].text.startsWith(QStringLiteral("Не удалось сохранить игру")))
        << answerer.boxes[1].text.toStdString();
    EXPECT_FALSE(Main().ExitRequested());
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Game(), before);
    EXPECT_FALSE(QFile::exists(QStringLiteral("d$v$s.sys")));
}

// Opening takes the saved size, keeps the variant, deletes the file, and a
// second attempt finds the slot empty.
TEST_F(SavedGame, OpenLoadsTheGameDeletesTheFileAndTheSecondOpenFindsNone)
{
    TRandom random(21);
    TPirat pirate(random), player(random);
    played::NewGame(pirate, player, 3);
    played::PlayUntil(pirate, player, random, [&] { return pirate.Shots >= 40; });
    const std::vector<std::uint8_t> saved = WriteSavedGame(pirate, player);
    WriteFile(SavePath(), saved);

    Trigger(TActionId::OpenGame);
    EXPECT_TRUE(answerer.boxes.empty());
    EXPECT_EQ(Game(), saved);
    EXPECT_FALSE(QFile::exists(SavePath()));
    EXPECT_EQ(Main().Config().GameKind, 1);
    EXPECT_EQ(Main().Config().BoardSizeX, 20);
    EXPECT_EQ(Main().Config().BoardSizeY, 20);
    EXPECT_EQ(Main().PaintBox1()->width(), 20 * TCellImages::kCellSize);
    EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerShots), QStringLiteral("Выстр. %1").arg(pirate.Shots));

    Trigger(TActionId::OpenGame);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].text, QStringLiteral("Нет сохраненных игр."));
    EXPECT_EQ(answerer.boxes[0].caption, QStringLiteral("Штормаль"));
    EXPECT_EQ(answerer.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(Game(), saved);
}

// The Pirate had wounded the player's four-deck ship at (1,2): after the
// player's next miss it fires right beside that hit.
TEST_F(SavedGame, WoundedShipIsFinishedNextToTheRememberedHitAfterResuming)
{
    TRandom random(4);
    TPirat pirate(random), player(random);
    fixture::GameInProgress(pirate, player);
    WriteFile(SavePath(), WriteSavedGame(pirate, player));
    Trigger(TActionId::OpenGame);
    ASSERT_TRUE(Player().Wounded);
    ASSERT_EQ(Player().ShotMap.at(2, 2), 0);

    const int s = TCellImages::kCellSize;
    QTest::mouseClick(Main().PaintBox1(), Qt::LeftButton, {}, QPoint(9 * s + s / 2, 8 * s + s / 2)); // (10,9): water
    EXPECT_EQ(Pirate().ShotMap.at(10, 9), CellCode::Miss);
    EXPECT_EQ(Player().ShotMap.at(2, 2), CellCode::Miss); // the first neighbour of (1,2) tried
    EXPECT_EQ(Player().Shots, player.Shots + 1);
    EXPECT_TRUE(Player().Wounded);
}

struct TBadFile
{
    // Becomes part of the test's name, so it may hold only ASCII letters, digits and underscores.
    const char* name;
    // Changes the bytes of a valid save in place and may also change their number.
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* fault; // words the message must hold
};

// WithParamInterface adds only the parameter, since the fixture already brings the test base
// class. The separate class keeps the unparameterised tests out of the instantiation.
class SavedGameDamaged : public FilesFixture, public ::testing::WithParamInterface<TBadFile>
{
};

// The game on screen stays, the file stays, and the message names the fault.
TEST_P(SavedGameDamaged, IsReportedAndNeitherTheGameNorTheFileChange)
{
    TRandom random(5);
    TPirat pirate(random), player(random);
    fixture::GameInProgress(pirate, player);
    std::vector<std::uint8_t> bytes = WriteSavedGame(pirate, player);
    GetParam().damage(bytes);
    WriteFile(SavePath(), bytes);
    played::PlayUntil(Pirate(), Player(), Random(), [&] { return Pirate().Shots >= 5; });
    const std::vector<std::uint8_t> before = Game();

    Trigger(TActionId::OpenGame);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const QString text = answerer.boxes[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("повреждена"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().fault))) << text.toStdString();
    EXPECT_EQ(answerer.boxes[0].caption, QStringLiteral("Штормаль"));
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(ReadFile(SavePath()), bytes);
}

// Each case breaks one thing in a valid save, so the words expected point to that check. Offsets
// count from the start of the file: 15 + 4 * 10 + 1 is byte 56 on the first board, and 215 + 115 +
// 8 * 10 + 8 is byte 418 on the player's.
INSTANTIATE_TEST_SUITE_P(Faults, SavedGameDamaged,
                         ::testing::Values(TBadFile{"Cut", [](auto& b) { b.resize(300); }, "короче"},
                                           TBadFile{"Empty", [](auto& b) { b.clear(); }, "короче"},
                                           TBadFile{"Touching", [](auto& b) { b[15 + 4 * 10 + 1] = 1; }, "касаются"},
                                           TBadFile{"HugeSize", [](auto& b) { b[9] = 200; }, "размер"},
                                           TBadFile{"Longer", [](auto& b) { b.resize(5000, 7); }, "лишние"},
                                           TBadFile{"MapInTheSlot",
                                                    [](auto& b) {
                                                        b.assign(std::begin(kMapMagic), std::end(kMapMagic));
                                                        // At 118 bytes this is also shorter than a save, yet
                                                        // the message must say it is a map, so the signature
                                                        // has to be judged before the length.
                                                        b.resize(118, 0);
                                                    },
                                                    "это файл карты, а не сохраненная игра"},
                                           TBadFile{"LastHitNotAFlag", [](auto& b) { b[5] = 2; },
                                                    "неверный признак попадания последним выстрелом"},
                                           TBadFile{"MarkOnThePlayersBoard",
                                                    [](auto& b) { b[215 + 115 + 8 * 10 + 8] = 252; },
                                                    "на поле игрока стоят отметки"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every fault has words of its own, so no refusal borrows another's message.
TEST(FaultText, EachFaultHasWordsOfItsOwn)
{
    std::set<QString> seen;
    // The loop relies on the fault values being consecutive with BadTurns last. A fault added
    // after it is not checked until this bound moves.
    for (int e = static_cast<int>(TFileError::None) + 1; e <= static_cast<int>(TFileError::BadTurns); ++e) {
        const QString text = TFileCommands::FaultText(static_cast<TFileError>(e));
        EXPECT_FALSE(text.isEmpty()) << e;
        // insert reports false in second when the text is already in the set, which is how a
        // shared message is caught.
        EXPECT_TRUE(seen.insert(text).second) << e << ": " << text.toStdString();
    }
}

} // namespace
} // namespace filestest
