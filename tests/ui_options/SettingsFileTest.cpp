// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as outside input: what lies at its name when the program
// opens it, and what it may be written over.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/SettingsStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("Tarvik"))));
    }

    QString File() const { return m_dir.filePath(QStringLiteral("Tarvik/Tarvik.conf")); }
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static QByteArray Bytes(const QString& path) { return QByteArray(path.toLocal8Bit()); }

    static bool IsRegular(const QString& path)
    {
        struct stat info;
        return ::lstat(Bytes(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
    }
    static mode_t TypeOf(const QString& path)
    {
        struct stat info;
        return ::lstat(Bytes(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    }

    QTemporaryDir m_dir;
};

struct OddFile
{
    const char* name;
    std::function<bool(const QString& file, const QString& dir)> make;
    mode_t setAsideType; // what then lies at "<name>.bad"
};

void PrintTo(const OddFile& c, std::ostream* os)
{
    *os << c.name;
}

bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

bool MakeLink(const QString& target, const QString& path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

class SettingsFileAtOpening : public SettingsFile, public ::testing::WithParamInterface<OddFile>
{
};

// None of these may hang or freeze the opening: each is set aside with a
// message naming it, and the store starts empty and writes a fresh file.
TEST_P(SettingsFileAtOpening, IsSetAsideAndTheStoreStartsWithDefaults)
{
    const OddFile c = GetParam();
    ASSERT_TRUE(c.make(File(), m_dir.path())) << c.name;

    SettingsStore store(File());
    EXPECT_TRUE(store.StartNotice().contains(File())) << store.StartNotice().toStdString();
    EXPECT_TRUE(store.StartNotice().contains(File() + QStringLiteral(".bad")));
    EXPECT_EQ(TypeOf(File() + QStringLiteral(".bad")), c.setAsideType);
    EXPECT_FALSE(store.StartTwo());
    EXPECT_FALSE(store.KeyExists(QStringLiteral("Instal")));

    EXPECT_TRUE(store.CreateKey(QStringLiteral("Instal"))) << store.LastError().toStdString();
    EXPECT_TRUE(IsRegular(File()));
    EXPECT_TRUE(SettingsStore(File()).KeyExists(QStringLiteral("Instal")));
    EXPECT_TRUE(SettingsStore(File()).StartNotice().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsFileAtOpening,
    ::testing::Values(
        OddFile{"Fifo", [](const QString& f, const QString&) { return MakeFifo(f); }, S_IFIFO},
        OddFile{"LinkToFifo",
                [](const QString& f, const QString& d) { return MakeFifo(d + "/pipe") && MakeLink(d + "/pipe", f); },
                S_IFLNK},
        OddFile{"Folder", [](const QString& f, const QString&) { return QDir().mkpath(f + "/inner"); }, S_IFDIR},
        OddFile{"DanglingLink", [](const QString& f, const QString& d) { return MakeLink(d + "/gone", f); },
                S_IFLNK},
        // A stored QVariant whose string claims four gigabytes: the toolkit
        // would try to allocate them at the first read of the hall of fame.
        OddFile{"BinaryValue",
                [](const QString& f, const QString&) {
                    return WriteText(f, "[TopList]\nWinner\\WinShot2=@Variant(\\0\\0\\0\\n\\xff\\xff\\xff\\xf0)\n");
                },
                S_IFREG},
        OddFile{"EscapedBinaryValue",
                [](const QString& f, const QString&) {
                    return WriteText(f, "[TopList]\nWinner\\WinName1=\"\\x40Var\\151ant(\\0\\0\\0\\n\\xff\\xff\\xff)\"\n");
                },
                S_IFREG},
        OddFile{"FarTooLarge",
                [](const QString& f, const QString&) {
                    QFile file(f);
                    // a valid settings file, only absurdly long
                    QByteArray text("[General]\nStartTwo=1\n[Filler]\n");
                    for (int i = 0; text.size() < 3 * 1024 * 1024; ++i)
                        text += "Key" + QByteArray::number(i) + "=" + QByteArray(200, 'x') + "\n";
                    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
                },
                S_IFREG}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, AnOrdinaryFileOrNoneIsTakenAsItIs)
{
    {
        SettingsStore fresh(File());
        EXPECT_TRUE(fresh.StartNotice().isEmpty());
        EXPECT_TRUE(fresh.RemoveKey(QStringLiteral("TopList"))); // nothing to remove is no failure
        EXPECT_TRUE(fresh.SetStartTwo(true));
        EXPECT_TRUE(fresh.RemoveKey(QStringLiteral("Nothing")));
        // A champion may well be called so: the file keeps it as plain text.
        EXPECT_TRUE(fresh.WriteString(QStringLiteral("TopList/Winner/WinName0"), QStringLiteral("@Variant(1)")));
    }
    SettingsStore again(File());
    EXPECT_TRUE(again.StartNotice().isEmpty()) << again.StartNotice().toStdString();
    EXPECT_TRUE(again.StartTwo());
    EXPECT_EQ(again.ReadString(QStringLiteral("TopList/Winner/WinName0")), QStringLiteral("@Variant(1)"));
    EXPECT_FALSE(QFileInfo::exists(File() + QStringLiteral(".bad")));
}

TEST_F(SettingsFile, SetAsideKeepsAnEarlierSetAsideFile)
{
    QFile earlier(File() + QStringLiteral(".bad"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    ASSERT_TRUE(MakeFifo(File()));

    SettingsStore store(File());
    EXPECT_TRUE(store.StartNotice().contains(File() + QStringLiteral(".bad.2")));
    EXPECT_EQ(TypeOf(File() + QStringLiteral(".bad.2")), static_cast<mode_t>(S_IFIFO));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

struct OddTarget
{
    const char* name;
    std::function<bool(const QString& target)> make;
};

void PrintTo(const OddTarget& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsWriteThroughLink : public SettingsFile, public ::testing::WithParamInterface<OddTarget>
{
};

// The file is swapped for a link while the program runs: every write is
// refused with a reason, the link and what it leads to stay untouched, and
// the store keeps the values it had.
TEST_P(SettingsWriteThroughLink, IsRefusedAndNothingIsWritten)
{
    const OddTarget c = GetParam();
    SettingsStore store(File());
    ASSERT_TRUE(store.WriteString(QStringLiteral("TopList/Winner/WinName1"), QStringLiteral("Анна")));

    const QString target = Path("target");
    if (!c.make(target))
        GTEST_SKIP() << "cannot make a " << c.name << " here";
    const mode_t targetType = TypeOf(target);
    ASSERT_TRUE(QFile::remove(File()));
    ASSERT_TRUE(MakeLink(target, File()));

    EXPECT_FALSE(store.WriteString(QStringLiteral("TopList/Winner/WinName1"), QStringLiteral("Борис")));
    EXPECT_TRUE(store.LastError().contains(File())) << store.LastError().toStdString();
    EXPECT_FALSE(store.SetStartTwo(true));
    EXPECT_FALSE(store.CreateKey(QStringLiteral("Instal")));
    EXPECT_FALSE(store.RemoveKey(QStringLiteral("TopList")));

    EXPECT_EQ(TypeOf(File()), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(TypeOf(target), targetType);
    EXPECT_EQ(store.ReadString(QStringLiteral("TopList/Winner/WinName1")), QStringLiteral("Анна"));
    EXPECT_FALSE(store.StartTwo());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SettingsWriteThroughLink,
    ::testing::Values(OddTarget{"Fifo", [](const QString& t) { return MakeFifo(t); }},
                      // a null device of the test's own, so that nothing of the system is at stake
                      OddTarget{"Device",
                                [](const QString& t) {
                                    return ::mknod(QFile::encodeName(t).constData(), S_IFCHR | 0600,
                                                   makedev(1, 3)) == 0;
                                }},
                      OddTarget{"Folder", [](const QString& t) { return QDir().mkpath(t); }},
                      OddTarget{"Nothing", [](const QString&) { return true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, WriteThroughALinkToARegularFileGoesToThatFile)
{
    const QString target = Path("real.conf");
    QFile real(target);
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    real.close();
    ASSERT_TRUE(MakeLink(target, File()));
    SettingsStore store(File());
    EXPECT_TRUE(store.StartNotice().isEmpty());
    ASSERT_TRUE(store.SetStartTwo(true)) << store.LastError().toStdString();
    EXPECT_TRUE(IsRegular(target));
    EXPECT_TRUE(SettingsStore(target).StartTwo());
}

} // namespace
