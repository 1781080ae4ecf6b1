// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "UnitClass.h"
#include "UnitFileError.h"

// A map file (.dvm): the magic (byte 9 and "DrelvoMap"), the variant, the
// fleet length n and n counts, columns, rows, then the player's ShipMap as
// signed bytes, column by column, border left out.
struct TMapFile
{
    std::uint8_t GameKind = 1;      // the variant the map was made in
    TFleetPlan FleetPlan;           // ships on the grid, by length
    std::uint8_t SizeX = 0;         // columns
    std::uint8_t SizeY = 0;         // rows
    std::vector<std::int8_t> Cells; // SizeX * SizeY ShipMap codes, column by column
};

// The ten bytes every map starts with (MapMagic).
constexpr std::uint8_t kMapMagic[10] = {9, 'D', 'r', 'e', 'l', 'v', 'o', 'M', 'a', 'p'};

// The longest map the largest board and fleet can give.
constexpr std::size_t kMapFileMaxBytes = 14 + 28 + 28 * 28;

std::vector<std::uint8_t> WriteMapFile(const TMapFile& map);

// Trial layouts, each with a seed of its own, that decide whether the
// Pirate can be given a map's fleet; as many fresh tries when it is opened.
constexpr int kPirateLayoutTrials = 8;

// Reads and checks a whole map: a layout the game could have made, with
// exactly the ships its fleet lists, a fleet the Pirate's layout places for
// at least one of the trial seeds, a known variant, an allowed size and no
// bytes left over. `map` is meaningful only on success.
TFileError ReadMapFile(std::span<const std::uint8_t> bytes, TMapFile& map);

// The map of the player's board: its ShipMap, and its ships counted by
// length into as many entries as fleetPlan has or its longest ship needs.
TMapFile MapFromBoard(const TPirat& playerBoard, int gameKind, const TFleetPlan& fleetPlan);

// The player's board of a map: sized, its fleet afloat, its grid filled.
void LoadMapBoard(const TMapFile& map, TPirat& playerBoard);

// Lays the plan out at random on the Pirate's sized board: a few tries of
// its own generator, then the trial seeds that accepted the map. False, with
// empty grids, only for a fleet that ReadMapFile refuses.
bool LayOutPirateFleet(TPirat& pirateBoard, const TFleetPlan& plan);

// Starts play on a map: the player's board from the map, the Pirate's with
// a fresh random layout of the same fleet. False, with both boards left as
// they were, when no layout for the Pirate was found.
bool OpenMapBoards(const TMapFile& map, TPirat& playerBoard, TPirat& pirateBoard);
