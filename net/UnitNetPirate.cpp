// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetPirate.h"

#include <QTimer>

#include "UnitNetFleet.h"
#include "UnitNetSession.h"
#include "UnitRandom.h"

TNetPirate::TNetPirate(TNetSession& session, TRandom& fleetRandom, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_fleetRandom(fleetRandom)
{
    connect(&session, &TNetSession::RulesReceived, this, &TNetPirate::OnRules);
    connect(&session, &TNetSession::TurnChanged, this, &TNetPirate::FireLater);
    connect(&session, &TNetSession::ShotAnswered, this, &TNetPirate::FireLater);
    connect(&session, &TNetSession::Resumed, this, &TNetPirate::FireLater);
}

void TNetPirate::OnRules()
{
    const TNetRules& rules = m_session.Game()->Rules();
    TPirat fleet(m_fleetRandom);
    fleet.SetSize(rules.SizeX, rules.SizeY);
    if (fleet.PlaceFleet(rules.Plan))
        m_session.AcceptRules(fleet);
    else
        m_session.DeclineRules();
}

// From the event loop, not from inside the session's own signal.
void TNetPirate::FireLater()
{
    // Several signals can come before the event loop runs again; together they queue one attempt.
    if (m_fireQueued)
        return;
    m_fireQueued = true;
    QTimer::singleShot(0, this, &TNetPirate::Fire);
}

void TNetPirate::Fire()
{
    // Cleared before the shot, so that a signal raised inside Shoot can already queue the next
    // attempt.
    m_fireQueued = false;
    const TNetGame* game = m_session.Game();
    if (!game || game->Phase() != TNetPhase::Playing || game->Turn() != TNetSide::Me || game->AnswerPending())
        return;
    std::uint8_t x = 0, y = 0;
    if (PirateNetShot(game->PeerBoard(), x, y) && m_session.Shoot(x, y))
        ++m_shots;
}
