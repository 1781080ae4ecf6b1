// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as outside input: what lies at its name when the program
// opens it, and what it may be written over.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>

#include "platform/SettingsLock.h"
#include "platform/SettingsStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Puts unusual things at the settings file's path and checks how SettingsStore copes, when it
// opens the file and when it writes later. The fixture supplies the path and reads file types
// without following links, so a link is told from what it leads to. One table of cases is laid
// down before the store is built, which must then set the object aside under a ".bad" name. The
// other replaces the file under a running store, which must then refuse to write. The remaining
// tests cover ordinary files, taken names and links to regular files.
class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Made in advance because tests place objects at File() before a store exists that could
        // create the folder.
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("Tarvik"))));
    }

    QString File() const { return m_dir.filePath(QStringLiteral("Tarvik/Tarvik.conf")); }
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static QByteArray Bytes(const QString& path) { return QByteArray(path.toLocal8Bit()); }

    // Uses lstat, which does not follow links, so a link to a regular file gives false.
    static bool IsRegular(const QString& path)
    {
        struct stat info;
        return ::lstat(Bytes(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
    }
    // Gives just the type bits, or 0 when nothing lies at the path. The 0 lets a test also check
    // that a missing file stays missing.
    static mode_t TypeOf(const QString& path)
    {
        struct stat info;
        return ::lstat(Bytes(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    }

    QTemporaryDir m_dir;
};

// One kind of object to find at the settings path; make builds it and returns false if that
// failed.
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

// A FIFO blocks a plain open until its other end is opened too, which is how a careless read or
// write would hang.
bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Counts a partly written file as a failure, so a test never runs on a cut-off sample.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The target comes first, as in symlink, and need not exist; the dangling cases depend on that.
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
    // The object must be in place before the store is built, since its constructor is what
    // examines it.
    ASSERT_TRUE(c.make(File(), m_dir.path())) << c.name;

    SettingsStore store(File());
    EXPECT_TRUE(store.StartNotice().contains(File())) << store.StartNotice().toStdString();
    EXPECT_TRUE(store.StartNotice().contains(File() + QStringLiteral(".bad")));
    // The object itself is moved, not copied or followed: a link to a FIFO is still a link under
    // the new name.
    EXPECT_EQ(TypeOf(File() + QStringLiteral(".bad")), c.setAsideType);
    // The oversized sample contains StartTwo=1, so false here shows that nothing was taken over
    // from the file set aside.
    EXPECT_FALSE(store.StartTwo());
    EXPECT_FALSE(store.KeyExists(QStringLiteral("Instal")));

    EXPECT_TRUE(store.CreateKey(QStringLiteral("Instal"))) << store.LastError().toStdString();
    EXPECT_TRUE(IsRegular(File()));
    // New stores read the path again: the key must have reached the disk, and the fresh file must
    // cause no second notice.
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
        OddFile{"DanglingLink", [](const QString& f, const QString& d) { return MakeLink(d + "/gone", f); }, S_IFLNK},
        // A stored QVariant whose string claims four gigabytes: the toolkit
        // would try to allocate them at the first read of the hall of fame.
        OddFile{"BinaryValue",
                [](const QString& f, const QString&) {
                    return WriteText(f, "[TopList]\nWinner\\WinShot2=@Variant(\\0\\0\\0\\n\\xff\\xff\\xff\\xf0)\n");
                },
                S_IFREG},
        OddFile{"EscapedBinaryValue",
                [](const QString& f, const QString&) {
                    return WriteText(f,
                                     "[TopList]\nWinner\\WinName1=\"\\x40Var\\151ant(\\0\\0\\0\\n\\xff\\xff\\xff)\"\n");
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
    // The first store is gone by now, so these values come from the file. Text that looks like a
    // stored variant returns as written and does not get the file set aside.
    SettingsStore again(File());
    EXPECT_TRUE(again.StartNotice().isEmpty()) << again.StartNotice().toStdString();
    EXPECT_TRUE(again.StartTwo());
    EXPECT_EQ(again.ReadString(QStringLiteral("TopList/Winner/WinName0")), QStringLiteral("@Variant(1)"));
    EXPECT_FALSE(QFileInfo::exists(File() + QStringLiteral(".bad")));
}

// With ".bad" already taken, the next object goes to ".bad.2" and the older file keeps its
// contents.
TEST_F(SettingsFile, SetAsideKeepsAnEarlierSetAsideFile)
{
    QFile earlier(File() + QStringLiteral(".bad"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    // Closing writes the text out and lets the same object be opened again below for reading.
    earlier.close();
    ASSERT_TRUE(MakeFifo(File()));

    SettingsStore store(File());
    EXPECT_TRUE(store.StartNotice().contains(File() + QStringLiteral(".bad.2")));
    EXPECT_EQ(TypeOf(File() + QStringLiteral(".bad.2")), static_cast<mode_t>(S_IFIFO));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

// What the link will lead to; make returns false where the system does not permit it.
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
    // Creates the file that is removed below and gives the store a value to hold on to.
    ASSERT_TRUE(store.WriteString(QStringLiteral("TopList/Winner/WinName1"), QStringLiteral("Анна")));

    const QString target = Path("target");
    // Making a device node usually needs special rights, so a refusal skips the case and does not
    // fail it.
    if (!c.make(target))
        GTEST_SKIP() << "cannot make a " << c.name << " here";
    // For the case "Nothing" this is 0, and the later comparison then proves that no write created
    // the target through the link.
    const mode_t targetType = TypeOf(target);
    ASSERT_TRUE(QFile::remove(File()));
    ASSERT_TRUE(MakeLink(target, File()));

    // All four ways of changing the store are tried, since each could reach the file on its own.
    EXPECT_FALSE(store.WriteString(QStringLiteral("TopList/Winner/WinName1"), QStringLiteral("Борис")));
    EXPECT_TRUE(store.LastError().contains(File())) << store.LastError().toStdString();
    EXPECT_FALSE(store.SetStartTwo(true));
    EXPECT_FALSE(store.CreateKey(QStringLiteral("Instal")));
    EXPECT_FALSE(store.RemoveKey(QStringLiteral("TopList")));

    EXPECT_EQ(TypeOf(File()), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(TypeOf(target), targetType);
    // The refused name must not linger in memory either: the store still gives the value that was
    // last written successfully.
    EXPECT_EQ(store.ReadString(QStringLiteral("TopList/Winner/WinName1")), QStringLiteral("Анна"));
    EXPECT_FALSE(store.StartTwo());
}

INSTANTIATE_TEST_SUITE_P(Targets, SettingsWriteThroughLink,
                         ::testing::Values(OddTarget{"Fifo", [](const QString& t) { return MakeFifo(t); }},
                                           // a null device of the test's own, so that nothing of the system is at stake
                                           OddTarget{"Device",
                                                     [](const QString& t) {
                                                         return ::mknod(QFile::encodeName(t).constData(),
                                                                        S_IFCHR | 0600, makedev(1, 3)) == 0;
                                                     }},
                                           OddTarget{"Folder", [](const QString& t) { return QDir().mkpath(t); }},
                                           OddTarget{"Nothing", [](const QString&) { return true; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the refused targets: a link to a regular file, even an empty one, is accepted
// without a notice.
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
    // Read under the target's own name, which shows that the value went into that file.
    EXPECT_TRUE(SettingsStore(target).StartTwo());
}

// --- the lock file the toolkit takes beside the settings file for each write

// Runs `work` in a child process that is killed after `seconds`: a write that
// would wait for good cannot take the test down with it. The child's exit code
// (0: all well), or -1 when it had to be killed.
int InChildWithin(int seconds, const std::function<int()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(static_cast<unsigned>(seconds));
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct OddLock
{
    const char* name;
    std::function<bool(const QString& lock, const QString& dir)> make;
    mode_t setAsideType; // what then lies at "<lock>.bad"; 0: the lock is simply removed
};

void PrintTo(const OddLock& c, std::ostream* os)
{
    *os << c.name;
}

// The number of a process that has ended.
qint64 GonePid()
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    gone.waitForFinished(5000);
    return gone.processId() > 0 ? gone.processId() : 999999;
}

class SettingsLockAtWrite : public SettingsFile, public ::testing::WithParamInterface<OddLock>
{
protected:
    QString Lock() const { return File() + QStringLiteral(".lock"); }
};

// Whatever lies at the lock's name, the next write returns at once and is
// made; what is not a lock file is set aside and the player told once.
TEST_P(SettingsLockAtWrite, NeverHoldsTheWriteUp)
{
    const OddLock c = GetParam();
    SettingsStore store(File());
    ASSERT_TRUE(store.CreateKey(QStringLiteral("Instal"))) << store.LastError().toStdString();
    QStringList told;
    store.SetNoticeHandler([&told](const QString& notice) { told << notice; });
    if (!c.make(Lock(), m_dir.path()))
        GTEST_SKIP() << "cannot make a " << c.name << " here";

    const int code = InChildWithin(15, [&]() {
        if (!store.SetStartTwo(true))
            return 2;
        const bool toldOnce = told.size() == 1 && told.front().contains(Lock() + QStringLiteral(".bad"));
        if ((c.setAsideType != 0) != toldOnce)
            return 3;
        return SettingsStore(File()).StartTwo() ? 0 : 4;
    });
    ASSERT_NE(code, -1) << "the write waited on the lock and was killed";
    ASSERT_EQ(code, 0) << "2: not written, 3: not told once, 4: not in the file";

    // The child's work is on the disk: the obstacle is gone from the name.
    EXPECT_EQ(TypeOf(Lock()), 0u);
    EXPECT_EQ(TypeOf(Lock() + QStringLiteral(".bad")), c.setAsideType);
    EXPECT_TRUE(SettingsStore(File()).StartTwo());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsLockAtWrite,
    ::testing::Values(
        OddLock{"Folder", [](const QString& l, const QString&) { return QDir().mkpath(l + "/inner"); }, S_IFDIR},
        OddLock{"Fifo", [](const QString& l, const QString&) { return MakeFifo(l); }, S_IFIFO},
        // a zero device of the test's own: read without end, it fills the memory
        OddLock{"LinkToZeroDevice",
                [](const QString& l, const QString& d) {
                    return ::mknod(QFile::encodeName(d + "/zero").constData(), S_IFCHR | 0600, makedev(1, 5)) == 0 &&
                        MakeLink(d + "/zero", l);
                },
                S_IFLNK},
        OddLock{"LinkToFifo",
                [](const QString& l, const QString& d) { return MakeFifo(d + "/pipe") && MakeLink(d + "/pipe", l); },
                S_IFLNK},
        // what a crash during a write leaves: the toolkit would wait until it is 30 s old
        OddLock{"EmptyFromACrash", [](const QString& l, const QString&) { return WriteText(l, {}); }, 0},
        OddLock{"OfACopyThatEnded",
                [](const QString& l, const QString&) {
                    return WriteText(l,
                                     QByteArray::number(GonePid()) + "\nshtormal\n" +
                                         QSysInfo::machineHostName().toUtf8() + "\n");
                },
                0},
        OddLock{"HugeGarbage", [](const QString& l, const QString&) { return WriteText(l, QByteArray(8 << 20, 'x')); },
                0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, LockThatIsNoFileAtOpeningIsSetAsideAndTold)
{
    const QString lock = File() + QStringLiteral(".lock");
    ASSERT_TRUE(QDir().mkpath(lock));
    const int code = InChildWithin(15, [&]() {
        SettingsStore store(File());
        if (!store.StartNotice().contains(lock + QStringLiteral(".bad")))
            return 3;
        return store.CreateKey(QStringLiteral("Instal")) ? 0 : 2;
    });
    ASSERT_EQ(code, 0) << "-1: killed while waiting on the lock, 2: not written, 3: not told";
    EXPECT_EQ(TypeOf(lock + QStringLiteral(".bad")), static_cast<mode_t>(S_IFDIR));
    EXPECT_TRUE(SettingsStore(File()).KeyExists(QStringLiteral("Instal")));
}

// A lock that a running copy holds right now is left alone: that write ends
// in a moment, and this one waits for it.
TEST_F(SettingsFile, LockOfALiveCopyIsLeftAlone)
{
    QProcess holder;
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted(5000));
    const QString lock = File() + QStringLiteral(".lock");
    const QByteArray owner = QByteArray::number(holder.processId()) + "\nsleep\n" +
        QSysInfo::machineHostName().toUtf8() + "\n";
    ASSERT_TRUE(WriteText(lock, owner));

    const TSettingsLock::TResult result = TSettingsLock(File()).Prepare();
    EXPECT_EQ(result.State, TSettingsLock::TState::Held);
    QFile kept(lock);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), owner);
    holder.kill();
    holder.waitForFinished(5000);
}

// A write killed half-way leaves the toolkit's temporary beside the file: the
// next start clears it, and keeps a copy the player made himself.
TEST_F(SettingsFile, TemporaryOfAKilledWriteIsClearedAtOpening)
{
    const QString left = File() + QStringLiteral(".qP7cXa");
    const QString players = File() + QStringLiteral(".backup");
    ASSERT_TRUE(WriteText(left, "[General]\nStartT"));
    ASSERT_TRUE(WriteText(players, "[General]\nStartTwo=1\n"));
    SettingsStore store(File());
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(players));
}

} // namespace
