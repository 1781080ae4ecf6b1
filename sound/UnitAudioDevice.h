// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSoundEffect;

// TAudioDevice: what the game's sounds are played on.
class TAudioDevice
{
public:
    virtual ~TAudioDevice() = default;
    // Whether an output exists to play on; without one nothing is started.
    virtual bool HasOutput() const = 0;
    // Begins the playback of a sound: a voice made for this one playback.
    virtual void Start(QSoundEffect& effect) = 0;
    // The system beep, played for a missing or broken file.
    virtual void Beep() = 0;
};

// TSystemAudio: the desktop's default audio output and its beep.
class TSystemAudio : public TAudioDevice
{
public:
    bool HasOutput() const override;
    void Start(QSoundEffect& effect) override;
    void Beep() override;
};
