// SPDX-License-Identifier: GPL-3.0-or-later
// A hostile peer over loopback, written on the game's own codec, against a
// real session: cheats at the end of a game and in what it claims, a
// replayed resume, stalls on the session's clock (the test's), a host that
// takes the line but never answers, a flood of heartbeats, names with
// control and direction characters, announcements by the thousand, and a
// game joined by an IPv6 literal.
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "LoopbackProxy.h"
#include "NetPeers.h"
#include "WaitFor.h"
#include "game/UnitNetBeacon.h"
#include "net/LineHangUp.h"
#include "net/UnitNetDiscovery.h"
#include "net/UnitNetPirate.h"
#include "net/UnitNetSession.h"
#include "tools/CheatPeer.h"

namespace {

struct TEnd
{
    bool over = false;
    TNetSide winner = TNetSide::None;
    TNetReason reason = TNetReason::Finished;
    TNetSide cause = TNetSide::None;
};

constexpr TNetTimings kTimings{100, 3000, 20000, 60000, 50, 20};

// An honest session playing as the Pirate, on the test's clock.
struct THonest
{
    explicit THonest(std::uint32_t seed)
        : shooter(seed)
        , fleetRandom(seed + 1)
        , session(shooter, nullptr, {kTimings, nettest::SeededEntropy(seed + 2), clock.Clock()})
        , pirate(session, fleetRandom)
    {
        QObject::connect(&session, &TNetSession::GameOver, [this](TNetSide w, TNetReason r, TNetSide c) {
            end = {true, w, r, c};
        });
        QObject::connect(&session, &TNetSession::PeerConnected, [this](const QString& n) { peerName = n; });
        QObject::connect(&session, &TNetSession::ConnectionRefused, [this] { ++refused; });
        QObject::connect(&session, &TNetSession::Resumed, [this] { ++resumes; });
    }
    bool Host(const QHostAddress& address = QHostAddress::LocalHost, TNetRules rules = {})
    {
        rules.SetupSeconds = rules.TurnSeconds = 30;
        return session.HostGame(QStringLiteral("Хозяин"), rules, nettest::RandomFleet(rules, fleetRandom), 0, address);
    }
    // Waits for the end, moving the clock on by `stepMs` whenever the game has stood still a while.
    bool WaitForEnd(std::int64_t stepMs = 5000, int realMs = 30000)
    {
        std::uint64_t last = ~0ull;
        int still = 0;
        return testsupport::WaitFor(
            [&] {
                const TNetGame* g = session.Game();
                const std::uint64_t now = g ? g->ReceivedSeq() * 1000ull + std::uint64_t(g->MyBoard().Shots) : 0;
                if (now == last && ++still > 5) {
                    clock.Advance(stepMs);
                    still = 0;
                }
                last = now;
                return end.over;
            },
            realMs);
    }

    nettest::TTestClock clock;
    TRandom shooter, fleetRandom;
    TNetSession session;
    TNetPirate pirate;
    TEnd end;
    QString peerName;
    int refused = 0, resumes = 0;
};

// The hostile side's line: a TCheatPeer moving its bytes over a socket, heartbeats included.
struct THostileLine
{
    THostileLine(TCheat cheat, quint16 port, std::string name = "Жулик", std::uint32_t seed = 5)
        : peer(cheat, std::move(name), seed)
    {
        QObject::connect(&socket, &QTcpSocket::connected, [this] { Write(peer.Hello()); });
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            const QByteArray bytes = socket.readAll();
            peer.Receive(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
            if (peer.HangUp()) {
                socket.abort();
                return;
            }
            Write(peer.TakeOutgoing());
        });
        QObject::connect(&heartbeat, &QTimer::timeout, [this] { Write(TNetGame::HeartbeatFrame()); });
        heartbeat.start(200);
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    void Write(const TNetBytes& b)
    {
        if (!b.empty() && socket.state() == QAbstractSocket::ConnectedState)
            socket.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
    }
    TCheatPeer peer;
    QTcpSocket socket;
    QTimer heartbeat;
};

struct TLineCase
{
    const char* what;
    TCheat cheat;
    TNetReason reason;
    TNetSide winner;
};

TEST(HostilePeer, EveryCheatOverALineEndsWithTheHonestHostTheWinner)
{
    const TLineCase cases[] = {
        {"a goodbye instead of the reveal", TCheat::LieAndLeave, TNetReason::RevealRefused, TNetSide::Me},
        {"lies shown by the reveal", TCheat::LieAndShow, TNetReason::LiedAnswer, TNetSide::Me},
        {"a goodbye once losing", TCheat::Quit, TNetReason::Left, TNetSide::Me},
        {"a silent hang-up once losing", TCheat::HangUp, TNetReason::Dropped, TNetSide::Me},
        {"no shot on its turn", TCheat::Stall, TNetReason::Timeout, TNetSide::Me},
        {"a hello, then heartbeats only", TCheat::StallSetup, TNetReason::Timeout, TNetSide::None},
        {"a shot sent again", TCheat::Replay, TNetReason::OutOfOrder, TNetSide::Me},
    };
    for (const TLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        THonest host(11);
        ASSERT_TRUE(host.Host());
        THostileLine line(c.cheat, host.session.ServerPort());
        ASSERT_TRUE(host.WaitForEnd());
        if (line.peer.WonFairly()) {
            EXPECT_EQ(host.end.reason, TNetReason::Finished) << "it won before its cheat began";
            continue;
        }
        EXPECT_EQ(host.end.reason, c.reason);
        EXPECT_EQ(host.end.winner, c.winner);
        EXPECT_EQ(host.end.cause, TNetSide::Peer);
        EXPECT_EQ(host.session.ServerPort(), 0) << "nothing is left open";
    }
}

TEST(HostilePeer, NamesLoseTheirControlAndDirectionCharactersOnTheWay)
{
    THonest host(12);
    ASSERT_TRUE(host.Host());
    THostileLine line(TCheat::Honest, host.session.ServerPort(), "Evil\u202Egnp\a.exe\u2066" + std::string(40, 'x'));
    ASSERT_EVENTUALLY(!host.peerName.isEmpty());
    EXPECT_EQ(host.peerName, QStringLiteral("Evilgnp.exe") + QString(21, QLatin1Char('x')));
}

// A joining session that takes the rules and then waits: the game stands
// still on its turn until the test lets its Pirate play.
struct TStalledJoin
{
    TStalledJoin(std::uint32_t seed, const nettest::TTestClock& clock, const TNetTimings& timings = kTimings)
        : shooter(seed)
        , fleetRandom(seed + 1)
        , session(shooter, nullptr, {timings, nettest::SeededEntropy(seed + 2), clock.Clock()})
    {
        QObject::connect(&session, &TNetSession::GameOver, [this](TNetSide w, TNetReason r, TNetSide c) {
            end = {true, w, r, c};
        });
        QObject::connect(&session, &TNetSession::RulesReceived, &session, [this](const TNetRules& rules) {
            session.AcceptRules(nettest::RandomFleet(rules, fleetRandom));
        });
    }
    bool Stalled() const
    {
        const TNetGame* g = session.Game();
        return g && g->Phase() == TNetPhase::Playing && g->Turn() == TNetSide::Me;
    }
    TRandom shooter, fleetRandom;
    TNetSession session;
    std::optional<TNetPirate> pirate;
    TEnd end;
};

// An onlooker who saw a resume made on the line replays it on a line of its
// own: the host challenges afresh, the old proof fails, the game goes on.
TEST(HostilePeer, AReplayedResumeIsTurnedAwayAndTheGameGoesOn)
{
    THonest host(13);
    TStalledJoin join(14, host.clock);
    ASSERT_TRUE(host.Host());
    TLoopbackProxy proxy(host.session.ServerPort());
    join.session.JoinGame(QStringLiteral("Гость"), QStringLiteral("127.0.0.1"), proxy.Port());
    ASSERT_EVENTUALLY(join.Stalled());
    proxy.Cut();
    ASSERT_EVENTUALLY_MS(host.resumes >= 1, 10000);
    const QByteArray seen = proxy.FromJoiner(1); // the resume and its proof, as they went
    ASSERT_FALSE(seen.isEmpty());
    const auto frames = nettest::Frames(TNetBytes(seen.begin(), seen.end()));
    ASSERT_TRUE(
        std::any_of(frames.begin(), frames.end(), [](const TNetMessage& m) { return m.Type == TNetType::Proof; }));

    // The replay: while the line is down again, the onlooker is first to knock.
    proxy.SetSilent(true);
    ASSERT_EVENTUALLY_MS(host.session.Game()->AwaitingResume(), 10000);
    const int refusedBefore = host.refused;
    QTcpSocket onlooker;
    onlooker.connectToHost(QHostAddress::LocalHost, host.session.ServerPort());
    ASSERT_TRUE(onlooker.waitForConnected(2000));
    onlooker.write(seen);
    ASSERT_EVENTUALLY(host.refused > refusedBefore);
    EXPECT_FALSE(host.end.over) << "the game waits for its own joining side";
    join.pirate.emplace(join.session, join.fleetRandom); // it plays once it is back
    proxy.SetSilent(false);
    ASSERT_TRUE(host.WaitForEnd(0));
    EXPECT_GE(host.resumes, 2);
    EXPECT_EQ(host.end.reason, TNetReason::Finished) << "the real joining side came back and the game was played out";
}

// A host that takes every new line but never answers on it: the joining
// side gives up once the game has been broken for its reconnect limit.
TEST(HostilePeer, AJoinerGivesUpOnAHostThatTakesTheLineButNeverAnswers)
{
    THonest host(17);
    TNetTimings quick = kTimings;
    quick.SilenceMs = 300;
    TStalledJoin join(18, host.clock, quick);
    ASSERT_TRUE(host.Host());
    TLoopbackProxy proxy(host.session.ServerPort());
    join.session.JoinGame(QStringLiteral("Гость"), QStringLiteral("127.0.0.1"), proxy.Port());
    ASSERT_EVENTUALLY(join.Stalled());
    TEnd& joinEnd = join.end;
    proxy.SetHeld(true); // every line comes up; nothing goes through any more
    proxy.Cut();
    QElapsedTimer real;
    real.start();
    qint64 lastStep = 0;
    const bool ended = testsupport::WaitFor(
        [&] {
            if (real.elapsed() - lastStep >= 100) { // two seconds of the game's time every tenth of a real one
                lastStep = real.elapsed();
                host.clock.Advance(2000);
            }
            return joinEnd.over;
        },
        20000);
    ASSERT_TRUE(ended);
    EXPECT_GE(proxy.Connections(), 3) << "it kept knocking while the limit lasted";
    EXPECT_EQ(joinEnd.reason, TNetReason::Dropped);
    EXPECT_EQ(joinEnd.winner, TNetSide::Me);
}

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// 64 MB of heartbeats mid-game: the host ends the game as soon as they come
// faster than any game sends them, long before the 64 MB are through, and
// reads no more meanwhile than its bounded buffer. (The resident memory this
// takes is a figure, printed here and measured by bench/net/soak.sh, not a
// test's condition.)
TEST(HostilePeer, SixtyFourMegabytesOfHeartbeatsEndTheGameLongBeforeTheyAreThrough)
{
    THonest host(21);
    ASSERT_TRUE(host.Host());
    THostileLine line(TCheat::Stall, host.session.ServerPort());
    ASSERT_EVENTUALLY(line.peer.Committed());
    const long before = ResidentKb();
    QByteArray chunk;
    const TNetBytes beat = TNetGame::HeartbeatFrame();
    while (chunk.size() < (1 << 20))
        chunk.append(reinterpret_cast<const char*>(beat.data()), static_cast<qsizetype>(beat.size()));
    qint64 sent = 0;
    const bool ended = testsupport::WaitFor(
        [&] {
            while (sent < (64ll << 20) && line.socket.state() == QAbstractSocket::ConnectedState &&
                   line.socket.bytesToWrite() < (1 << 20))
                sent += line.socket.write(chunk);
            return host.end.over && line.socket.state() != QAbstractSocket::ConnectedState;
        },
        30000);
    ASSERT_TRUE(ended);
    EXPECT_EQ(host.end.reason, TNetReason::Flood);
    EXPECT_EQ(host.end.winner, TNetSide::Me);
    EXPECT_LT(sent, 32ll << 20) << "the line was dropped long before the 64 MB were through";
    std::printf("[ figure   ] %lld bytes of heartbeats sent before the line dropped; resident %ld -> %ld kB\n",
                static_cast<long long>(sent), before, ResidentKb());
}

// Announcements by the thousand, from one sender and from many: the list
// stays bounded and one sender is heard a few times a second at most.
TEST(HostilePeer, AFloodOfAnnouncementsIsBounded)
{
    qint64 now = 0;
    TNetDiscovery discovery([&] { return now; });
    ASSERT_TRUE(discovery.Start(0, QHostAddress::LocalHost));
    const quint16 port = discovery.findChild<QUdpSocket*>()->localPort();
    QUdpSocket sender;
    for (int i = 0; i < 2000; ++i) {
        TNetAnnouncement a{"Спам", static_cast<std::uint16_t>(1000 + i), 10, 10};
        const TNetBytes d = EncodeAnnouncement(a);
        sender.writeDatagram(reinterpret_cast<const char*>(d.data()), static_cast<qint64>(d.size()),
                             QHostAddress::LocalHost, port);
    }
    testsupport::WaitFor([&] { return false; }, 300);
    EXPECT_EQ(discovery.Games().size(), TNetDiscovery::kPerSenderPerSecond) << "one sender, one second";
    now += 1000; // a new second: all senders together are heard again

    std::vector<std::unique_ptr<QUdpSocket>> senders;
    for (int i = 2; i < 2 + 2 * TNetDiscovery::kMaxGames; ++i) {
        auto s = std::make_unique<QUdpSocket>();
        if (!s->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(i)), 0))
            GTEST_SKIP() << "no loopback address 127.0.0." << i;
        const TNetBytes d = EncodeAnnouncement({"Спам", 2000, 10, 10});
        s->writeDatagram(reinterpret_cast<const char*>(d.data()), static_cast<qint64>(d.size()),
                         QHostAddress::LocalHost, port);
        senders.push_back(std::move(s));
    }
    testsupport::WaitFor([&] { return false; }, 300);
    EXPECT_EQ(discovery.Games().size(), TNetDiscovery::kMaxGames) << "the list holds so many at most";
}

// The host listens on both families; a joining side names it by an IPv6 literal.
TEST(HostilePeer, AGameIsJoinedByAnIpv6Literal)
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHostIPv6, 0))
        GTEST_SKIP() << "no IPv6 loopback here";
    probe.close();
    THonest host(22);
    ASSERT_TRUE(host.Host(QHostAddress::Any));
    TRandom joinShooter(23), joinFleet(24);
    TNetSession join(joinShooter, nullptr, {kTimings, nettest::SeededEntropy(25), host.clock.Clock()});
    TNetPirate joinPirate(join, joinFleet);
    join.JoinGame(QStringLiteral("Гость"), QStringLiteral("::1"), host.session.ServerPort());
    ASSERT_TRUE(host.WaitForEnd(0));
    EXPECT_EQ(host.end.reason, TNetReason::Finished);
}

} // namespace
