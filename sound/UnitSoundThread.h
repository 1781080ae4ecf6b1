// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "UnitAudioDevice.h"
#include "UnitSoundOutput.h"

class QSoundEffect;
struct TPreferences;

// TGameSound: plays the game's sounds without ever making the window wait.
// Codes (TSoundCode): 1 miss, 2 wounded, 3 sunk, 9 the Pirate's victory; others play nothing.
// Playback is asynchronous; the four sounds are loaded the first time one is
// played. A new sound cuts off the one still playing. A missing or broken
// file is replaced by the system beep.
//
// Each sound plays on a voice of its own, made for that one playback and
// dropped when the next sound starts: an effect stopped in mid-sound and
// started again can stay silent for the rest of the run (a quick player's
// burst of shots did that), so no playback ever reuses one.
class TGameSound : public TSoundOutput
{
public:
    // Plays on `device`, or on the system's audio when none is given (a
    // device given must outlive the sounds), the files found in `folders`.
    explicit TGameSound(const TPreferences& preferences, TAudioDevice* device = nullptr,
                        QStringList folders = DefaultSoundFolders());
    ~TGameSound() override;

    void PlayGameSound(TSoundCode code) override { PlayGameSound(static_cast<std::uint8_t>(code)); }

    // Starts the sound of a code when sounds are on and an audio output
    // exists; returns at once.
    void PlayGameSound(std::uint8_t code);

    // The file name of a code ("mimo.wav" for 1 …); empty for a code without a sound.
    static QString SoundFileName(std::uint8_t code);

    // Where the files are looked for, in this order: the install's data
    // folder relative to the program's own folder (so an install works under
    // any prefix, and moved elsewhere as a whole), the folder "sounds" beside
    // the program (a build tree, where the build copies them). Never the
    // current folder, nor any folder the program was built in.
    static QStringList DefaultSoundFolders();

    // The file that plays for a code: its name in the first folder that holds
    // it; empty when no folder does or the code has no sound.
    QString SoundFile(std::uint8_t code) const;

    // Whether a file is a complete RIFF wave file of plain PCM samples, the
    // kind the audio output decodes. Qt may never finish loading an empty or
    // cut-off file and then hangs when that sound is freed, so such a file
    // is never handed over: the beep plays instead.
    static bool IsPlayableWave(const QString& file);

    // Whether the sound of a code is playing now.
    bool IsPlaying(std::uint8_t code) const;
    bool Loaded() const { return m_loaded; } // the sounds were loaded (on the first play)
    // Whether a sound file is still being read. Qt's sample cache loses what
    // it was reading when the effect goes first, so tests let it finish.
    bool Loading() const;

private:
    static constexpr std::size_t SoundCount = 4;

    static int SlotOf(std::uint8_t code); // index into the sound table, -1 for none
    void LoadSounds();
    void DropSounds();
    void StopAll();
    void Start(int slot);
    void DropVoice();
    void OnStatusChanged(int slot);

    const TPreferences& m_preferences;
    const QStringList m_folders;
    TSystemAudio m_systemAudio;
    TAudioDevice* m_device = &m_systemAudio;
    std::array<std::unique_ptr<QSoundEffect>, SoundCount> m_effects; // null: no file found
    std::unique_ptr<QSoundEffect> m_voice;                           // the sound playing now, made for it alone
    int m_voiceSlot = -1;
    bool m_loaded = false;
    int m_pendingSlot = -1; // asked for while still loading; starts once loaded
};
