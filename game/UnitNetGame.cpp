// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetGame.h"

#include "UnitNetFleet.h"

#include <random>

TNetEntropy SystemNetEntropy()
{
    return [](std::uint8_t* out, std::size_t size) {
        std::random_device device;
        for (std::size_t i = 0; i < size; ++i)
            out[i] = static_cast<std::uint8_t>(device());
    };
}

TNetGame::TNetGame(TNetRole role, std::string name, TRandom& random, TNetEntropy entropy)
    : m_role(role)
    , m_name(NetName(std::move(name)))
    , m_entropy(std::move(entropy))
    , m_myBoard(random)
    , m_peerBoard(random)
    , m_revealedFleet(random)
{
    m_entropy(m_salt.data(), m_salt.size());
    m_entropy(m_coin.data(), m_coin.size());
    m_entropy(m_resumeSecret.data(), m_resumeSecret.size());
}

bool TNetGame::Host(const TNetRules& rules, const TPirat& fleet)
{
    if (m_role != TNetRole::Host || m_phase != TNetPhase::Idle || !NetRulesAllowed(rules.SizeX, rules.SizeY, rules.Plan))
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
    TNetMessage hello;
    hello.Type = TNetType::Hello;
    hello.Name = m_name;
    hello.Hash = SecretCommitment(m_resumeSecret);
    Send(hello);
    m_phase = TNetPhase::AwaitHello;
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
    CommitFleet(m_myBoard);
    m_phase = TNetPhase::AwaitCommit;
    return true;
}

void TNetGame::Decline()
{
    if (m_phase == TNetPhase::RulesOffered)
        End(TNetSide::None, TNetReason::Declined, true, true);
}

void TNetGame::CommitFleet(const TPirat& fleet)
{
    TNetMessage commit;
    commit.Type = TNetType::Commit;
    commit.Hash = FleetCommitment(m_salt, fleet.SizeX, fleet.SizeY, CanonicalLayout(fleet));
    commit.Hash2 = SecretCommitment(m_coin);
    Send(commit);
}

bool TNetGame::Shoot(std::uint8_t x, std::uint8_t y)
{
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
    return true;
}

void TNetGame::Leave()
{
    if (m_phase == TNetPhase::Over)
        return;
    End(Started() ? TNetSide::Peer : TNetSide::None, TNetReason::PeerLeft, true, true);
}

void TNetGame::Fail(TNetReason reason)
{
    if (m_phase == TNetPhase::Over)
        return;
    if (m_phase == TNetPhase::Reveal && (reason == TNetReason::Timeout || reason == TNetReason::Dropped)) {
        End(TNetSide::Me, TNetReason::RevealRefused, true, true);
        return;
    }
    End(TNetSide::None, reason, true, true);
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
    resume.Secret = m_resumeSecret;
    resume.LastReceived = m_receivedSeq;
    Send(resume);
}

bool TNetGame::Resumable() const
{
    return m_phase > TNetPhase::AwaitHello && m_phase != TNetPhase::Over; // both sides know each other
}

bool TNetGame::ResumeProof(const TNetSecret& secret) const
{
    return m_role == TNetRole::Host && SecretCommitment(secret) == m_peerResumeHash;
}

bool TNetGame::AwaitingReply() const
{
    switch (m_phase) {
    case TNetPhase::AwaitHello:
    case TNetPhase::AwaitRules:
    case TNetPhase::AwaitCoin:
    case TNetPhase::Reveal:
        return true;
    case TNetPhase::AwaitCommit:
        return m_role == TNetRole::Join; // the host waits for a player reading the rules
    case TNetPhase::Playing:
        return m_pending;
    default:
        return false;
    }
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

void TNetGame::Send(TNetMessage message)
{
    const bool game = message.Type != TNetType::Heartbeat && message.Type != TNetType::Goodbye
                      && message.Type != TNetType::Resume && message.Type != TNetType::ResumeOk;
    message.Seq = game ? ++m_sentSeq : 0;
    TNetBytes frame = EncodeNetMessage(message);
    m_outgoing.insert(m_outgoing.end(), frame.begin(), frame.end());
    if (game)
        m_sentLog.push_back(std::move(frame));
}

void TNetGame::Handle(const TNetMessage& m)
{
    switch (m.Type) {
    case TNetType::Heartbeat:
        return;
    case TNetType::Goodbye:
        OnGoodbye(m);
        return;
    case TNetType::Resume:
        OnResume(m);
        return;
    case TNetType::ResumeOk:
        OnResumeOk(m);
        return;
    default:
        break;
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

void TNetGame::OnHello(const TNetMessage& m)
{
    if (m_phase != TNetPhase::AwaitHello) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    m_peerName = m.Name;
    {
        TNetEvent e;
        e.Kind = TNetEvent::TKind::PeerHello;
        e.Name = m.Name;
        Emit(std::move(e));
    }
    if (m_role == TNetRole::Join) {
        m_phase = TNetPhase::AwaitRules;
        return;
    }
    m_peerResumeHash = m.Hash;
    TNetMessage hello;
    hello.Type = TNetType::Hello;
    hello.Name = m_name;
    Send(hello);
    TNetMessage rules;
    rules.Type = TNetType::Rules;
    rules.SizeX = m_rules.SizeX;
    rules.SizeY = m_rules.SizeY;
    rules.Plan = m_rules.Plan;
    Send(rules);
    m_phase = TNetPhase::AwaitCommit;
}

void TNetGame::OnRules(const TNetMessage& m)
{
    if (m_role != TNetRole::Join || m_phase != TNetPhase::AwaitRules) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (!NetRulesAllowed(m.SizeX, m.SizeY, m.Plan)) {
        End(TNetSide::None, TNetReason::BadRules, true, true);
        return;
    }
    m_rules = {m.SizeX, m.SizeY, m.Plan};
    m_phase = TNetPhase::RulesOffered;
    {
        TNetEvent e;
        e.Kind = TNetEvent::TKind::RulesOffered;
        Emit(std::move(e));
    }
}

void TNetGame::OnCommit(const TNetMessage& m)
{
    if (m_phase != TNetPhase::AwaitCommit) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    m_peerFleetHash = m.Hash;
    m_peerCoinHash = m.Hash2;
    if (m_role == TNetRole::Host) {
        CommitFleet(m_myBoard);
    } else {
        TNetMessage coin;
        coin.Type = TNetType::Coin;
        coin.Secret = m_coin;
        Send(coin);
    }
    m_phase = TNetPhase::AwaitCoin;
}

void TNetGame::OnCoin(const TNetMessage& m)
{
    if (m_phase != TNetPhase::AwaitCoin) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (SecretCommitment(m.Secret) != m_peerCoinHash) {
        Violation(TNetReason::BadCoin);
        return;
    }
    if (m_role == TNetRole::Host) {
        TNetMessage coin;
        coin.Type = TNetType::Coin;
        coin.Secret = m_coin;
        Send(coin);
    }
    // Both halves were fixed before either was shown, so neither side can steer the bit.
    const bool hostFirst = ((m_coin[0] ^ m.Secret[0]) & 1) == 0;
    const bool meFirst = hostFirst == (m_role == TNetRole::Host);
    m_peerBoard.SetSize(m_rules.SizeX, m_rules.SizeY);
    m_peerBoard.Fleet = m_rules.Plan;
    m_phase = TNetPhase::Playing;
    const TNetSide first = meFirst ? TNetSide::Me : TNetSide::Peer;
    {
        TNetEvent e;
        e.Kind = TNetEvent::TKind::GameStarted;
        e.Side = first;
        Emit(std::move(e));
    }
    SetTurn(first);
}

void TNetGame::SetTurn(TNetSide side)
{
    m_turn = side;
    {
        TNetEvent e;
        e.Kind = TNetEvent::TKind::TurnChanged;
        e.Side = side;
        Emit(std::move(e));
    }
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
    m_sentReveal = true;
}

TNetReason TNetGame::CheckReveal(const TNetMessage& m, TPirat& fleet) const
{
    if (m.SizeX != m_rules.SizeX || m.SizeY != m_rules.SizeY)
        return TNetReason::BadFleet;
    if (FleetCommitment(m.Secret, m.SizeX, m.SizeY, m.Layout) != m_peerFleetHash)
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
    End(m_peerBoard.AllSunk() ? TNetSide::Me : TNetSide::Peer, TNetReason::Finished, true, false);
}

void TNetGame::OnGoodbye(const TNetMessage& m)
{
    TNetSide winner = TNetSide::None;
    TNetReason reason = m.Reason;
    if (m.Reason == TNetReason::PeerLeft && m_phase == TNetPhase::Reveal)
        reason = TNetReason::RevealRefused, winner = TNetSide::Me;
    else if (m.Reason == TNetReason::PeerLeft && Started())
        winner = TNetSide::Me;
    End(winner, reason, false, false);
}

void TNetGame::OnResume(const TNetMessage& m)
{
    if (m_role != TNetRole::Host || !m_awaitResume) {
        Violation(TNetReason::OutOfTurn);
        return;
    }
    if (!ResumeProof(m.Secret)) {
        End(TNetSide::None, TNetReason::ResumeRefused, true, true);
        return;
    }
    if (m.LastReceived > m_sentSeq) {
        Violation(TNetReason::OutOfOrder);
        return;
    }
    m_awaitResume = false;
    TNetMessage ok;
    ok.Type = TNetType::ResumeOk;
    ok.LastReceived = m_receivedSeq;
    Send(ok);
    ResendAfter(m.LastReceived);
    {
        TNetEvent e;
        e.Kind = TNetEvent::TKind::Resumed;
        Emit(std::move(e));
    }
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
    {
        TNetEvent e;
        e.Kind = TNetEvent::TKind::Resumed;
        Emit(std::move(e));
    }
}

void TNetGame::ResendAfter(std::uint32_t lastReceived)
{
    for (std::size_t i = lastReceived; i < m_sentLog.size(); ++i)
        m_outgoing.insert(m_outgoing.end(), m_sentLog[i].begin(), m_sentLog[i].end());
}

void TNetGame::Violation(TNetReason reason)
{
    End(Started() ? TNetSide::Me : TNetSide::None, reason, true, true);
}

void TNetGame::End(TNetSide winner, TNetReason reason, bool local, bool tell)
{
    if (m_phase == TNetPhase::Over)
        return;
    if (tell) {
        TNetMessage bye;
        bye.Type = TNetType::Goodbye;
        bye.Reason = reason;
        Send(bye);
    }
    m_phase = TNetPhase::Over;
    m_turn = TNetSide::None;
    m_pending = false;
    m_winner = winner;
    m_reason = reason;
    {
        TNetEvent e;
        e.Kind = TNetEvent::TKind::GameOver;
        e.Side = winner;
        e.Reason = reason;
        e.Local = local;
        Emit(std::move(e));
    }
}
