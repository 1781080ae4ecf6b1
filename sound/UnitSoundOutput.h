// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The game's sounds, each by the number the sound module knows it by.
enum class TSoundCode : std::uint8_t {
    Miss = 1,      // the player's shot missed
    Wounded = 2,   // a ship of the Pirate wounded
    Sunk = 3,      // a ship of the Pirate sunk
    PirateWon = 9, // the Pirate has won
};

// TSoundOutput: where the main window sends the sound of a game event. It
// returns at once and never makes the game wait.
class TSoundOutput
{
public:
    virtual ~TSoundOutput() = default;
    virtual void PlayGameSound(TSoundCode code) = 0;
};
