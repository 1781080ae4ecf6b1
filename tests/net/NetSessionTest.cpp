// SPDX-License-Identifier: GPL-3.0-or-later
// Network games over loopback: two sessions in one process playing whole
// games as the Pirate, further players turned away, garbage thrown at a
// host, a drop mended by the joining side, a drop that never mends.
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "LoopbackProxy.h"
#include "NetPeers.h"
#include "WaitFor.h"
#include "net/UnitNetPirate.h"
#include "net/UnitNetSession.h"

namespace {

struct TOutcome
{
    bool over = false;
    TNetSide winner = TNetSide::None;
    TNetReason reason = TNetReason::Finished;
    TNetSide cause = TNetSide::None;
};

// One side: its session, its Pirate and what it was told.
struct TSide
{
    TSide(std::uint32_t shooterSeed, std::uint32_t entropySeed, std::uint32_t fleetSeed, const TNetTimings& timings)
        : shooter(shooterSeed)
        , fleetRandom(fleetSeed)
        , session(shooter, nullptr, {timings, nettest::SeededEntropy(entropySeed)})
    {
        pirate.emplace(session, fleetRandom);
        QObject::connect(&session, &TNetSession::GameOver, [this](TNetSide w, TNetReason r, TNetSide c) {
            outcome = {true, w, r, c};
        });
        QObject::connect(&session, &TNetSession::ConnectionDropped, [this] { ++drops; });
        QObject::connect(&session, &TNetSession::Resumed, [this] { ++resumes; });
        QObject::connect(&session, &TNetSession::ConnectionRefused, [this] { ++refused; });
    }

    // Quick heartbeats, retries and a short silence (a half-made connection is
    // dropped by it); a drop it causes on a loaded machine is mended, and the
    // limits that end a game are given room (the tests of those set their own).
    static constexpr TNetTimings kFast{100, 2000, 15000, 15000, 50};
    // The generators are declared before the session and the Pirate that are built from them, and
    // so are destroyed after them.
    TRandom shooter;
    TRandom fleetRandom;
    TNetSession session;
    std::optional<TNetPirate> pirate; // reset: this side accepts the rules and then never fires
    TOutcome outcome;
    int drops = 0, resumes = 0, refused = 0;
};

// The same game in memory, for the end it must reach.
struct TReference
{
    // Seen from the host: Me means that the host won.
    TNetSide hostWinner;
    int hostShots, joinShots;
};

TReference PlayInMemory(std::uint32_t seed, const TNetRules& rules)
{
    TRandom hostShooter(seed * 2 + 1), joinShooter(seed * 2 + 2), hostFleetRandom(seed * 5 + 1),
        joinFleetRandom(seed * 5 + 2);
    TNetGame host(TNetRole::Host, "Хозяин", hostShooter, nettest::SeededEntropy(seed * 7 + 3));
    TNetGame join(TNetRole::Join, "Гость", joinShooter, nettest::SeededEntropy(seed * 7 + 4));
    host.Host(rules, nettest::RandomFleet(rules, hostFleetRandom));
    join.Join();
    for (int i = 0; i < 100000 && host.Phase() != TNetPhase::Over; ++i) {
        TNetBytes a = host.TakeOutgoing(), b = join.TakeOutgoing();
        join.Receive(a.data(), a.size());
        host.Receive(b.data(), b.size());
        if (join.Phase() == TNetPhase::RulesOffered)
            join.Accept(nettest::RandomFleet(join.Rules(), joinFleetRandom));
        for (TNetGame* g : {&host, &join}) {
            std::uint8_t x, y;
            if (g->Phase() == TNetPhase::Playing && g->Turn() == TNetSide::Me && !g->AnswerPending() &&
                PirateNetShot(g->PeerBoard(), x, y))
                g->Shoot(x, y);
        }
    }
    return {host.Winner(), host.PeerBoard().Shots, join.PeerBoard().Shots};
}

struct TPair
{
    explicit TPair(std::uint32_t seed, const TNetTimings& timings = TSide::kFast)
        : host(seed * 2 + 1, seed * 7 + 3, seed * 5 + 1, timings)
        , join(seed * 2 + 2, seed * 7 + 4, seed * 5 + 2, timings)
    {
    }

    bool Host(const TNetRules& rules)
    {
        // This must be the first fleet drawn from the generator, as it is in PlayInMemory; a draw
        // before it would give another fleet and another game.
        TPirat fleet = nettest::RandomFleet(rules, host.fleetRandom);
        return host.session.HostGame(QStringLiteral("Хозяин"), rules, fleet, 0, QHostAddress::LocalHost);
    }
    void Join(quint16 port) { join.session.JoinGame(QStringLiteral("Гость"), QStringLiteral("127.0.0.1"), port); }

    bool Start(const TNetRules& rules)
    {
        if (!Host(rules))
            return false;
        // The port exists only once hosting has succeeded, so the host always goes first.
        Join(host.session.ServerPort());
        return true;
    }

    // Hosts and joins through a relay that the test may cut or silence; null where hosting failed.
    std::unique_ptr<TLoopbackProxy> StartThroughProxy(const TNetRules& rules)
    {
        if (!Host(rules))
            return nullptr;
        auto proxy = std::make_unique<TLoopbackProxy>(host.session.ServerPort());
        Join(proxy->Port());
        return proxy;
    }

    // Both sides ended where the same game in memory ends.
    void ExpectTheEndOf(const TReference& expected) const
    {
        EXPECT_EQ(host.outcome.winner, expected.hostWinner) << "the winner";
        EXPECT_EQ(host.session.Game()->PeerBoard().Shots, expected.hostShots) << "the host's shots";
        EXPECT_EQ(join.session.Game()->PeerBoard().Shots, expected.joinShots) << "the joining side's shots";
    }

    TSide host;
    TSide join;
};

// Runs `action` from the event loop right after the host's n-th answered shot.
void AfterHostShots(TSide& host, int n, std::function<void()> action)
{
    auto count = std::make_shared<int>(0);
    QObject::connect(&host.session, &TNetSession::ShotAnswered, &host.session,
                     [&host, count, n, action](int, int, TNetAnswerKind) {
                         if (++*count == n)
                             QTimer::singleShot(0, &host.session, action);
                     });
}

// A joining side that takes the rules and then fires never: the game waits on it.
void Stall(TSide& join)
{
    join.pirate.reset();
    QObject::connect(&join.session, &TNetSession::RulesReceived, &join.session, [&join] {
        join.session.AcceptRules(nettest::RandomFleet(join.session.Game()->Rules(), join.fleetRandom));
    });
}

// Entry i of a plan counts the ships of i + 1 cells: {4, 3, 2, 1} makes 4 + 6 + 6 + 4 = 20 ship
// cells. The last board is not square, so mixed-up axes would show.
const TNetRules kRules[] = {{5, 5, {2, 1}}, {10, 10, {4, 3, 2, 1}}, {20, 20, {12, 11, 10, 9}}, {28, 12, {4, 3, 2, 1}}};

TEST(NetSession, TwoSessionsPlayWholeGamesToTheEndTheyReachInMemory)
{
    std::uint32_t seed = 1;
    for (const TNetRules& rules : kRules) {
        for (int game = 0; game < 2; ++game, ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            const TReference expected = PlayInMemory(seed, rules);
            TPair pair(seed);
            ASSERT_TRUE(pair.Start(rules));
            ASSERT_EVENTUALLY_MS(pair.host.outcome.over && pair.join.outcome.over, 20000);
            EXPECT_EQ(pair.host.outcome.reason, (TNetReason::Finished)) << seed;
            EXPECT_EQ(pair.join.outcome.reason, (TNetReason::Finished)) << seed;
            pair.ExpectTheEndOf(expected);
            EXPECT_EQ(pair.host.session.ServerPort(), 0) << "the host stops listening after the game";
        }
    }
}

TEST(NetSession, TheHostTakesOneOpponentAndTurnsTheNextAwayPolitely)
{
    TPair pair(3);
    Stall(pair.join);
    ASSERT_TRUE(pair.Start({10, 10, {4, 3, 2, 1}}));
    ASSERT_EVENTUALLY(pair.join.session.Game()->Phase() == TNetPhase::Playing);
    QTcpSocket third;
    third.connectToHost(QHostAddress::LocalHost, pair.host.session.ServerPort());
    ASSERT_EVENTUALLY(third.bytesAvailable() > 0 || third.state() == QAbstractSocket::UnconnectedState);
    const QByteArray bytes = third.readAll();
    const auto frames = nettest::Frames(TNetBytes(bytes.begin(), bytes.end()));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Type, TNetType::Goodbye);
    EXPECT_EQ(frames[0].Farewell, TNetFarewell::Busy);
    EXPECT_EVENTUALLY(third.state() == QAbstractSocket::UnconnectedState);
    EXPECT_EQ(pair.host.refused, 1);
    EXPECT_FALSE(pair.host.outcome.over) << "the game goes on undisturbed";
    EXPECT_EQ(pair.join.drops, 0);
}

// A newcomer already on the line when the opponent arrives, who says hello
// only once the game is under way, is told the host is busy, and the game goes on.
TEST(NetSession, ANewcomerSayingHelloDuringAGameIsToldTheHostIsBusy)
{
    TPair pair(8, {100, 60000, 15000, 15000, 50}); // the newcomer's silence is not what turns it away
    Stall(pair.join);
    const TNetRules rules{10, 10, {4, 3, 2, 1}};
    ASSERT_TRUE(pair.Host(rules));
    QTcpSocket newcomer;
    newcomer.connectToHost(QHostAddress::LocalHost, pair.host.session.ServerPort());
    ASSERT_TRUE(newcomer.waitForConnected(5000));
    pair.Join(pair.host.session.ServerPort());
    ASSERT_EVENTUALLY(pair.join.session.Game()->Phase() == TNetPhase::Playing);
    EXPECT_EQ(pair.host.refused, 0);

    TRandom shooter(1);
    TNetGame stranger(TNetRole::Join, "Чужак", shooter, nettest::SeededEntropy(9));
    stranger.Join();
    const TNetBytes hello = stranger.TakeOutgoing();
    ASSERT_FALSE(hello.empty());
    newcomer.write(reinterpret_cast<const char*>(hello.data()), static_cast<qint64>(hello.size()));
    QByteArray bytes;
    const auto heardAndClosed = [&] {
        bytes += newcomer.readAll();
        return newcomer.state() == QAbstractSocket::UnconnectedState;
    };
    ASSERT_EVENTUALLY(heardAndClosed());
    bytes += newcomer.readAll();
    const auto frames = nettest::Frames(TNetBytes(bytes.begin(), bytes.end()));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Type, TNetType::Goodbye);
    EXPECT_EQ(frames[0].Farewell, TNetFarewell::Busy);
    EXPECT_EQ(pair.host.refused, 1);
    EXPECT_FALSE(pair.host.outcome.over) << "the game goes on undisturbed";
    EXPECT_EQ(pair.join.drops, 0);
    EXPECT_EQ(pair.join.session.Game()->Phase(), TNetPhase::Playing);
}

struct TJunk
{
    const char* what;
    QByteArray bytes;
};

TEST(NetSession, AHostSurvivesGarbageAndKeepsWaitingForARealOpponent)
{
    const TJunk junk[] = {
        {"text", QByteArray("GET / HTTP/1.0\r\n\r\n")},
        {"an oversized frame", QByteArray("\xff\xff", 2) + QByteArray(70000, 'x')},
        {"another version", QByteArray("\x00\x06\x07\x00\x00\x00\x00\x08", 8)},
        {"half a hello",
         QByteArray("\x00\x30\x01\x00\x00\x00\x01\x01\x05"
                    "ab",
                    11)},
        {"a shot before any hello",
         [] {
             TNetMessage m;
             m.Type = TNetType::Shot;
             m.Seq = 1;
             m.X = m.Y = 1;
             const TNetBytes f = EncodeNetMessage(m);
             return QByteArray(reinterpret_cast<const char*>(f.data()), int(f.size()));
         }()},
    };
    TPair pair(4);
    ASSERT_TRUE(pair.Host({10, 10, {4, 3, 2, 1}}));
    for (const TJunk& j : junk) {
        QTcpSocket raw;
        raw.connectToHost(QHostAddress::LocalHost, pair.host.session.ServerPort());
        ASSERT_TRUE(raw.waitForConnected(2000)) << j.what;
        raw.write(j.bytes);
        EXPECT_EVENTUALLY_MS(raw.state() == QAbstractSocket::UnconnectedState, 5000) << j.what;
        EXPECT_FALSE(pair.host.outcome.over) << j.what;
        EXPECT_NE(pair.host.session.ServerPort(), 0) << j.what;
    }
    EXPECT_EQ(pair.host.refused, int(std::size(junk)));
    pair.Join(pair.host.session.ServerPort());
    ASSERT_EVENTUALLY_MS(pair.host.outcome.over && pair.join.outcome.over, 20000);
    EXPECT_EQ(pair.host.outcome.reason, (TNetReason::Finished));
}

TEST(NetSession, ADropMidGameIsMendedAndTheGameEndsAsItWouldHave)
{
    for (std::uint32_t seed : {5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TNetRules rules{10, 10, {4, 3, 2, 1}};
        const TReference expected = PlayInMemory(seed, rules);
        TPair pair(seed);
        const auto proxy = pair.StartThroughProxy(rules);
        ASSERT_TRUE(proxy);
        AfterHostShots(pair.host, 6, [&] { proxy->Cut(); });
        ASSERT_EVENTUALLY_MS(pair.host.outcome.over && pair.join.outcome.over, 20000);
        EXPECT_GE(pair.join.drops, 1) << seed;
        EXPECT_GE(pair.join.resumes, 1) << seed;
        EXPECT_GE(proxy->Connections(), 2) << seed << ": the joining side came back on its own";
        EXPECT_EQ(pair.host.outcome.reason, (TNetReason::Finished)) << seed;
        pair.ExpectTheEndOf(expected);
    }
}

TEST(NetSession, ASilentLineIsNoticedByTheHeartbeatAndMended)
{
    const TNetRules rules{10, 10, {4, 3, 2, 1}};
    TPair pair(7, {50, 400, 5000, 5000, 50});
    const auto proxy = pair.StartThroughProxy(rules);
    ASSERT_TRUE(proxy);
    AfterHostShots(pair.host, 4, [&] { proxy->SetSilent(true); });
    ASSERT_EVENTUALLY(pair.join.drops >= 1 && pair.host.drops >= 1);
    proxy->SetSilent(false);
    ASSERT_EVENTUALLY_MS(pair.host.outcome.over && pair.join.outcome.over, 20000);
    EXPECT_EQ(pair.host.outcome.reason, (TNetReason::Finished));
}

TEST(NetSession, ADropThatNeverMendsEndsTheGameOnBothSides)
{
    const TNetRules rules{10, 10, {4, 3, 2, 1}};
    TPair pair(8, {100, 2000, 5000, 600, 50});
    auto proxy = pair.StartThroughProxy(rules);
    ASSERT_TRUE(proxy);
    AfterHostShots(pair.host, 4, [&] {
        proxy->Cut();
        proxy.reset(); // nobody listens there any more
    });
    ASSERT_EVENTUALLY(pair.host.outcome.over && pair.join.outcome.over);
    EXPECT_EQ(pair.host.outcome.reason, (TNetReason::Dropped));
    EXPECT_EQ(pair.join.outcome.reason, (TNetReason::Dropped));
    // Each side sees the other gone for good after the commitments: the side that stayed wins.
    EXPECT_EQ(pair.host.outcome.winner, (TNetSide::Me));
    EXPECT_EQ(pair.join.outcome.winner, (TNetSide::Me));
}

TEST(NetSession, LeavingTellsTheOpponentAndNothingStaysOpen)
{
    TPair pair(9);
    Stall(pair.join);
    ASSERT_TRUE(pair.Start({10, 10, {4, 3, 2, 1}}));
    ASSERT_EVENTUALLY(pair.join.session.Game()->Phase() == TNetPhase::Playing);
    pair.join.session.Leave();
    ASSERT_EVENTUALLY(pair.host.outcome.over);
    EXPECT_EQ(pair.host.outcome.reason, (TNetReason::Left));
    EXPECT_EQ(pair.host.outcome.winner, (TNetSide::Me));
    EXPECT_EQ(pair.host.outcome.cause, TNetSide::Peer);
    EXPECT_EQ(pair.host.session.ServerPort(), 0);
}

} // namespace
