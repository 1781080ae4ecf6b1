/*
 * Exports the sound factory under an unmangled name, resolvable by string.
 */
#include "SoundModule.h"

#include <QtGlobal>

#include "UnitSoundThread.h"

extern "C" Q_DECL_EXPORT TSoundOutput* ShtormalCreateSound(const TGameConfig& config)
{
    return new TGameSound(config);
}
