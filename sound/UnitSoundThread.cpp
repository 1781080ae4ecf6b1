// Temporary: replaced by the sound work.
#include "UnitSoundThread.h"

TGameSound::TGameSound(const TGameConfig& config)
    : m_config(config)
{
}

TGameSound::~TGameSound() = default;

void TGameSound::PlayGameSound(std::uint8_t)
{
}
