// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes given to the layout-line reader, which reads
// the layouts the Pirate remembers in the settings and the simulator's fleet
// files. A line is refused with a reason or gives a sound fleet: one that
// writes back to a line read as the same layout, lies on a board as it says,
// and the Pirate can sink to the last ship.
#include <cstdlib>
#include <string>
#include <string_view>

#include "UnitLayout.h"
#include "UnitPirateTurn.h"
#include "UnitRandom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<TLayout> layout = ParseLayoutLine(line, error);
    if (!layout) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (!error.empty())
        std::abort();

    std::string again;
    const std::optional<TLayout> reread = ParseLayoutLine(LayoutLine(*layout), again);
    if (!reread || !(*reread == *layout))
        std::abort();

    TRandom random(static_cast<std::uint32_t>(size));
    TPirat board(random);
    if (!PutLayout(*layout, board) || !(LayoutOf(board) == *layout) || board.Fleet != layout->Plan())
        std::abort();
    for (int turn = 0; turn <= board.SizeX * board.SizeY; ++turn)
        if (HodPirata(board, nullptr) == TTurnEnd::PirateWon)
            return 0;
    std::abort();
}
