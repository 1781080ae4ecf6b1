// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "UnitClass.h"
#include "UnitOpponent.h"
#include "UnitPirateOpponent.h"

namespace testing_board {

// An opponent on "another machine": the Pirate's fleet and targeting, but
// every answer and every shot arrives later, one at a time, when the test
// calls Deliver. It picks its cells by playing the Pirate's turn on a copy
// of the player's board (the same generator, so the same draws) and then
// fires them through the host like a remote player would.
class TLateOpponent : public TOpponent
{
public:
    bool LayOutFleet(TPirat& ownBoard, const std::vector<std::uint8_t>& plan) override
    {
        return ownBoard.PlaceFleet(plan);
    }

    std::optional<TShotAnswer> AnswerShot(TPirat& ownBoard, std::uint8_t x, std::uint8_t y,
                                          TOpponentHost& host) override
    {
        m_calls.push_back([&ownBoard, &host, x, y]() { host.ShotAnswered(TPirateOpponent::Resolve(ownBoard, x, y)); });
        return std::nullopt;
    }

    bool TakeTurn(TPirat& playerBoard, const std::function<void(std::uint8_t, std::uint8_t)>&,
                  TOpponentHost& host) override
    {
        TPirat shadow = playerBoard;
        std::vector<TCell> cells;
        const TTurnEnd end = HodPirata(shadow, [&cells](std::uint8_t x, std::uint8_t y) { cells.push_back({x, y}); });
        for (const TCell cell : cells)
            m_calls.push_back([&host, cell]() { host.FireAtPlayer(cell.X, cell.Y); });
        if (end == TTurnEnd::PlayerMoves && (cells.empty() || shadow.LastHit))
            m_calls.push_back([&host]() { host.TurnEnded(); }); // it could fire nowhere
        return false;
    }

    bool Pending() const { return !m_calls.empty(); }

    // Delivers the next late call; false when none is waiting.
    bool Deliver()
    {
        if (m_calls.empty())
            return false;
        const std::function<void()> call = m_calls.front();
        m_calls.pop_front();
        call();
        return true;
    }

private:
    std::deque<std::function<void()>> m_calls;
};

} // namespace testing_board
