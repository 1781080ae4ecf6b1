// SPDX-License-Identifier: GPL-3.0-or-later
// The honest host against a joining side that cheats, the two wired back to
// back in memory with a clock the test moves: every cheat ends with the
// honest side the winner, for the reason it found itself.
#include "NetPeers.h"
#include "tools/CheatPeer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using nettest::TPeers;

struct THostAgainstCheat
{
    explicit THostAgainstCheat(TCheat cheat, std::uint32_t seed)
        : shooter(seed)
        , fleetRandom(seed + 100)
        , host(TNetRole::Host, "Хозяин", shooter, nettest::SeededEntropy(seed + 200), clock.Clock())
        , cheater(cheat, "Жулик", seed + 300)
    {
    }

    // Plays until the host's game is over; when nothing moves, a second
    // passes (a hung-up line stays down meanwhile).
    void Play(int secondsAtMost = 600)
    {
        TNetRules rules;
        host.Host(rules, nettest::RandomFleet(rules, fleetRandom));
        TNetBytes toHost = cheater.Hello();
        for (int idle = 0; idle < secondsAtMost && host.Phase() != TNetPhase::Over;) {
            if (!toHost.empty())
                host.Receive(toHost.data(), toHost.size());
            toHost.clear();
            if (cheater.HangUp() && !lineDown) {
                lineDown = true;
                host.ConnectionLost();
            }
            std::uint8_t x = 0, y = 0;
            if (host.Phase() == TNetPhase::Playing && host.Turn() == TNetSide::Me && !host.AnswerPending() &&
                PirateNetShot(host.PeerBoard(), x, y))
                host.Shoot(x, y);
            const TNetBytes toCheater = host.TakeOutgoing();
            if (!lineDown && !toCheater.empty())
                cheater.Receive(toCheater.data(), toCheater.size());
            toHost = lineDown ? TNetBytes{} : cheater.TakeOutgoing();
            if (toCheater.empty() && toHost.empty()) {
                clock.Advance(1000);
                host.Tick();
                ++idle;
            }
        }
    }

    nettest::TTestClock clock;
    TRandom shooter, fleetRandom;
    TNetGame host;
    TCheatPeer cheater;
    bool lineDown = false;
};

// What each cheat won under the first protocol, and what it brings now.
struct TCheatCase
{
    const char* what;
    TCheat cheat;
    TNetReason reason;
    TNetSide winner;
    const char* before; // the outcome under the first protocol, for the record
};

const TCheatCase kCases[] = {
    {"an honest game", TCheat::Honest, TNetReason::Finished, TNetSide::None, "a finished game"},
    {"every shot a miss, a goodbye instead of the reveal", TCheat::LieAndLeave, TNetReason::RevealRefused, TNetSide::Me,
     "the liar shown as the winner"},
    {"every shot a miss, then the true fleet", TCheat::LieAndShow, TNetReason::LiedAnswer, TNetSide::Me,
     "caught: the liar lost"},
    {"a goodbye once losing", TCheat::Quit, TNetReason::Left, TNetSide::Me, "a game without a winner"},
    {"a silent hang-up once losing", TCheat::HangUp, TNetReason::Dropped, TNetSide::Me, "a game without a winner"},
    {"never a shot on its turn", TCheat::Stall, TNetReason::Timeout, TNetSide::Me, "a game waiting for ever"},
    {"a hello, then heartbeats only", TCheat::StallSetup, TNetReason::Timeout, TNetSide::None,
     "a host waiting for ever"},
    {"a shot sent again", TCheat::Replay, TNetReason::OutOfOrder, TNetSide::Me, "caught: the replayer lost"},
};

TEST(NetCheats, EveryCheatEndsWithTheHonestSideTheWinnerForItsOwnReason)
{
    for (const TCheatCase& c : kCases) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed << " (once: " << c.before << ")");
            THostAgainstCheat game(c.cheat, seed);
            game.Play();
            ASSERT_EQ(game.host.Phase(), TNetPhase::Over);
            EXPECT_EQ(game.host.Reason(), c.reason);
            if (c.cheat == TCheat::Honest) {
                EXPECT_NE(game.host.Winner(), TNetSide::None);
                continue;
            }
            EXPECT_EQ(game.host.Winner(), c.winner);
            EXPECT_EQ(game.host.Cause(), TNetSide::Peer) << "the cheat is told as the other side's doing";
            if (c.winner == TNetSide::Me) {
                EXPECT_TRUE(game.cheater.Committed()) << "the cheat began after both commitments";
            }
        }
    }
}

// A host that copies the joining side's commitment as its own gains nothing:
// the copy is refused before the coin, and no game begins.
TEST(NetCheats, AMirroredCommitmentIsRefused)
{
    for (bool copyCoinToo : {false, true}) {
        TPeers p(31);
        TNetMessage joinCommit;
        p.joinRewrite = [&](TNetMessage& m) {
            if (m.Type == TNetType::Commit)
                joinCommit = m;
        };
        p.hostRewrite = [&](TNetMessage& m) {
            if (m.Type == TNetType::Commit) {
                m.Hash = joinCommit.Hash;
                if (copyCoinToo)
                    m.Hash2 = joinCommit.Hash2;
            }
        };
        p.Start();
        EXPECT_EQ(p.join.Reason(), TNetReason::Mirrored) << copyCoinToo;
        EXPECT_EQ(p.join.Winner(), TNetSide::None);
        EXPECT_NE(p.join.Phase(), TNetPhase::Playing);
    }
}

// The host shows its coin half before it can know the toss: it learns the
// joining side's half only after its own has gone out.
TEST(NetCheats, TheHostShowsItsHalfBeforeItLearnsTheToss)
{
    TPeers p(32);
    std::vector<TNetType> order;
    p.hostRewrite = [&](TNetMessage& m) { order.push_back(m.Type); };
    p.joinRewrite = [&](TNetMessage& m) {
        if (m.Type == TNetType::Coin)
            order.push_back(TNetType::Proof); // stands for "the joining side's half" in the record
        else
            order.push_back(m.Type);
    };
    p.Start();
    ASSERT_EQ(p.host.Phase(), TNetPhase::Playing);
    const auto hostCoin = std::find(order.begin(), order.end(), TNetType::Coin);
    const auto joinCoin = std::find(order.begin(), order.end(), TNetType::Proof);
    ASSERT_NE(hostCoin, order.end());
    ASSERT_NE(joinCoin, order.end());
    EXPECT_LT(hostCoin - order.begin(), joinCoin - order.begin());
}

// Set-up and turns run on the game's clock: a side that does not move within
// its limit loses once committed; its own side says so at the same moment,
// the other side a grace later.
TEST(NetCheats, TheTurnLimitEndsAStalledTurnOnBothSides)
{
    TPeers p(33);
    p.Start();
    TNetGame& mover = p.host.Turn() == TNetSide::Me ? p.host : p.join;
    TNetGame& waiter = &mover == &p.host ? p.join : p.host;
    EXPECT_EQ(mover.Waiting(), TNetSide::Me);
    EXPECT_EQ(mover.TimeLeftMs(), 180000);
    p.clock.Advance(150000);
    EXPECT_EQ(mover.TimeLeftMs(), 30000) << "the last half minute, for the countdown";
    p.clock.Advance(30000);
    mover.Tick();
    waiter.Tick();
    EXPECT_EQ(mover.Reason(), TNetReason::Timeout);
    EXPECT_EQ(mover.Winner(), TNetSide::Peer) << "out of time: lost";
    EXPECT_EQ(mover.Cause(), TNetSide::Me);
    EXPECT_NE(waiter.Phase(), TNetPhase::Over) << "the other side waits its grace";
    p.Pump(); // the goodbye of the side out of time
    EXPECT_EQ(waiter.Winner(), TNetSide::Me);
}

// The reconnect limit counts every drop together, from each loss to its
// mending, however often a line comes up in between.
TEST(NetCheats, TheReconnectLimitIsAHardCapOverEveryDrop)
{
    TPeers p(34);
    p.Start();
    const std::int64_t cap = TNetLimits{}.BrokenMs;
    for (int drop = 0; drop < 5; ++drop) {
        p.host.ConnectionLost();
        p.join.ConnectionLost();
        p.clock.Advance(cap / 6);
        p.host.Tick();
        ASSERT_TRUE(p.Resume()) << drop; // mended in a sixth of the limit: nothing lost yet
        p.clock.Advance(5000);           // up and running a while in between
    }
    p.host.ConnectionLost();
    p.clock.Advance(cap / 6 - 1000);
    p.host.Tick();
    EXPECT_NE(p.host.Phase(), TNetPhase::Over);
    p.clock.Advance(2000);
    p.host.Tick();
    EXPECT_EQ(p.host.Reason(), TNetReason::Dropped) << "the sixth drop passes the limit";
    EXPECT_EQ(p.host.Winner(), TNetSide::Me);
}

// Heartbeats faster than any game sends them end it, as the other side's fault.
TEST(NetCheats, AFloodOfHeartbeatsEndsTheGame)
{
    TPeers p(35);
    p.Start();
    const TNetBytes beat = TNetGame::HeartbeatFrame();
    for (int i = 0; i < 21 && p.host.Phase() != TNetPhase::Over; ++i)
        p.host.Receive(beat.data(), beat.size());
    EXPECT_EQ(p.host.Reason(), TNetReason::Flood);
    EXPECT_EQ(p.host.Winner(), TNetSide::Me);

    TPeers calm(36);
    calm.Start();
    for (int i = 0; i < 200; ++i, calm.clock.Advance(1000))
        calm.host.Receive(beat.data(), beat.size());
    EXPECT_NE(calm.host.Phase(), TNetPhase::Over) << "one a second is a live line";
}

} // namespace
