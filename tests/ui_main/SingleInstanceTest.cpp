// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started twice, in a storm of copies, under a flood of
// connections and beside another user's folder, each copy with the test's
// own folders.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "WaitFor.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "platform/WindowBehaviour.h"

namespace {

class SingleInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(RuntimeDir()));
        QFile::setPermissions(RuntimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Store().CreateKey(QStringLiteral("Instal")); // no first-run about box
    }

    void TearDown() override
    {
        for (QProcess* p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(3000);
            }
            delete p;
        }
    }

    QString RuntimeDir() const { return m_dir.filePath(QStringLiteral("run")); }
    QString SocketFolder() const { return RuntimeDir() + QStringLiteral("/shtormal"); }
    QString SocketPath() const { return SocketFolder() + QStringLiteral("/shtormal.instance"); }
    QString Dir(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    SettingsStore Store() const { return SettingsStore(m_dir.filePath(QStringLiteral("config/Tarvik/Tarvik.conf"))); }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeDir());
        return env;
    }

    // fileLimit: the open-file limit the copy runs with (0: the test's own).
    QProcess* Start(const QProcessEnvironment& env, rlim_t fileLimit = 0)
    {
        auto* p = new QProcess;
        if (fileLimit)
            p->setChildProcessModifier([fileLimit]() {
                struct rlimit limit;
                if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
                    limit.rlim_cur = std::min(fileLimit, limit.rlim_max);
                    ::setrlimit(RLIMIT_NOFILE, &limit);
                }
            });
        m_processes.push_back(p);
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(m_dir.path());
        p->start(QStringLiteral(SHTORMAL_PROGRAM), {});
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }

    // The first copy is up once it answers on its socket.
    bool WaitUntilListening(const QString& folder = {})
    {
        TSingleInstance probe(folder.isEmpty() ? SocketFolder() : folder);
        return testsupport::WaitFor([&]() { return probe.HandOver(false); }, 10000);
    }

    int Running() const
    {
        return static_cast<int>(std::count_if(m_processes.begin(), m_processes.end(),
                                              [](QProcess* p) { return p->state() != QProcess::NotRunning; }));
    }

    // A later start ends at once with code 0 while the first runs on.
    void ExpectHandOver(const QProcessEnvironment& env, QProcess* first)
    {
        QProcess* second = Start(env);
        ASSERT_TRUE(second->waitForFinished(15000));
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
        EXPECT_EQ(first->state(), QProcess::Running);
    }

    QTemporaryDir m_dir;
    std::vector<QProcess*> m_processes;
};

TEST_F(SingleInstance, SecondStartHandsOverAndEndsAtOnce)
{
    // A socket file left by a crashed copy does not stop the first start.
    ASSERT_TRUE(QDir().mkpath(SocketFolder()));
    QFile stale(SocketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    QProcess* first = Start(Environment());
    ASSERT_TRUE(WaitUntilListening());
    QProcess* second = Start(Environment());
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(SingleInstance, StartTwoLetsASecondCopyRun)
{
    Store().SetStartTwo(true);
    QProcess* first = Start(Environment());
    ASSERT_TRUE(WaitUntilListening());
    QProcess* second = Start(Environment());
    EXPECT_FALSE(second->waitForFinished(1500));
    EXPECT_EQ(second->state(), QProcess::Running);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(SingleInstance, NoDisplaySaysSoAndEnds)
{
    QProcessEnvironment env = Environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    QProcess* p = Start(env);
    ASSERT_TRUE(p->waitForFinished(5000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit); // no crash, no core
    EXPECT_NE(p->exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p->readAllStandardError()).contains(QStringLiteral("дисплея")));
}

// Twenty copies started at once, round after round: one runs, every other one
// hands over and ends; killing the one left (its socket stays behind) lets
// the next storm start afresh.
TEST_F(SingleInstance, StartStormLeavesExactlyOneCopy)
{
    constexpr int kRounds = 6;
    constexpr int kCopies = 20;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<QProcess*> storm;
        for (int i = 0; i < kCopies; ++i) {
            auto* p = new QProcess;
            m_processes.push_back(p);
            p->setProcessEnvironment(Environment());
            p->setWorkingDirectory(m_dir.path());
            storm.push_back(p);
        }
        for (QProcess* p : storm)
            p->start(QStringLiteral(SHTORMAL_PROGRAM), {});
        ASSERT_EVENTUALLY_MS(Running() <= 1, 40000) << "round " << round << ": " << Running() << " copies run";
        ASSERT_EQ(Running(), 1) << "round " << round;
        QProcess* survivor = nullptr;
        for (QProcess* p : storm) {
            if (p->state() != QProcess::NotRunning)
                survivor = p;
            else
                EXPECT_EQ(p->exitCode(), 0) << "round " << round << ": " << p->readAllStandardError().toStdString();
        }
        ASSERT_TRUE(WaitUntilListening()) << "round " << round;
        survivor->kill();
        ASSERT_TRUE(survivor->waitForFinished(5000));
    }
}

// More than a thousand connections held open without a word, against a copy
// with the usual limit of 1024 open files: it drops idle clients instead of
// failing its accept and losing its socket, so a later start still hands over.
TEST_F(SingleInstance, ConnectionFloodDoesNotLetASecondCopyRun)
{
    QProcess* first = Start(Environment(), 1024);
    ASSERT_TRUE(WaitUntilListening());

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(SocketPath());
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);

    std::vector<int> held;
    auto closeHeld = qScopeGuard([&held]() {
        for (int fd : held)
            ::close(fd);
    });
    int connected = 0;
    for (int i = 0; i < 1200; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        held.push_back(fd);
        // A full backlog answers EAGAIN: give the copy a moment and try again.
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
                ++connected;
                break;
            }
            if (errno != EAGAIN)
                break;
            QThread::msleep(2);
        }
    }
    EXPECT_GT(connected, 1000);

    ExpectHandOver(Environment(), first);

    // An idle client is dropped: the copy ends its side of the connection.
    const int idle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    held.push_back(idle);
    ASSERT_EQ(::connect(idle, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    pollfd wait{idle, POLLIN, 0};
    ASSERT_EQ(::poll(&wait, 1, 20000), 1);
    char byte = 0;
    EXPECT_EQ(::read(idle, &byte, 1), 0); // the end of the stream, nothing sent
}

// With no runtime folder the socket lives in the shared temporary folder,
// where another user can make the folder first and listen inside it. Such a
// folder is not used: the copy runs, and the next start still finds it.
TEST_F(SingleInstance, AnotherUsersFolderIsPassedOverAndStartsStillHandOver)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making another user's folder needs root";
    constexpr uid_t kOther = 65534;
    const QString tmp = Dir("tmp");
    QProcessEnvironment env = Environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), tmp);

    // The other user's folders and listening sockets, under every name a copy
    // might look for in the temporary folder.
    std::vector<std::unique_ptr<QLocalServer>> squatters;
    auto squat = [&](const QString& folder) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        auto server = std::make_unique<QLocalServer>();
        ASSERT_TRUE(server->listen(folder + QStringLiteral("/shtormal.instance")));
        ASSERT_EQ(::chown(QFile::encodeName(server->fullServerName()).constData(), kOther, kOther), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kOther, kOther), 0);
        squatters.push_back(std::move(server));
    };
    squat(tmp + QStringLiteral("/shtormal-0"));
    squat(tmp + QStringLiteral("/runtime-root"));
    squat(tmp);

    QProcess* first = Start(env);
    const QString fallback = m_dir.filePath(QStringLiteral("cache/shtormal-")) + QSysInfo::machineHostName();
    ASSERT_TRUE(WaitUntilListening(fallback));
    EXPECT_EQ(first->state(), QProcess::Running);
    ExpectHandOver(env, first);
    for (const auto& server : squatters) {
        EXPECT_FALSE(server->hasPendingConnections()) << server->fullServerName().toStdString();
    }
}

// A socket folder of this user that others may write into is closed to them
// first, and what they may have left there is not trusted.
TEST_F(SingleInstance, OpenSocketFolderIsClosedAndALeftLockReplaced)
{
    ASSERT_TRUE(QDir().mkpath(SocketFolder()));
    ASSERT_EQ(::chmod(QFile::encodeName(SocketFolder()).constData(), 0777), 0);
    QFile planted(SocketFolder() + QStringLiteral("/shtormal.lock"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(planted.fileName()).constData(), 65534, 65534), 0);
    }

    QProcess* first = Start(Environment());
    ASSERT_TRUE(WaitUntilListening());
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(SocketFolder()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(planted.fileName()).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, ::geteuid());
    ExpectHandOver(Environment(), first);
}

// A copy that holds the lock but has no socket (here the test holds it) is
// never joined by a second running copy: the start waits for it, then says so.
TEST_F(SingleInstance, StartThatFindsTheLockHeldButNoAnswerEndsAndSaysSo)
{
    TSingleInstance folder(SocketFolder()); // makes and checks the folder
    const QByteArray lockPath = QFile::encodeName(SocketFolder() + QStringLiteral("/shtormal.lock"));
    const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    auto release = qScopeGuard([lock]() { ::close(lock); });
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    QProcess* p = Start(Environment());
    ASSERT_TRUE(p->waitForFinished(TSingleInstance::kClaimTimeoutMs + 15000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p->readAllStandardError()).contains(QStringLiteral("не отвечает")));
}

// A FIFO in place of the settings file would hang the start for good: it is
// set aside, the program starts with defaults and says so.
TEST_F(SingleInstance, SettingsFileThatIsAFifoIsSetAsideAndTheProgramStarts)
{
    const QString settings = m_dir.filePath(QStringLiteral("config/Tarvik/Tarvik.conf"));
    ASSERT_TRUE(QFile::remove(settings));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);

    QProcess* first = Start(Environment());
    ASSERT_TRUE(WaitUntilListening());
    EXPECT_EVENTUALLY(QFileInfo(settings + QStringLiteral(".bad")).exists());
    QByteArray said;
    EXPECT_EVENTUALLY((said += first->readAllStandardError()).contains(".bad"));
    EXPECT_EQ(first->state(), QProcess::Running);
}

struct CleanUp
{
    const char* name;
    bool wholeFolder; // the folder with everything in it, else only the lock file
    bool fallback;    // with no runtime folder, in the temporary folder's place
};

void PrintTo(const CleanUp& c, std::ostream* os)
{
    *os << c.name;
}

class SingleInstanceAfterCleanUp : public SingleInstance, public ::testing::WithParamInterface<CleanUp>
{
protected:
    // The lock file at the name is held: a probe cannot take it.
    static bool LockHeld(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    }
};

// A cleaner removes the running copy's lock, or its whole folder: the copy
// makes them again and takes its lock again, so a later start still hands
// over instead of running as a second copy.
TEST_P(SingleInstanceAfterCleanUp, SecondStartStillHandsOver)
{
    const CleanUp c = GetParam();
    QProcessEnvironment env = Environment();
    QString folder = SocketFolder();
    if (c.fallback) {
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), Dir("tmp"));
        ASSERT_TRUE(QDir().mkpath(Dir("tmp")));
        folder = Dir("tmp") + QStringLiteral("/shtormal-%1").arg(::geteuid());
    }
    const QString lock = folder + QStringLiteral("/shtormal.lock");
    QProcess* first = Start(env);
    ASSERT_TRUE(WaitUntilListening(folder));
    ASSERT_TRUE(LockHeld(lock));

    if (c.wholeFolder)
        ASSERT_TRUE(QDir(folder).removeRecursively());
    else
        ASSERT_TRUE(QFile::remove(lock));

    ASSERT_EVENTUALLY_MS(LockHeld(lock), 10000) << "the copy did not take its lock again";
    ASSERT_TRUE(WaitUntilListening(folder));
    ExpectHandOver(env, first);
    EXPECT_EQ(Running(), 1);
}

INSTANTIATE_TEST_SUITE_P(Removed, SingleInstanceAfterCleanUp,
                         ::testing::Values(CleanUp{"LockFile", false, false}, CleanUp{"WholeFolder", true, false},
                                           CleanUp{"FallbackFolder", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A later start brings the running copy's window to the front, over another
// window of the desktop; a window hidden to the tray is not shown by it.
TEST_F(SingleInstance, LaterStartBringsTheShownWindowForwardButNeverShowsAHiddenOne)
{
    TSingleInstance running(SocketFolder());
    ASSERT_EQ(running.Claim(true), TSingleInstance::TClaim::First);
    QWidget window;
    QWidget other;
    window.setWindowTitle(QStringLiteral("running"));
    WindowBehaviour::ComeForwardOnLaterStart(running, &window);
    int requests = 0;
    QObject::connect(&running, &TSingleInstance::ActivateRequested, [&requests]() { ++requests; });

    window.show();
    other.show();
    other.activateWindow();
    ASSERT_EVENTUALLY(QApplication::activeWindow() == &other);
    EXPECT_EQ(TSingleInstance(SocketFolder()).Claim(true), TSingleInstance::TClaim::HandedOver);
    EXPECT_EVENTUALLY(QApplication::activeWindow() == &window);
    EXPECT_EQ(requests, 1);

    window.hide();
    other.activateWindow();
    ASSERT_EVENTUALLY(QApplication::activeWindow() == &other);
    EXPECT_EQ(TSingleInstance(SocketFolder()).Claim(true), TSingleInstance::TClaim::HandedOver);
    ASSERT_EVENTUALLY(requests == 2);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &other);
}

} // namespace
