// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes given to the saved-game reader. An accepted
// game must write back to the very same bytes, and play must go on from it
// without fault: the Pirate's turn, on fresh cells only, and a shot of the
// player.
#include <cstdlib>
#include <span>

#include "UnitPirateTurn.h"
#include "UnitRandom.h"
#include "UnitSavedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    TRandom random(static_cast<std::uint32_t>(size));
    TPirat pirateBoard(random);
    TPirat playerBoard(random);
    if (!ReadSavedGame(bytes, pirateBoard, playerBoard).Ok())
        return 0;

    const std::vector<std::uint8_t> again = WriteSavedGame(pirateBoard, playerBoard);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
        std::abort();

    // The Pirate never fires twice at a cell: each counted shot leaves a hit
    // or a miss on a cell that showed neither before.
    const auto shotCells = [](const TPirat& board) {
        int cells = 0;
        for (int x = 1; x <= board.SizeX; ++x)
            for (int y = 1; y <= board.SizeY; ++y)
                cells += board.ShotMap.at(x, y) > 0 || board.ShotMap.at(x, y) == CellCode::Miss;
        return cells;
    };
    const int cellsBefore = shotCells(playerBoard);
    const int shotsBefore = playerBoard.Shots;
    HodPirata(playerBoard, nullptr);
    if (shotCells(playerBoard) - cellsBefore != playerBoard.Shots - shotsBefore)
        std::abort();
    for (int x = 1; x <= pirateBoard.SizeX; ++x)
        for (int y = 1; y <= pirateBoard.SizeY; ++y)
            if (!pirateBoard.AlreadyShot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y))) {
                pirateBoard.Shoot(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
                pirateBoard.RevealShips();
                return 0;
            }
    return 0;
}
