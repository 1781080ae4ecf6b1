// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a saved game or a map file was refused. The readers only name the
// fault; the window turns it into a message.
enum class TFileError {
    None,
    NotAMap,         // the first ten bytes are not the map magic
    MapNotSavedGame, // a map file where the saved game should be
    Truncated,       // the file ends before its last field
    TrailingBytes,   // bytes follow the last field
    BadVariant,      // a variant the options do not have
    BadSize,         // a board size no variant allows
    SizesDiffer,     // the two boards of a saved game are not of one size
    BadFleet,        // a fleet with no ships, or lengths the board cannot hold
    NoPirateLayout,  // the Pirate's random layout finds no place for this fleet
    BadCellCode,     // a cell code that does not exist
    BadShips,        // ships that touch, bend, or are not as long as their code says
    BadHalo,         // the band around the ships is not where the ships are
    FleetMismatch,   // the fleet counts disagree with the ships on the grid
    BadShots,        // what was fired at disagrees with where the ships are
    BadCounters,     // shot and hit counters other than the hits and misses on the grid
    BadLastHit,      // LastHit not 0 or 1, or not what the last shot did
    BadWounded,      // Wounded not 0 or 1, or a wounded ship that is not there
    PlayerBoardMark, // a mark or a revealed ship on the player's board
    UnfinishedShip,  // a ship of the player hit and afloat that the Pirate is not finishing off
    UnclearedBand,   // water left in the band round a sunk ship of the player, which the Pirate clears
    RevealedInPlay,  // the Pirate's ships shown while the player's fleet is afloat
    NotRevealed,     // the Pirate has won, yet its ships were not shown
    BothFleetsSunk,  // no game ends with both fleets sunk
    BadTurns,        // the misses on the two boards do not alternate as the turns do
};
