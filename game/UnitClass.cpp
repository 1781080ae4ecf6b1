// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitClass.h"

#include <optional>

#include "UnitRandom.h"

#include <algorithm>

namespace {

// One border cell is added on each side, so 10 x 10 becomes 12 x 12 with indexes 0 to 11.
// PlaceShip can then write halo, and IsAfloat look at neighbours, past the edge of the board
// without a range test.
void MakeGrid(more& grid, int columns, int rows)
{
    grid.Columns.clear();
    grid.Columns.resize(static_cast<std::size_t>(columns) + 2);
    for (Yrec& column : grid.Columns)
        column.Cells.assign(static_cast<std::size_t>(rows) + 2, 0);
}

} // namespace

// Only the address is kept, so the generator must outlive the board. The grids stay empty until
// SetSize.
TPirat::TPirat(TRandom& random)
    : m_random(&random)
{
}

// ---------------------------------------------------------------- grids and fleet

void TPirat::SetSize(std::uint8_t X, std::uint8_t Y)
{
    // Fleet, HitX and HitY keep their old values: PlaceFleet sets the first, and FinishOffShot
    // reads the other two only while Wounded is set.
    SizeX = X;
    SizeY = Y;
    Hits = 0;
    Shots = 0;
    LastHit = false;
    Wounded = false;
    MakeGrid(ShipMap, X, Y);
    MakeGrid(ShotMap, X, Y);
    // The placement counts belong to the old ShotMap and must not serve the new one.
    m_counts.Invalidate();
}

// An empty Fleet also counts as all sunk, so Shoot refuses to fire before a fleet is set.
bool TPirat::AllSunk() const
{
    for (std::uint8_t count : Fleet)
        if (count != 0)
            return false;
    return true;
}

std::uint8_t TPirat::LargestAfloat() const
{
    // The test comes before the decrement takes effect in the body, so the unsigned k stops at 0
    // without wrapping. Fleet {2, 0, 1, 0} gives 3.
    for (std::size_t k = Fleet.size(); k-- > 0;)
        if (Fleet[k] != 0)
            return static_cast<std::uint8_t>(k + 1);
    return 0;
}

bool TPirat::IsShip(std::uint8_t X, std::uint8_t Y) const
{
    return OnBoard(X, Y) && ShipMap.at(X, Y) > 0;
}

void TPirat::ShipSunk(std::uint8_t Len)
{
    // Lengths start at 1 and entries at 0. The test for a count above 0 keeps the unsigned entry
    // from wrapping to 255.
    if (Len >= 1 && Len <= Fleet.size() && Fleet[Len - 1] > 0)
        --Fleet[Len - 1];
}

// ---------------------------------------------------------------- placement

bool TPirat::CanPlace(const more& Grid, std::uint8_t X, std::uint8_t Y, std::uint8_t Len, std::uint8_t AxisCode) const
{
    if (AxisCode == Axis::AlongRow) {
        if (X < 1 || X + Len - 1 > SizeX || Y < 1 || Y > SizeY)
            return false;
        for (int i = 0; i < Len; ++i)
            if (Grid.at(X + i, Y) != 0)
                return false;
        return true;
    }
    if (AxisCode == Axis::AlongColumn) {
        if (Y < 1 || Y + Len - 1 > SizeY || X < 1 || X > SizeX)
            return false;
        for (int i = 0; i < Len; ++i)
            if (Grid.at(X, Y + i) != 0)
                return false;
        return true;
    }
    return false;
}

bool TPirat::PlaceShip(std::uint8_t Len, std::uint8_t X, std::uint8_t Y, std::uint8_t DirCode)
{
    // The length is stored as a signed 8-bit cell code, where 127 is the largest value.
    if (Len < 1 || Len > 127)
        return false;
    const auto code = static_cast<std::int8_t>(Len);
    if (DirCode == Dir::Horizontal) {
        if (!CanPlace(ShipMap, X, Y, Len, Axis::AlongRow))
            return false;
        // The halo fills the whole rectangle and the ship is then written over its middle; the
        // other order would erase the ship. A ship of 3 at (4, 5) takes columns 3 to 7 and rows 4
        // to 6. No other ship can lie there, or its halo would have made CanPlace refuse.
        for (int x = X - 1; x <= X + Len; ++x)
            for (int y = Y - 1; y <= Y + 1; ++y)
                ShipMap.at(x, y) = CellCode::Halo;
        for (int i = 0; i < Len; ++i)
            ShipMap.at(X + i, Y) = code;
        return true;
    }
    if (DirCode == Dir::Vertical) {
        if (!CanPlace(ShipMap, X, Y, Len, Axis::AlongColumn))
            return false;
        for (int x = X - 1; x <= X + 1; ++x)
            for (int y = Y - 1; y <= Y + Len; ++y)
                ShipMap.at(x, y) = CellCode::Halo;
        for (int i = 0; i < Len; ++i)
            ShipMap.at(X, Y + i) = code;
        return true;
    }
    return false;
}

bool TPirat::PlaceShipRandom(std::uint8_t Len)
{
    // Separate statements fix the order of the three draws. As arguments of one call their order
    // would be unspecified, and one seed could give different layouts.
    const auto X = static_cast<std::uint8_t>(m_random->Random(SizeX) + 1);
    const auto Y = static_cast<std::uint8_t>(m_random->Random(SizeY) + 1);
    const auto D = static_cast<std::uint8_t>(m_random->Random(2));
    return PlaceShip(Len, X, Y, D);
}

// A quick test that refuses plans no layout can hold: each ship with the
// halo cells right of and below it covers (Len+1) x 2 cells of the board
// grown by one column and one row, and these rectangles never overlap.
bool TPirat::PlanCanFit(const TFleetPlan& Plan) const
{
    // On 10 x 10 the area is 121. Four ships of 1, three of 2, two of 3 and one of 4 need 16 + 18
    // + 16 + 10 = 60, so that plan passes. Passing is no promise of a layout; LayOutOnce still has
    // to find one.
    const long area = static_cast<long>(SizeX + 1) * (SizeY + 1);
    long needed = 0;
    for (std::size_t k = 0; k < Plan.size(); ++k) {
        if (Plan[k] == 0)
            continue;
        const long len = static_cast<long>(k) + 1;
        if (len > 127 || (len > SizeX && len > SizeY))
            return false;
        needed += (len + 1) * 2 * Plan[k];
    }
    return needed <= area;
}

// True when a ship of length Len still fits somewhere on the ship grid.
bool TPirat::HasRoomFor(std::uint8_t Len) const
{
    // Draws no random numbers, so the scan does not shift the sequence that later placements use.
    for (int x = 1; x <= SizeX; ++x)
        for (int y = 1; y <= SizeY; ++y) {
            const auto cx = static_cast<std::uint8_t>(x);
            const auto cy = static_cast<std::uint8_t>(y);
            if (CanPlace(ShipMap, cx, cy, Len, Axis::AlongRow) || CanPlace(ShipMap, cx, cy, Len, Axis::AlongColumn))
                return true;
        }
    return false;
}

// One layout from an empty grid; false when some ship found no place within
// its bound of attempts. Once the attempts for a ship reach a few per cell,
// one full scan tells a crowded grid from one with no room left at all, so a
// dead end is given up at once rather than after the whole bound.
bool TPirat::LayOutOnce(const TFleetPlan& Plan)
{
    const long cells = static_cast<long>(SizeX) * SizeY;
    const long attempts = kAttemptsPerCell * cells;
    const long scanAfter = kScanAfterPerCell * cells;
    // Longest ships go first, while long free runs still exist; short ships would break these up.
    for (std::size_t len = Plan.size(); len >= 1; --len) {
        const int count = Fleet[len - 1];
        const auto shipLen = static_cast<std::uint8_t>(len);
        for (int ship = 0; ship < count; ++ship) {
            long tries = 0;
            while (!PlaceShipRandom(shipLen)) {
                ++tries;
                // Testing for equality runs the costly scan at most once for each ship.
                if (tries >= attempts || (tries == scanAfter && !HasRoomFor(shipLen)))
                    return false;
            }
        }
    }
    return true;
}

bool TPirat::PlaceFleet(TFleetPlan Plan)
{
    // Set before the layout because LayOutOnce takes its counts from Fleet. It stays set even when
    // no layout is found.
    Fleet = Plan;
    if (ShipMap.Columns.empty())
        return false;
    if (PlanCanFit(Plan)) {
        for (int start = 0; start < kPlaceFleetRestarts; ++start) {
            // The first start takes the grid as it stands; later ones must clear away the ships of
            // the failed try.
            if (start > 0)
                MakeGrid(ShipMap, SizeX, SizeY);
            if (LayOutOnce(Plan))
                return true;
        }
    }
    // A failed layout leaves both grids empty instead of a part of the fleet.
    MakeGrid(ShipMap, SizeX, SizeY);
    MakeGrid(ShotMap, SizeX, SizeY);
    return false;
}

// ---------------------------------------------------------------- shots

bool TPirat::Shoot(std::uint8_t X, std::uint8_t Y)
{
    if (AllSunk() || !OnBoard(X, Y))
        return false;
    std::int8_t& shot = ShotMap.at(X, Y);
    const std::int8_t ship = ShipMap.at(X, Y);
    if (shot == 0 && ship > 0) {
        LastHit = true;
        ++Shots;
        ++Hits;
        // Must be written before IsAfloat is asked, because that compares the two grids and would
        // otherwise miss the hit that sinks the ship.
        shot = ship;
        if (IsAfloat(X, Y)) {
            Wounded = true;
            HitX = X;
            HitY = Y;
        } else {
            ShipSunk(static_cast<std::uint8_t>(ship));
            Wounded = false;
        }
        return true;
    }
    // Reports a ship without counting a shot: the segment was hit before, or its shot cell holds
    // some other code than 0.
    if (shot > 0 || ship > 0)
        return true;
    // What gets here has no ship and counts as a new miss, a cleared cell included. A caller that
    // must not count a cell twice has to ask AlreadyShot first.
    LastHit = false;
    ++Shots;
    shot = CellCode::Miss;
    return false;
}

// The ship with a segment at (X, Y): where it starts, how it lies and
// whether every segment of it is hit. Nothing off the board or on water.
std::optional<TPirat::TShipSpan> TPirat::ShipAt(std::uint8_t X, std::uint8_t Y) const
{
    if (!OnBoard(X, Y))
        return std::nullopt;
    const std::int8_t c = ShipMap.at(X, Y);
    if (c <= 0)
        return std::nullopt;
    if (c == 1)
        return TShipSpan{X, Y, 1, Axis::AlongRow, ShotMap.at(X, Y) == 1};
    const bool alongRow = ShipMap.at(X + 1, Y) == c || ShipMap.at(X - 1, Y) == c;
    if (alongRow) {
        int S = X;
        while (S - 1 >= 1 && ShipMap.at(S - 1, Y) == c)
            --S;
        bool sunk = true;
        for (int i = 0; i < c && sunk; ++i)
            sunk = S + i <= SizeX && ShotMap.at(S + i, Y) == ShipMap.at(S + i, Y);
        return TShipSpan{static_cast<std::uint8_t>(S), Y, static_cast<std::uint8_t>(c), Axis::AlongRow, sunk};
    }
    int S = Y;
    while (S - 1 >= 1 && ShipMap.at(X, S - 1) == c)
        --S;
    bool sunk = true;
    for (int i = 0; i < c && sunk; ++i)
        sunk = S + i <= SizeY && ShotMap.at(X, S + i) == ShipMap.at(X, S + i);
    return TShipSpan{X, static_cast<std::uint8_t>(S), static_cast<std::uint8_t>(c), Axis::AlongColumn, sunk};
}

bool TPirat::IsAfloat(std::uint8_t X, std::uint8_t Y)
{
    const std::optional<TShipSpan> ship = ShipAt(X, Y);
    if (!ship)
        return false;
    if (ship->Sunk)
        MarkAround(ship->X, ship->Y, ship->Len, ship->AxisCode);
    return !ship->Sunk && ship->Len > 1;
}

bool TPirat::HitShipAfloat(std::uint8_t X, std::uint8_t Y) const
{
    const std::optional<TShipSpan> ship = ShipAt(X, Y);
    return ship && !ship->Sunk && ship->Len > 1;
}

void TPirat::MarkAround(std::uint8_t X, std::uint8_t Y, std::uint8_t Len, std::uint8_t AxisCode)
{
    int x1, x2, y1, y2;
    if (AxisCode == Axis::AlongRow) {
        x1 = X - 1, x2 = X + Len, y1 = Y - 1, y2 = Y + 1;
    } else if (AxisCode == Axis::AlongColumn) {
        x1 = X - 1, x2 = X + 1, y1 = Y - 1, y2 = Y + Len;
    } else {
        return;
    }
    if (!OnBoard(X, Y))
        return;
    // The band of a ship inside the board lies inside the bordered grid; the
    // clamp only keeps a damaged layout from reaching past it.
    if (x1 < 0)
        x1 = 0;
    if (y1 < 0)
        y1 = 0;
    if (x2 > SizeX + 1)
        x2 = SizeX + 1;
    if (y2 > SizeY + 1)
        y2 = SizeY + 1;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (ShotMap.at(x, y) == 0)
                ShotMap.at(x, y) = CellCode::Cleared;
}

bool TPirat::AlreadyShot(std::uint8_t X, std::uint8_t Y) const
{
    // A cell off the board counts as shot, so nobody is invited to fire there. A marked or
    // revealed cell counts as shot too, while a cleared one does not.
    if (!OnBoard(X, Y))
        return true;
    const std::int8_t code = ShotMap.at(X, Y);
    return code != 0 && code != CellCode::Cleared;
}

void TPirat::RevealShips()
{
    for (int x = 1; x <= SizeX; ++x)
        for (int y = 1; y <= SizeY; ++y) {
            std::int8_t& shot = ShotMap.at(x, y);
            // Hits keep their codes, and a mark on a cell without a ship stays.
            if (ShipMap.at(x, y) > 0 && (shot == 0 || shot == CellCode::Mark))
                shot = CellCode::Revealed;
        }
}

// ---------------------------------------------------------------- the Pirate's targeting

std::uint8_t TPirat::CountPlacements(std::uint8_t X, std::uint8_t Y, std::uint8_t Len) const
{
    // Every window through a cell holds the cell itself: one that is not
    // free counts 0 without looking further.
    if (OnBoard(X, Y) && ShotMap.at(X, Y) != 0)
        return 0;
    // Counts the windows of Len cells that hold this cell, along both directions. For X 5 and Len
    // 3 they start at columns 3, 4 and 5. The test k >= 1 must come before the cast, which would
    // turn -1 into 255.
    int count = 0;
    for (int k = X; k >= X - Len + 1; --k)
        if (k >= 1 && CanPlace(ShotMap, static_cast<std::uint8_t>(k), Y, Len, Axis::AlongRow))
            ++count;
    for (int k = Y; k >= Y - Len + 1; --k)
        if (k >= 1 && CanPlace(ShotMap, X, static_cast<std::uint8_t>(k), Len, Axis::AlongColumn))
            ++count;
    return static_cast<std::uint8_t>(count);
}

void TPirat::ChooseSearchShot(std::uint8_t& X, std::uint8_t& Y, std::uint8_t Len)
{
    // With no counts, X and Y keep what the caller put in, and SearchShot then fires at that cell.
    const TPlacementCounts* counts = SearchCounts(Len);
    if (counts == nullptr)
        return;
    // The cells of the highest count, columns outer and rows inner, exactly
    // as a scan that restarts its list at every higher count would list them.
    const std::vector<std::uint8_t>& all = counts->Counts();
    if (all.empty())
        return;
    const std::uint8_t best = *std::max_element(all.begin(), all.end());
    m_candidates.clear();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == best)
            m_candidates.push_back(static_cast<std::uint16_t>(i));
    // One draw settles ties evenly. The indexes run down each column, so with SizeY 10 index 23 is
    // column 3, row 4.
    const std::uint16_t chosen = m_candidates[m_random->Random(static_cast<std::uint32_t>(m_candidates.size()))];
    X = static_cast<std::uint8_t>(chosen / SizeY + 1);
    Y = static_cast<std::uint8_t>(chosen % SizeY + 1);
}

const TPlacementCounts* TPirat::SearchCounts(std::uint8_t Len)
{
    // The pointer leads to this board's own counts, which a later call may change.
    return m_counts.Update(ShotMap, SizeX, SizeY, Len) ? &m_counts : nullptr;
}

bool TPirat::SearchShot(std::uint8_t& X, std::uint8_t& Y, std::uint8_t Len)
{
    ChooseSearchShot(X, Y, Len);
    return Shoot(X, Y);
}

bool TPirat::FinishOffShot(std::uint8_t& X, std::uint8_t& Y)
{
    if (AllSunk() || !Wounded)
        return false;
    if (!OnBoard(HitX, HitY))
        return false;
    int x = HitX;
    int y = HitY;
    const std::int8_t c = ShotMap.at(x, y);
    X = HitX;
    Y = HitY;

    auto code = [this](int cx, int cy) { return ShotMap.at(cx, cy); };
    const bool alongRow = (x + 1 <= SizeX && code(x + 1, y) == c) || (x - 1 >= 1 && code(x - 1, y) == c);
    const bool alongColumn = (y + 1 <= SizeY && code(x, y + 1) == c) || (y - 1 >= 1 && code(x, y - 1) == c);

    int tx = 0, ty = 0; // the candidate; 0 means none
    if (alongColumn) {
        int S = y, E = y;
        while (S - 1 >= 1 && code(x, S - 1) == c)
            --S;
        while (E + 1 <= SizeY && code(x, E + 1) == c)
            ++E;
        if (E + 1 <= SizeY && code(x, E + 1) == 0)
            tx = x, ty = E + 1;
        else if (S - 1 >= 1 && code(x, S - 1) == 0)
            tx = x, ty = S - 1;
    } else if (alongRow) {
        int S = x, E = x;
        while (S - 1 >= 1 && code(S - 1, y) == c)
            --S;
        while (E + 1 <= SizeX && code(E + 1, y) == c)
            ++E;
        if (E + 1 <= SizeX && code(E + 1, y) == 0)
            tx = E + 1, ty = y;
        else if (S - 1 >= 1 && code(S - 1, y) == 0)
            tx = S - 1, ty = y;
    } else {
        const int neighbours[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& n : neighbours)
            if (OnBoard(n[0], n[1]) && code(n[0], n[1]) == 0) {
                tx = n[0], ty = n[1];
                break;
            }
    }
    if (tx == 0)
        return false;

    X = static_cast<std::uint8_t>(tx);
    Y = static_cast<std::uint8_t>(ty);
    return Shoot(X, Y); // a cell not fired at: a hit or a miss, counted as any shot
}
