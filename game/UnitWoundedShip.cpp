// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitWoundedShip.h"

#include "UnitClass.h"

namespace {

bool OnBoard(const TPirat& board, int x, int y)
{
    return x >= 1 && x <= board.SizeX && y >= 1 && y <= board.SizeY;
}

bool IsHit(const TPirat& board, int x, int y)
{
    return OnBoard(board, x, y) && board.ShotMap.at(x, y) > 0;
}

// The run of hits through (x, y) along one axis, lowest first.
std::vector<TCell> RunThrough(const TPirat& board, int x, int y, int dx, int dy)
{
    int sx = x, sy = y;
    while (IsHit(board, sx - dx, sy - dy))
        sx -= dx, sy -= dy;
    std::vector<TCell> run;
    for (int cx = sx, cy = sy; IsHit(board, cx, cy); cx += dx, cy += dy)
        run.push_back({cx, cy});
    return run;
}

} // namespace

TWoundedShip TWoundedShip::Of(const TPirat& board)
{
    TWoundedShip ship;
    const int x = board.HitX, y = board.HitY;
    if (!board.Wounded || !OnBoard(board, x, y) || board.ShotMap.at(x, y) <= 0)
        return ship;
    std::vector<TCell> row = RunThrough(board, x, y, 1, 0);
    std::vector<TCell> column = RunThrough(board, x, y, 0, 1);
    if (column.size() > 1) {
        ship.axis = TAxis::AlongColumn;
        ship.hits = std::move(column);
    } else if (row.size() > 1) {
        ship.axis = TAxis::AlongRow;
        ship.hits = std::move(row);
    } else {
        ship.hits = std::move(row);
    }
    return ship;
}

std::vector<TWoundedShip::TPlacement> TWoundedShip::Placements(const TPirat& board, int length) const
{
    std::vector<TPlacement> placements;
    if (length < 1 || hits.empty() || static_cast<int>(hits.size()) > length)
        return placements;
    const TCell first = hits.front();
    const TCell last = hits.back();
    for (const TAxis along : {TAxis::AlongRow, TAxis::AlongColumn}) {
        if (axis != TAxis::Open && axis != along)
            continue;
        const int dx = along == TAxis::AlongRow ? 1 : 0;
        const int dy = 1 - dx;
        const int runStart = dx ? first.X : first.Y;
        const int runEnd = dx ? last.X : last.Y;
        // The window starts no later than the run and ends no sooner.
        for (int start = runEnd - length + 1; start <= runStart; ++start) {
            bool fits = true;
            for (int i = 0; i < length && fits; ++i) {
                const int cx = dx ? start + i : first.X;
                const int cy = dy ? start + i : first.Y;
                const int pos = dx ? cx : cy;
                const bool inRun = pos >= runStart && pos <= runEnd;
                fits = OnBoard(board, cx, cy) && (inRun || board.ShotMap.at(cx, cy) == 0);
            }
            if (fits)
                placements.push_back({dx ? start : first.X, dy ? start : first.Y, along});
        }
    }
    return placements;
}

std::vector<int> TWoundedShip::PossibleLengths(const TPirat& board) const
{
    std::vector<int> lengths;
    if (hits.empty())
        return lengths;
    const int shortest = static_cast<int>(hits.size()) + 1; // afloat: a cell of it is not hit yet
    for (int length = shortest; length <= static_cast<int>(board.Fleet.size()); ++length)
        if (board.Fleet[static_cast<std::size_t>(length - 1)] > 0 && !Placements(board, length).empty())
            lengths.push_back(length);
    return lengths;
}
