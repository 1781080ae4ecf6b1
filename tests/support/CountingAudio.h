// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A stand-in for the sound module's audio device.
#include <functional>

#include "sound/UnitAudioDevice.h"

namespace testsupport {

// The system's audio, with the output check replaceable and a count of what
// was started and beeped (the beep itself is kept quiet).
class CountingAudio : public TAudioDevice
{
public:
    bool HasOutput() const override { return hasOutput ? hasOutput() : m_system.HasOutput(); }
    void Start(QSoundEffect& effect) override
    {
        ++started;
        m_system.Start(effect);
    }
    void Beep() override { ++beeps; }

    std::function<bool()> hasOutput; // empty: the system's own check
    int started = 0;
    int beeps = 0;

private:
    TSystemAudio m_system;
};

} // namespace testsupport
