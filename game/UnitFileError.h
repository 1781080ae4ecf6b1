#pragma once

// Why a saved game or a map file was refused. The readers only name the
// fault; the window turns it into a message.
enum class TFileError {
    None,
    NotAMap,       // the first ten bytes are not the map magic
    Truncated,     // the file ends before its last field
    TrailingBytes, // bytes follow the last field
    BadVariant,    // a variant the options do not have
    BadSize,       // a board size no variant allows, or two boards of different size
    BadFleet,      // a fleet with no ships, lengths the board cannot hold, or no layout
    BadCellCode,   // a cell code that does not exist
    BadShips,      // ships that touch, bend, or are not as long as their code says
    BadHalo,       // the band around the ships is not where the ships are
    FleetMismatch, // the fleet counts disagree with the ships on the grid
    BadShots,      // what was fired at disagrees with where the ships are
    BadCounters,   // shot and hit counters impossible for the grid
    BadFlags,      // a flag that is not 0 or 1, or a wounded ship that is not there
};
