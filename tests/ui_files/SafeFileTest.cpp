// SPDX-License-Identifier: GPL-3.0-or-later
// SafeFile on its own: what it reads, what it refuses, what a write leaves.
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>
#include <sys/file.h>

#include "HostileFiles.h"
#include "platform/SafeFile.h"

namespace {

using testsupport::KindAt;

class SafeFileTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    void Put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray Get(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    std::string Entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
            .join(QLatin1Char(' '))
            .toStdString();
    }
    static mode_t ModeOf(const QString& path)
    {
        struct stat info = {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 07777;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(SafeFileTest, ReadsRegularFilesOnlyAndNeverWaits)
{
    Put(QStringLiteral("map"), "0123456789");
    ASSERT_TRUE(testsupport::MakeFifo(Path(QStringLiteral("fifo"))));
    ASSERT_TRUE(testsupport::MakeLink(QStringLiteral("fifo"), Path(QStringLiteral("to-fifo"))));
    ASSERT_TRUE(testsupport::MakeLink(QStringLiteral("/dev/null"), Path(QStringLiteral("to-null"))));
    ASSERT_TRUE(testsupport::MakeLink(QStringLiteral("map"), Path(QStringLiteral("to-map"))));
    ASSERT_TRUE(QDir().mkdir(Path(QStringLiteral("folder"))));
    testsupport::FifoReleaser releaser(Path(QStringLiteral("fifo")));

    const struct
    {
        const char* name;
        // The limit cuts the content short and is no error: with a limit of 4 the ten-byte map
        // reads as "0123" with status Ok.
        qint64 maxBytes;
        SafeFile::Status status;
        QByteArray bytes;
    } cases[] = {
        {"map", 100, SafeFile::Status::Ok, "0123456789"},
        {"map", 4, SafeFile::Status::Ok, "0123"},
        {"to-map", 100, SafeFile::Status::Ok, "0123456789"}, // a link to a regular file is read
        {"nothing", 100, SafeFile::Status::Missing, {}},
        {"map/inside", 100, SafeFile::Status::Missing, {}}, // a file where the folder would be
        {"fifo", 100, SafeFile::Status::NotRegular, {}},
        {"to-fifo", 100, SafeFile::Status::NotRegular, {}},
        {"to-null", 100, SafeFile::Status::NotRegular, {}},
        {"folder", 100, SafeFile::Status::NotRegular, {}},
    };
    // An error text must be there exactly when the status is not Ok, and a refused read must hand
    // back no bytes.
    for (const auto& c : cases) {
        const SafeFile::ReadResult read = SafeFile::Read(Path(QString::fromLatin1(c.name)), c.maxBytes);
        EXPECT_EQ(read.status, c.status) << c.name << ": " << read.error.toStdString();
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
        EXPECT_EQ(read.error.isEmpty(), c.status == SafeFile::Status::Ok) << c.name;
    }
}

// Another process keeps swapping a FIFO and a map in at the same name: every
// read either gets the whole map or refuses the FIFO, and none waits on it.
TEST_F(SafeFileTest, FileSwappedForAFifoIsRefusedNotWaitedOn)
{
    const QString name = Path(QStringLiteral("fleet.dvm"));
    const QByteArray map = "a whole map";
    Put(QStringLiteral("fleet.dvm"), map);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const QByteArray at = QFile::encodeName(name);
        const QByteArray fifo = QFile::encodeName(Path(QStringLiteral("fifo")));
        const QByteArray step = QFile::encodeName(Path(QStringLiteral("step")));
        const QByteArray file = QFile::encodeName(Path(QStringLiteral("next-file")));
        while (!stop) {
            // The FIFO keeps a second name, so that once the map is back a
            // reader still waiting on the FIFO can be let go: it then reads
            // the FIFO's empty contents instead of hanging the test.
            ::mkfifo(fifo.constData(), 0600);
            ::link(fifo.constData(), step.constData());
            ::rename(step.constData(), at.constData());
            QFile next(QString::fromLocal8Bit(file));
            if (next.open(QIODevice::WriteOnly) && next.write(map) == map.size() && (next.close(), true))
                ::rename(file.constData(), at.constData());
            const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
            ::unlink(fifo.constData());
        }
    });
    // Joined however the test ends: a failed assertion returns from here.
    const auto joinSwapper = qScopeGuard([&] {
        stop = true;
        swapper.join();
    });

    // A long way to the same name makes each lookup slow, so that a reader
    // that looks the name up twice sees a swap between the two often.
    QString slowName = Path(QString());
    while (slowName.size() < 3800)
        slowName += QStringLiteral("/.");
    slowName += QStringLiteral("/fleet.dvm");
    // Reads until the name has been met both as the map and as the FIFO, so
    // that the race was really run; a read that waited on the FIFO would
    // never come back to be counted.
    int whole = 0, refused = 0;
    for (int i = 0; i < 30000 && (i < 3000 || whole == 0 || refused == 0); ++i) {
        const SafeFile::ReadResult read = SafeFile::Read(slowName, 100);
        if (read.status == SafeFile::Status::NotRegular) {
            ++refused;
            continue;
        }
        ASSERT_TRUE(read.Ok()) << read.error.toStdString();
        ASSERT_EQ(read.bytes, map) << "read " << i << " got a FIFO's empty contents";
        ++whole;
    }
    EXPECT_GT(whole, 0) << "the map was never read whole";
    EXPECT_GT(refused, 0) << "the FIFO was never met: the swap did not race the reads";
}

TEST_F(SafeFileTest, WriteKeepsTheReplacedFilesPermissionsAndMakesLaunchersExecutable)
{
    Put(QStringLiteral("kept"), "old");
    // 0640 differs from the 0644 a new file gets under the usual mask, so a write that did not
    // carry the old mode over would show.
    ASSERT_EQ(::chmod(QFile::encodeName(Path(QStringLiteral("kept"))).constData(), 0640), 0);
    ASSERT_TRUE(SafeFile::Write(Path(QStringLiteral("kept")), "new").Ok());
    EXPECT_EQ(Get(QStringLiteral("kept")), "new");
    EXPECT_EQ(ModeOf(Path(QStringLiteral("kept"))), 0640u);

    // The mask is fixed so that the expected modes do not depend on the caller's environment: 0666
    // without 022 is 0644, and 0777 without 022 is 0755. It belongs to the whole process, so the
    // old value is put back after the writes.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(SafeFile::Write(Path(QStringLiteral("plain")), "p").Ok());
    // The folder "sub" does not exist yet, so this also checks that Write creates it.
    ASSERT_TRUE(SafeFile::Write(Path(QStringLiteral("sub/launcher")), "l", SafeFile::Mode::Executable).Ok());
    ::umask(mask);
    EXPECT_EQ(ModeOf(Path(QStringLiteral("plain"))), 0644u);
    EXPECT_EQ(ModeOf(Path(QStringLiteral("sub/launcher"))), 0755u);
    EXPECT_EQ(Get(QStringLiteral("sub/launcher")), "l");
    EXPECT_EQ(Entries(), "kept plain sub");
}

TEST_F(SafeFileTest, NewFileOnAFullDiskIsNotLeftBehindAtAll)
{
    testsupport::SmallDisk disk;
    QString why;
    if (!disk.Mount(why))
        GTEST_SKIP() << why.toStdString();
    disk.Fill();
    const SafeFile::Result written = SafeFile::Write(disk.Path(QStringLiteral("d$v$s.sys")), QByteArray(430, 'x'));
    EXPECT_EQ(written.status, SafeFile::Status::Failed);
    EXPECT_EQ(written.error, SafeFile::ErrorText(ENOSPC));
    // Hidden entries are listed too, so a temporary with a leading dot would be noticed as well as
    // a partial target.
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("filler")});
}

// Only the program's own temporaries of that name go, and only when no write
// holds them and they belong to this user.
TEST_F(SafeFileTest, RemoveLeftoversClearsOnlyUnheldTemporariesOfThatName)
{
    Put(QStringLiteral("d$v$s.sys"), "the save");
    Put(QStringLiteral(".d$v$s.sys.shtormal-Ab12Cd"), "killed");
    Put(QStringLiteral("d$v$s.sys.Qs12Fx"), "killed under QSaveFile");
    Put(QStringLiteral("d$v$s.sys.backup"), "the player's");
    Put(QStringLiteral("d$v$s.sys.Copy01"), "the player's too");
    Put(QStringLiteral("d$v$s.sys.Ab12Cd7"), "seven letters");
    Put(QStringLiteral(".other.shtormal-Ab12Cd"), "another name's");
    Put(QStringLiteral(".d$v$s.sys.shtormal-Held12"), "a write still running");
    ASSERT_TRUE(QDir().mkdir(Path(QStringLiteral(".d$v$s.sys.shtormal-Dir123"))));
    ASSERT_TRUE(testsupport::MakeLink(QStringLiteral("d$v$s.sys"), Path(QStringLiteral(".d$v$s.sys.shtormal-Lnk123"))));
    const int held = ::open(QFile::encodeName(Path(QStringLiteral(".d$v$s.sys.shtormal-Held12"))).constData(),
                            O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    bool foreign = false;
    if (::geteuid() == 0) {
        Put(QStringLiteral(".d$v$s.sys.shtormal-Other1"), "another user's");
        foreign = ::chown(QFile::encodeName(Path(QStringLiteral(".d$v$s.sys.shtormal-Other1"))).constData(), 4242,
                          4242) == 0;
    }

    EXPECT_EQ(SafeFile::RemoveLeftovers(Path(QStringLiteral("d$v$s.sys"))), 1);
    EXPECT_EQ(SafeFile::RemoveLeftovers(Path(QStringLiteral("d$v$s.sys")), SafeFile::Leftovers::OwnAndSaveFile), 1);
    ::close(held);
    std::string expected = ".d$v$s.sys.shtormal-Dir123 .d$v$s.sys.shtormal-Held12 .d$v$s.sys.shtormal-Lnk123 ";
    if (foreign)
        expected += ".d$v$s.sys.shtormal-Other1 ";
    expected += ".other.shtormal-Ab12Cd d$v$s.sys d$v$s.sys.Ab12Cd7 d$v$s.sys.Copy01 d$v$s.sys.backup";
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(Get(QStringLiteral("d$v$s.sys")), "the save");
}

} // namespace
