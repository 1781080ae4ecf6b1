// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "UnitClass.h"
#include "UnitNetMessage.h"

class TRandom;

// TNetGame: one side of a network game as a pure state machine. It takes the
// bytes the other side sent, checks every message against the game's state,
// answers shots from this side's own board and checks the answers it gets;
// it hands back the bytes to send and the events for the windows. It never
// waits and never touches a socket: the transport (net/UnitNetSession) moves
// the bytes, keeps the time and reports drops.
//
// The course of a game (J the joining side, H the host):
//   J: Hello(name, hash of J's resume secret)   H: Hello(name), Rules
//   J decides on the rules: Accept sends Commit, Decline says goodbye
//   J: Commit(fleet hash, coin hash)   H: Commit   J: Coin   H: Coin
//   the coin halves decide who fires first; then Shot / Answer, a hit
//   giving another shot as against the Pirate; when a fleet is sunk both
//   sides send Reveal(salt, layout) and each checks the other's.
// After a drop the joining side sends Resume(secret, last received) and the
// host ResumeOk(last received); each sends again what the other missed.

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
    Reveal,       // a fleet is sunk; waiting for the other side's reveal
    Over,
};

struct TNetRules
{
    std::uint8_t SizeX = 10;
    std::uint8_t SizeY = 10;
    TFleetPlan Plan{4, 3, 2, 1};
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
        GameOver,     // Side: the winner (None: no result); Reason; Local
    };
    TKind Kind = TKind::GameOver;
    std::uint8_t X = 0, Y = 0;
    TNetAnswerKind Answer = TNetAnswerKind::Miss;
    TNetShip Ship;
    TNetSide Side = TNetSide::None;
    TNetReason Reason = TNetReason::Finished;
    bool Local = true; // GameOver: this side ended the game (false: the other side's goodbye)
    std::string Name;
};

// Fills a buffer with unpredictable bytes: salts, coin halves, resume secret.
using TNetEntropy = std::function<void(std::uint8_t* out, std::size_t size)>;
TNetEntropy SystemNetEntropy(); // from std::random_device

class TNetGame
{
public:
    // `random` is the program's generator (the boards keep it, as every TPirat does).
    TNetGame(TNetRole role, std::string name, TRandom& random, TNetEntropy entropy);

    // Host: offers `rules` and plays `fleet` (laid out to them); waits for a Hello.
    bool Host(const TNetRules& rules, const TPirat& fleet);
    // Join: sends Hello.
    void Join();
    // Joining side, in RulesOffered: plays `fleet` (false: not laid out to the rules).
    bool Accept(const TPirat& fleet);
    void Decline();
    // This side fires at the other's board: false (nothing sent) when it is
    // not its turn, an answer is awaited, or the cell is off the board or fired at.
    bool Shoot(std::uint8_t x, std::uint8_t y);
    void Leave(); // the player closes the game: the other side is told
    // The transport gives up (silence, a drop not mended): ends the game.
    void Fail(TNetReason reason);

    void Receive(const std::uint8_t* data, std::size_t size);
    // Bytes in flight are gone; a resume may follow. A joining side the host
    // never answered goes back to Idle, to Join again on a fresh connection.
    void ConnectionLost();
    void Reconnected();    // joining side, on a fresh connection: sends Resume
    bool Resumable() const; // a drop now can be mended by a resume
    bool AwaitingResume() const { return m_awaitResume; }
    bool ResumeProof(const TNetSecret& secret) const; // host: the secret of this game's joining side
    bool AwaitingReply() const; // the other side owes an automatic reply

    TNetBytes TakeOutgoing();
    std::vector<TNetEvent> TakeEvents();
    static TNetBytes HeartbeatFrame();

    TNetRole Role() const { return m_role; }
    TNetPhase Phase() const { return m_phase; }
    TNetSide Turn() const { return m_turn; }
    bool AnswerPending() const { return m_pending; }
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

private:
    struct TAnswerRecord
    {
        std::uint8_t X, Y;
        TNetAnswerKind Kind;
        TNetShip Ship;
    };

    void Send(TNetMessage message);
    void Handle(const TNetMessage& m);
    void HandleGame(const TNetMessage& m);
    void OnHello(const TNetMessage& m);
    void OnRules(const TNetMessage& m);
    void OnCommit(const TNetMessage& m);
    void OnCoin(const TNetMessage& m);
    void OnShot(const TNetMessage& m);
    void OnAnswer(const TNetMessage& m);
    void OnReveal(const TNetMessage& m);
    void OnGoodbye(const TNetMessage& m);
    void OnResume(const TNetMessage& m);
    void OnResumeOk(const TNetMessage& m);
    void ResendAfter(std::uint32_t lastReceived);
    void SetTurn(TNetSide side);
    void StartPlay();
    void StartReveal();
    void CommitFleet(const TPirat& fleet);
    void End(TNetSide winner, TNetReason reason, bool local, bool tell);
    void Violation(TNetReason reason); // the other side broke the protocol
    TNetReason CheckReveal(const TNetMessage& m, TPirat& fleet) const; // fleet: the layout revealed
    void Emit(TNetEvent e) { m_events.push_back(std::move(e)); }
    void EmitShot(TNetEvent::TKind kind, std::uint8_t x, std::uint8_t y, TNetAnswerKind answer, const TNetShip& ship)
    {
        TNetEvent e;
        e.Kind = kind;
        e.X = x;
        e.Y = y;
        e.Answer = answer;
        e.Ship = ship;
        Emit(std::move(e));
    }
    bool Started() const { return m_phase >= TNetPhase::Playing; }

    TNetRole m_role;
    std::string m_name;
    TNetEntropy m_entropy;
    TNetPhase m_phase = TNetPhase::Idle;
    TNetRules m_rules;
    std::string m_peerName;
    TPirat m_myBoard;
    TPirat m_peerBoard;
    TPirat m_revealedFleet;
    TNetSecret m_salt{};
    TNetSecret m_coin{};
    TNetSecret m_resumeSecret{}; // joining side: proves it after a drop
    TNetDigest m_peerResumeHash{}; // host: what the joining side must prove
    TNetDigest m_peerFleetHash{};
    TNetDigest m_peerCoinHash{};
    TNetSide m_turn = TNetSide::None;
    bool m_pending = false; // this side's shot awaits its answer
    std::uint8_t m_shotX = 0, m_shotY = 0;
    bool m_sentReveal = false;
    std::vector<TAnswerRecord> m_answers; // every answer to this side's shots
    TNetDecoder m_decoder;
    std::uint32_t m_sentSeq = 0;
    std::uint32_t m_receivedSeq = 0;
    std::vector<TNetBytes> m_sentLog; // the game messages sent, by sequence - 1
    TNetBytes m_outgoing;
    std::vector<TNetEvent> m_events;
    bool m_awaitResume = false;   // host: the next connection must prove itself
    bool m_awaitResumeOk = false; // joining side: the host has not taken it back yet
    TNetSide m_winner = TNetSide::None;
    TNetReason m_reason = TNetReason::Finished;
};
