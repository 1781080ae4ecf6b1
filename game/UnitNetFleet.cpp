// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetFleet.h"

#include "UnitBoardCheck.h"
#include "UnitCrypto.h"

#include <algorithm>
#include <cstring>

namespace {

bool Bit(const TNetBytes& layout, std::size_t i)
{
    return (layout[i / 8] >> (i % 8)) & 1;
}

bool OnBoard(const TPirat& b, int x, int y)
{
    return x >= 1 && x <= b.SizeX && y >= 1 && y <= b.SizeY;
}

std::int8_t ShotCode(const TPirat& b, int x, int y)
{
    return OnBoard(b, x, y) ? b.ShotMap.at(x, y) : 0;
}

// The cells of a ship, by index 0 .. Len-1.
int CellX(const TNetShip& s, int i)
{
    return s.X + (s.AxisCode == Axis::AlongRow ? i : 0);
}
int CellY(const TNetShip& s, int i)
{
    return s.Y + (s.AxisCode == Axis::AlongColumn ? i : 0);
}

bool InShip(const TNetShip& s, int x, int y)
{
    for (int i = 0; i < s.Len; ++i)
        if (CellX(s, i) == x && CellY(s, i) == y)
            return true;
    return false;
}

// A hit may join the hits beside it in one line only, and no hit touches it corner to corner.
bool FitsBesideHits(const TPirat& view, int x, int y)
{
    const bool row = ShotCode(view, x - 1, y) > 0 || ShotCode(view, x + 1, y) > 0;
    const bool column = ShotCode(view, x, y - 1) > 0 || ShotCode(view, x, y + 1) > 0;
    if (row && column)
        return false;
    for (int dx : {-1, 1})
        for (int dy : {-1, 1})
            if (ShotCode(view, x + dx, y + dy) > 0)
                return false;
    return true;
}

// The hits in line through (x, y), the cell itself counted as one.
int RunThrough(const TPirat& view, int x, int y)
{
    // Adding all four directions is right only after FitsBesideHits has ruled out hits on both
    // axes. Two hits to the left and one to the right give 4.
    int run = 1;
    for (const auto& d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        for (int k = 1; ShotCode(view, x + k * d.first, y + k * d.second) > 0; ++k)
            ++run;
    return run;
}

bool SunkShipPossible(const TPirat& view, int x, int y, const TNetShip& s)
{
    if (s.Len < 1 || s.Len > view.Fleet.size() || view.Fleet[s.Len - 1] == 0)
        return false;
    if (!OnBoard(view, s.X, s.Y) || !OnBoard(view, CellX(s, s.Len - 1), CellY(s, s.Len - 1)) || !InShip(s, x, y))
        return false;
    if (s.Len == 1 && s.AxisCode != Axis::AlongColumn)
        return false; // one cell has one description, the one ShipThrough gives
    for (int i = 0; i < s.Len; ++i) {
        const int cx = CellX(s, i), cy = CellY(s, i);
        if ((cx != x || cy != y) && view.ShotMap.at(cx, cy) <= 0)
            return false;
    }
    const int x2 = CellX(s, s.Len - 1), y2 = CellY(s, s.Len - 1);
    for (int bx = s.X - 1; bx <= x2 + 1; ++bx)
        for (int by = s.Y - 1; by <= y2 + 1; ++by)
            if (!InShip(s, bx, by) && ShotCode(view, bx, by) > 0)
                return false;
    return true;
}

} // namespace

bool NetRulesAllowed(int sizeX, int sizeY, const TFleetPlan& plan)
{
    if (!BoardSizeAllowed(sizeX, sizeY) || plan.empty() || plan.size() > static_cast<std::size_t>(kMaxFleetLength))
        return false;
    int cells = 0, ships = 0;
    for (std::size_t k = 0; k < plan.size(); ++k) {
        // Four ships of 1, three of 2, two of 3 and one of 4 make 20 cells. The gaps between ships
        // are not counted, so passing does not promise that a layout exists.
        cells += plan[k] * static_cast<int>(k + 1);
        ships += plan[k];
        if (plan[k] > 0 && static_cast<int>(k + 1) > std::max(sizeX, sizeY))
            return false;
    }
    return ships > 0 && cells <= sizeX * sizeY;
}

// One bit a cell, column by column, with the spare bits of the last byte left 0, so equal fleets
// give equal bytes. On 10 by 10, cell (2, 3) has index 12: byte 1, bit 4.
TNetBytes CanonicalLayout(const TPirat& board)
{
    TNetBytes layout(NetLayoutBytes(board.SizeX, board.SizeY), 0);
    std::size_t i = 0;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y, ++i)
            if (board.ShipMap.at(x, y) > 0)
                layout[i / 8] = static_cast<std::uint8_t>(layout[i / 8] | (1u << (i % 8)));
    return layout;
}

namespace {

TCryptoBytes Tag(const char* tag)
{
    return {reinterpret_cast<const std::uint8_t*>(tag), std::strlen(tag)};
}

} // namespace

TNetDigest FleetCommitment(const TNetBinding& binding, const TNetSecret& salt, int sizeX, int sizeY,
                           const TNetBytes& layout)
{
    const std::uint8_t role = binding.Host ? 'H' : 'J';
    const std::uint8_t size[2] = {static_cast<std::uint8_t>(sizeX), static_cast<std::uint8_t>(sizeY)};
    return Sha256({Tag("shtormal-fleet-2"), {&role, 1}, binding.HostKey, binding.JoinKey, salt, size, layout});
}

TNetDigest CoinCommitment(const TNetBinding& binding, const TNetSecret& coin)
{
    const std::uint8_t role = binding.Host ? 'H' : 'J';
    return Sha256({Tag("shtormal-coin-2"), {&role, 1}, binding.HostKey, binding.JoinKey, coin});
}

bool BoardFromLayout(const TNetBytes& layout, const TFleetPlan& plan, TPirat& board)
{
    if (layout.size() != NetLayoutBytes(board.SizeX, board.SizeY))
        return false;
    board.SetSize(static_cast<std::uint8_t>(board.SizeX), static_cast<std::uint8_t>(board.SizeY));
    const auto at = [&](int x, int y) {
        return OnBoard(board, x, y) && Bit(layout, static_cast<std::size_t>((x - 1) * board.SizeY + (y - 1)));
    };
    TFleetPlan found;
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y) {
            if (!at(x, y) || board.ShipMap.at(x, y) > 0)
                continue;
            int along = 1, down = 1;
            while (at(x + along, y))
                ++along;
            while (at(x, y + down))
                ++down;
            if (along > 1 && down > 1)
                return false;
            const int len = std::max(along, down);
            const std::uint8_t dir = along > 1 ? Dir::Horizontal : Dir::Vertical;
            if (!board.PlaceShip(static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(x),
                                 static_cast<std::uint8_t>(y), dir))
                return false;
            if (found.size() < static_cast<std::size_t>(len))
                found.resize(static_cast<std::size_t>(len), 0);
            if (found[static_cast<std::size_t>(len - 1)] == 255)
                return false;
            ++found[static_cast<std::size_t>(len - 1)];
        }
    for (int x = 1; x <= board.SizeX; ++x)
        for (int y = 1; y <= board.SizeY; ++y)
            if (at(x, y) != (board.ShipMap.at(x, y) > 0))
                return false; // a bent ship leaves segments no run started from
    if (!SameFleet(found, plan))
        return false;
    board.Fleet = plan;
    return true;
}

TNetShip ShipThrough(const TPirat& board, std::uint8_t x, std::uint8_t y)
{
    TNetShip ship;
    if (!OnBoard(board, x, y) || board.ShipMap.at(x, y) <= 0)
        return ship;
    const auto isShip = [&](int cx, int cy) { return OnBoard(board, cx, cy) && board.ShipMap.at(cx, cy) > 0; };
    // Looking along the row is enough to choose the axis because ships do not touch. A ship of one
    // cell counts as along the column.
    const bool alongRow = isShip(x - 1, y) || isShip(x + 1, y);
    // Walks back to the lowest end, then measures forward: for cells (3, 2) to (5, 2) hit at (4,
    // 2), the start is 3 and the length 3.
    int sx = x, sy = y;
    if (alongRow)
        while (isShip(sx - 1, sy))
            --sx;
    else
        while (isShip(sx, sy - 1))
            --sy;
    int len = 0;
    while (isShip(sx + (alongRow ? len : 0), sy + (alongRow ? 0 : len)))
        ++len;
    ship.X = static_cast<std::uint8_t>(sx);
    ship.Y = static_cast<std::uint8_t>(sy);
    ship.Len = static_cast<std::uint8_t>(len);
    ship.AxisCode = alongRow ? Axis::AlongRow : Axis::AlongColumn;
    return ship;
}

TNetAnswerKind AnswerShot(TPirat& board, std::uint8_t x, std::uint8_t y, TNetShip& sunk)
{
    sunk = {};
    if (!board.Shoot(x, y))
        return TNetAnswerKind::Miss;
    const TNetShip ship = ShipThrough(board, x, y);
    // Shoot has already recorded this hit, so one remaining cell without a hit means the ship is
    // still afloat.
    for (int i = 0; i < ship.Len; ++i)
        if (board.ShotMap.at(CellX(ship, i), CellY(ship, i)) <= 0)
            return TNetAnswerKind::Hit;
    sunk = ship;
    return TNetAnswerKind::Sunk;
}

TNetMessage AnswerMessage(TPirat& board, std::uint8_t x, std::uint8_t y)
{
    TNetMessage answer;
    answer.Type = TNetType::Answer;
    answer.X = x;
    answer.Y = y;
    answer.Answer = AnswerShot(board, x, y, answer.Ship);
    return answer;
}

// A miss is accepted for any cell on the board, while a hit or a sinking must fit the hits
// recorded so far.
bool AnswerPossible(const TPirat& view, std::uint8_t x, std::uint8_t y, TNetAnswerKind kind, const TNetShip& ship)
{
    if (!OnBoard(view, x, y))
        return false;
    if (kind == TNetAnswerKind::Miss)
        return true;
    if (view.ShotMap.at(x, y) != CellCode::Water || !FitsBesideHits(view, x, y))
        return false;
    // A run as long as the largest ship afloat would have sunk it: with 4 the largest, a hit that
    // makes the run 4 cannot be a plain hit.
    if (kind == TNetAnswerKind::Hit)
        return RunThrough(view, x, y) < view.LargestAfloat();
    return SunkShipPossible(view, x, y, ship);
}

void ApplyAnswer(TPirat& view, std::uint8_t x, std::uint8_t y, TNetAnswerKind kind, const TNetShip& ship)
{
    ++view.Shots;
    if (kind == TNetAnswerKind::Miss) {
        view.ShotMap.at(x, y) = CellCode::Miss;
        view.LastHit = false;
        return;
    }
    ++view.Hits;
    view.LastHit = true;
    if (kind == TNetAnswerKind::Hit) {
        // The ship's length is still unknown here; the sinking later replaces this code with it
        // along the whole ship.
        view.ShotMap.at(x, y) = kNetHitCode;
        view.Wounded = true;
        view.HitX = x;
        view.HitY = y;
        return;
    }
    for (int i = 0; i < ship.Len; ++i)
        view.ShotMap.at(CellX(ship, i), CellY(ship, i)) = static_cast<std::int8_t>(ship.Len);
    view.MarkAround(ship.X, ship.Y, ship.Len, ship.AxisCode);
    view.ShipSunk(ship.Len);
    // Sends PirateNetShot back to searching instead of finishing off a ship already sunk.
    view.Wounded = false;
}

bool PirateNetShot(const TPirat& view, std::uint8_t& x, std::uint8_t& y)
{
    if (view.AllSunk())
        return false;
    // The choosing methods may fire and change the board, so they work on a copy and only the
    // coordinates are kept.
    TPirat probe = view; // its ShipMap is all water, so the probing shot is a miss
    if (probe.Wounded) {
        x = probe.HitX;
        y = probe.HitY;
        const std::int32_t before = probe.Shots;
        probe.FinishOffShot(x, y);
        // The count shows whether a finishing shot was really fired; if not, the search below
        // chooses.
        if (probe.Shots != before)
            return true;
    }
    // Gives the coordinates a defined value before the search, whose result is still checked
    // against the view.
    x = y = 1;
    probe.ChooseSearchShot(x, y, probe.LargestAfloat());
    if (OnBoard(view, x, y) && view.ShotMap.at(x, y) == CellCode::Water)
        return true;
    // No ship afloat fits anywhere: only lying answers lead here. Any cell
    // left will do, so that the lie shows once the board is used up.
    for (int cx = 1; cx <= view.SizeX; ++cx)
        for (int cy = 1; cy <= view.SizeY; ++cy)
            if (view.ShotMap.at(cx, cy) == CellCode::Water) {
                x = static_cast<std::uint8_t>(cx);
                y = static_cast<std::uint8_t>(cy);
                return true;
            }
    return false;
}
