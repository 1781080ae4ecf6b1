// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UnitSoundOutput.h"

struct TPreferences;

// The sound module (libshtormal-sound): the game's sounds with Qt Multimedia,
// built apart from the program so that the toolkit's audio is loaded only
// when the first sound plays. The caller owns what the factory returns; the
// preferences must outlive it.
#define SHTORMAL_SOUND_MODULE "shtormal-sound"
#define SHTORMAL_SOUND_FACTORY "ShtormalCreateSound"
using TCreateSound = TSoundOutput* (*)(const TPreferences& preferences);
