// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "UnitClass.h"
#include "UnitNetFleet.h"
#include "UnitNetMessage.h"
#include "UnitNetPledge.h"

class TRandom;

enum class TNetRole { Host, Join };
enum class TNetSide : std::uint8_t { None, Me, Peer };

enum class TNetPhase {
    Idle,         // not started
    AwaitHello,   // the other side's Hello
    AwaitRules,   // joining side: the host's rules
    RulesOffered, // joining side: the player decides on the rules
    AwaitCommit,  // the other side's commitment
    AwaitCoin,    // the other side's coin half
    Playing,
    Reveal, // a fleet is sunk; waiting for the other side's reveal
    Over,
};

struct TNetRules
{
    std::uint8_t SizeX = 10;
    std::uint8_t SizeY = 10;
    TFleetPlan Plan{4, 3, 2, 1};
    std::uint16_t SetupSeconds = 60; // from the hello until the game begins
    std::uint16_t TurnSeconds = 180; // for each shot
};

// The limits each side keeps on its own (the host's rules set the others).
struct TNetLimits
{
    std::int64_t ReplyMs = 20000;  // an automatic reply (answer, coin, reveal) overdue
    std::int64_t BrokenMs = 60000; // the longest a game may stay broken, all its drops together
    std::int64_t GraceMs = 5000;   // the other side's limits run this much longer, for the line
    int MaxIdlePerSecond = 20;     // heartbeats and other connection messages a second
};

struct TNetEvent
{
    enum class TKind {
        PeerHello,    // Name: the other side's name
        RulesOffered, // joining side: Rules() holds them; Accept or Decline
        GameStarted,  // Side: who fires first
        TurnChanged,  // Side: whose turn it is now
        PeerShot,     // the other side fired at X, Y of this side's board: Answer, Ship
        ShotAnswered, // this side's shot at X, Y: Answer, Ship
        Resumed,      // the game goes on after a drop
        GameOver,     // Side: the winner (None: no result); Reason; Cause
    };
    TKind Kind = TKind::GameOver;
    std::uint8_t X = 0, Y = 0;
    TNetAnswerKind Answer = TNetAnswerKind::Miss;
    TNetShip Ship;
    TNetSide Side = TNetSide::None;
    TNetReason Reason = TNetReason::Finished;
    TNetSide Cause = TNetSide::None; // GameOver: the side whose doing ended it (None: the end of play)
    std::string Name;
};

TNetEntropy SystemNetEntropy();                  // the system's generator, through libcrypto
using TNetClock = std::function<std::int64_t()>; // milliseconds, steady, any origin
TNetClock SystemNetClock();

// TNetGameLine: what a network game keeps of its line to the other side: the
// state of the game, the time limits and the cap on a broken line, the frames
// sent and their resending, the keys and the resume proof, the flood limit on
// connection messages and the end. TNetGame plays the game on top of it.
class TNetGameLine
{
public:
    void SetLimits(const TNetLimits& limits) { m_limits = limits; }
    void Leave(); // the player closes the game: the other side is told
    // The transport found the other side breaking the connection's rules.
    void Fail(TNetReason reason);
    // Checks the time limits against the clock; the transport calls it often.
    void Tick();

    // Bytes in flight are gone; a resume may follow. A joining side the host
    // never answered goes back to Idle, to Join again on a fresh connection.
    void ConnectionLost();
    void Reconnected();     // joining side, on a fresh connection: sends Resume
    bool Resumable() const; // a drop now can be mended by a resume
    bool AwaitingResume() const { return m_awaitResume; }
    bool Broken() const { return m_brokenSince >= 0; }
    // Host, for a connection that asks to resume: a fresh challenge, then
    // whether its proof holds for it, then the game taken back.
    TNetSecret NewChallenge();
    bool ResumeProofValid(const TNetSecret& challenge, std::uint32_t lastReceived, const TNetDigest& proof) const;
    bool AcceptResume(std::uint32_t lastReceived);
    // Joining side: the proof for a challenge (what Receive sends itself).
    TNetDigest ResumeProof(const TNetSecret& challenge, std::uint32_t lastReceived) const;

    TNetBytes TakeOutgoing();
    std::vector<TNetEvent> TakeEvents();
    static TNetBytes HeartbeatFrame();
    static TNetBytes GoodbyeFrame(TNetFarewell farewell);

    TNetRole Role() const { return m_role; }
    TNetPhase Phase() const { return m_phase; }
    TNetSide Turn() const { return m_turn; }
    bool AnswerPending() const { return m_pending; }
    bool Committed() const; // both fleets are committed: leaving now loses
    const TNetRules& Rules() const { return m_rules; }
    const std::string& PeerName() const { return m_peerName; }
    const TPirat& MyBoard() const { return m_myBoard; }
    const TPirat& PeerBoard() const { return m_peerBoard; } // what this side knows of the other's fleet
    // The other side's fleet as it revealed it, once the reveal has checked
    // out at the end of a finished game; an empty board (size 0) until then.
    const TPirat& RevealedFleet() const { return m_revealedFleet; }
    std::uint32_t ReceivedSeq() const { return m_receivedSeq; } // game messages taken so far
    TNetSide Winner() const { return m_winner; }
    TNetReason Reason() const { return m_reason; }
    TNetSide Cause() const { return m_cause; }
    // The side whose time runs now (None: no limit runs) and how much is
    // left of it, in milliseconds, not counting the other side's grace.
    TNetSide Waiting() const { return m_waitFor; }
    std::int64_t TimeLeftMs() const;

protected:
    // `random` is the program's generator (the boards keep it, as every TPirat does).
    TNetGameLine(TNetRole role, std::string name, TRandom& random, TNetEntropy entropy, TNetClock clock);

    struct TAnswerRecord
    {
        std::uint8_t X, Y;
        TNetAnswerKind Kind;
        TNetShip Ship;
    };

    void Send(TNetMessage message);
    bool TakeIdle(); // false (and the game ended) when connection messages come too fast
    void OnGoodbye(const TNetMessage& m);
    void OnChallenge(const TNetMessage& m);
    void OnResumeOk(const TNetMessage& m);
    void ResendAfter(std::uint32_t lastReceived);
    void Mended(); // a broken game goes on
    void Wait(TNetSide side, std::int64_t limitMs, std::int64_t from = -1);
    bool TakeKey(const TNetSecret& peerKey);
    TNetBinding Binding(bool host) const;
    // The end: `cause` did it; once committed the other side of the cause wins.
    void End(TNetSide cause, TNetReason reason, bool tell);
    void EndPlay(TNetSide winner);     // the reveals checked out
    void Violation(TNetReason reason); // the other side broke the protocol
    void Emit(TNetEvent e) { m_events.push_back(std::move(e)); }
    bool Started() const { return m_phase >= TNetPhase::Playing; }
    std::int64_t Now() const { return m_clock(); }

    TNetRole m_role;
    std::string m_name;
    TNetEntropy m_entropy;
    TNetClock m_clock;
    TNetLimits m_limits;
    bool m_entropyOk = true;
    bool m_committed = false; // this side has committed and holds the other's commitment
    TNetPhase m_phase = TNetPhase::Idle;
    TNetRules m_rules;
    std::string m_peerName;
    TPirat m_myBoard;
    TPirat m_peerBoard;
    TPirat m_revealedFleet;
    TNetPledge m_pledge;                 // this side's salt, coin half and key of this game
    TNetSecret m_hostKey{}, m_joinKey{}; // both sides' public keys
    TNetSecret m_resumeKey{};            // from the shared secret: what a resume proves
    TNetSecret m_hostCoin{};             // joining side: the host's half, until its own is opened
    TNetDigest m_myFleetHash{};
    TNetDigest m_peerFleetHash{};
    TNetDigest m_peerCoinHash{};
    TNetSide m_turn = TNetSide::None;
    bool m_pending = false; // this side's shot awaits its answer
    std::uint8_t m_shotX = 0, m_shotY = 0;
    std::vector<TAnswerRecord> m_answers; // every answer to this side's shots
    TNetDecoder m_decoder;
    std::uint32_t m_sentSeq = 0;
    std::uint32_t m_receivedSeq = 0;
    std::vector<TNetBytes> m_sentLog; // the game messages sent, by sequence - 1
    TNetBytes m_outgoing;
    std::vector<TNetEvent> m_events;
    bool m_awaitResume = false;     // host: the next connection must prove itself
    bool m_awaitResumeOk = false;   // joining side: the host has not taken it back yet
    std::int64_t m_setupStart = -1; // the hello
    std::int64_t m_waitStart = 0;
    std::int64_t m_waitLimit = 0;
    TNetSide m_waitFor = TNetSide::None;
    std::int64_t m_brokenSince = -1; // the connection is down since then
    std::int64_t m_brokenTotal = 0;  // earlier drops, each from its loss to its mending
    std::int64_t m_idleWindow = 0;
    int m_idleCount = 0;
    TNetSide m_winner = TNetSide::None;
    TNetReason m_reason = TNetReason::Finished;
    TNetSide m_cause = TNetSide::None;
};
