// SPDX-License-Identifier: GPL-3.0-or-later
// One side of a network game as a state machine: messages in and out of
// turn, the checks of shots and answers, lying peers, drops and whole games
// of two Pirates back to back.
#include "NetPeers.h"
#include "UnitCrypto.h"
#include "UnitPirateTurn.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace {

using nettest::Frames;
using nettest::TPeers;

// Delivers frames one at a time; when none is in flight the side to move
// fires as the Pirate. Stops as soon as `until` holds (or nothing moves).
struct TStepper
{
    explicit TStepper(TPeers& peers)
        : p(peers)
    {
    }

    TPeers& p;
    // One queue for each direction keeps the frames in the order they were sent. Conditions look
    // at `toJoin` to learn whether anything of the host's is still on its way.
    std::deque<TNetMessage> toJoin, toHost;

    void Collect()
    {
        for (auto& m : Frames(p.host.TakeOutgoing()))
            toJoin.push_back(m);
        for (auto& m : Frames(p.join.TakeOutgoing()))
            toHost.push_back(m);
        // Events go to the same lists that Pump fills, so a test can search them whichever way the
        // game was driven.
        for (auto& e : p.host.TakeEvents())
            p.hostEvents.push_back(e);
        for (auto& e : p.join.TakeEvents())
            p.joinEvents.push_back(e);
    }

    template <typename Pred>
    bool Until(Pred until)
    {
        for (int i = 0; i < 100000; ++i) {
            Collect();
            if (until())
                return true;
            auto deliver = [](std::deque<TNetMessage>& q, TNetGame& to) {
                const TNetBytes f = EncodeNetMessage(q.front());
                q.pop_front();
                to.Receive(f.data(), f.size());
            };
            if (!toJoin.empty()) {
                deliver(toJoin, p.join);
            } else if (!toHost.empty()) {
                deliver(toHost, p.host);
            } else {
                TNetGame* side = p.host.Turn() == TNetSide::Me ? &p.host
                    : p.join.Turn() == TNetSide::Me            ? &p.join
                                                               : nullptr;
                std::uint8_t x = 0, y = 0;
                if (!side || side->AnswerPending() || !PirateNetShot(side->PeerBoard(), x, y) || !side->Shoot(x, y))
                    return until();
            }
        }
        return false;
    }
};

// A public key a scripted peer sends in its Hello.
TNetSecret ScriptKey()
{
    TCryptoKey own{};
    own[0] = 7;
    return X25519Public(own);
}

TNetMessage Sample(TNetType type)
{
    TNetMessage m;
    m.Type = type;
    m.Name = "Юнга";
    if (type == TNetType::Hello)
        m.Hash = ScriptKey();
    m.SetupSeconds = 60, m.TurnSeconds = 180;
    m.SizeX = 10, m.SizeY = 10, m.Plan = {4, 3, 2, 1};
    m.X = 1, m.Y = 1;
    m.Layout.assign(NetLayoutBytes(10, 10), 0);
    return m;
}

TNetReason Inject(TNetGame& to, TNetMessage m)
{
    const bool game = m.Type <= TNetType::Reveal;
    m.Seq = game ? to.ReceivedSeq() + 1 : 0;
    const TNetBytes f = EncodeNetMessage(m);
    to.Receive(f.data(), f.size());
    return to.Phase() == TNetPhase::Over ? to.Reason() : TNetReason::Finished;
}

// A seed whose game the joining side loses, so that it is the one waiting for a reveal.
std::uint32_t JoinerLosesSeed()
{
    // Plays whole games until one fits. Games replay exactly from their seed, so a caller that
    // builds its own TPeers from the result gets the same losing game.
    for (std::uint32_t seed = 1;; ++seed) {
        TPeers p(seed);
        p.Start();
        p.PlayPirates();
        if (p.join.Winner() == TNetSide::Peer)
            return seed;
    }
}

struct TStateCase
{
    const char* state;
    bool host; // the side receiving
    // Brings a fresh pair into the state and tells whether it got there.
    std::function<bool(TPeers&, TStepper&)> reach;
    // The types that must not be refused as out of turn; they may still be refused for what they
    // contain.
    std::set<TNetType> allowed;
};

std::vector<TStateCase> StateCases()
{
    using T = TNetType;
    auto phase = [](TNetGame& g, TNetPhase ph) { return g.Phase() == ph; };
    return {
        {"host waiting for hello",
         true,
         [](TPeers& p, TStepper&) { return p.host.Host(p.rules, p.hostFleet); },
         {T::Hello}},
        {"joiner waiting for hello",
         false,
         [](TPeers& p, TStepper&) {
             p.join.Join();
             return true;
         },
         {T::Hello}},
        {"joiner waiting for rules",
         false,
         [=](TPeers& p, TStepper& s) {
             p.host.Host(p.rules, p.hostFleet), p.join.Join();
             return s.Until([&] { return phase(p.join, TNetPhase::AwaitRules); });
         },
         {T::Rules}},
        {"joiner reading the rules",
         false,
         [=](TPeers& p, TStepper& s) {
             p.host.Host(p.rules, p.hostFleet), p.join.Join();
             return s.Until([&] { return phase(p.join, TNetPhase::RulesOffered); });
         },
         {}},
        {"host waiting for the commitment",
         true,
         [=](TPeers& p, TStepper& s) {
             p.host.Host(p.rules, p.hostFleet), p.join.Join();
             return s.Until([&] { return phase(p.join, TNetPhase::RulesOffered); }) &&
                 phase(p.host, TNetPhase::AwaitCommit);
         },
         {T::Commit}},
        {"joiner waiting for the commitment",
         false,
         [=](TPeers& p, TStepper& s) {
             p.host.Host(p.rules, p.hostFleet), p.join.Join();
             s.Until([&] { return phase(p.join, TNetPhase::RulesOffered); });
             return p.join.Accept(p.joinFleet);
         },
         {T::Commit}},
        {"host waiting for the coin",
         true,
         [=](TPeers& p, TStepper& s) {
             p.host.Host(p.rules, p.hostFleet), p.join.Join();
             s.Until([&] { return phase(p.join, TNetPhase::RulesOffered); });
             p.join.Accept(p.joinFleet);
             return s.Until([&] { return phase(p.host, TNetPhase::AwaitCoin); });
         },
         {T::Coin}},
        {"joiner waiting for the coin",
         false,
         [=](TPeers& p, TStepper& s) {
             p.host.Host(p.rules, p.hostFleet), p.join.Join();
             s.Until([&] { return phase(p.join, TNetPhase::RulesOffered); });
             p.join.Accept(p.joinFleet);
             return s.Until([&] { return phase(p.join, TNetPhase::AwaitCoin); });
         },
         {T::Coin}},
        {"host to move",
         true,
         [](TPeers& p, TStepper& s) {
             p.Start();
             return s.Until([&] { return p.host.Turn() == TNetSide::Me && !p.host.AnswerPending(); });
         },
         {T::Reveal}},
        {"host awaiting an answer",
         true,
         [](TPeers& p, TStepper& s) {
             p.Start();
             s.Until([&] { return p.host.Turn() == TNetSide::Me && !p.host.AnswerPending(); });
             std::uint8_t x, y;
             return PirateNetShot(p.host.PeerBoard(), x, y) && p.host.Shoot(x, y);
         },
         {T::Answer, T::Reveal}},
        {"joiner under fire",
         false,
         [](TPeers& p, TStepper& s) {
             p.Start();
             return s.Until([&] { return p.join.Turn() == TNetSide::Peer && s.toJoin.empty(); });
         },
         {T::Shot, T::Reveal}},
        {"joiner waiting for the reveal",
         false,
         [=](TPeers& p, TStepper& s) {
             p.Start();
             return s.Until([&] {
                 return phase(p.join, TNetPhase::Reveal) && s.toJoin.empty() && phase(p.host, TNetPhase::Playing);
             });
         },
         {T::Reveal}},
    };
}

TEST(NetGameStates, EveryGameMessageIsRefusedOutOfItsTurn)
{
    const TNetType types[] = {TNetType::Hello,    TNetType::Rules,     TNetType::Commit, TNetType::Coin,
                              TNetType::Shot,     TNetType::Answer,    TNetType::Reveal, TNetType::Resume,
                              TNetType::ResumeOk, TNetType::Challenge, TNetType::Proof};
    for (const TStateCase& c : StateCases()) {
        for (TNetType type : types) {
            TPeers p(JoinerLosesSeed());
            TStepper s(p);
            ASSERT_TRUE(c.reach(p, s)) << c.state;
            TNetGame& to = c.host ? p.host : p.join;
            ASSERT_NE(to.Phase(), TNetPhase::Over) << c.state;
            const TNetReason r = Inject(to, Sample(type));
            if (c.allowed.count(type))
                EXPECT_NE(r, TNetReason::OutOfTurn) << c.state << ", type " << int(type);
            else
                EXPECT_EQ(r, TNetReason::OutOfTurn) << c.state << ", type " << int(type);
            if (r != TNetReason::Finished) {
                const auto bye = Frames(to.TakeOutgoing());
                ASSERT_FALSE(bye.empty()) << c.state;
                EXPECT_EQ(bye.back().Type, TNetType::Goodbye) << c.state << ": the other side is told";
                EXPECT_EQ(bye.back().Farewell, TNetFarewell::Fault) << c.state;
            }
        }
        TPeers p(JoinerLosesSeed());
        TStepper s(p);
        ASSERT_TRUE(c.reach(p, s));
        TNetGame& to = c.host ? p.host : p.join;
        EXPECT_EQ(Inject(to, Sample(TNetType::Heartbeat)), TNetReason::Finished)
            << c.state << ": heartbeats always pass";
    }
}

TEST(NetGameStates, SequenceNumbersMustFollowOneAnother)
{
    // One below the expected number, one above it, and the largest the field can hold.
    for (std::uint32_t seq : {1u, 3u, 0xffffffffu}) {
        TPeers p(3);
        p.host.Host(p.rules, p.hostFleet);
        Inject(p.host, Sample(TNetType::Hello));
        ASSERT_EQ(p.host.Phase(), TNetPhase::AwaitCommit);
        TNetMessage commit = Sample(TNetType::Commit);
        commit.Seq = seq; // 2 comes next: 1 is repeated, 3 skips one
        const TNetBytes f = EncodeNetMessage(commit);
        p.host.Receive(f.data(), f.size());
        EXPECT_EQ(p.host.Reason(), TNetReason::OutOfOrder) << seq;
        EXPECT_EQ(p.host.Winner(), TNetSide::None) << "no result before the first shot";
    }
}

TEST(NetGameShots, ShotsOffTheBoardOrRepeatedEndTheGame)
{
    struct TCase
    {
        const char* what;
        std::uint8_t x, y;
        TNetReason reason;
    };
    const TCase cases[] = {
        {"column 0", 0, 5, TNetReason::OffBoard},
        {"row 0", 5, 0, TNetReason::OffBoard},
        {"column 11", 11, 5, TNetReason::OffBoard},
        {"row 255", 5, 255, TNetReason::OffBoard},
        {"cell fired at before", 0, 0, TNetReason::Repeated},
    };
    for (const TCase& c : cases) {
        TPeers p(11);
        TStepper s(p);
        p.Start();
        // the joiner is under fire once a shot of the host has landed
        ASSERT_TRUE(
            s.Until([&] { return p.join.Turn() == TNetSide::Peer && s.toJoin.empty() && p.join.MyBoard().Shots > 0; }));
        TNetMessage shot = Sample(TNetType::Shot);
        shot.X = c.x, shot.Y = c.y;
        if (c.x == 0 && c.y == 0)
            for (int x = 1; x <= 10; ++x)
                for (int y = 1; y <= 10; ++y)
                    if (p.join.MyBoard().AlreadyShot(x, y) && p.join.MyBoard().ShotMap.at(x, y) != 0)
                        shot.X = std::uint8_t(x), shot.Y = std::uint8_t(y);
        EXPECT_EQ(Inject(p.join, shot), c.reason) << c.what;
        EXPECT_EQ(p.join.Winner(), TNetSide::Me) << c.what << ": the side that broke the rules loses";
    }
}

TEST(NetGameShots, ThisSideFiresOnlyInItsTurnAndOnlyOnce)
{
    TPeers p(5);
    TStepper s(p);
    p.Start();
    ASSERT_TRUE(s.Until([&] { return p.host.Turn() == TNetSide::Me && !p.host.AnswerPending(); }));
    EXPECT_FALSE(p.join.Shoot(1, 1)) << "not the joiner's turn";
    EXPECT_FALSE(p.host.Shoot(0, 1));
    EXPECT_FALSE(p.host.Shoot(1, 11));
    std::uint8_t x, y;
    ASSERT_TRUE(PirateNetShot(p.host.PeerBoard(), x, y));
    EXPECT_TRUE(p.host.Shoot(x, y));
    EXPECT_FALSE(p.host.Shoot(x, y)) << "the answer is awaited";
    EXPECT_EQ(p.host.Waiting(), TNetSide::Peer) << "the answer's time runs";
}

// Rewrites the answers of the joining side: `lie` may change one answer.
void LieWith(TPeers& p, std::function<void(TNetMessage&, const TPirat& truth)> lie)
{
    // The slot for rewriting belongs to `p` itself, so referring to `p` is fine, but `lie` is a
    // parameter and has to be copied. The joiner's own game never learns of the change.
    p.joinRewrite = [&p, lie](TNetMessage& m) {
        if (m.Type == TNetType::Answer)
            lie(m, p.join.MyBoard());
    };
}

struct TLieCase
{
    const char* what;
    std::function<void(TNetMessage&, const TPirat&)> lie;
    TNetReason reason;
};

TEST(NetGameLies, AnImpossibleAnswerIsCaughtAsItArrives)
{
    const TLieCase cases[] = {
        {"a sunk ship one cell longer",
         [](TNetMessage& m, const TPirat&) {
             if (m.Answer == TNetAnswerKind::Sunk)
                 ++m.Ship.Len;
         },
         TNetReason::BadAnswer},
        {"a sunk ship turned on its other axis",
         [](TNetMessage& m, const TPirat&) {
             if (m.Answer == TNetAnswerKind::Sunk && m.Ship.Len > 1)
                 m.Ship.AxisCode ^= 1;
         },
         TNetReason::BadAnswer},
        {"a one-cell ship said to lie along a row",
         [](TNetMessage& m, const TPirat&) {
             if (m.Answer == TNetAnswerKind::Sunk && m.Ship.Len == 1)
                 m.Ship.AxisCode = Axis::AlongRow;
         },
         TNetReason::BadAnswer},
        {"a sunk ship moved off its hits",
         [](TNetMessage& m, const TPirat&) {
             if (m.Answer == TNetAnswerKind::Sunk && m.Ship.Len > 1)
                 m.Ship.X = static_cast<std::uint8_t>(m.Ship.X % 9 + 1),
                 m.Ship.Y = static_cast<std::uint8_t>(m.Ship.Y % 9 + 1);
         },
         TNetReason::BadAnswer},
        {"the answer to another cell",
         [](TNetMessage& m, const TPirat&) { m.X = static_cast<std::uint8_t>(m.X % 10 + 1); }, TNetReason::BadAnswer},
    };
    for (const TLieCase& c : cases) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            TPeers p(seed);
            LieWith(p, c.lie);
            p.Start();
            p.PlayPirates();
            ASSERT_EQ(p.host.Phase(), TNetPhase::Over) << c.what << " seed " << seed;
            EXPECT_EQ(p.host.Reason(), c.reason) << c.what << " seed " << seed;
            EXPECT_EQ(p.host.Winner(), TNetSide::Me) << c.what << ": the liar loses";
            const auto over = p.Over(p.joinEvents);
            ASSERT_TRUE(over) << c.what << ": the liar is told the host left";
            EXPECT_EQ(over->Cause, TNetSide::Peer) << c.what;
        }
    }
}

// The joining side commits to one fleet and answers from another: each answer
// is possible, the lie shows only when the committed fleet is revealed.
TEST(NetGameLies, AnswersFromAnotherFleetThanTheCommittedOneAreCaughtAtTheReveal)
{
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        TPeers p(seed);
        const TPirat shown = nettest::RandomFleet(p.rules, p.fleetRandom); // the fleet it claims
        TNetSecret salt{};
        salt[0] = 42;
        TNetBinding binding; // the joining side's, with both keys as the Hellos carry them
        p.hostRewrite = [&](TNetMessage& m) {
            if (m.Type == TNetType::Hello)
                binding.HostKey = m.Hash;
        };
        p.joinRewrite = [&](TNetMessage& m) {
            if (m.Type == TNetType::Hello)
                binding.JoinKey = m.Hash;
            if (m.Type == TNetType::Commit)
                m.Hash = FleetCommitment(binding, salt, 10, 10, CanonicalLayout(shown));
            if (m.Type == TNetType::Reveal)
                m.Secret = salt, m.Layout = CanonicalLayout(shown);
        };
        p.Start();
        p.PlayPirates();
        EXPECT_EQ(p.host.Reason(), TNetReason::LiedAnswer) << seed;
        EXPECT_EQ(p.host.Winner(), TNetSide::Me) << seed << ": counted as lost by the liar";
    }
}

// A scripted peer that calls every shot a miss: once no cell is left the
// honest side knows the fleet it fired at cannot exist.
TEST(NetGameLies, AFleetThatIsNeverHitIsCaughtWhenNoCellIsLeft)
{
    // One single-cell ship each, so that the liar has water enough to miss on
    // for as long as the host fires; the host fires first.
    const TNetRules rules{10, 10, {1}};
    std::uint32_t seed = 1;
    for (;; ++seed) {
        std::array<std::uint8_t, 64> saltAndCoin{}; // the host draws its salt, then its coin half
        nettest::SeededEntropy(seed * 7 + 3)(saltAndCoin.data(), saltAndCoin.size());
        if ((saltAndCoin[32] & 1) == 0) // against the liar's coin of zeros: the host first
            break;
    }
    TPeers p(seed, rules);
    p.host.Host(p.rules, p.hostFleet);
    Inject(p.host, Sample(TNetType::Hello));
    TNetBinding binding;
    binding.JoinKey = ScriptKey();
    for (const TNetMessage& m : Frames(p.host.TakeOutgoing()))
        if (m.Type == TNetType::Hello)
            binding.HostKey = m.Hash;
    TNetSecret coin{};
    TNetMessage commit = Sample(TNetType::Commit);
    commit.Hash[0] = 1;
    commit.Hash2 = CoinCommitment(binding, coin);
    Inject(p.host, commit);
    TNetMessage half = Sample(TNetType::Coin);
    half.Secret = coin;
    Inject(p.host, half);
    ASSERT_EQ(p.host.Phase(), TNetPhase::Playing);
    int liarX = 1, liarY = 1;
    for (int step = 0; step < 1000 && p.host.Phase() == TNetPhase::Playing; ++step) {
        for (const TNetMessage& m : Frames(p.host.TakeOutgoing()))
            if (m.Type == TNetType::Shot) {
                TNetMessage miss = Sample(TNetType::Answer);
                miss.X = m.X, miss.Y = m.Y, miss.Answer = TNetAnswerKind::Miss;
                Inject(p.host, miss);
            }
        if (p.host.Phase() != TNetPhase::Playing)
            break;
        std::uint8_t x, y;
        if (p.host.Turn() == TNetSide::Me) {
            ASSERT_TRUE(PirateNetShot(p.host.PeerBoard(), x, y));
            ASSERT_TRUE(p.host.Shoot(x, y));
        } else if (p.host.Turn() == TNetSide::Peer) {
            // the liar fires at water only, so that its misses hand the turn back
            const TPirat& own = p.host.MyBoard();
            while (own.ShipMap.at(liarX, liarY) > 0 || own.AlreadyShot(std::uint8_t(liarX), std::uint8_t(liarY)))
                if (++liarX > 10)
                    liarX = 1, ++liarY;
            ASSERT_LE(liarY, 10) << "the liar ran out of water";
            TNetMessage shot = Sample(TNetType::Shot);
            shot.X = static_cast<std::uint8_t>(liarX), shot.Y = static_cast<std::uint8_t>(liarY);
            Inject(p.host, shot);
        }
    }
    EXPECT_EQ(p.host.PeerBoard().Shots, 100);
    EXPECT_EQ(p.host.Reason(), TNetReason::NoShotLeft);
    EXPECT_EQ(p.host.Winner(), TNetSide::Me);
}

TEST(NetGameLies, AFleetRevealedOtherThanCommittedIsCaught)
{
    struct TCase
    {
        const char* what;
        std::function<void(TNetMessage&)> change;
        TNetReason reason;
    };
    const TCase cases[] = {
        {"another salt", [](TNetMessage& m) { m.Secret[0] ^= 1; }, TNetReason::CommitMismatch},
        {"a ship moved", [](TNetMessage& m) { m.Layout[0] ^= 1; }, TNetReason::CommitMismatch},
        {"another size", [](TNetMessage& m) { m.SizeX = 11, m.Layout.resize(NetLayoutBytes(11, 10)); },
         TNetReason::BadFleet},
    };
    for (const TCase& c : cases) {
        TPeers p(4);
        p.joinRewrite = [&](TNetMessage& m) {
            if (m.Type == TNetType::Reveal)
                c.change(m);
        };
        p.Start();
        p.PlayPirates();
        EXPECT_EQ(p.host.Reason(), c.reason) << c.what;
        EXPECT_EQ(p.host.Winner(), TNetSide::Me) << c.what;
        EXPECT_EQ(p.host.RevealedFleet().SizeX, 0) << c.what << ": nothing of a lie is kept to be shown";
    }
}

// The joining side commits to its half of the coin before it sees the
// host's: a half changed afterwards is caught, and so is a commitment that
// only sends the host's own back (taken from an identical game played first).
TEST(NetGameLies, ACoinOrCommitmentNotItsOwnIsCaught)
{
    TNetDigest hostCommitment{};
    {
        TPeers twin(4);
        twin.hostRewrite = [&](TNetMessage& m) {
            if (m.Type == TNetType::Commit)
                hostCommitment = m.Hash;
        };
        twin.Start();
        twin.PlayPirates();
        ASSERT_EQ(twin.host.Reason(), TNetReason::Finished);
    }
    struct TCase
    {
        const char* what;
        std::function<void(TNetMessage&)> change;
        TNetReason reason;
        TNetSide winner; // a cheat after the commitments loses; one before them plays no game
    };
    const TCase cases[] = {
        {"its coin changed",
         [](TNetMessage& m) {
             if (m.Type == TNetType::Coin)
                 m.Secret[0] ^= 1;
         },
         TNetReason::BadCoin, TNetSide::Me},
        {"the host's commitment sent back",
         [&](TNetMessage& m) {
             if (m.Type == TNetType::Commit)
                 m.Hash = hostCommitment;
         },
         TNetReason::Mirrored, TNetSide::None},
    };
    for (const TCase& c : cases) {
        TPeers p(4);
        p.joinRewrite = c.change;
        p.Start();
        p.PlayPirates();
        EXPECT_EQ(p.host.Reason(), c.reason) << c.what;
        EXPECT_EQ(p.host.Winner(), c.winner) << c.what;
    }
}

TEST(NetGameLies, AFleetBreakingTheRulesIsCaughtThoughItMatchesItsCommitment)
{
    // The joining side commits to a fleet with one ship missing and answers honestly about it.
    TPeers p(6);
    TPirat small = p.joinFleet;
    // Scans for a ship of a single cell, so that clearing one cell removes a whole ship. If none
    // were found, the empty ship would fail the length check below.
    const TNetShip one = [&] {
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y)
                if (small.ShipMap.at(x, y) == 1)
                    return ShipThrough(small, std::uint8_t(x), std::uint8_t(y));
        return TNetShip{};
    }();
    ASSERT_EQ(one.Len, 1);
    p.host.Host(p.rules, p.hostFleet);
    p.join.Join();
    p.Pump();
    // The control: the unchanged fleet is accepted, so the refusal below is owed to the missing
    // ship alone.
    EXPECT_TRUE(p.join.Accept(p.joinFleet));
    small.ShipMap.at(one.X, one.Y) = 0;
    // A second pair from the same seed, because the first joiner has already accepted a fleet.
    EXPECT_FALSE([&] {
        TPeers q(6);
        q.host.Host(q.rules, q.hostFleet);
        q.join.Join();
        q.Pump();
        return q.join.Accept(small);
    }()) << "the own side refuses to play a fleet off the rules";
}

struct TGameCase
{
    const char* what;
    TNetRules rules;
};

const TGameCase kGames[] = {
    {"5x5", {5, 5, {2, 1}}},           {"10x10", {10, 10, {4, 3, 2, 1}}},
    {"15x15", {15, 15, {7, 6, 5, 4}}}, {"20x20", {20, 20, {12, 11, 10, 9}}},
    {"28x12", {28, 12, {4, 3, 2, 1}}},
};

// The shots the Pirate fires at `fleet` in a game against it, with its own generator.
std::vector<std::pair<std::uint8_t, std::uint8_t>> LocalPirateShots(const TPirat& fleet, std::uint32_t seed)
{
    TRandom random(seed);
    std::vector<std::pair<std::uint8_t, std::uint8_t>> shots;
    // the board must draw from `random`: rebuild it with that generator
    TPirat own(random);
    own.SetSize(static_cast<std::uint8_t>(fleet.SizeX), static_cast<std::uint8_t>(fleet.SizeY));
    // Only the ships are copied, not the shots, so the Pirate starts on an untouched board.
    own.ShipMap = fleet.ShipMap;
    own.Fleet = fleet.Fleet;
    // Each call plays one turn and reports every shot in it. The largest board here has 400 cells,
    // so 2000 shots are reached only if the fleet can never be sunk.
    while (HodPirata(own, [&](std::uint8_t x, std::uint8_t y) { shots.push_back({x, y}); }) != TTurnEnd::PirateWon)
        if (shots.size() > 2000)
            break;
    return shots;
}

TEST(NetGamePlay, TwoPiratesPlayWholeGamesAsAgainstTheComputer)
{
    for (const TGameCase& c : kGames) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            TPeers p(seed, c.rules);
            p.Start();
            p.PlayPirates();
            ASSERT_EQ(p.host.Phase(), TNetPhase::Over) << c.what << " seed " << seed;
            ASSERT_EQ(p.join.Phase(), TNetPhase::Over) << c.what << " seed " << seed;
            EXPECT_EQ(p.host.Reason(), TNetReason::Finished) << c.what << " seed " << seed;
            EXPECT_EQ(p.join.Reason(), TNetReason::Finished) << c.what << " seed " << seed;
            ASSERT_NE(p.host.Winner(), TNetSide::None);
            EXPECT_EQ(p.host.Winner() == TNetSide::Me, p.join.Winner() == TNetSide::Peer) << c.what;
            const TNetGame& winner = p.host.Winner() == TNetSide::Me ? p.host : p.join;
            EXPECT_TRUE(winner.PeerBoard().AllSunk());
            EXPECT_FALSE(winner.MyBoard().AllSunk());
            // Each side's shots are the ones the Pirate fires at that fleet against the computer.
            const auto hostLocal = LocalPirateShots(p.joinFleet, seed * 2 + 1);
            const auto joinLocal = LocalPirateShots(p.hostFleet, seed * 2 + 2);
            ASSERT_LE(p.hostShots.size(), hostLocal.size()) << c.what;
            ASSERT_LE(p.joinShots.size(), joinLocal.size()) << c.what;
            EXPECT_TRUE(std::equal(p.hostShots.begin(), p.hostShots.end(), hostLocal.begin()))
                << c.what << " seed " << seed;
            EXPECT_TRUE(std::equal(p.joinShots.begin(), p.joinShots.end(), joinLocal.begin()))
                << c.what << " seed " << seed;
            const auto& winnerShots = &winner == &p.host ? p.hostShots : p.joinShots;
            const auto& winnerLocal = &winner == &p.host ? hostLocal : joinLocal;
            EXPECT_EQ(winnerShots.size(), winnerLocal.size())
                << c.what << ": the winner sinks the fleet with the same shot";
            // Each side holds the other's whole fleet as revealed, for the loser to see.
            EXPECT_EQ(CanonicalLayout(p.host.RevealedFleet()), CanonicalLayout(p.joinFleet)) << c.what;
            EXPECT_EQ(CanonicalLayout(p.join.RevealedFleet()), CanonicalLayout(p.hostFleet)) << c.what;
        }
    }
}

TEST(NetGamePlay, TheCoinFavoursNeitherSide)
{
    int hostFirst = 0;
    const int games = 200;
    for (std::uint32_t seed = 0; seed < games; ++seed) {
        TPeers p(seed + 1000);
        p.Start();
        hostFirst += p.host.Turn() == TNetSide::Me;
        EXPECT_NE(p.host.Turn() == TNetSide::Me, p.join.Turn() == TNetSide::Me) << "exactly one side moves";
    }
    // With 200 games the host must begin in more than 50 and fewer than 150. The seeds are fixed,
    // so the count is the same on every run.
    EXPECT_GT(hostFirst, games / 4);
    EXPECT_LT(hostFirst, games * 3 / 4);
}

TEST(NetGamePlay, ADeclinedOrBadRulesOfferEndsTheGameWithoutAResult)
{
    TPeers p(2);
    p.host.Host(p.rules, p.hostFleet);
    p.join.Join();
    p.Pump();
    ASSERT_EQ(p.join.Phase(), TNetPhase::RulesOffered);
    EXPECT_EQ(p.join.Rules().Plan, p.rules.Plan);
    p.join.Decline();
    p.Pump();
    EXPECT_EQ(p.host.Reason(), TNetReason::Declined);
    EXPECT_EQ(p.host.Winner(), TNetSide::None);

    // In turn: a 9 x 10 board, a plan without ships, 101 one-cell ships for 100 cells, and a ship
    // of 11 cells on a board 10 long.
    for (TNetRules bad : {TNetRules{9, 10, {4}}, TNetRules{10, 10, {0, 0}}, TNetRules{10, 10, {101}},
                          TNetRules{10, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}}) {
        TPeers q(2);
        q.join.Join();
        TNetMessage hello = Sample(TNetType::Hello);
        // The joiner must have had its hello first, or the rules would be refused for their turn
        // and not for their content.
        Inject(q.join, hello);
        TNetMessage rules = Sample(TNetType::Rules);
        rules.SizeX = bad.SizeX, rules.SizeY = bad.SizeY, rules.Plan = bad.Plan;
        EXPECT_EQ(Inject(q.join, rules), TNetReason::BadRules);
        EXPECT_FALSE(q.host.Host(bad, q.hostFleet)) << "a host offers no such rules";
    }
}

TEST(NetGameResume, AGameResumesExactlyWhereItStoodAfterADrop)
{
    for (int dropAfter : {1, 5, 17, 40}) {
        TPeers calm(21), dropped(21);
        calm.Start();
        calm.PlayPirates();
        dropped.Start();
        dropped.PlayPirates(dropAfter);
        // Whatever was in flight is lost with the connection.
        ASSERT_TRUE(dropped.Resume()) << dropAfter;
        ASSERT_FALSE(dropped.host.AwaitingResume()) << dropAfter;
        dropped.PlayPirates();
        EXPECT_EQ(dropped.host.Reason(), TNetReason::Finished) << dropAfter;
        EXPECT_EQ(dropped.host.Winner(), calm.host.Winner()) << dropAfter;
        EXPECT_EQ(dropped.hostShots, calm.hostShots) << dropAfter;
        EXPECT_EQ(dropped.joinShots, calm.joinShots) << dropAfter;
    }
}

// What a resume proves is bound to the challenge and to the last message
// received: a proof seen once is good for that challenge only, and no frame
// of the game carries what it is made with.
TEST(NetGameResume, AProofHoldsForItsOwnChallengeOnly)
{
    TPeers p(8);
    TNetBytes wire; // every byte both sides sent
    p.hostRewrite = [&](TNetMessage& m) {
        const TNetBytes f = EncodeNetMessage(m);
        wire.insert(wire.end(), f.begin(), f.end());
    };
    p.joinRewrite = p.hostRewrite;
    p.Start();
    p.PlayPirates(10);
    ASSERT_TRUE(p.Resume()) << "the joining side proves itself";
    p.host.ConnectionLost();
    p.join.ConnectionLost();
    const TNetSecret first = p.host.NewChallenge(), second = p.host.NewChallenge();
    ASSERT_NE(first, second) << "every challenge is fresh";
    const std::uint32_t last = p.join.ReceivedSeq();
    const TNetDigest proof = p.join.ResumeProof(first, last);
    EXPECT_TRUE(p.host.ResumeProofValid(first, last, proof));
    EXPECT_FALSE(p.host.ResumeProofValid(second, last, proof)) << "a replayed proof";
    EXPECT_FALSE(p.host.ResumeProofValid(first, last - 1, proof)) << "another last message";
    EXPECT_FALSE(p.host.ResumeProofValid(TNetSecret{}, last, p.join.ResumeProof(TNetSecret{}, last)))
        << "no challenge without random bytes";
    // An onlooker holding every byte of the game, keys of the Hellos
    // included, has nothing to make a proof with but those bytes.
    TNetDigest guess{};
    std::copy_n(wire.begin() + 20, guess.size(), guess.begin());
    EXPECT_FALSE(p.host.ResumeProofValid(first, last, guess));
    EXPECT_FALSE(p.host.ResumeProofValid(first, last, HmacSha256(p.rules.Plan, {first})));
}

TEST(NetGameEnd, LeavingAfterTheCommitmentsLosesWhateverTheGoodbyeSays)
{
    for (TNetFarewell farewell :
         {TNetFarewell::Leave, TNetFarewell::Busy, TNetFarewell::Declined, TNetFarewell::Fault}) {
        TPeers p(9);
        p.Start();
        TNetMessage bye = Sample(TNetType::Goodbye);
        bye.Farewell = farewell;
        EXPECT_EQ(Inject(p.host, bye), TNetReason::Left) << int(farewell);
        EXPECT_EQ(p.host.Winner(), TNetSide::Me) << int(farewell) << ": the side that left has lost";
        EXPECT_EQ(p.host.Cause(), TNetSide::Peer);
    }
    TPeers p(9);
    p.Start();
    p.join.Leave();
    p.Pump();
    EXPECT_EQ(p.join.Winner(), TNetSide::Peer) << "leaving loses on the leaver's own side too";
    EXPECT_EQ(p.join.Cause(), TNetSide::Me);
    EXPECT_EQ(p.host.Winner(), TNetSide::Me);
}

TEST(NetGameEnd, AGoodbyeOrSilenceInsteadOfTheWinnersRevealLosesTheGame)
{
    // The joining side's fleet is sunk and its reveal sent; the host's never comes.
    TPeers q(JoinerLosesSeed());
    TStepper s(q);
    q.Start();
    ASSERT_TRUE(s.Until([&] { return q.join.Phase() == TNetPhase::Reveal && q.host.Phase() == TNetPhase::Playing; }));
    q.clock.Advance(TNetLimits{}.ReplyMs + TNetLimits{}.GraceMs + 1);
    q.join.Tick();
    EXPECT_EQ(q.join.Reason(), TNetReason::RevealRefused);
    EXPECT_EQ(q.join.Winner(), TNetSide::Me);
    EXPECT_EQ(q.join.RevealedFleet().SizeX, 0);

    TPeers p(JoinerLosesSeed());
    TStepper t(p);
    p.Start();
    ASSERT_TRUE(t.Until([&] { return p.join.Phase() == TNetPhase::Reveal && p.host.Phase() == TNetPhase::Playing; }));
    TNetMessage bye = Sample(TNetType::Goodbye);
    EXPECT_EQ(Inject(p.join, bye), TNetReason::RevealRefused) << "a goodbye instead of the reveal";
    EXPECT_EQ(p.join.Winner(), TNetSide::Me);
}

} // namespace
