// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "UnitPirateOpponent.h"

// TPacedPirate: the Pirate taking its time. Its turn is worked out at once,
// on a copy of the player's board (so every draw of the generator happens
// as in the instant turn), and then fired shot by shot through the host
// whenever whoever drives it calls FireNext: the same shots in the same
// order as the instant Pirate, one at a time.
class TPacedPirate : public TPirateOpponent
{
public:
    explicit TPacedPirate(TTurnFunction turn = HodPirata);

    bool LayOutFleet(TPirat& ownBoard, const std::vector<std::uint8_t>& plan) override;
    bool TakeTurn(TPirat& playerBoard, const std::function<void(std::uint8_t, std::uint8_t)>& onShot,
                  TOpponentHost& host) override;

    void SetTurn(TTurnFunction turn) { m_plan = std::move(turn); } // another level, from the next turn

    bool TurnPending() const { return m_host != nullptr; }
    // Fires the next shot of the pending turn; after the last one the turn
    // is over. False when no turn was pending.
    bool FireNext();
    void FinishTurn(); // fires every shot left at once
    void DropTurn();   // forgets the pending turn (the game it belonged to is gone)

private:
    TTurnFunction m_plan;
    std::vector<TCell> m_shots; // the pending turn, in order
    std::size_t m_next = 0;
    TOpponentHost* m_host = nullptr; // while a turn is pending
};
