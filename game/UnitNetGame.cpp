// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetGame.h"

#include "UnitCrypto.h"
#include "UnitNetFleet.h"

#include <chrono>
#include <cstring>

namespace {

TCryptoBytes Tag(const char* tag) { return {reinterpret_cast<const std::uint8_t*>(tag), std::strlen(tag)}; }

bool TimeAllowed(std::uint16_t seconds) { return seconds >= 10 && seconds <= 3600; }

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

TNetGame::TNetGame(TNetRole role, std::string name, TRandom& random, TNetEntropy entropy, TNetClock clock)
    : m_role(role)
    , m_name(NetName(name))
    , m_entropy(std::move(entropy))
    , m_clock(std::move(clock))
    , m_myBoard(random)
    , m_peerBoard(random)
    , m_revealedFleet(random)
{
    m_entropyOk = m_entropy(m_salt.data(), m_salt.size()) && m_entropy(m_coin.data(), m_coin.size())
                  && m_entropy(m_privateKey.data(), m_privateKey.size());
    (m_role == TNetRole::Host ? m_hostKey : m_joinKey) = X25519Public(m_privateKey);
}

bool TNetGame::Host(const TNetRules& rules, const TPirat& fleet)
{
    if (m_role != TNetRole::Host || m_phase != TNetPhase::Idle || !m_entropyOk
        || !NetRulesAllowed(rules.SizeX, rules.SizeY, rules.Plan) || !TimeAllowed(rules.SetupSeconds)
        || !TimeAllowed(rules.TurnSeconds))
        return false;
    m_rules = rules;
    TPirat check = fleet;
    if (fleet.SizeX != rules.SizeX || fleet.SizeY != rules.SizeY || !BoardFromLayout(CanonicalLayout(fleet), rules.Plan, check))
        return false;
    m_myBoard = check;
    m_phase = TNetPhase::AwaitHello;
    return true;
}

void TNetGame::Join()
{
    if (m_role != TNetRole::Join || m_phase != TNetPhase::Idle)
        return;
    if (!m_entropyOk) {
        End(TNetSide::None, TNetReason::NoRandom, false);
        return;
    }
    TNetMessage hello;
    hello.Type = TNetType::Hello;
    hello.Name = m_name;
    hello.Hash = m_joinKey;
    Send(hello);
    m_phase = TNetPhase::AwaitHello;
    if (m_setupStart < 0) // a knock again after the host went before its hello keeps the first one's time
        m_setupStart = Now();
    Wait(TNetSide::Peer, m_rules.SetupSeconds * 1000LL, m_setupStart);
}

bool TNetGame::Accept(const TPirat& fleet)
{
    if (m_phase != TNetPhase::RulesOffered)
        return false;
    TPirat check = fleet;
    if (fleet.SizeX != m_rules.SizeX || fleet.SizeY != m_rules.SizeY
        || !BoardFromLayout(CanonicalLayout(fleet), m_rules.Plan, check))
        return false;
    m_myBoard = check;
    SendCommit();
    m_phase = TNetPhase::AwaitCommit;
    Wait(TNetSide::Peer, m_limits.ReplyMs);
    return true;
}

void TNetGame::Decline()
{
    if (m_phase == TNetPhase::RulesOffered)
        End(TNetSide::Me, TNetReason::Declined, true);
}

TNetBinding TNetGame::Binding(bool host) const
{
    TNetBinding b;
    b.Host = host;
    b.HostKey = m_hostKey;
    b.JoinKey = m_joinKey;
    return b;
}

void TNetGame::SendCommit()
{
    const bool host = m_role == TNetRole::Host;
    m_myFleetHash = FleetCommitment(Binding(host), m_salt, m_myBoard.SizeX, m_myBoard.SizeY, CanonicalLayout(m_myBoard));
    TNetMessage commit;
    commit.Type = TNetType::Commit;
    commit.Hash = m_myFleetHash;
    if (!host)
        commit.Hash2 = CoinCommitment(Binding(false), m_coin);
    Send(commit);
}

bool TNetGame::Shoot(std::uint8_t x, std::uint8_t y)
{
    Tick();
    if (m_phase != TNetPhase::Playing || m_turn != TNetSide::Me || m_pending || m_awaitResume || m_awaitResumeOk)
        return false;
    if (x < 1 || x > m_rules.SizeX || y < 1 || y > m_rules.SizeY || m_peerBoard.AlreadyShot(x, y))
        return false;
    TNetMessage shot;
    shot.Type = TNetType::Shot;
    shot.X = x;
    shot.Y = y;
    Send(shot);
    m_pending = true;
    m_shotX = x;
    m_shotY = y;
    Wait(TNetSide::Peer, m_limits.ReplyMs);
    return true;
}

void TNetGame::Leave()
{
    End(TNetSide::Me, TNetReason::Left, true);
}

void TNetGame::Fail(TNetReason reason)
{
    Violation(reason);
}

void TNetGame::Tick()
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

std::int64_t TNetGame::TimeLeftMs() const
{
    if (m_waitFor == TNetSide::None || m_phase == TNetPhase::Over)
        return -1;
    const std::int64_t now = Broken() ? m_brokenSince : Now();
    const std::int64_t left = m_waitStart + m_waitLimit - now;
    return left > 0 ? left : 0;
}

void TNetGame::Wait(TNetSide side, std::int64_t limitMs, std::int64_t from)
{
    m_waitFor = side;
    m_waitLimit = limitMs;
    m_waitStart = from < 0 ? Now() : from;
}

void TNetGame::Receive(const std::uint8_t* data, std::size_t size)
{
    if (m_phase == TNetPhase::Over)
        return;
    m_decoder.Feed(data, size);
    TNetMessage m;
    for (;;) {
        const TNetDecoder::TStatus status = m_decoder.Next(m);
        if (status == TNetDecoder::TStatus::NeedMore)
            return;
        if (status == TNetDecoder::TStatus::Error) {
            Violation(m_decoder.Error());
            return;
        }
        Handle(m);
        if (m_phase == TNetPhase::Over)
            return;
    }
}

void TNetGame::ConnectionLost()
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

void TNetGame::Reconnected()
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

bool TNetGame::Resumable() const
{
    return m_phase > TNetPhase::AwaitHello && m_phase != TNetPhase::Over; // both sides know each other
}

bool TNetGame::Committed() const { return m_committed; }

TNetSecret TNetGame::NewChallenge()
{
    TNetSecret challenge{};
    if (!m_entropy(challenge.data(), challenge.size()))
        challenge = kNoSecret; // no proof holds for it
    return challenge;
}

TNetDigest TNetGame::ResumeProof(const TNetSecret& challenge, std::uint32_t lastReceived) const
{
    const std::uint8_t last[4] = {static_cast<std::uint8_t>(lastReceived >> 24), static_cast<std::uint8_t>(lastReceived >> 16),
                                  static_cast<std::uint8_t>(lastReceived >> 8), static_cast<std::uint8_t>(lastReceived)};
    return HmacSha256(m_resumeKey, {Tag("shtormal-resume-2"), challenge, last});
}

bool TNetGame::ResumeProofValid(const TNetSecret& challenge, std::uint32_t lastReceived, const TNetDigest& proof) const
{
    return m_role == TNetRole::Host && Resumable() && challenge != kNoSecret
           && SameDigest(ResumeProof(challenge, lastReceived), proof);
}

bool TNetGame::AcceptResume(std::uint32_t lastReceived)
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

void TNetGame::Mended()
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

TNetBytes TNetGame::TakeOutgoing()
{
    TNetBytes out;
    out.swap(m_outgoing);
    return out;
}

std::vector<TNetEvent> TNetGame::TakeEvents()
{
    std::vector<TNetEvent> out;
    out.swap(m_events);
    return out;
}

TNetBytes TNetGame::HeartbeatFrame()
{
    return EncodeNetMessage(TNetMessage{});
}

TNetBytes TNetGame::GoodbyeFrame(TNetFarewell farewell)
{
    TNetMessage bye;
    bye.Type = TNetType::Goodbye;
    bye.Farewell = farewell;
    return EncodeNetMessage(bye);
}

void TNetGame::Send(TNetMessage message)
{
    const bool game = message.Type <= TNetType::Reveal;
    message.Seq = game ? ++m_sentSeq : 0;
    TNetBytes frame = EncodeNetMessage(message);
    m_outgoing.insert(m_outgoing.end(), frame.begin(), frame.end());
    if (game)
        m_sentLog.push_back(std::move(frame));
}

bool TNetGame::TakeIdle()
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

void TNetGame::Handle(const TNetMessage& m)
{
    if (m.Type > TNetType::Reveal) {
        if (!TakeIdle())
            return;
        switch (m.Type) {
        case TNetType::Heartbeat: return;
        case TNetType::Goodbye: OnGoodbye(m); return;
        case TNetType::Challenge: OnChallenge(m); return;
        case TNetType::ResumeOk: OnResumeOk(m); return;
        default: Violation(TNetReason::OutOfTurn); return; // a resume and its proof go to the transport's check
        }
    }
    if (m_awaitResume || m_awaitResumeOk) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (m.Seq != m_receivedSeq + 1) {
        Violation(TNetReason::OutOfOrder);
        return;
    }
    ++m_receivedSeq;
    HandleGame(m);
}

void TNetGame::HandleGame(const TNetMessage& m)
{
    switch (m.Type) {
    case TNetType::Hello: OnHello(m); return;
    case TNetType::Rules: OnRules(m); return;
    case TNetType::Commit: OnCommit(m); return;
    case TNetType::Coin: OnCoin(m); return;
    case TNetType::Shot: OnShot(m); return;
    case TNetType::Answer: OnAnswer(m); return;
    case TNetType::Reveal: OnReveal(m); return;
    default: Violation(TNetReason::OutOfTurn); return;
    }
}

bool TNetGame::TakeKey(const TNetSecret& peerKey)
{
    const TNetSecret& own = m_role == TNetRole::Host ? m_hostKey : m_joinKey;
    if (peerKey == own)
        return false; // this side's own key sent back
    (m_role == TNetRole::Host ? m_joinKey : m_hostKey) = peerKey;
    const std::optional<TCryptoKey> shared = X25519Shared(m_privateKey, peerKey);
    if (!shared)
        return false;
    m_resumeKey = Sha256({Tag("shtormal-resume-key-2"), *shared, m_hostKey, m_joinKey});
    return true;
}

void TNetGame::OnHello(const TNetMessage& m)
{
    if (m_phase != TNetPhase::AwaitHello) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (!TakeKey(m.Hash)) {
        Violation(TNetReason::Malformed);
        return;
    }
    m_peerName = NetName(m.Name);
    {
        TNetEvent e;
        e.Kind = TNetEvent::TKind::PeerHello;
        e.Name = m_peerName;
        Emit(std::move(e));
    }
    if (m_role == TNetRole::Join) {
        m_phase = TNetPhase::AwaitRules;
        return;
    }
    m_setupStart = Now();
    TNetMessage hello;
    hello.Type = TNetType::Hello;
    hello.Name = m_name;
    hello.Hash = m_hostKey;
    Send(hello);
    TNetMessage rules;
    rules.Type = TNetType::Rules;
    rules.SizeX = m_rules.SizeX;
    rules.SizeY = m_rules.SizeY;
    rules.Plan = m_rules.Plan;
    rules.SetupSeconds = m_rules.SetupSeconds;
    rules.TurnSeconds = m_rules.TurnSeconds;
    Send(rules);
    m_phase = TNetPhase::AwaitCommit;
    Wait(TNetSide::Peer, m_rules.SetupSeconds * 1000LL, m_setupStart);
}

void TNetGame::OnRules(const TNetMessage& m)
{
    if (m_role != TNetRole::Join || m_phase != TNetPhase::AwaitRules) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (!NetRulesAllowed(m.SizeX, m.SizeY, m.Plan) || !TimeAllowed(m.SetupSeconds) || !TimeAllowed(m.TurnSeconds)) {
        End(TNetSide::Peer, TNetReason::BadRules, true);
        return;
    }
    m_rules = {m.SizeX, m.SizeY, m.Plan, m.SetupSeconds, m.TurnSeconds};
    m_phase = TNetPhase::RulesOffered;
    Wait(TNetSide::Me, m_rules.SetupSeconds * 1000LL, m_setupStart);
    TNetEvent e;
    e.Kind = TNetEvent::TKind::RulesOffered;
    Emit(std::move(e));
}

void TNetGame::OnCommit(const TNetMessage& m)
{
    if (m_phase != TNetPhase::AwaitCommit) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (m_role == TNetRole::Host) {
        // Fixed by the fleet and the keys: the joining side's commitment cannot steer it.
        m_myFleetHash = FleetCommitment(Binding(true), m_salt, m_myBoard.SizeX, m_myBoard.SizeY, CanonicalLayout(m_myBoard));
        if (SameDigest(m.Hash, m_myFleetHash) || SameDigest(m.Hash2, m_myFleetHash)) {
            Violation(TNetReason::Mirrored);
            return;
        }
        SendCommit();
        m_peerFleetHash = m.Hash;
        m_peerCoinHash = m.Hash2;
        TNetMessage coin;
        coin.Type = TNetType::Coin;
        coin.Secret = m_coin;
        Send(coin);
    } else {
        if (SameDigest(m.Hash, m_myFleetHash) || SameDigest(m.Hash2, CoinCommitment(Binding(false), m_coin))) {
            Violation(TNetReason::Mirrored);
            return;
        }
        m_peerFleetHash = m.Hash;
    }
    m_committed = true;
    m_phase = TNetPhase::AwaitCoin;
    Wait(TNetSide::Peer, m_limits.ReplyMs);
}

void TNetGame::OnCoin(const TNetMessage& m)
{
    if (m_phase != TNetPhase::AwaitCoin) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (m_role == TNetRole::Host) {
        // The joining side's half, fixed by its commitment before the host's was shown.
        if (!SameDigest(CoinCommitment(Binding(false), m.Secret), m_peerCoinHash)) {
            Violation(TNetReason::BadCoin);
            return;
        }
        StartPlay(m_coin, m.Secret);
        return;
    }
    if (m.Secret == m_coin) {
        Violation(TNetReason::Mirrored);
        return;
    }
    TNetMessage coin;
    coin.Type = TNetType::Coin;
    coin.Secret = m_coin;
    Send(coin);
    StartPlay(m.Secret, m_coin);
}

void TNetGame::StartPlay(const TNetSecret& hostCoin, const TNetSecret& joinCoin)
{
    const bool hostFirst = ((hostCoin[0] ^ joinCoin[0]) & 1) == 0;
    const bool meFirst = hostFirst == (m_role == TNetRole::Host);
    m_peerBoard.SetSize(m_rules.SizeX, m_rules.SizeY);
    m_peerBoard.Fleet = m_rules.Plan;
    m_phase = TNetPhase::Playing;
    const TNetSide first = meFirst ? TNetSide::Me : TNetSide::Peer;
    TNetEvent e;
    e.Kind = TNetEvent::TKind::GameStarted;
    e.Side = first;
    Emit(std::move(e));
    SetTurn(first);
}

void TNetGame::SetTurn(TNetSide side)
{
    m_turn = side;
    Wait(side, m_rules.TurnSeconds * 1000LL);
    TNetEvent e;
    e.Kind = TNetEvent::TKind::TurnChanged;
    e.Side = side;
    Emit(std::move(e));
}

void TNetGame::EmitShot(TNetEvent::TKind kind, std::uint8_t x, std::uint8_t y, TNetAnswerKind answer, const TNetShip& ship)
{
    TNetEvent e;
    e.Kind = kind;
    e.X = x;
    e.Y = y;
    e.Answer = answer;
    e.Ship = ship;
    Emit(std::move(e));
}

void TNetGame::OnShot(const TNetMessage& m)
{
    if (m_phase != TNetPhase::Playing || m_turn != TNetSide::Peer) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (m.X < 1 || m.X > m_rules.SizeX || m.Y < 1 || m.Y > m_rules.SizeY) {
        Violation(TNetReason::OffBoard);
        return;
    }
    if (m_myBoard.AlreadyShot(m.X, m.Y)) {
        Violation(TNetReason::Repeated);
        return;
    }
    TNetMessage answer;
    answer.Type = TNetType::Answer;
    answer.X = m.X;
    answer.Y = m.Y;
    answer.Answer = AnswerShot(m_myBoard, m.X, m.Y, answer.Ship);
    Send(answer);
    EmitShot(TNetEvent::TKind::PeerShot, m.X, m.Y, answer.Answer, answer.Ship);
    if (m_myBoard.AllSunk())
        StartReveal();
    else if (answer.Answer == TNetAnswerKind::Miss)
        SetTurn(TNetSide::Me);
    else
        Wait(TNetSide::Peer, m_rules.TurnSeconds * 1000LL); // a hit: another shot, with its own time
}

void TNetGame::OnAnswer(const TNetMessage& m)
{
    if (m_phase != TNetPhase::Playing || !m_pending) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (m.X != m_shotX || m.Y != m_shotY || !AnswerPossible(m_peerBoard, m.X, m.Y, m.Answer, m.Ship)) {
        Violation(TNetReason::BadAnswer);
        return;
    }
    m_pending = false;
    ApplyAnswer(m_peerBoard, m.X, m.Y, m.Answer, m.Ship);
    m_answers.push_back({m.X, m.Y, m.Answer, m.Ship});
    EmitShot(TNetEvent::TKind::ShotAnswered, m.X, m.Y, m.Answer, m.Ship);
    if (m_peerBoard.AllSunk()) {
        StartReveal();
        return;
    }
    bool cellLeft = false;
    for (int x = 1; x <= m_rules.SizeX && !cellLeft; ++x)
        for (int y = 1; y <= m_rules.SizeY && !cellLeft; ++y)
            cellLeft = m_peerBoard.ShotMap.at(x, y) == CellCode::Water;
    if (!cellLeft) {
        Violation(TNetReason::NoShotLeft); // an honest fleet would be sunk by now
        return;
    }
    if (m.Answer == TNetAnswerKind::Miss)
        SetTurn(TNetSide::Peer);
    else
        Wait(TNetSide::Me, m_rules.TurnSeconds * 1000LL);
}

void TNetGame::StartReveal()
{
    m_phase = TNetPhase::Reveal;
    m_turn = TNetSide::None;
    TNetMessage reveal;
    reveal.Type = TNetType::Reveal;
    reveal.Secret = m_salt;
    reveal.SizeX = m_rules.SizeX;
    reveal.SizeY = m_rules.SizeY;
    reveal.Layout = CanonicalLayout(m_myBoard);
    Send(reveal);
    Wait(TNetSide::Peer, m_limits.ReplyMs); // its reveal is owed now
}

TNetReason TNetGame::CheckReveal(const TNetMessage& m, TPirat& fleet) const
{
    if (m.SizeX != m_rules.SizeX || m.SizeY != m_rules.SizeY)
        return TNetReason::BadFleet;
    const bool peerHosts = m_role == TNetRole::Join;
    if (!SameDigest(FleetCommitment(Binding(peerHosts), m.Secret, m.SizeX, m.SizeY, m.Layout), m_peerFleetHash))
        return TNetReason::CommitMismatch;
    fleet.SetSize(m.SizeX, m.SizeY);
    if (!BoardFromLayout(m.Layout, m_rules.Plan, fleet))
        return TNetReason::BadFleet;
    TPirat board = fleet; // every answer given is fired again at the fleet revealed
    for (const TAnswerRecord& a : m_answers) {
        TNetShip ship;
        const TNetAnswerKind kind = AnswerShot(board, a.X, a.Y, ship);
        if (kind != a.Kind || (kind == TNetAnswerKind::Sunk && !(ship == a.Ship)))
            return TNetReason::LiedAnswer;
    }
    return TNetReason::Finished;
}

void TNetGame::OnReveal(const TNetMessage& m)
{
    if (m_phase != TNetPhase::Reveal && m_phase != TNetPhase::Playing) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    TPirat fleet = m_peerBoard;
    const TNetReason verdict = CheckReveal(m, fleet);
    if (m_phase == TNetPhase::Playing) {
        // A fleet shown while this side still sees it afloat: a lie, or at least too early.
        Violation(verdict != TNetReason::Finished ? verdict : TNetReason::OutOfTurn);
        return;
    }
    if (verdict != TNetReason::Finished) {
        Violation(verdict);
        return;
    }
    m_revealedFleet = fleet;
    EndPlay(m_peerBoard.AllSunk() ? TNetSide::Me : TNetSide::Peer);
}

void TNetGame::OnGoodbye(const TNetMessage& m)
{
    if (m_committed) {
        // Whatever it says: a side that leaves a committed game loses it.
        End(TNetSide::Peer, m_phase == TNetPhase::Reveal ? TNetReason::RevealRefused : TNetReason::Left, false);
        return;
    }
    const TNetReason reason = m.Farewell == TNetFarewell::Busy       ? TNetReason::Busy
                              : m.Farewell == TNetFarewell::Declined ? TNetReason::Declined
                                                                     : TNetReason::Left;
    End(TNetSide::Peer, reason, false);
}

void TNetGame::OnChallenge(const TNetMessage& m)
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

void TNetGame::OnResumeOk(const TNetMessage& m)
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

void TNetGame::ResendAfter(std::uint32_t lastReceived)
{
    for (std::size_t i = lastReceived; i < m_sentLog.size(); ++i)
        m_outgoing.insert(m_outgoing.end(), m_sentLog[i].begin(), m_sentLog[i].end());
}

void TNetGame::Violation(TNetReason reason)
{
    End(TNetSide::Peer, reason, true);
}

void TNetGame::End(TNetSide cause, TNetReason reason, bool tell)
{
    if (m_phase == TNetPhase::Over)
        return;
    if (tell) {
        const TNetFarewell farewell = reason == TNetReason::Declined ? TNetFarewell::Declined
                                      : reason == TNetReason::Busy   ? TNetFarewell::Busy
                                      : cause == TNetSide::Peer      ? TNetFarewell::Fault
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

void TNetGame::EndPlay(TNetSide winner)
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
