// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class TNetSession;
class TRandom;

// TNetPirate: plays one side of network games with the Pirate's strategy,
// for the headless peer and the tests: it accepts the host's rules with a
// random fleet and fires whenever the turn is its own. It only drives the
// session; the session holds the game.
class TNetPirate : public QObject
{
    Q_OBJECT

public:
    // Fleets are laid out with `fleetRandom`; the shots draw from the
    // session's generator, as the Pirate's do in a game against it.
    TNetPirate(TNetSession& session, TRandom& fleetRandom, QObject* parent = nullptr);

    int Shots() const { return m_shots; }

private:
    void OnRules();
    void FireLater();
    void Fire();

    TNetSession& m_session;
    TRandom& m_fleetRandom;
    int m_shots = 0;
    bool m_fireQueued = false;
};
