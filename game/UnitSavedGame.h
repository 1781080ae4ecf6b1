// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "UnitClass.h"
#include "UnitFileError.h"

// The saved game: the record of PirateBoard, then that of PlayerBoard, with
// no header. One record: fleet length n, Fleet, LastHit, HitX, HitY,
// Wounded, SizeX, SizeY (bytes), Shots, Hits (16-bit little-endian), then
// ShipMap and ShotMap cells as signed bytes, column by column, border left out.

// Which board a fault was found on.
enum class TSavedBoard { None, Pirate, Player };

struct TSavedGameError
{
    TFileError Error = TFileError::None;
    TSavedBoard Board = TSavedBoard::None;

    bool Ok() const { return Error == TFileError::None; }
};

// The longest file a game of the largest board and fleet can give.
constexpr std::size_t kSavedGameMaxBytes = 2 * (11 + 28 + 2 * 28 * 28);

std::vector<std::uint8_t> WriteSavedGame(const TPirat& pirateBoard, const TPirat& playerBoard);

// Reads a whole saved game into the two boards, which should be fresh
// objects: on failure they hold a partial read and must be thrown away.
// Refuses any file that the game could not have written or could not play
// on: each board as play leaves it, and the two together as one game.
TSavedGameError ReadSavedGame(std::span<const std::uint8_t> bytes, TPirat& pirateBoard, TPirat& playerBoard);

// Replaces the two boards by a saved game, only when the whole file is
// sound; on failure they are left exactly as they were.
TSavedGameError LoadSavedGame(std::span<const std::uint8_t> bytes, TPirat& pirateBoard, TPirat& playerBoard);
