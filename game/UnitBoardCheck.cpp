// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitBoardCheck.h"

#include "UnitByteReader.h"
#include "UnitGameConfig.h"

#include <algorithm>

namespace {

// Coordinates run from 1 to the size; 0 and size + 1 are the border of the grid. Code that steps
// to neighbours relies on this test to drop the border.
bool InsideBoard(const TPirat& board, int x, int y)
{
    return x >= 1 && x <= board.SizeX && y >= 1 && y <= board.SizeY;
}

bool TouchesSegment(const TPirat& board, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx != 0 || dy != 0) && InsideBoard(board, x + dx, y + dy) && board.ShipMap.at(x + dx, y + dy) > 0)
                return true;
    return false;
}

// Collects the cells of the ship through (x, y): every segment joined to it
// sideways or at a corner, so touching ships come out as one bad shape.
std::vector<std::pair<int, int>> Component(const TPirat& board, TShipLayout& layout, int x, int y, int index)
{
    // A flood fill with its own stack. A cell gets its owner when it is pushed, not when it is
    // popped, so it can't enter the stack twice; MakeShip depends on this when it takes the number
    // of cells as the length.
    std::vector<std::pair<int, int>> cells;
    std::vector<std::pair<int, int>> stack{{x, y}};
    layout.Owner[static_cast<std::size_t>(x * layout.Rows + y)] = index;
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        cells.emplace_back(cx, cy);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int nx = cx + dx;
                const int ny = cy + dy;
                if (!InsideBoard(board, nx, ny) || board.ShipMap.at(nx, ny) <= 0)
                    continue;
                // The middle cell (dx and dy both 0) already has its owner, so it drops out here
                // without a test of its own.
                int& owner = layout.Owner[static_cast<std::size_t>(nx * layout.Rows + ny)];
                if (owner >= 0)
                    continue;
                owner = index;
                stack.emplace_back(nx, ny);
            }
    }
    return cells;
}

// The cells form one straight run whose every code is its length.
bool MakeShip(const TPirat& board, const std::vector<std::pair<int, int>>& cells, TShipRun& ship)
{
    // Component returns at least its starting cell, so cells[0] exists.
    int minX = cells[0].first, maxX = minX, minY = cells[0].second, maxY = minY;
    for (const auto& [x, y] : cells) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const int len = static_cast<int>(cells.size());
    if (minX != maxX && minY != maxY)
        return false;
    // The cells are distinct, so a straight run has no gap exactly when its longer span equals
    // their count: columns 4 to 6 of one row give spans 3 and 1 for 3 cells.
    if (maxX - minX + 1 != len && maxY - minY + 1 != len)
        return false;
    for (const auto& [x, y] : cells)
        if (board.ShipMap.at(x, y) != len)
            return false;
    ship.X = minX;
    ship.Y = minY;
    ship.Len = len;
    // A ship of one cell fits both directions; it is stored as standing in a column.
    ship.AlongRow = len > 1 && minY == maxY;
    return true;
}

bool KnownShotCode(std::int8_t code)
{
    return code >= CellCode::Mark; // 0, 1..127 and -1 to -4
}

bool NextToSunkShip(const TPirat& board, const TShipLayout& layout, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (!InsideBoard(board, x + dx, y + dy))
                continue;
            const int ship = layout.ShipAt(x + dx, y + dy);
            if (ship >= 0 &&
                layout.Ships[static_cast<std::size_t>(ship)].Hits == layout.Ships[static_cast<std::size_t>(ship)].Len)
                return true;
        }
    return false;
}

TFileError CheckShotCodes(const TPirat& board, TShipLayout& layout)
{
    // Two passes are needed: a cleared cell may come earlier in the scan than the last hit segment
    // of the ship it borders, so sunk ships are known only when the first pass is over.
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const std::int8_t shot = board.ShotMap.at(x, y);
            const std::int8_t ship = board.ShipMap.at(x, y);
            if (!KnownShotCode(shot))
                return TFileError::BadCellCode;
            // A hit stores the length code of the ship it struck. Once this holds, a positive shot
            // lies on a segment, and ShipAt below gives a real index instead of -1.
            if (shot > 0 && shot != ship)
                return TFileError::BadShots;
            if (shot == CellCode::Revealed && ship <= 0)
                return TFileError::BadShots;
            if (shot == CellCode::Miss && ship > 0)
                return TFileError::BadShots;
            if (shot == CellCode::Cleared && ship != CellCode::Halo)
                return TFileError::BadShots;
            if (shot > 0)
                ++layout.Ships[static_cast<std::size_t>(layout.ShipAt(x, y))].Hits;
        }
    // A cleared cell is only ever the band of a ship that has sunk.
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            if (board.ShotMap.at(x, y) == CellCode::Cleared && !NextToSunkShip(board, layout, x, y))
                return TFileError::BadShots;
    return TFileError::None;
}

TFileError CheckCounters(const TPirat& board)
{
    // Cleared, marked and revealed cells add to neither sum. Three hits and five misses require
    // Hits 3 and Shots 8.
    int hits = 0;
    int misses = 0;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const std::int8_t shot = board.ShotMap.at(x, y);
            hits += shot > 0;
            misses += shot == CellCode::Miss;
        }
    // Every counted shot left a hit or a miss on a cell of its own, and a
    // hit or a miss is never fired at again.
    if (board.Hits != hits || board.Shots != hits + misses)
        return TFileError::BadCounters;
    return TFileError::None;
}

// LastHit tells how the latest counted shot ended: there is such a shot,
// and it left a hit or a miss.
TFileError CheckLastHit(const TPirat& board)
{
    // With LastHit set there must be a hit; with it clear, either nothing was fired or some shot
    // missed. Shots 4 with Hits 4 therefore needs LastHit set.
    if (board.LastHit ? board.Hits == 0 : board.Shots > 0 && board.Shots == board.Hits)
        return TFileError::BadLastHit;
    return TFileError::None;
}

TFileError CheckWounded(const TPirat& board, const TShipLayout& layout)
{
    if (!board.Wounded)
        return TFileError::None; // HitX and HitY may be left over from an earlier game
    // The range test comes first because HitX and HitY come from the file and index the grid. A
    // positive code there also ensures that ShipAt finds a ship.
    if (!InsideBoard(board, board.HitX, board.HitY) || board.ShotMap.at(board.HitX, board.HitY) <= 0)
        return TFileError::BadWounded;
    const TShipRun& ship = layout.Ships[static_cast<std::size_t>(layout.ShipAt(board.HitX, board.HitY))];
    // Sinking a ship clears Wounded, so the named ship must still have an unhit segment.
    if (ship.Hits >= ship.Len)
        return TFileError::BadWounded;
    return TFileError::None;
}

} // namespace

bool BoardSizeAllowed(int sizeX, int sizeY)
{
    if (sizeX == Variant::SizeMin && sizeY == Variant::SizeMin)
        return true;
    return sizeX >= Variant::CustomMin && sizeX <= Variant::CustomMax && sizeY >= Variant::CustomMin &&
        sizeY <= Variant::CustomMax;
}

TFileError CheckShipMap(const TPirat& board, TShipLayout& layout)
{
    layout.Ships.clear();
    layout.Rows = board.SizeY + 2;
    // Sized with the border, so x * Rows + y works for the same coordinates as the grids. A 10 x
    // 10 board has Rows 12 and 144 entries, and cell (3, 4) is entry 40.
    layout.Owner.assign(static_cast<std::size_t>((board.SizeX + 2) * layout.Rows), -1);

    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const std::int8_t code = board.ShipMap.at(x, y);
            if (code < 0 && code != CellCode::Halo)
                return TFileError::BadCellCode;
        }
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            if (board.ShipMap.at(x, y) <= 0 || layout.ShipAt(x, y) >= 0)
                continue;
            // The index is handed out before the ship is stored, so Owner and Ships agree only if
            // the push follows. After an error the layout is half filled and must not be used.
            const int index = static_cast<int>(layout.Ships.size());
            TShipRun ship;
            if (!MakeShip(board, Component(board, layout, x, y, index), ship))
                return TFileError::BadShips;
            layout.Ships.push_back(ship);
        }
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const std::int8_t code = board.ShipMap.at(x, y);
            // Comparing the two truths refuses both a halo cell with no ship near it and an empty
            // cell beside a ship. The border is not looked at.
            if (code <= 0 && (code == CellCode::Halo) != TouchesSegment(board, x, y))
                return TFileError::BadHalo;
        }
    return TFileError::None;
}

TFleetPlan CountShips(const TShipLayout& layout, bool afloatOnly)
{
    TFleetPlan counts;
    for (const TShipRun& ship : layout.Ships) {
        // The size grows for sunk ships too, even when they are not counted: lengths 3, 1, 1 with
        // the 3 sunk give {2, 0, 0}.
        if (counts.size() < static_cast<std::size_t>(ship.Len))
            counts.resize(static_cast<std::size_t>(ship.Len), 0);
        if (!afloatOnly || ship.Hits < ship.Len)
            ++counts[static_cast<std::size_t>(ship.Len - 1)];
    }
    return counts;
}

bool SameFleet(const TFleetPlan& a, const TFleetPlan& b)
{
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        const int ca = k < a.size() ? a[k] : 0;
        const int cb = k < b.size() ? b[k] : 0;
        if (ca != cb)
            return false;
    }
    return true;
}

TFileError CheckPlayState(const TPirat& board, TShipLayout& layout)
{
    // Reset first, so checking the same layout again does not add the hits twice.
    for (TShipRun& ship : layout.Ships)
        ship.Hits = 0;
    if (layout.Ships.empty())
        return TFileError::BadFleet;
    if (TFileError e = CheckShotCodes(board, layout); e != TFileError::None)
        return e;
    // Fleet covers the longest ship and counts exactly the ships still afloat.
    const TFleetPlan whole = CountShips(layout, false);
    // The afloat count needs the hits from CheckShotCodes. With ships of 4, 2 and 2 and one of the
    // 2s sunk, Fleet must read {0, 1, 0, 1}, with more zeros allowed after it.
    if (board.Fleet.size() < whole.size() || !SameFleet(board.Fleet, CountShips(layout, true)))
        return TFileError::FleetMismatch;
    if (TFileError e = CheckCounters(board); e != TFileError::None)
        return e;
    if (TFileError e = CheckLastHit(board); e != TFileError::None)
        return e;
    return CheckWounded(board, layout);
}

TFileError CheckPirateShooting(const TPirat& board, const TShipLayout& layout)
{
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            const std::int8_t shot = board.ShotMap.at(x, y);
            if (shot == CellCode::Mark || shot == CellCode::Revealed)
                return TFileError::PlayerBoardMark;
        }
    // Every sinking cleared the band round the ship, and nothing undoes that here.
    for (const TShipRun& ship : layout.Ships) {
        if (ship.Hits < ship.Len)
            continue;
        const int x2 = ship.AlongRow ? ship.X + ship.Len : ship.X + 1;
        const int y2 = ship.AlongRow ? ship.Y + 1 : ship.Y + ship.Len;
        for (int x = std::max(ship.X - 1, 1); x <= std::min(x2, static_cast<int>(board.SizeX)); ++x)
            for (int y = std::max(ship.Y - 1, 1); y <= std::min(y2, static_cast<int>(board.SizeY)); ++y)
                if (board.ShotMap.at(x, y) == CellCode::Water)
                    return TFileError::UnclearedBand;
    }
    const TShipRun* wounded = nullptr;
    for (const TShipRun& ship : layout.Ships)
        if (ship.Hits > 0 && ship.Hits < ship.Len) {
            if (wounded || !board.Wounded)
                return TFileError::UnfinishedShip;
            wounded = &ship;
        }
    if (!wounded)
        return TFileError::None; // a Wounded with no such ship was refused by CheckWounded
    // The Pirate only ever fires next to the ends of the run of hits.
    int first = -1;
    int last = -1;
    for (int i = 0; i < wounded->Len; ++i) {
        const int x = wounded->AlongRow ? wounded->X + i : wounded->X;
        const int y = wounded->AlongRow ? wounded->Y : wounded->Y + i;
        if (board.ShotMap.at(x, y) > 0) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    return last - first + 1 == wounded->Hits ? TFileError::None : TFileError::BadWounded;
}

TFileError ReadFleetEntries(TByteReader& in, std::uint8_t n, TFleetPlan& plan)
{
    if (n < 1 || n > kMaxFleetLength)
        return TFileError::BadFleet;
    std::span<const std::uint8_t> entries;
    if (!in.Take(n, entries))
        return TFileError::Truncated;
    // The entries are only a view of the reader's buffer; assign copies them. On either error
    // above, the plan keeps its old content.
    plan.assign(entries.begin(), entries.end());
    return TFileError::None;
}
