// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "platform/ShellFolders.h"

class SettingsStore;
class TFileNamePrompt;
class TModuleSource;
class TPaceClock;
class TScreenReader;
class TSoundOutput;
class TVictoryScreen;

// TMainServices: what the main window works through, handed to it when it
// is made. The program gives its own (TProgramServices); a test replaces
// some with stand-ins. Every one but Sound is given; all outlive the window.
struct TMainServices
{
    SettingsStore* Settings = nullptr;
    TVictoryScreen* VictoryScreen = nullptr;   // shown when the player has won
    TFileNamePrompt* FileNamePrompt = nullptr; // asks where a game or map is saved and opened from
    TScreenReader* ScreenReader = nullptr;     // told of a changed status text or grid name
    TPaceClock* PaceClock = nullptr;           // paces the Pirate's turn shown shot by shot
    TPaceClock* AnimationClock = nullptr;      // ticks the sea's animation, a frame a tick
    std::function<bool()> ReducedMotion;       // whether the desktop asks for less motion now
    std::function<bool()> TrayExists;          // whether the desktop has a tray now
    std::function<TShellPaths()> ShellFolders; // where the launchers and the saved game go (GetShelFolder)
    const TModuleSource* Modules = nullptr;    // where the sound and network modules are found
    // Where the game's sounds go; none: the sound module, loaded on the
    // first sound and following the game's sound switch.
    TSoundOutput* Sound = nullptr;
};
