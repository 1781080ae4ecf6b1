// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "UnitOpponent.h"
#include "UnitPirateTurn.h"

// The Pirate's whole turn on the player's board, as HodPirata plays it.
using TTurnFunction = std::function<TTurnEnd(TPirat& playerBoard, const TShotListener& onShot)>;

// TPirateOpponent: the computer on this machine. Its fleet lies on its own
// board, it answers every shot at once, and its turn is a turn function
// (HodPirata unless another Pirate is asked for) run to its end at once.
class TPirateOpponent : public TOpponent
{
public:
    explicit TPirateOpponent(TTurnFunction turn = HodPirata);

    bool LayOutFleet(TPirat& ownBoard, const std::vector<std::uint8_t>& plan) override;
    std::optional<TShotAnswer> AnswerShot(TPirat& ownBoard, std::uint8_t x, std::uint8_t y,
                                          TOpponentHost& host) override;
    bool TakeTurn(TPirat& playerBoard, const std::function<void(std::uint8_t, std::uint8_t)>& onShot,
                  TOpponentHost& host) override;

    // Fires at (x, y) of a board and says what it did, as the side fired at
    // answers: Miss, Wounded, or Sunk with the ship's cells.
    static TShotAnswer Resolve(TPirat& board, std::uint8_t x, std::uint8_t y);

private:
    TTurnFunction m_turn;
};
