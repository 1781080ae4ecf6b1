// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "UnitClass.h"

// TFleetEditor: the player laying out his own fleet on his board ship by
// ship. It keeps what is still to place, the ship chosen and the direction
// the next ship is placed in; every ship goes on the board through
// TPirat::PlaceShip, so one that touches, overlaps or leaves the board is
// refused. The board must outlive the editor.
class TFleetEditor
{
public:
    explicit TFleetEditor(TPirat& board)
        : m_board(&board)
    {
    }

    // Every ship off the board (the grids sized anew, Fleet kept) and all of
    // `plan` left to place; the first length chosen, the direction kept.
    void Restart(const TFleetPlan& plan);

    // Choose: the ship of length k+1 is placed next; -1 (or a k out of the
    // plan) chooses none.
    void Choose(int k);
    int Chosen() const { return m_chosen; }
    // Dir::Horizontal or Dir::Vertical; any other code is ignored.
    void SetDirection(std::uint8_t dirCode);
    std::uint8_t Direction() const { return m_direction; }
    void Turn(); // the other direction for the next ship

    // The chosen ship with its first segment at (column, row) in the
    // direction of the moment; false and nothing changes when none is chosen,
    // none of its length is left or the place is refused.
    bool Place(int column, int row);
    // The chosen ship at a random place, in at most `attempts` tries.
    bool PlaceRandom(int attempts);

    // Nothing more to place: the ships still unplaced are given up.
    void GiveUpUnplaced();

    // ShipsToPlace: entry k is the number of ships of length k+1 still to place.
    const TFleetPlan& ShipsToPlace() const { return m_shipsToPlace; }
    int ShipsLeft() const; // all lengths together
    bool AllPlaced() const { return ShipsLeft() == 0; }
    bool ChosenLeft() const; // a ship is chosen and one of its length is left

private:
    void Placed();

    TPirat* m_board;
    TFleetPlan m_shipsToPlace;
    int m_chosen = -1;
    std::uint8_t m_direction = Dir::Horizontal;
};
