// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes given to the map reader. An accepted map must
// write back to the very same bytes, from the map and from the board it
// fills, and the Pirate must be able to play it to the end.
#include <cstdlib>
#include <span>

#include "UnitMapFile.h"
#include "UnitPirateTurn.h"
#include "UnitRandom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    TMapFile map;
    if (ReadMapFile(bytes, map) != TFileError::None)
        return 0;

    const std::vector<std::uint8_t> again = WriteMapFile(map);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
        std::abort();

    TRandom random(static_cast<std::uint32_t>(size));
    TPirat playerBoard(random);
    LoadMapBoard(map, playerBoard);
    const std::vector<std::uint8_t> fromBoard = WriteMapFile(MapFromBoard(playerBoard, map.GameKind, map.FleetPlan));
    if (fromBoard != again)
        std::abort();

    // Every ship of a checked map can be sunk by the Pirate's play.
    for (int turn = 0; turn <= playerBoard.SizeX * playerBoard.SizeY; ++turn)
        if (HodPirata(playerBoard, nullptr) == TTurnEnd::PirateWon)
            return 0;
    std::abort();
}
