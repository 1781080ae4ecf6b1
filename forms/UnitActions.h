// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

// The main window's named actions. Each is a QAction whose object name is
// the action's name, held in a table indexed by this type, so a misspelt
// action does not compile.
enum class TActionId {
    // reached by the user through menus, the tool bar and keys
    SysExit,
    NewGame,
    OptionsGame,
    Help,
    TopWin,
    Statistics, // the player's games against each level of the Pirate
    HowToPlay,  // the rules and the controls
    Editor,
    SaveGame,
    OpenGame,
    Link,
    SaveMap,
    OpenMap,
    Coach, // "Подсказка": the chances of the Pirate's ships shown over its grid
    // the program's own steps, shown nowhere
    Init,
    HodPirata,  // the Pirate's whole turn on the right grid
    KonIgr1,    // end of game, the player won
    KonIgr2,    // end of game, the Pirate won
    NewNetGame, // leaves a network game: the next one is the Pirate's again
    Exterior,   // lays out grids, window and status panels
    OtrisStat,  // draws the shot and hit counters
    OtrisKart1, // redraws the whole left grid
    OtrisKart2, // redraws the whole right grid
    PaintKonIgr1,
    PaintKonIgr2,
    NewWin, // the hall-of-fame check after the player's victory
    GetShelFolder,
    Count
};

constexpr std::size_t kActionCount = static_cast<std::size_t>(TActionId::Count);

// The object name of each action, in the order of TActionId.
constexpr std::array<const char*, kActionCount> kActionNames{
    "SysExit",    "NewGame",    "OptionsGame",  "Help",         "TopWin",     "Statistics",   "HowToPlay",
    "Editor",     "SaveGame",   "OpenGame",     "Link",         "SaveMap",    "OpenMap",      "Coach",
    "Init",       "HodPirata",  "KonIgr1",      "KonIgr2",      "NewNetGame", "Exterior",     "OtrisStat",
    "OtrisKart1", "OtrisKart2", "PaintKonIgr1", "PaintKonIgr2", "NewWin",     "GetShelFolder"};

// The five panels of the status bar, left to right.
enum class TStatusPanel {
    PlayerShots = 0, // the player's shots at the Pirate's board
    PlayerHits = 1,
    Result = 2,      // the result of the player's last shot
    PirateShots = 3, // the Pirate's shots at the player's board
    PirateHits = 4,
};
constexpr std::size_t kStatusPanelCount = 5;
