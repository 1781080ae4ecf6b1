// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game and the maps against a full disk, FIFOs, devices and links:
// a failed write keeps the old file and the game on screen, and nothing that
// is not a regular file is read, waited on or written over.
#include "HostileFiles.h"
#include "FilesFixture.h"
#include "PlayedGames.h"

namespace filestest {
namespace {

using testsupport::KindAt;

class HostileFiles : public FilesFixture
{
protected:
    void PlaySome()
    {
        played::PlayUntil(Pirate(), Player(), Random(), [&] { return Pirate().Shots >= 7; });
    }
    QString LastBox() const { return answerer.boxes.empty() ? QString() : answerer.boxes.back().text; }
    // The last box begins with `start` and tells `words`.
    void ExpectLastBox(const QString& start, const QString& words) const
    {
        EXPECT_TRUE(LastBox().startsWith(start)) << LastBox().toStdString();
        EXPECT_TRUE(LastBox().contains(words)) << LastBox().toStdString() << "\nlooked for: " << words.toStdString();
    }
    // Where a case makes what it throws at the program.
    QString HostileFolder() const { return Path(QStringLiteral("hostile")); }
    QString Hostile(const QString& name) const { return HostileFolder() + QLatin1Char('/') + name; }
    // Makes the folder for hostile files and, with `make`, something at `at` in it.
    template <typename TMake>
    void MakeHostile(TMake make, const QString& at) const
    {
        ASSERT_TRUE(QDir().mkpath(HostileFolder()));
        ASSERT_TRUE(make(HostileFolder(), at)) << at.toStdString();
    }
    // What a reader of `at` opens in the end: the target of a link, else `at` itself.
    static QString Behind(const QString& at)
    {
        return QFile::symLinkTarget(at).isEmpty() ? at : QFile::symLinkTarget(at);
    }
    // The names in folder, in order, as one line.
    static std::string Entries(const QString& folder)
    {
        return QDir(folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
            .join(QLatin1Char(' '))
            .toStdString();
    }
};

// ------------------------------------------------------------ a full disk

// A small disk of the test's own, which it fills to the last byte when it is
// time (mounting needs root: the tests are skipped elsewhere).
class FullDisk : public HostileFiles
{
protected:
    void SetUp() override
    {
        HostileFiles::SetUp();
        if (HasFatalFailure())
            return;
        QString why;
        if (!disk.Mount(why))
            GTEST_SKIP() << why.toStdString();
    }

    testsupport::SmallDisk disk;
};

TEST_F(FullDisk, SaveOnAFullDiskKeepsTheOldSaveReportsItAndTheGameGoesOn)
{
    const QString save = disk.Path(QStringLiteral("d$v$s.sys"));
    const std::vector<std::uint8_t> older = Game(); // a game saved earlier
    WriteFile(save, older);
    UseSavePath(save);
    PlaySome();
    const std::vector<std::uint8_t> onScreen = Game();
    disk.Fill();

    answerer.answers = {QMessageBox::Yes};
    Trigger(TActionId::SaveGame);
    ASSERT_EQ(answerer.boxes.size(), 2u);
    ExpectLastBox(QStringLiteral("Не удалось сохранить игру"), QStringLiteral("не хватает места"));
    EXPECT_EQ(answerer.boxes.back().caption, QStringLiteral("Штормаль"));
    EXPECT_EQ(ReadFile(save), older);
    EXPECT_EQ(Game(), onScreen);
    EXPECT_FALSE(Main().ExitRequested());
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Entries(disk.Path()), "d$v$s.sys filler") << "nothing half written is left behind";
}

TEST_F(FullDisk, ReplacingAMapOnAFullDiskKeepsTheOldMapAndSaysSo)
{
    const QString map = disk.Path(QStringLiteral("fleet.dvm"));
    const std::vector<std::uint8_t> older = {9, 'D', 'r', 'e', 'l', 'v', 'o'}; // whatever was there
    WriteFile(map, older);
    disk.Fill();

    names = {map};
    answerer.answers = {QMessageBox::Yes}; // replace the existing map
    Trigger(TActionId::SaveMap);
    ASSERT_EQ(answerer.boxes.size(), 2u);
    ExpectLastBox(QStringLiteral("Не удалось записать карту"), QStringLiteral("не хватает места"));
    EXPECT_EQ(ReadFile(map), older);
    EXPECT_EQ(Entries(disk.Path()), "filler fleet.dvm");
}

// ------------------------------------------------------------ what is not a regular file

// Each puts something at `at`, with whatever it needs in `folder`.
using TMaker = bool (*)(const QString& folder, const QString& at);

bool MakeFifoAt(const QString&, const QString& at)
{
    return testsupport::MakeFifo(at);
}

bool MakeLinkToFifo(const QString& folder, const QString& at)
{
    return testsupport::MakeFifo(folder + QStringLiteral("/fifo")) && testsupport::MakeLink(QStringLiteral("fifo"), at);
}

bool MakeFolder(const QString&, const QString& at)
{
    return QDir().mkdir(at);
}

// ------------------------------------------------------------ writing over what is not a regular file

struct TTarget
{
    const char* name;
    TMaker make;
    char kind;         // what stands at the name, before and after
    const char* words; // what the message says it is
};

const TTarget kTargets[] = {
    {"LinkToFifo", MakeLinkToFifo, 'l', "символическая ссылка"},
    {"LinkToRegularFile",
     [](const QString& folder, const QString& at) {
         QFile file(folder + QStringLiteral("/real"));
         return file.open(QIODevice::WriteOnly) && file.write("keep") == 4 && (file.close(), true) &&
             testsupport::MakeLink(QStringLiteral("real"), at);
     },
     'l', "символическая ссылка"},
    {"DanglingLink",
     [](const QString&, const QString& at) { return testsupport::MakeLink(QStringLiteral("nowhere"), at); }, 'l',
     "символическая ссылка"},
    {"Fifo", MakeFifoAt, 'p', "канал"},
    {"Folder", MakeFolder, 'd', "папка"},
};

void PrintTo(const TTarget& target, std::ostream* out)
{
    *out << target.name;
}

class WriteOverHostile : public HostileFiles, public ::testing::WithParamInterface<TTarget>
{
protected:
    // Every name in the folder with what it holds ("fifo:p fleet.dvm:l").
    static std::string State(const QString& folder)
    {
        std::string state;
        for (const QString& name :
             QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            state += name.toStdString() + ':' + KindAt(folder + QLatin1Char('/') + name) + ' ';
        return state;
    }
};

TEST_P(WriteOverHostile, SavedGameIsRefusedAndNothingIsWritten)
{
    const QString folder = HostileFolder();
    const QString save = Hostile(QStringLiteral("d$v$s.sys"));
    ASSERT_NO_FATAL_FAILURE(MakeHostile(GetParam().make, save));
    UseSavePath(save);
    const std::string before = State(folder);
    const QByteArray real = QFile::exists(folder + QStringLiteral("/real")) ? QByteArray("keep") : QByteArray();

    answerer.answers = {QMessageBox::Yes};
    testsupport::FifoReleaser releaser(folder + QStringLiteral("/fifo"));
    Trigger(TActionId::SaveGame);
    ASSERT_EQ(answerer.boxes.size(), 2u);
    ExpectLastBox(QStringLiteral("Не удалось сохранить игру"), QString::fromUtf8(GetParam().words));
    EXPECT_EQ(KindAt(save), GetParam().kind);
    EXPECT_EQ(State(folder), before);
    if (!real.isEmpty()) {
        QFile file(folder + QStringLiteral("/real"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), real);
    }
    EXPECT_FALSE(Main().ExitRequested());
    EXPECT_TRUE(Main().isVisible());
}

TEST_P(WriteOverHostile, MapIsRefusedAndNothingIsWritten)
{
    const QString folder = HostileFolder();
    const QString map = Hostile(QStringLiteral("fleet.dvm"));
    ASSERT_NO_FATAL_FAILURE(MakeHostile(GetParam().make, map));
    const std::string before = State(folder);

    names = {map};
    answerer.answers = {QMessageBox::Yes, QMessageBox::Ok};
    testsupport::FifoReleaser releaser(folder + QStringLiteral("/fifo"));
    Trigger(TActionId::SaveMap);
    ASSERT_FALSE(answerer.boxes.empty());
    ExpectLastBox(QStringLiteral("Не удалось записать карту"), QString::fromUtf8(GetParam().words));
    EXPECT_EQ(KindAt(map), GetParam().kind);
    EXPECT_EQ(State(folder), before);
}

INSTANTIATE_TEST_SUITE_P(Targets, WriteOverHostile, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ reading what is not a regular file

struct TSource
{
    const char* name;
    TMaker make;
    const char* words;
};

const TSource kSources[] = {
    {"Fifo", MakeFifoAt, "канал"},
    {"LinkToFifo", MakeLinkToFifo, "канал"},
    {"LinkToDevNull",
     [](const QString&, const QString& at) { return testsupport::MakeLink(QStringLiteral("/dev/null"), at); },
     "устройства"},
    {"Folder", MakeFolder, "папка"},
};

void PrintTo(const TSource& source, std::ostream* out)
{
    *out << source.name;
}

class ReadHostile : public HostileFiles, public ::testing::WithParamInterface<TSource>
{
};

TEST_P(ReadHostile, MapIsRefusedAtOnceAndTheGameStays)
{
    const QString map = Hostile(QStringLiteral("fleet.dvm"));
    ASSERT_NO_FATAL_FAILURE(MakeHostile(GetParam().make, map));
    testsupport::FifoReleaser releaser(Behind(map));
    PlaySome();
    const std::vector<std::uint8_t> before = Game();

    names = {map};
    Trigger(TActionId::OpenMap);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    ExpectLastBox(QStringLiteral("Не удалось открыть карту"), QString::fromUtf8(GetParam().words));
    EXPECT_EQ(Game(), before);
}

TEST_P(ReadHostile, SavedGameIsRefusedAtOnceAndKeptInPlace)
{
    const QString save = Hostile(QStringLiteral("d$v$s.sys"));
    ASSERT_NO_FATAL_FAILURE(MakeHostile(GetParam().make, save));
    UseSavePath(save);
    testsupport::FifoReleaser releaser(Behind(save));
    PlaySome();
    const std::vector<std::uint8_t> before = Game();
    const char kind = KindAt(save);

    Trigger(TActionId::OpenGame);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    ExpectLastBox(QStringLiteral("Не удалось прочитать сохраненную игру"), QString::fromUtf8(GetParam().words));
    EXPECT_EQ(Game(), before);
    EXPECT_EQ(KindAt(save), kind);
}

INSTANTIATE_TEST_SUITE_P(Sources, ReadHostile, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ leftovers of a killed write

TEST_F(HostileFiles, SavingAMapClearsWhatAKilledSaveOfThatMapLeftBehind)
{
    const QString folder = Path(QStringLiteral("maps"));
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteFile(folder + QStringLiteral("/.fleet.dvm.shtormal-Ab12Cd"), {9, 'D'}); // killed half-way
    WriteFile(folder + QStringLiteral("/fleet.dvm.backup"), {1});                // the player's own
    WriteFile(folder + QStringLiteral("/.other.dvm.shtormal-Ab12Cd"), {1});      // another map's: kept for its save

    names = {folder + QStringLiteral("/fleet.dvm")};
    Trigger(TActionId::SaveMap);
    EXPECT_TRUE(answerer.boxes.empty());
    EXPECT_EQ(Entries(folder), ".other.dvm.shtormal-Ab12Cd fleet.dvm fleet.dvm.backup");
}

} // namespace
} // namespace filestest
