// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitPacedTurn.h"

#include "UnitPaceClock.h"
#include "game/UnitGame.h"

TPacedTurn::TPacedTurn(TGame& game, TPaceClock& clock)
    : m_game(game)
    , m_clock(clock)
{
}

TPacedTurn::~TPacedTurn()
{
    m_clock.Stop();
}

bool TPacedTurn::Showing() const
{
    return m_game.PacedTurnPending();
}

bool TPacedTurn::StartIfPending()
{
    if (!m_game.PacedTurnPending())
        return false;
    m_clock.Start([this]() { Tick(); });
    return true;
}

// One shot of the turn shown; the clock stops with its last one.
void TPacedTurn::Tick()
{
    if (!m_game.FirePacedShot() || !m_game.PacedTurnPending())
        Stop();
}

void TPacedTurn::Stop()
{
    m_clock.Stop();
}

void TPacedTurn::Finish()
{
    Stop();
    m_game.FinishPacedTurn();
}

bool TPacedTurn::SetPaced(bool paced)
{
    if (m_game.PacedPirate() == paced)
        return false;
    Finish();
    m_game.SetPacedPirate(paced);
    return true;
}
