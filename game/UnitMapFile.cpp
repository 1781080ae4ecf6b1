// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitMapFile.h"

#include "UnitBoardCheck.h"
#include "UnitByteReader.h"
#include "UnitGameConfig.h"
#include "UnitRandom.h"

#include <algorithm>
#include <utility>

namespace {

// A few bytes that are not the whole magic: a cut-off map when they begin it.
TFileError ShortFileError(std::span<const std::uint8_t> bytes)
{
    return std::equal(bytes.begin(), bytes.end(), std::begin(kMapMagic)) ? TFileError::Truncated : TFileError::NotAMap;
}

TFileError ReadFields(std::span<const std::uint8_t> bytes, TMapFile& map)
{
    TByteReader in(bytes);
    std::span<const std::uint8_t> magic;
    if (!in.Take(sizeof kMapMagic, magic))
        return ShortFileError(bytes);
    if (!std::equal(magic.begin(), magic.end(), std::begin(kMapMagic)))
        return TFileError::NotAMap;

    std::uint8_t n = 0;
    if (!in.Byte(map.GameKind) || !in.Byte(n))
        return TFileError::Truncated;
    if (map.GameKind >= Variant::Count)
        return TFileError::BadVariant;
    if (const TFileError error = ReadFleetEntries(in, n, map.FleetPlan); error != TFileError::None)
        return error;
    if (!in.Byte(map.SizeX) || !in.Byte(map.SizeY))
        return TFileError::Truncated;
    if (!BoardSizeAllowed(map.SizeX, map.SizeY))
        return TFileError::BadSize;
    std::span<const std::uint8_t> cells;
    if (!in.Take(static_cast<std::size_t>(map.SizeX) * map.SizeY, cells))
        return TFileError::Truncated;
    map.Cells.assign(cells.begin(), cells.end());
    if (in.Left() != 0)
        return TFileError::TrailingBytes;
    return TFileError::None;
}

// Some ships, none longer than the board's longer side.
bool PlanFitsBoard(const TMapFile& map)
{
    const int longestSide = std::max(map.SizeX, map.SizeY);
    int ships = 0;
    for (std::size_t k = 0; k < map.FleetPlan.size(); ++k)
        if (map.FleetPlan[k] != 0) {
            if (static_cast<int>(k) + 1 > longestSide)
                return false;
            ships += map.FleetPlan[k];
        }
    return ships > 0;
}

// A fresh generator for each trial layout, so the verdict on a map is the
// same on every run.
constexpr std::uint32_t kTrialSeed = 0x5EEDu;

// One trial layout of the Pirate's fleet, with its own generator.
bool TrialLayout(int trial, std::uint8_t sizeX, std::uint8_t sizeY, const TFleetPlan& plan, TPirat& laidOut)
{
    TRandom random(kTrialSeed + static_cast<std::uint32_t>(trial));
    TPirat scratch(random);
    scratch.SetSize(sizeX, sizeY);
    if (!scratch.PlaceFleet(plan))
        return false;
    laidOut.ShipMap = scratch.ShipMap;
    return true;
}

// The Pirate gets a random layout of the same fleet when the map is opened.
// A crowded fleet is laid out by some seeds and not by others, so one
// unlucky trial does not refuse it.
bool PirateCanBeLaidOut(const TMapFile& map)
{
    TRandom unused;
    TPirat board(unused);
    for (int trial = 0; trial < kPirateLayoutTrials; ++trial)
        if (TrialLayout(trial, map.SizeX, map.SizeY, map.FleetPlan, board))
            return true;
    return false;
}

} // namespace

std::vector<std::uint8_t> WriteMapFile(const TMapFile& map)
{
    std::vector<std::uint8_t> out(std::begin(kMapMagic), std::end(kMapMagic));
    out.push_back(map.GameKind);
    out.push_back(static_cast<std::uint8_t>(map.FleetPlan.size()));
    out.insert(out.end(), map.FleetPlan.begin(), map.FleetPlan.end());
    out.push_back(map.SizeX);
    out.push_back(map.SizeY);
    for (std::int8_t cell : map.Cells)
        out.push_back(static_cast<std::uint8_t>(cell));
    return out;
}

TFileError ReadMapFile(std::span<const std::uint8_t> bytes, TMapFile& map)
{
    if (TFileError e = ReadFields(bytes, map); e != TFileError::None)
        return e;
    if (!PlanFitsBoard(map))
        return TFileError::BadFleet;

    TRandom unused;
    TPirat board(unused);
    LoadMapBoard(map, board);
    TShipLayout layout;
    if (TFileError e = CheckShipMap(board, layout); e != TFileError::None)
        return e;
    if (!SameFleet(map.FleetPlan, CountShips(layout, false)))
        return TFileError::FleetMismatch;
    if (!PirateCanBeLaidOut(map))
        return TFileError::NoPirateLayout;
    return TFileError::None;
}

TMapFile MapFromBoard(const TPirat& playerBoard, int gameKind, const TFleetPlan& fleetPlan)
{
    TMapFile map;
    map.GameKind = static_cast<std::uint8_t>(gameKind & 0xFF);
    map.SizeX = static_cast<std::uint8_t>(playerBoard.SizeX);
    map.SizeY = static_cast<std::uint8_t>(playerBoard.SizeY);
    map.Cells.reserve(static_cast<std::size_t>(map.SizeX) * map.SizeY);
    for (int x = 1; x <= playerBoard.SizeX; ++x)
        for (int y = 1; y <= playerBoard.SizeY; ++y)
            map.Cells.push_back(playerBoard.ShipMap.at(x, y));

    // The fleet the grid really holds: after a saved game of another
    // variant has been opened, FleetPlan no longer describes the board.
    // A grid that is not a clean layout is counted cell by cell; such a map
    // is refused when it is read back.
    TShipLayout layout;
    TFleetPlan ships;
    if (CheckShipMap(playerBoard, layout) == TFileError::None) {
        ships = CountShips(layout, false);
    } else {
        for (std::int8_t cell : map.Cells)
            if (cell > 0) {
                if (ships.size() < static_cast<std::size_t>(cell))
                    ships.resize(static_cast<std::size_t>(cell), 0);
                ++ships[static_cast<std::size_t>(cell - 1)];
            }
    }
    map.FleetPlan.assign(std::max(fleetPlan.size(), ships.size()), 0);
    std::copy(ships.begin(), ships.end(), map.FleetPlan.begin());
    return map;
}

void LoadMapBoard(const TMapFile& map, TPirat& playerBoard)
{
    playerBoard.SetSize(map.SizeX, map.SizeY);
    playerBoard.Fleet = map.FleetPlan;
    std::size_t i = 0;
    for (int x = 1; x <= map.SizeX; ++x)
        for (int y = 1; y <= map.SizeY; ++y)
            playerBoard.ShipMap.at(x, y) = map.Cells[i++];
}

bool LayOutPirateFleet(TPirat& pirateBoard, const TFleetPlan& plan)
{
    const auto sizeX = static_cast<std::uint8_t>(pirateBoard.SizeX);
    const auto sizeY = static_cast<std::uint8_t>(pirateBoard.SizeY);
    for (int attempt = 0; attempt < kPirateLayoutTrials; ++attempt) {
        pirateBoard.SetSize(sizeX, sizeY);
        if (pirateBoard.PlaceFleet(plan))
            return true;
    }
    // The board's grids are sized and empty, its Fleet loaded with the plan.
    for (int trial = 0; trial < kPirateLayoutTrials; ++trial)
        if (TrialLayout(trial, sizeX, sizeY, plan, pirateBoard))
            return true;
    return false;
}

bool OpenMapBoards(const TMapFile& map, TPirat& playerBoard, TPirat& pirateBoard)
{
    TPirat player = playerBoard; // copies share the boards' random generator
    TPirat pirate = pirateBoard;
    LoadMapBoard(map, player);
    pirate.SetSize(map.SizeX, map.SizeY);
    if (!LayOutPirateFleet(pirate, player.Fleet))
        return false;
    playerBoard = std::move(player);
    pirateBoard = std::move(pirate);
    return true;
}
