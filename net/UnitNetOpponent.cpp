// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetOpponent.h"

#include <algorithm>

#include "UnitClass.h"
#include "UnitNetFleet.h"
#include "UnitNetSession.h"

TNetOpponent::TNetOpponent(TNetSession& session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{
    connect(&session, &TNetSession::OpponentShot, this, &TNetOpponent::OnOpponentShot);
    connect(&session, &TNetSession::ShotAnswered, this, &TNetOpponent::OnShotAnswered);
}

// The other fleet lies on the other machine: the board only counts its ships.
bool TNetOpponent::LayOutFleet(TPirat& ownBoard, const std::vector<std::uint8_t>& plan)
{
    m_board = &ownBoard;
    ownBoard.Fleet = plan;
    m_turnPending = false;
    m_answerPending = false;
    m_hits.clear();
    m_winningShot.reset();
    return true;
}

std::optional<TShotAnswer> TNetOpponent::AnswerShot(TPirat& ownBoard, std::uint8_t x, std::uint8_t y,
                                                    TOpponentHost& host)
{
    m_board = &ownBoard;
    m_host = &host;
    if (!m_session.Shoot(x, y)) {
        // Not this side's turn in the network game, or the line is down: nothing was fired.
        TShotAnswer refused;
        refused.Result = TShotResult::Refused;
        return refused;
    }
    // From here a result is owed: the empty optional tells the caller that it will come through
    // ShotAnswered.
    m_answerPending = true;
    return std::nullopt;
}

// The other side's turn: its shots come from the session, one by one.
bool TNetOpponent::TakeTurn(TPirat&, const std::function<void(std::uint8_t, std::uint8_t)>&, TOpponentHost& host)
{
    m_host = &host;
    m_turnPending = true;
    return false;
}

void TNetOpponent::OnOpponentShot(int x, int y, TNetAnswerKind answer)
{
    if (!m_host || !m_turnPending)
        return;
    const TNetGame* game = m_session.Game();
    if (answer != TNetAnswerKind::Miss && game && game->MyBoard().AllSunk()) {
        m_winningShot = TCell{x, y};
        return; // taken once the other fleet is known to be honest
    }
    if (answer == TNetAnswerKind::Miss)
        m_turnPending = false;
    const TShotResult result = m_host->FireAtPlayer(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    if (result == TShotResult::Miss || result == TShotResult::Refused)
        m_turnPending = false;
}

void TNetOpponent::OnShotAnswered(int x, int y, TNetAnswerKind answer)
{
    if (!m_host || !m_answerPending)
        return;
    m_answerPending = false;
    if (answer == TNetAnswerKind::Hit)
        m_hits.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
    CopyPeerBoard();
    TShotAnswer shot;
    shot.Result = answer == TNetAnswerKind::Miss ? TShotResult::Miss
        : answer == TNetAnswerKind::Hit          ? TShotResult::Wounded
                                                 : TShotResult::Sunk;
    m_host->ShotAnswered(shot);
}

void TNetOpponent::CopyPeerBoard()
{
    const TNetGame* game = m_session.Game();
    if (!m_board || !game)
        return;
    const TPirat& peer = game->PeerBoard();
    if (peer.SizeX != m_board->SizeX || peer.SizeY != m_board->SizeY)
        return;
    for (std::uint8_t x = 1; x <= peer.SizeX; ++x)
        for (std::uint8_t y = 1; y <= peer.SizeY; ++y) {
            const std::int8_t known = peer.ShotMap.at(x, y);
            std::int8_t& shown = m_board->ShotMap.at(x, y);
            if (known != CellCode::Water || shown != CellCode::Mark)
                shown = known;
            // A ship's cells once it is sunk; a hit whose ship is afloat
            // stands for a ship of unknown length, drawn as afloat.
            const bool wounded = known == kNetHitCode &&
                std::find(m_hits.begin(), m_hits.end(), TCell{x, y}) != m_hits.end();
            m_board->ShipMap.at(x, y) = wounded ? kAfloatCode : (known > 0 ? known : CellCode::Water);
        }
    m_board->Fleet = peer.Fleet;
    m_board->Shots = peer.Shots;
    m_board->Hits = peer.Hits;
}

void TNetOpponent::FleetRevealed()
{
    const TNetGame* game = m_session.Game();
    if (!m_board || !game)
        return;
    const TPirat& fleet = game->RevealedFleet();
    if (game->Reason() != TNetReason::Finished || fleet.SizeX != m_board->SizeX || fleet.SizeY != m_board->SizeY)
        return; // no reveal checked out: the shot held back stays untaken
    for (std::uint8_t x = 1; x <= fleet.SizeX; ++x)
        for (std::uint8_t y = 1; y <= fleet.SizeY; ++y)
            if (fleet.ShipMap.at(x, y) > 0)
                m_board->ShipMap.at(x, y) = fleet.ShipMap.at(x, y);
    if (!m_winningShot || !m_host)
        return;
    const TCell shot = *m_winningShot;
    m_winningShot.reset();
    m_turnPending = false;
    m_host->FireAtPlayer(shot.X, shot.Y); // the game ends here: the ships above are revealed
}
