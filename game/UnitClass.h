// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "UnitPlacementCounts.h"

class TRandom;
struct TLayoutPrior;

// A fleet plan: entry k is the number of ships of length k+1.
using TFleetPlan = std::vector<std::uint8_t>;

// Yrec: one column of a grid, its cells indexed by row (border rows included).
struct Yrec
{
    std::vector<std::int8_t> Cells;
};

// more: one whole grid, its columns indexed by column (border columns included).
struct more
{
    std::vector<Yrec> Columns;

    std::int8_t& at(int x, int y) { return Columns[x].Cells[y]; }
    std::int8_t at(int x, int y) const { return Columns[x].Cells[y]; }
};

// ShipMap codes: 0 water, 1..127 a segment of a ship of that length, -2 halo.
// ShotMap codes: 0 unknown, 1..127 a hit segment, and the negative codes below.
namespace CellCode {
constexpr std::int8_t Water = 0;
constexpr std::int8_t Revealed = -1; // a segment never hit, shown after the Pirate's victory
constexpr std::int8_t Miss = -2;     // in ShotMap a miss, in ShipMap the halo around a ship
constexpr std::int8_t Halo = -2;
constexpr std::int8_t Cleared = -3; // band around a sunk ship, known to be empty
constexpr std::int8_t Mark = -4;    // the player's right-click mark
} // namespace CellCode

// Direction codes of PlaceShip and random placement.
namespace Dir {
constexpr std::uint8_t Horizontal = 0;
constexpr std::uint8_t Vertical = 1;
} // namespace Dir

// Axis codes of CanPlace and MarkAround (the reverse of Dir).
namespace Axis {
constexpr std::uint8_t AlongColumn = 0;
constexpr std::uint8_t AlongRow = 1;
} // namespace Axis

// TPirat: one side's battlefield. Its grids carry a border of one cell on
// every side, so neighbours of any board cell can be read without bounds tests.
// Coordinates are 1-based, column first. The random draws of its placement and
// search operations come from the generator handed to it.
class TPirat
{
public:
    explicit TPirat(TRandom& random);

    // The board's state, read and written directly by drawing and the file formats.
    TFleetPlan Fleet;       // ships of length k+1 with a segment not hit
    std::uint8_t HitX = 0;  // column of the latest hit that left its ship afloat
    std::uint8_t HitY = 0;  // row of that hit
    bool Wounded = false;   // a ship is hit and not yet sunk
    bool LastHit = false;   // the latest counted shot hit a segment
    more ShipMap;           // the fleet layout
    more ShotMap;           // what the shooter knows of this board
    std::int32_t Shots = 0; // shots fired at this board since SetSize
    std::int32_t Hits = 0;  // of these, first hits on a segment
    std::int32_t SizeX = 0; // columns
    std::int32_t SizeY = 0; // rows
    // How the shooter expects this board's fleet to be laid out before a
    // shot is fired; nullptr for the program's own layout. It tells nothing
    // of the fleet itself.
    std::shared_ptr<const TLayoutPrior> Prior;

    // --- grids and fleet ---
    void SetSize(std::uint8_t X, std::uint8_t Y); // fresh empty grids; keeps Fleet, HitX, HitY
    bool AllSunk() const;
    std::uint8_t LargestAfloat() const;                // 0 when nothing is afloat
    bool IsShip(std::uint8_t X, std::uint8_t Y) const; // false off the board
    void ShipSunk(std::uint8_t Len);

    // --- placement ---
    // The ship fits on cells of code 0 of Grid (ShipMap or ShotMap of this
    // board); every cell, across the axis too, must lie on the board.
    bool CanPlace(const more& Grid, std::uint8_t X, std::uint8_t Y, std::uint8_t Len, std::uint8_t AxisCode) const;
    bool PlaceShip(std::uint8_t Len, std::uint8_t X, std::uint8_t Y, std::uint8_t DirCode); // with its halo
    bool PlaceShipRandom(std::uint8_t Len); // one attempt: draws X, then Y, then direction
    // Lays the whole plan out at random, longest ships first. False when the
    // grids were never sized, or when the plan cannot be laid out (then the
    // grids are left empty).
    bool PlaceFleet(TFleetPlan Plan);

    // --- shots ---
    bool Shoot(std::uint8_t X, std::uint8_t Y);    // true on a segment; off the board false, nothing changes
    bool IsAfloat(std::uint8_t X, std::uint8_t Y); // marks the band of a sunk ship
    // Whether the ship with a segment at (X, Y) has a segment not yet hit;
    // false off the board, on water and for a one-segment ship. Changes nothing.
    bool HitShipAfloat(std::uint8_t X, std::uint8_t Y) const;
    void MarkAround(std::uint8_t X, std::uint8_t Y, std::uint8_t Len, std::uint8_t AxisCode);
    bool AlreadyShot(std::uint8_t X, std::uint8_t Y) const; // the player may not fire there
    void RevealShips();

    // --- the Pirate's targeting ---
    std::uint8_t CountPlacements(std::uint8_t X, std::uint8_t Y, std::uint8_t Len) const; // recounted
    // Draws once from the cells of the highest count, kept up to date rather
    // than recounted; with grids not shaped like the board it draws nothing.
    void ChooseSearchShot(std::uint8_t& X, std::uint8_t& Y, std::uint8_t Len);
    bool SearchShot(std::uint8_t& X, std::uint8_t& Y, std::uint8_t Len);
    bool FinishOffShot(std::uint8_t& X, std::uint8_t& Y);

    // The counts behind ChooseSearchShot for ships of length Len, brought up
    // to date with ShotMap; nullptr when the grids are not shaped like the board.
    const TPlacementCounts* SearchCounts(std::uint8_t Len);

    // The generator every random choice on this board draws from.
    TRandom& Generator() const { return *m_random; }

    // Bounds of PlaceFleet. For the fixed fleets a ship needs at most a few
    // hundred random attempts and no dead end showed in 200,000 layouts per
    // variant, so the chance that one fresh start is needed is far below one
    // in a million and a refused fixed variant is out of reach; a plan that
    // cannot be laid out is refused within a few milliseconds.
    static constexpr int kPlaceFleetRestarts = 20; // fresh starts before a plan is refused
    static constexpr int kAttemptsPerCell = 16;    // random attempts for one ship, per board cell
    static constexpr int kScanAfterPerCell = 2;    // failed attempts per cell before a look for room

private:
    bool OnBoard(int x, int y) const { return x >= 1 && x <= SizeX && y >= 1 && y <= SizeY; }
    struct TShipSpan
    {
        std::uint8_t X, Y, Len, AxisCode; // the first segment, the length, Axis::AlongRow or AlongColumn
        bool Sunk;                        // every segment hit
    };
    std::optional<TShipSpan> ShipAt(std::uint8_t X, std::uint8_t Y) const;
    bool PlanCanFit(const TFleetPlan& Plan) const;
    bool HasRoomFor(std::uint8_t Len) const;
    bool LayOutOnce(const TFleetPlan& Plan);

    TRandom* m_random;
    TPlacementCounts m_counts;
    std::vector<std::uint16_t> m_candidates; // board cell indices, reused by the search
};
