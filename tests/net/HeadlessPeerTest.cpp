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

quint16 FreeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The value of `key=` in the peer's one output line.
long Field(const QByteArray& line, const char* key)
{
    const QByteArray k = QByteArray(" ") + key + "=";
    const qsizetype at = line.indexOf(k);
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
    ~TPeerProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    QProcess process;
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
    EXPECT_EQ(Field(h, "won"), Field(j, "lost"));
    EXPECT_GT(Field(h, "shots"), 0);
}

TEST(HeadlessPeer, APeerKilledMidGameLeavesTheOtherSideToEndCleanlyAndPlayOn)
{
    TRandom shooter(5), fleetRandom(6);
    TNetSession session(shooter, nullptr, nettest::SeededEntropy(7));
    TNetPirate pirate(session, fleetRandom);
    session.SetTimings({100, 1000, 5000, 800, 50});
    int reason = -1, drops = 0;
    QObject::connect(&session, &TNetSession::gameOver, [&](int, int r, bool) { reason = r; });
    QObject::connect(&session, &TNetSession::connectionDropped, [&] { ++drops; });
    const TNetRules rules{20, 20, {12, 11, 10, 9}};
    ASSERT_TRUE(session.HostGame(QStringLiteral("Хозяин"), rules, nettest::RandomFleet(rules, fleetRandom), 0,
                                 QHostAddress::LocalHost));
    const QString port = QString::number(session.ServerPort());
    {
        TPeerProcess join({"--net-join", "127.0.0.1:" + port, "--games", "1", "--seed", "3"});
        int answered = 0;
        QObject::connect(&session, &TNetSession::shotAnswered, &session, [&] {
            if (++answered == 5)
                join.process.kill(); // no goodbye: the line just dies
        });
        ASSERT_EVENTUALLY_MS(reason != -1, 20000);
        session.disconnect(&session);
    }
    EXPECT_GE(drops, 1);
    EXPECT_EQ(reason, int(TNetReason::Dropped)) << "after the reconnect window, the game ends as dropped";
    EXPECT_EQ(session.ServerPort(), 0);

    // The same session hosts the next game, against a fresh peer.
    reason = -1;
    QObject::connect(&session, &TNetSession::gameOver, [&](int, int r, bool) { reason = r; });
    ASSERT_TRUE(session.HostGame(QStringLiteral("Хозяин"), rules, nettest::RandomFleet(rules, fleetRandom), 0,
                                 QHostAddress::LocalHost));
    TPeerProcess again({"--net-join", "127.0.0.1:" + QString::number(session.ServerPort()), "--games", "1"});
    ASSERT_EVENTUALLY_MS(reason != -1, 20000);
    EXPECT_EQ(reason, int(TNetReason::Finished));
}

TEST(HeadlessPeer, ARestartedJoiningPeerCannotTakeOverTheOldGame)
{
    TRandom shooter(8), fleetRandom(9);
    TNetSession session(shooter, nullptr, nettest::SeededEntropy(10));
    TNetPirate pirate(session, fleetRandom);
    session.SetTimings({100, 1000, 5000, 3000, 50});
    int reason = -1, refused = 0;
    QObject::connect(&session, &TNetSession::gameOver, [&](int, int r, bool) { reason = r; });
    QObject::connect(&session, &TNetSession::connectionRefused, [&] { ++refused; });
    const TNetRules rules{20, 20, {12, 11, 10, 9}};
    ASSERT_TRUE(session.HostGame(QStringLiteral("Хозяин"), rules, nettest::RandomFleet(rules, fleetRandom), 0,
                                 QHostAddress::LocalHost));
    const QString port = QString::number(session.ServerPort());
    auto first = std::make_unique<TPeerProcess>(QStringList{"--net-join", "127.0.0.1:" + port, "--games", "1"});
    int answered = 0;
    QObject::connect(&session, &TNetSession::shotAnswered, &session, [&] {
        if (++answered == 5)
            first->process.kill();
    });
    ASSERT_EVENTUALLY(session.Game()->AwaitingResume());
    // A new process knocks with a Hello: it cannot prove it is the same peer.
    TPeerProcess second({"--net-join", "127.0.0.1:" + port, "--games", "1", "--window", "500"});
    ASSERT_EVENTUALLY(refused >= 1);
    EXPECT_TRUE(session.Active()) << "the old game still waits for its own peer";
    ASSERT_EVENTUALLY_MS(reason != -1, 10000);
    EXPECT_EQ(reason, int(TNetReason::Dropped));
}

} // namespace

#endif
