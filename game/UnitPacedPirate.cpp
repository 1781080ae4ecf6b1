// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitPacedPirate.h"

#include "UnitClass.h"

TPacedPirate::TPacedPirate(TTurnFunction turn)
    : TPirateOpponent(turn)
    , m_plan(std::move(turn))
{
}

bool TPacedPirate::LayOutFleet(TPirat& ownBoard, const std::vector<std::uint8_t>& plan)
{
    DropTurn();
    return TPirateOpponent::LayOutFleet(ownBoard, plan);
}

bool TPacedPirate::TakeTurn(TPirat& playerBoard, const std::function<void(std::uint8_t, std::uint8_t)>&,
                            TOpponentHost& host)
{
    DropTurn();
    // Shoot keeps the targeting state (HitX, Wounded, LastHit, the fleet's
    // counts) itself, so firing the planned shots at the real board later
    // leaves it exactly as the planning left the copy.
    TPirat planning = playerBoard;
    m_plan(planning, [this](std::uint8_t x, std::uint8_t y) { m_shots.push_back({x, y}); });
    if (m_shots.empty())
        return true; // it could fire nowhere: the turn is over at once
    m_host = &host;
    return false;
}

bool TPacedPirate::FireNext()
{
    if (!m_host)
        return false;
    TOpponentHost& host = *m_host;
    const TCell cell = m_shots[m_next++];
    const bool last = m_next >= m_shots.size();
    if (last)
        DropTurn(); // before the host is told: the report of the last shot ends the turn
    const TShotResult result = host.FireAtPlayer(cell.X, cell.Y);
    if (last)
        host.TurnEnded(); // a turn that ended on a shot not counted; ignored after a miss
    else if (result == TShotResult::Refused)
        DropTurn(); // the game no longer waits for this turn: nothing more of it is fired
    return true;
}

void TPacedPirate::FinishTurn()
{
    while (FireNext()) { }
}

void TPacedPirate::DropTurn()
{
    m_shots.clear();
    m_next = 0;
    m_host = nullptr;
}
