// SPDX-License-Identifier: GPL-3.0-or-later
// The headless peer as real processes over loopback: whole games between
// two of them, and a peer killed mid-game that the other side survives.
#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "NetPeers.h"
#include "WaitFor.h"
#include "net/UnitNetPirate.h"
#include "net/UnitNetSession.h"

#ifdef SHTORMAL_SIM

namespace {

// Starts the program named by SHTORMAL_SIM as child processes and judges them by exit code and by
// the `key=value` fields of their output. Where a test must see inside a game, it hosts through
// THostSide in its own process and leaves only the joining side to a child. A child host has to be
// told its port beforehand, hence FreeTcpPort; THostSide hosts on port 0 and reads the chosen port
// back. Without the macro the file holds no tests.
quint16 FreeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The value of `key=` in the peer's one output line.
long Field(const QByteArray& line, const char* key)
{
    // The leading space keeps a key from matching the tail of a longer one. For "shots" in "x
    // shots=12 won=3" the search text is 7 characters long, what follows it is "12 won=3", and the
    // cut at the space leaves 12.
    const QByteArray k = QByteArray(" ") + key + "=";
    const qsizetype at = line.indexOf(k);
    // A missing key gives -1; trimming takes off the line end when the key is the last one.
    return at < 0 ? -1 : line.mid(at + k.size()).split(' ').front().trimmed().toLong();
}

struct TPeerProcess
{
    explicit TPeerProcess(const QStringList& args)
    {
        process.setProgram(QStringLiteral(SHTORMAL_SIM));
        process.setArguments(args);
        process.start();
    }
    // Also runs when a failed ASSERT leaves the test early, so no child process stays behind.
    ~TPeerProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    QProcess process;
};

// The test's own hosting side: a session playing as the Pirate on a 20 x 20
// board, with what it was told.
struct THostSide
{
    THostSide(std::uint32_t shooterSeed, std::uint32_t fleetSeed, std::uint32_t entropySeed, const TNetTimings& timings)
        : shooter(shooterSeed)
        , fleetRandom(fleetSeed)
        , session(shooter, nullptr, {timings, nettest::SeededEntropy(entropySeed)})
        , pirate(session, fleetRandom)
    {
        QObject::connect(&session, &TNetSession::GameOver,
                         [this](TNetSide, TNetReason r, TNetSide) { reason = int(r); });
        QObject::connect(&session, &TNetSession::ConnectionDropped, [this] { ++drops; });
        QObject::connect(&session, &TNetSession::ConnectionRefused, [this] { ++refused; });
    }

    bool Host()
    {
        return session.HostGame(QStringLiteral("Хозяин"), kRules, nettest::RandomFleet(kRules, fleetRandom), 0,
                                QHostAddress::LocalHost);
    }
    QString Port() const { return QString::number(session.ServerPort()); }

    static inline const TNetRules kRules{20, 20, {12, 11, 10, 9}};
    // Both generators come before the session and the Pirate built from them: members are built in
    // this order and destroyed in reverse.
    TRandom shooter;
    TRandom fleetRandom;
    TNetSession session;
    TNetPirate pirate;
    // A reason of -1 means no game has ended yet; a test that hosts again must set it back first.
    int reason = -1, drops = 0, refused = 0;
};

TEST(HeadlessPeer, TwoProcessesPlayWholeGamesOverLoopback)
{
    const QString port = QString::number(FreeTcpPort());
    TPeerProcess host({"--net-host", port, "--bind", "127.0.0.1", "--games", "20", "--seed", "1"});
    ASSERT_TRUE(host.process.waitForStarted());
    TPeerProcess join({"--net-join", "127.0.0.1:" + port, "--games", "20", "--seed", "2", "--window", "5000"});
    ASSERT_TRUE(join.process.waitForFinished(60000));
    ASSERT_TRUE(host.process.waitForFinished(10000));
    EXPECT_EQ(join.process.exitCode(), 0);
    const QByteArray h = host.process.readAllStandardOutput(), j = join.process.readAllStandardOutput();
    EXPECT_EQ(Field(h, "finished"), 20) << h.toStdString();
    EXPECT_EQ(Field(j, "finished"), 20) << j.toStdString();
    // Every finished game was won by one side and lost by the other.
    for (const QByteArray* side : {&h, &j}) {
        EXPECT_GE(Field(*side, "won"), 0) << side->toStdString();
        EXPECT_GE(Field(*side, "lost"), 0) << side->toStdString();
        EXPECT_EQ(Field(*side, "won") + Field(*side, "lost"), 20) << side->toStdString();
        EXPECT_GT(Field(*side, "shots"), 0) << side->toStdString();
    }
    EXPECT_EQ(Field(h, "won"), Field(j, "lost"));
    EXPECT_EQ(Field(h, "lost"), Field(j, "won"));
}

TEST(HeadlessPeer, APeerKilledMidGameLeavesTheOtherSideToEndCleanlyAndPlayOn)
{
    THostSide host(5, 6, 7, {100, 1000, 5000, 800, 50});
    ASSERT_TRUE(host.Host());
    {
        TPeerProcess join({"--net-join", "127.0.0.1:" + host.Port(), "--games", "1", "--seed", "3"});
        int answered = 0;
        const QMetaObject::Connection killer = QObject::connect(
            &host.session, &TNetSession::ShotAnswered, &host.session, [&](int, int, TNetAnswerKind) {
                if (++answered == 5)
                    join.process.kill(); // no goodbye: the line just dies
            });
        ASSERT_EVENTUALLY_MS(host.reason != -1, 20000);
        QObject::disconnect(killer);
    }
    EXPECT_GE(host.drops, 1);
    EXPECT_EQ(host.reason, int(TNetReason::Dropped)) << "after the reconnect window, the game ends as dropped";
    EXPECT_EQ(host.session.ServerPort(), 0);

    // The same session hosts the next game, against a fresh peer.
    host.reason = -1;
    ASSERT_TRUE(host.Host());
    TPeerProcess again({"--net-join", "127.0.0.1:" + host.Port(), "--games", "1"});
    ASSERT_EVENTUALLY_MS(host.reason != -1, 20000);
    EXPECT_EQ(host.reason, int(TNetReason::Finished));
}

TEST(HeadlessPeer, ARestartedJoiningPeerCannotTakeOverTheOldGame)
{
    THostSide host(8, 9, 10, {100, 1000, 5000, 3000, 50});
    ASSERT_TRUE(host.Host());
    const QString port = host.Port();
    auto first = std::make_unique<TPeerProcess>(QStringList{"--net-join", "127.0.0.1:" + port, "--games", "1"});
    int answered = 0;
    QObject::connect(&host.session, &TNetSession::ShotAnswered, &host.session, [&](int, int, TNetAnswerKind) {
        if (++answered == 5)
            first->process.kill();
    });
    ASSERT_EVENTUALLY(host.session.Game()->AwaitingResume());
    // A new process knocks with a Hello: it cannot prove it is the same peer.
    TPeerProcess second({"--net-join", "127.0.0.1:" + port, "--games", "1", "--window", "500"});
    ASSERT_EVENTUALLY(host.refused >= 1);
    EXPECT_TRUE(host.session.Active()) << "the old game still waits for its own peer";
    ASSERT_EVENTUALLY_MS(host.reason != -1, 10000);
    EXPECT_EQ(host.reason, int(TNetReason::Dropped));
}

} // namespace

#endif
