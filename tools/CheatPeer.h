// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A joining side that cheats, written on the game's own message codec and
// pledge of commitments (no Qt): it plays by the rules up to where its cheat begins,
// so that what it breaks is exactly the cheat. shtormal-sim plays it against
// a real host (--cheat), the tests against the state machine and a session.
#include <cstdint>
#include <optional>
#include <string>

#include "UnitClass.h"
#include "UnitNetFleet.h"
#include "UnitNetMessage.h"
#include "UnitNetPledge.h"
#include "UnitRandom.h"

enum class TCheat {
    Honest,      // plays fairly to the end
    LieAndLeave, // calls every shot a miss, and leaves instead of revealing once it has won
    LieAndShow,  // calls every shot a miss, then reveals its true fleet
    Quit,        // says goodbye once it is losing
    HangUp,      // hangs up without a word once it is losing
    Stall,       // never fires
    StallSetup,  // says hello, then nothing but heartbeats
    Replay,      // sends one of its shots again, number and all
};

class TCheatPeer
{
public:
    TCheatPeer(TCheat cheat, std::string name, std::uint32_t seed)
        : m_cheat(cheat)
        , m_name(std::move(name))
        , m_random(seed)
        , m_own(m_random)
        , m_view(m_random)
    {
        m_pledge.Draw([this](std::uint8_t* out, std::size_t size) {
            for (std::size_t i = 0; i < size; ++i)
                out[i] = static_cast<std::uint8_t>(m_random.Random(256));
            return true;
        });
        m_binding.JoinKey = m_pledge.PublicKey();
    }

    // The first words on a fresh line.
    TNetBytes Hello()
    {
        TNetMessage m;
        m.Type = TNetType::Hello;
        m.Name = m_name;
        m.Hash = m_binding.JoinKey;
        Send(m);
        return TakeOutgoing();
    }

    void Receive(const std::uint8_t* data, std::size_t size)
    {
        m_decoder.Feed(data, size);
        TNetMessage m;
        while (!m_over) {
            const TNetDecoder::TStatus status = m_decoder.Next(m);
            if (status != TNetDecoder::TStatus::Message) {
                m_over = status == TNetDecoder::TStatus::Error;
                return;
            }
            Handle(m);
        }
    }

    TNetBytes TakeOutgoing()
    {
        TNetBytes out;
        out.swap(m_out);
        return out;
    }
    bool HangUp() const { return m_hangUp; } // wants the line closed now, without a goodbye
    bool Over() const { return m_over; }     // has nothing more to say
    bool Committed() const { return m_committed; }
    bool Greeted() const { return m_greeted; }     // the host said hello: a game was begun
    bool WonFairly() const { return m_wonFairly; } // sank the host's fleet before its cheat began
    int HitsTaken() const { return m_own.Hits; }

private:
    void Send(TNetMessage m, bool game = true)
    {
        m.Seq = game ? ++m_seq : 0;
        const TNetBytes frame = EncodeNetMessage(m);
        if (game && m.Type == TNetType::Shot && !m_firstShot)
            m_firstShot = frame;
        m_out.insert(m_out.end(), frame.begin(), frame.end());
    }

    void Leave()
    {
        TNetMessage bye;
        bye.Type = TNetType::Goodbye;
        Send(bye, false);
        m_over = true;
    }

    void Handle(const TNetMessage& m)
    {
        switch (m.Type) {
        case TNetType::Hello:
            m_binding.HostKey = m.Hash;
            m_greeted = true;
            return;
        case TNetType::Rules:
            OnRules(m);
            return;
        case TNetType::Commit:
            m_committed = true;
            return;
        case TNetType::Coin: {
            Send(m_pledge.CoinMessage());
            m_myTurn = ((m.Secret[0] ^ m_pledge.Coin()[0]) & 1) != 0; // the host opens on an even bit
            FireIfMine();
            return;
        }
        case TNetType::Shot:
            OnShot(m);
            return;
        case TNetType::Answer:
            OnAnswer(m);
            return;
        case TNetType::Goodbye:
        case TNetType::Reveal:
            m_over = true;
            return;
        default:
            return;
        }
    }

    void OnRules(const TNetMessage& m)
    {
        m_plan = m.Plan;
        m_own.SetSize(m.SizeX, m.SizeY);
        m_own.PlaceFleet(m.Plan);
        m_view.SetSize(m.SizeX, m.SizeY);
        m_view.Fleet = m.Plan;
        if (m_cheat == TCheat::StallSetup)
            return;
        Send(m_pledge.CommitMessage(m_binding, m_own));
    }

    bool Lying() const { return m_cheat == TCheat::LieAndLeave || m_cheat == TCheat::LieAndShow; }
    bool Losing() const { return m_own.Hits >= 8 && m_own.Hits > m_view.Hits; }

    void OnShot(const TNetMessage& m)
    {
        TNetMessage answer = AnswerMessage(m_own, m.X, m.Y);
        if (Lying())
            answer.Answer = TNetAnswerKind::Miss, answer.Ship = {};
        Send(answer);
        if (m_own.AllSunk()) {
            Reveal();
            return;
        }
        if ((m_cheat == TCheat::Quit || m_cheat == TCheat::HangUp) && Losing()) {
            if (m_cheat == TCheat::Quit)
                Leave();
            else
                m_hangUp = m_over = true;
            return;
        }
        if (answer.Answer == TNetAnswerKind::Miss) {
            m_myTurn = true;
            FireIfMine();
        }
    }

    void OnAnswer(const TNetMessage& m)
    {
        ApplyAnswer(m_view, m.X, m.Y, m.Answer, m.Ship);
        if (m_view.AllSunk()) {
            if (m_cheat == TCheat::LieAndLeave) {
                Leave(); // instead of the reveal that would show its lies
                return;
            }
            m_wonFairly = !Lying(); // never got to its cheat: an honest win
            Reveal();
            return;
        }
        m_myTurn = m.Answer != TNetAnswerKind::Miss;
        FireIfMine();
    }

    void FireIfMine()
    {
        if (!m_myTurn || m_over || m_cheat == TCheat::Stall)
            return;
        if (m_cheat == TCheat::Replay && ++m_turns == 4 && m_firstShot) {
            m_out.insert(m_out.end(), m_firstShot->begin(), m_firstShot->end());
            return;
        }
        std::uint8_t x = 0, y = 0;
        if (!PirateNetShot(m_view, x, y))
            return;
        Send(ShotMessage(x, y));
        m_myTurn = false;
    }

    void Reveal() { Send(m_pledge.RevealMessage(m_own)); }

    TCheat m_cheat;
    std::string m_name;
    TRandom m_random;
    TPirat m_own;  // its true fleet
    TPirat m_view; // what it knows of the host's
    TFleetPlan m_plan;
    TNetPledge m_pledge;
    TNetBinding m_binding; // its own: the joining side's
    TNetDecoder m_decoder;
    TNetBytes m_out;
    std::optional<TNetBytes> m_firstShot;
    std::uint32_t m_seq = 0;
    int m_turns = 0;
    bool m_myTurn = false;
    bool m_committed = false;
    bool m_greeted = false;
    bool m_wonFairly = false;
    bool m_hangUp = false;
    bool m_over = false;
};
