// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Hand-laid boards whose every cell is known, for byte-exact checks and for
// damaging one field at a time.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "UnitClass.h"
#include "UnitSavedGame.h"

namespace fixture {

// A fixed 10 x 10 layout of the fleet 4, 3, 2, 1, all horizontal:
// 4 at (1..4,1), 3 at (6..8,1) and (1..3,3), 2 at (5..6,3), (8..9,3)
// and (1..2,5), 1 at (4,5), (6,5), (8,5), (10,5). With `transposed`
// every ship stands upright at the mirrored cells.
inline void LayOut(TPirat& board, bool transposed = false)
{
    struct Ship
    {
        int len, x, y;
    };
    static constexpr Ship kShips[] = {{4, 1, 1}, {3, 6, 1}, {3, 1, 3}, {2, 5, 3}, {2, 8, 3},
                                      {2, 1, 5}, {1, 4, 5}, {1, 6, 5}, {1, 8, 5}, {1, 10, 5}};
    board.SetSize(10, 10);
    board.Fleet = {4, 3, 2, 1};
    for (const Ship& s : kShips) {
        const auto len = static_cast<std::uint8_t>(s.len);
        if (transposed)
            board.PlaceShip(len, static_cast<std::uint8_t>(s.y), static_cast<std::uint8_t>(s.x), Dir::Vertical);
        else
            board.PlaceShip(len, static_cast<std::uint8_t>(s.x), static_cast<std::uint8_t>(s.y), Dir::Horizontal);
    }
}

// Single ships on every other cell of every other row and column of a
// side x side board: as many as it can part, less `fewer` from column 1.
inline void CrowdedSingles(TPirat& board, int side, int fewer)
{
    board.SetSize(static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side));
    for (int x = 1; x <= side; x += 2)
        for (int y = 1; y <= side; y += 2)
            if (fewer > 0 && x == 1)
                --fewer;
            else
                board.PlaceShip(1, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), Dir::Horizontal);
    board.Fleet = {0};
    for (int x = 1; x <= side; ++x)
        for (int y = 1; y <= side; ++y)
            board.Fleet[0] = static_cast<std::uint8_t>(board.Fleet[0] + (board.ShipMap.at(x, y) > 0));
}

// A game in progress: the player has wounded the Pirate's four-deck ship,
// sunk a one-deck ship (its band cleared), missed once and set a mark; the
// Pirate has wounded the player's four-deck ship at (1,2) and missed once.
inline void GameInProgress(TPirat& pirateBoard, TPirat& playerBoard)
{
    LayOut(pirateBoard);
    LayOut(playerBoard, true);
    pirateBoard.Shoot(4, 5);   // sinks the single ship
    pirateBoard.Shoot(10, 10); // miss
    pirateBoard.Shoot(2, 1);   // wounds the four-deck ship
    pirateBoard.ShotMap.at(9, 9) = CellCode::Mark;
    playerBoard.Shoot(1, 2);   // wounds the player's four-deck ship
    playerBoard.Shoot(10, 10); // miss
}

inline std::vector<std::uint8_t> Bytes(const TPirat& pirateBoard, const TPirat& playerBoard)
{
    return WriteSavedGame(pirateBoard, playerBoard);
}

// A variant and its board size, for the round trips over every variant.
struct TVariantCase
{
    int kind, x, y;
};

// "Kind4_28x10": a case's name in the test's name.
inline std::string VariantCaseName(const TVariantCase& v)
{
    return "Kind" + std::to_string(v.kind) + "_" + std::to_string(v.x) + "x" + std::to_string(v.y);
}

inline void PrintTo(const TVariantCase& v, std::ostream* out)
{
    *out << VariantCaseName(v);
}

} // namespace fixture
