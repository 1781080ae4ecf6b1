// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetGame.h"

#include "UnitCrypto.h"
#include "UnitNetFleet.h"

namespace {

bool TimeAllowed(std::uint16_t seconds)
{
    return seconds >= 10 && seconds <= 3600;
}

} // namespace

TNetGame::TNetGame(TNetRole role, std::string name, TRandom& random, TNetEntropy entropy, TNetClock clock)
    : TNetGameLine(role, std::move(name), random, std::move(entropy), std::move(clock))
{
}

bool TNetGame::Host(const TNetRules& rules, const TPirat& fleet)
{
    if (m_role != TNetRole::Host || m_phase != TNetPhase::Idle || !m_entropyOk ||
        !NetRulesAllowed(rules.SizeX, rules.SizeY, rules.Plan) || !TimeAllowed(rules.SetupSeconds) ||
        !TimeAllowed(rules.TurnSeconds))
        return false;
    m_rules = rules;
    TPirat check = fleet;
    if (fleet.SizeX != rules.SizeX || fleet.SizeY != rules.SizeY ||
        !BoardFromLayout(CanonicalLayout(fleet), rules.Plan, check))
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
    if (fleet.SizeX != m_rules.SizeX || fleet.SizeY != m_rules.SizeY ||
        !BoardFromLayout(CanonicalLayout(fleet), m_rules.Plan, check))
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

void TNetGame::SendCommit()
{
    const TNetMessage commit = m_pledge.CommitMessage(Binding(m_role == TNetRole::Host), m_myBoard);
    m_myFleetHash = commit.Hash;
    Send(commit);
}

bool TNetGame::Shoot(std::uint8_t x, std::uint8_t y)
{
    Tick();
    if (m_phase != TNetPhase::Playing || m_turn != TNetSide::Me || m_pending || m_awaitResume || m_awaitResumeOk)
        return false;
    if (x < 1 || x > m_rules.SizeX || y < 1 || y > m_rules.SizeY || m_peerBoard.AlreadyShot(x, y))
        return false;
    Send(ShotMessage(x, y));
    m_pending = true;
    m_shotX = x;
    m_shotY = y;
    Wait(TNetSide::Peer, m_limits.ReplyMs);
    return true;
}

void TNetGame::Receive(const std::uint8_t* data, std::size_t size)
{
    if (m_phase == TNetPhase::Over)
        return;
    m_decoder.Feed(data, size);
    TNetMessage m;
    // One read may hold several frames or only part of one. The loop runs until the decoder wants
    // more bytes, and stops as soon as a handler ends the game, leaving later frames unread.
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

void TNetGame::Handle(const TNetMessage& m)
{
    if (m.Type > TNetType::Reveal) {
        if (!TakeIdle())
            return;
        switch (m.Type) {
        case TNetType::Heartbeat:
            return;
        case TNetType::Goodbye:
            OnGoodbye(m);
            return;
        case TNetType::Challenge:
            OnChallenge(m);
            return;
        case TNetType::ResumeOk:
            OnResumeOk(m);
            return;
        default:
            Violation(TNetReason::OutOfTurn);
            return; // a resume and its proof go to the transport's check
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
    case TNetType::Hello:
        OnHello(m);
        return;
    case TNetType::Rules:
        OnRules(m);
        return;
    case TNetType::Commit:
        OnCommit(m);
        return;
    case TNetType::Coin:
        OnCoin(m);
        return;
    case TNetType::Shot:
        OnShot(m);
        return;
    case TNetType::Answer:
        OnAnswer(m);
        return;
    case TNetType::Reveal:
        OnReveal(m);
        return;
    default:
        Violation(TNetReason::OutOfTurn);
        return;
    }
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
        m_myFleetHash = m_pledge.FleetHash(Binding(true), m_myBoard);
        if (SameDigest(m.Hash, m_myFleetHash) || SameDigest(m.Hash2, m_myFleetHash)) {
            Violation(TNetReason::Mirrored);
            return;
        }
        SendCommit();
        m_peerFleetHash = m.Hash;
        m_peerCoinHash = m.Hash2;
        Send(m_pledge.CoinMessage());
    } else {
        if (SameDigest(m.Hash, m_myFleetHash) || SameDigest(m.Hash2, m_pledge.CoinHash(Binding(false)))) {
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
        StartPlay(m_pledge.Coin(), m.Secret);
        return;
    }
    if (m.Secret == m_pledge.Coin()) {
        Violation(TNetReason::Mirrored);
        return;
    }
    Send(m_pledge.CoinMessage());
    StartPlay(m.Secret, m_pledge.Coin());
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

void TNetGame::EmitShot(TNetEvent::TKind kind, std::uint8_t x, std::uint8_t y, TNetAnswerKind answer,
                        const TNetShip& ship)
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
    const TNetMessage answer = AnswerMessage(m_myBoard, m.X, m.Y);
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
    Send(m_pledge.RevealMessage(m_myBoard));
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
        // The sunk ship named was checked as it came (SunkShipPossible); it is
        // compared again here, beside the kind, as a second guard.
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
