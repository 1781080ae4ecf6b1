// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundModule.h"

#include <QtGlobal>

#include "UnitSoundThread.h"

extern "C" Q_DECL_EXPORT TSoundOutput* ShtormalCreateSound(const TPreferences& preferences)
{
    return new TGameSound(preferences);
}
