// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Two sides of a network game wired back to back in memory, with a hook
// that may rewrite the frames one side sends (a lying peer).
#include "UnitClass.h"
#include "UnitGameConfig.h"
#include "UnitNetFleet.h"
#include "UnitNetGame.h"
#include "UnitRandom.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nettest {

// A seeded entropy source, so that a game replays exactly.
inline TNetEntropy SeededEntropy(std::uint32_t seed)
{
    auto random = std::make_shared<TRandom>(seed);
    return [random](std::uint8_t* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<std::uint8_t>(random->Random(256));
        return true;
    };
}

inline TPirat RandomFleet(const TNetRules& rules, TRandom& random)
{
    TPirat board(random);
    board.SetSize(rules.SizeX, rules.SizeY);
    board.PlaceFleet(rules.Plan);
    return board;
}

// Every frame in a byte stream.
inline std::vector<TNetMessage> Frames(const TNetBytes& bytes)
{
    TNetDecoder decoder;
    decoder.Feed(bytes.data(), bytes.size());
    std::vector<TNetMessage> out;
    TNetMessage m;
    while (decoder.Next(m) == TNetDecoder::TStatus::Message)
        out.push_back(m);
    return out;
}

using TRewrite = std::function<void(TNetMessage&)>;

// A clock the test moves by hand, shared by both sides.
struct TTestClock
{
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(1000000);
    TNetClock Clock() const
    {
        return [n = now] { return *n; };
    }
    void Advance(std::int64_t ms) const { *now += ms; }
};

struct TPeers
{
    explicit TPeers(std::uint32_t seed, TNetRules rules = {})
        : rules(rules)
        , hostShooter(seed * 2 + 1)
        , joinShooter(seed * 2 + 2)
        , host(TNetRole::Host, "Хозяин", hostShooter, SeededEntropy(seed * 7 + 3), clock.Clock())
        , join(TNetRole::Join, "Гость", joinShooter, SeededEntropy(seed * 7 + 4), clock.Clock())
        , fleetRandom(seed * 5 + 1)
        , hostFleet(RandomFleet(rules, fleetRandom))
        , joinFleet(RandomFleet(rules, fleetRandom))
    {
    }

    // Moves bytes both ways until nothing moves; collects the events.
    void Pump()
    {
        for (int round = 0; round < 100000; ++round) {
            TNetBytes a = host.TakeOutgoing();
            TNetBytes b = join.TakeOutgoing();
            for (auto& e : host.TakeEvents())
                hostEvents.push_back(e);
            for (auto& e : join.TakeEvents())
                joinEvents.push_back(e);
            if (a.empty() && b.empty())
                return;
            Deliver(a, join, hostRewrite);
            Deliver(b, host, joinRewrite);
        }
    }

    static void Deliver(const TNetBytes& bytes, TNetGame& to, const TRewrite& rewrite)
    {
        if (!rewrite) {
            to.Receive(bytes.data(), bytes.size());
            return;
        }
        for (TNetMessage m : Frames(bytes)) {
            rewrite(m);
            const TNetBytes frame = EncodeNetMessage(m);
            to.Receive(frame.data(), frame.size());
        }
    }

    // Up to the first shot: both sides committed, the coin thrown.
    void Start()
    {
        host.Host(rules, hostFleet);
        join.Join();
        Pump();
        join.Accept(joinFleet);
        Pump();
    }

    // Both sides fire with the Pirate's strategy until the game ends.
    void PlayPirates(int shotLimit = 100000)
    {
        for (int shots = 0; shots < shotLimit; ++shots) {
            TNetGame* side = host.Turn() == TNetSide::Me ? &host : join.Turn() == TNetSide::Me ? &join : nullptr;
            if (!side || side->Phase() != TNetPhase::Playing)
                return;
            std::uint8_t x = 0, y = 0;
            if (!PirateNetShot(side->PeerBoard(), x, y) || !side->Shoot(x, y))
                return;
            (side == &host ? hostShots : joinShots).push_back({x, y});
            Pump();
        }
    }

    // A drop mended as the transport mends it: the joining side asks to
    // resume, the host challenges, the joining side proves, the host takes it back.
    bool Resume()
    {
        host.ConnectionLost();
        join.ConnectionLost();
        join.Reconnected();
        const std::vector<TNetMessage> asked = Frames(join.TakeOutgoing());
        if (asked.size() != 1 || asked[0].Type != TNetType::Resume)
            return false;
        TNetMessage challenge;
        challenge.Type = TNetType::Challenge;
        challenge.Secret = host.NewChallenge();
        const TNetBytes frame = EncodeNetMessage(challenge);
        join.Receive(frame.data(), frame.size());
        const std::vector<TNetMessage> proof = Frames(join.TakeOutgoing());
        if (proof.size() != 1 || proof[0].Type != TNetType::Proof ||
            !host.ResumeProofValid(challenge.Secret, asked[0].LastReceived, proof[0].Hash))
            return false;
        if (!host.AcceptResume(asked[0].LastReceived))
            return false;
        Pump();
        return true;
    }

    std::optional<TNetEvent> Over(const std::vector<TNetEvent>& events) const
    {
        for (const TNetEvent& e : events)
            if (e.Kind == TNetEvent::TKind::GameOver)
                return e;
        return std::nullopt;
    }

    TTestClock clock; // first: both games read it
    TNetRules rules;
    TRandom hostShooter;
    TRandom joinShooter;
    TNetGame host;
    TNetGame join;
    TRandom fleetRandom;
    TPirat hostFleet;
    TPirat joinFleet;
    TRewrite hostRewrite; // applied to what the host sends
    TRewrite joinRewrite; // applied to what the joining side sends
    std::vector<TNetEvent> hostEvents, joinEvents;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> hostShots, joinShots;
};

} // namespace nettest
