// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitSearchByRecount.h"

#include "UnitClass.h"
#include "UnitRandom.h"

#include <vector>

void ChooseSearchShotByRecount(TPirat& board, std::uint8_t& X, std::uint8_t& Y, std::uint8_t Len)
{
    struct Cell
    {
        std::uint8_t x, y;
    };
    std::vector<Cell> candidates;
    candidates.reserve(static_cast<std::size_t>(board.SizeX) * board.SizeY);
    int best = 0;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const Cell cell{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
            const int c = board.CountPlacements(cell.x, cell.y, Len);
            // Counts of 0, 2, 1, 2 leave the second and fourth cells: the first is cleared when 2
            // beats it, the third is passed over.
            if (c == best) {
                candidates.push_back(cell);
            } else if (c > best) {
                best = c;
                candidates.clear();
                candidates.push_back(cell);
            }
        }
    if (candidates.empty())
        return;
    const Cell chosen = candidates[board.Generator().Random(static_cast<std::uint32_t>(candidates.size()))];
    X = chosen.x;
    Y = chosen.y;
}
