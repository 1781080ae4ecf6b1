// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

class SettingsStore;

// TBoardOptions: how the grids are shown and played, kept under "Board/" in
// the settings store. The defaults are the plain look, the smallest cells and
// the Pirate's whole turn shown at once.
struct TBoardOptions
{
    static constexpr std::array<int, 4> kCellSizes{14, 21, 28, 42}; // the options' presets, in pixels per cell
    static constexpr int kMinCellSize = 14;                         // the smallest cell, and the first
    static constexpr int kMaxCellSize = 120;                        // the largest a window may grow its cells to

    bool Keyboard = true;     // a cursor on the grids, moved and fired by keys
    bool Accessible = true;   // the grids and the status texts reach screen readers
    bool ShapeImages = false; // cell images told apart by shape, not by colour alone
    bool ShowBand = false;    // the cleared band round a sunk ship is drawn
    int CellSize = 14;        // kMinCellSize to kMaxCellSize: a preset, or what the window was resized to
    bool PacedPirate = false; // the Pirate's shots appear one at a time
    bool SeaLook = false;     // the drawn sea "Морской" and its dialogs; before ShapeImages
    bool Animations = true;   // a short animation for a hit and a sinking in the drawn look

    bool operator==(const TBoardOptions&) const = default;

    // The options kept in the store; a value missing or out of range keeps its default.
    static TBoardOptions Load(const SettingsStore& store);
    // Writes them all together; false (the store as before) when that failed.
    bool Save(SettingsStore& store) const;
};
