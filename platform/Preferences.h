// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// TPreferences: the player's choices that are no rule of the game and last
// for the run of the program: the options window sets them, the main window
// keeps them, the sound output reads them.
struct TPreferences
{
    bool SoundOn = true; // "Звук": the game's sounds are played
};
