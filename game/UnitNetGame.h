// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "UnitNetGameLine.h"

// TNetGame: one side of a network game as a pure state machine. It takes the
// bytes the other side sent, checks every message against the game's state,
// answers shots from this side's own board and checks the answers it gets;
// it hands back the bytes to send and the events for the windows. It never
// waits and never touches a socket: the transport (net/UnitNetSession) moves
// the bytes, calls Tick and reports drops. Its times come from a clock it is
// given, so tests drive them.
//
// The course of a game (J the joining side, H the host):
//   J: Hello(name, J's key)   H: Hello(name, H's key), Rules
//   J decides on the rules: Accept sends Commit(fleet, coin hash), Decline says goodbye
//   H: Commit(fleet), Coin (H's half in the clear)   J: Coin (J's half opened)
//   the halves' bit decides who fires first; then Shot / Answer, a hit
//   giving another shot as against the Pirate; when a fleet is sunk both
//   sides send Reveal(salt, layout) and each checks the other's.
// The keys of the Hellos give both sides a secret no message carries; after
// a drop the joining side sends Resume(last received), the host a fresh
// Challenge, the joining side the Proof (an HMAC under that secret over the
// challenge and its last received), and the host ResumeOk(last received);
// each sends again what the other missed.
//
// Nothing the other side says decides the end. Once both fleets are
// committed (the host has sent its commitment, the joining side has it), a
// side that leaves, stays away past the reconnect limit, runs out of time or
// breaks the rules loses; a win is taken only once the winner's reveal has
// checked out, and a reveal not given loses.
class TNetGame : public TNetGameLine
{
public:
    // `random` is the program's generator (the boards keep it, as every TPirat does).
    TNetGame(TNetRole role, std::string name, TRandom& random, TNetEntropy entropy = SystemNetEntropy(),
             TNetClock clock = SystemNetClock());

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

    void Receive(const std::uint8_t* data, std::size_t size);

private:
    void Handle(const TNetMessage& m);
    void HandleGame(const TNetMessage& m);
    void OnHello(const TNetMessage& m);
    void OnRules(const TNetMessage& m);
    void OnCommit(const TNetMessage& m);
    void OnCoin(const TNetMessage& m);
    void OnShot(const TNetMessage& m);
    void OnAnswer(const TNetMessage& m);
    void OnReveal(const TNetMessage& m);
    void StartPlay(const TNetSecret& hostCoin, const TNetSecret& joinCoin);
    void SetTurn(TNetSide side);
    void StartReveal();
    void SendCommit();
    TNetReason CheckReveal(const TNetMessage& m, TPirat& fleet) const; // fleet: the layout revealed
    void EmitShot(TNetEvent::TKind kind, std::uint8_t x, std::uint8_t y, TNetAnswerKind answer, const TNetShip& ship);
};
