// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetGameLine.h"

#include "UnitCrypto.h"

#include <chrono>
#include <cstring>

namespace {

TCryptoBytes Tag(const char* tag)
{
    return {reinterpret_cast<const std::uint8_t*>(tag), std::strlen(tag)};
}

constexpr TNetSecret kNoSecret{};

} // namespace

TNetEntropy SystemNetEntropy()
{
    return [](std::uint8_t* out, std::size_t size) { return CryptoRandom(out, size); };
}

TNetClock SystemNetClock()
{
    return [] {
        using namespace std::chrono;
        return static_cast<std::int64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
}

TNetGameLine::TNetGameLine(TNetRole role, std::string name, TRandom& random, TNetEntropy entropy, TNetClock clock)
    : m_role(role)
    , m_name(NetName(name))
    , m_entropy(std::move(entropy))
    , m_clock(std::move(clock))
    , m_myBoard(random)
    , m_peerBoard(random)
    , m_revealedFleet(random)
{
    m_entropyOk = m_pledge.Draw(m_entropy);
    (m_role == TNetRole::Host ? m_hostKey : m_joinKey) = m_pledge.PublicKey();
}
void TNetGameLine::Leave()
{
    End(TNetSide::Me, TNetReason::Left, true);
}

void TNetGameLine::Fail(TNetReason reason)
{
    Violation(reason);
}

void TNetGameLine::Tick()
{
    if (m_phase == TNetPhase::Over)
        return;
    const std::int64_t now = Now();
    if (Broken()) {
        if (m_brokenTotal + (now - m_brokenSince) > m_limits.BrokenMs)
            End(TNetSide::Peer, m_phase == TNetPhase::Reveal ? TNetReason::RevealRefused : TNetReason::Dropped, false);
        return; // no other limit runs while the line is down
    }
    if (m_waitFor == TNetSide::None)
        return;
    const std::int64_t limit = m_waitLimit + (m_waitFor == TNetSide::Peer ? m_limits.GraceMs : 0);
    if (now - m_waitStart < limit)
        return;
    const bool reveal = m_phase == TNetPhase::Reveal && m_waitFor == TNetSide::Peer;
    End(m_waitFor, reveal ? TNetReason::RevealRefused : TNetReason::Timeout, true);
}

std::int64_t TNetGameLine::TimeLeftMs() const
{
    if (m_waitFor == TNetSide::None || m_phase == TNetPhase::Over)
        return -1;
    const std::int64_t now = Broken() ? m_brokenSince : Now();
    const std::int64_t left = m_waitStart + m_waitLimit - now;
    return left > 0 ? left : 0;
}

void TNetGameLine::Wait(TNetSide side, std::int64_t limitMs, std::int64_t from)
{
    m_waitFor = side;
    m_waitLimit = limitMs;
    m_waitStart = from < 0 ? Now() : from;
}
void TNetGameLine::ConnectionLost()
{
    m_decoder.Reset();
    m_outgoing.clear();
    if (m_role == TNetRole::Join && m_phase == TNetPhase::AwaitHello) {
        // The host never answered: nothing to resume, a fresh Hello may follow.
        m_phase = TNetPhase::Idle;
        m_sentSeq = 0;
        m_receivedSeq = 0;
        m_sentLog.clear();
        return;
    }
    if (!Resumable())
        return;
    if (!Broken())
        m_brokenSince = Now();
    if (m_role == TNetRole::Host)
        m_awaitResume = true;
    else
        m_awaitResumeOk = true;
}

void TNetGameLine::Reconnected()
{
    if (m_role != TNetRole::Join || !m_awaitResumeOk || m_phase == TNetPhase::Over)
        return;
    m_decoder.Reset();
    m_outgoing.clear();
    TNetMessage resume;
    resume.Type = TNetType::Resume;
    resume.LastReceived = m_receivedSeq;
    Send(resume);
}

bool TNetGameLine::Resumable() const
{
    return m_phase > TNetPhase::AwaitHello && m_phase != TNetPhase::Over; // both sides know each other
}

bool TNetGameLine::Committed() const
{
    return m_committed;
}

TNetSecret TNetGameLine::NewChallenge()
{
    TNetSecret challenge{};
    if (!m_entropy(challenge.data(), challenge.size()))
        challenge = kNoSecret; // no proof holds for it
    return challenge;
}

TNetDigest TNetGameLine::ResumeProof(const TNetSecret& challenge, std::uint32_t lastReceived) const
{
    const std::uint8_t last[4] = {
        static_cast<std::uint8_t>(lastReceived >> 24), static_cast<std::uint8_t>(lastReceived >> 16),
        static_cast<std::uint8_t>(lastReceived >> 8), static_cast<std::uint8_t>(lastReceived)};
    return HmacSha256(m_resumeKey, {Tag("shtormal-resume-2"), challenge, last});
}

bool TNetGameLine::ResumeProofValid(const TNetSecret& challenge, std::uint32_t lastReceived,
                                    const TNetDigest& proof) const
{
    return m_role == TNetRole::Host && Resumable() && challenge != kNoSecret &&
        SameDigest(ResumeProof(challenge, lastReceived), proof);
}

bool TNetGameLine::AcceptResume(std::uint32_t lastReceived)
{
    if (m_role != TNetRole::Host || !m_awaitResume || m_phase == TNetPhase::Over)
        return false;
    if (lastReceived > m_sentSeq) {
        Violation(TNetReason::OutOfOrder);
        return false;
    }
    m_awaitResume = false;
    TNetMessage ok;
    ok.Type = TNetType::ResumeOk;
    ok.LastReceived = m_receivedSeq;
    Send(ok);
    ResendAfter(lastReceived);
    Mended();
    return true;
}

void TNetGameLine::Mended()
{
    if (Broken()) {
        const std::int64_t down = Now() - m_brokenSince;
        m_brokenTotal += down;
        m_waitStart += down; // the time the line was down is nobody's turn
        if (m_setupStart >= 0)
            m_setupStart += down;
        m_brokenSince = -1;
    }
    TNetEvent e;
    e.Kind = TNetEvent::TKind::Resumed;
    Emit(std::move(e));
}

TNetBytes TNetGameLine::TakeOutgoing()
{
    TNetBytes out;
    out.swap(m_outgoing);
    return out;
}

std::vector<TNetEvent> TNetGameLine::TakeEvents()
{
    std::vector<TNetEvent> out;
    out.swap(m_events);
    return out;
}

TNetBytes TNetGameLine::HeartbeatFrame()
{
    return EncodeNetMessage(TNetMessage{});
}

TNetBytes TNetGameLine::GoodbyeFrame(TNetFarewell farewell)
{
    TNetMessage bye;
    bye.Type = TNetType::Goodbye;
    bye.Farewell = farewell;
    return EncodeNetMessage(bye);
}

void TNetGameLine::Send(TNetMessage message)
{
    const bool game = message.Type <= TNetType::Reveal;
    message.Seq = game ? ++m_sentSeq : 0;
    TNetBytes frame = EncodeNetMessage(message);
    m_outgoing.insert(m_outgoing.end(), frame.begin(), frame.end());
    if (game)
        m_sentLog.push_back(std::move(frame));
}

bool TNetGameLine::TakeIdle()
{
    const std::int64_t now = Now();
    if (now - m_idleWindow >= 1000) {
        m_idleWindow = now;
        m_idleCount = 0;
    }
    if (++m_idleCount <= m_limits.MaxIdlePerSecond)
        return true;
    Violation(TNetReason::Flood);
    return false;
}
TNetBinding TNetGameLine::Binding(bool host) const
{
    TNetBinding b;
    b.Host = host;
    b.HostKey = m_hostKey;
    b.JoinKey = m_joinKey;
    return b;
}

bool TNetGameLine::TakeKey(const TNetSecret& peerKey)
{
    const TNetSecret& own = m_role == TNetRole::Host ? m_hostKey : m_joinKey;
    if (peerKey == own)
        return false; // this side's own key sent back
    (m_role == TNetRole::Host ? m_joinKey : m_hostKey) = peerKey;
    const std::optional<TCryptoKey> shared = X25519Shared(m_pledge.PrivateKey(), peerKey);
    if (!shared)
        return false;
    m_resumeKey = Sha256({Tag("shtormal-resume-key-2"), *shared, m_hostKey, m_joinKey});
    return true;
}
void TNetGameLine::OnGoodbye(const TNetMessage& m)
{
    if (m_committed) {
        // Whatever it says: a side that leaves a committed game loses it.
        End(TNetSide::Peer, m_phase == TNetPhase::Reveal ? TNetReason::RevealRefused : TNetReason::Left, false);
        return;
    }
    const TNetReason reason = m.Farewell == TNetFarewell::Busy ? TNetReason::Busy
        : m.Farewell == TNetFarewell::Declined                 ? TNetReason::Declined
                                                               : TNetReason::Left;
    End(TNetSide::Peer, reason, false);
}

void TNetGameLine::OnChallenge(const TNetMessage& m)
{
    if (m_role != TNetRole::Join || !m_awaitResumeOk) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    TNetMessage proof;
    proof.Type = TNetType::Proof;
    proof.Hash = ResumeProof(m.Secret, m_receivedSeq);
    Send(proof);
}

void TNetGameLine::OnResumeOk(const TNetMessage& m)
{
    if (m_role != TNetRole::Join || !m_awaitResumeOk) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (m.LastReceived > m_sentSeq) {
        Violation(TNetReason::OutOfOrder);
        return;
    }
    m_awaitResumeOk = false;
    ResendAfter(m.LastReceived);
    Mended();
}

void TNetGameLine::ResendAfter(std::uint32_t lastReceived)
{
    for (std::size_t i = lastReceived; i < m_sentLog.size(); ++i)
        m_outgoing.insert(m_outgoing.end(), m_sentLog[i].begin(), m_sentLog[i].end());
}

void TNetGameLine::Violation(TNetReason reason)
{
    End(TNetSide::Peer, reason, true);
}

void TNetGameLine::End(TNetSide cause, TNetReason reason, bool tell)
{
    if (m_phase == TNetPhase::Over)
        return;
    if (tell) {
        const TNetFarewell farewell = reason == TNetReason::Declined ? TNetFarewell::Declined
            : reason == TNetReason::Busy                             ? TNetFarewell::Busy
            : cause == TNetSide::Peer                                ? TNetFarewell::Fault
                                                                     : TNetFarewell::Leave;
        const TNetBytes bye = GoodbyeFrame(farewell);
        m_outgoing.insert(m_outgoing.end(), bye.begin(), bye.end());
    }
    TNetSide winner = TNetSide::None;
    if (m_committed)
        winner = cause == TNetSide::Me ? TNetSide::Peer : cause == TNetSide::Peer ? TNetSide::Me : TNetSide::None;
    m_phase = TNetPhase::Over;
    m_turn = TNetSide::None;
    m_pending = false;
    m_waitFor = TNetSide::None;
    m_winner = winner;
    m_reason = reason;
    m_cause = cause;
    TNetEvent e;
    e.Kind = TNetEvent::TKind::GameOver;
    e.Side = winner;
    e.Reason = reason;
    e.Cause = cause;
    Emit(std::move(e));
}

void TNetGameLine::EndPlay(TNetSide winner)
{
    m_phase = TNetPhase::Over;
    m_turn = TNetSide::None;
    m_pending = false;
    m_waitFor = TNetSide::None;
    m_winner = winner;
    m_reason = TNetReason::Finished;
    m_cause = TNetSide::None;
    TNetEvent e;
    e.Kind = TNetEvent::TKind::GameOver;
    e.Side = winner;
    e.Reason = TNetReason::Finished;
    Emit(std::move(e));
}
