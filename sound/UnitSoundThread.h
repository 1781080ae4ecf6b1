#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QSoundEffect;
struct TGameConfig;

// TGameSound: plays the game's sounds without ever making the window wait.
// Codes: 1 miss, 2 wounded, 3 sunk, 9 the Pirate's victory; others play nothing.
// Playback is asynchronous; the four sounds are loaded the first time one is
// played. A new sound cuts off the one still playing. A missing or broken
// file is replaced by the system beep.
//
// Each sound plays on a voice of its own, made for that one playback and
// dropped when the next sound starts: an effect stopped in mid-sound and
// started again can stay silent for the rest of the run (a quick player's
// burst of shots did that), so no playback ever reuses one.
class TGameSound
{
public:
    explicit TGameSound(const TGameConfig& config);
    ~TGameSound();

    // Starts the sound of a code when sounds are on and an audio output
    // exists; returns at once.
    void PlayGameSound(std::uint8_t code);

    // The file name of a code ("mimo.wav" for 1 …); empty for a code without a sound.
    static QString SoundFileName(std::uint8_t code);

    // Where the files are looked for, in this order: the installed data, the
    // data of an install moved elsewhere (../share/shtormal/sounds beside the
    // program), the source tree (a run from the build tree), the current folder.
    static QStringList DefaultSoundFolders();
    QStringList SoundFolders() const { return m_folders; }
    // Replaces the folders (tests); sounds already loaded are dropped.
    void SetSoundFolders(const QStringList& folders);

    // The file that plays for a code: its name in the first folder that holds
    // it; empty when no folder does or the code has no sound.
    QString SoundFile(std::uint8_t code) const;

    // Whether a file is a complete RIFF wave file of plain PCM samples, the
    // kind the audio output decodes. Qt may never finish loading an empty or
    // cut-off file and then hangs when that sound is freed, so such a file
    // is never handed over: the beep plays instead.
    static bool IsPlayableWave(const QString& file);

    // Replaces the audio-output test (by default: the system lists an output).
    void SetOutputCheck(std::function<bool()> hasOutput) { m_hasOutput = std::move(hasOutput); }

    // What happened so far, for tests: sounds handed to the audio output,
    // beeps played instead of a missing or broken file, and whether the
    // sound of a code is playing now.
    int StartedCount() const { return m_startedCount; }
    int BeepCount() const { return m_beepCount; }
    bool IsPlaying(std::uint8_t code) const;
    bool Loaded() const { return m_loaded; } // the sounds were loaded (on the first play)

private:
    static constexpr std::size_t SoundCount = 4;

    static int SlotOf(std::uint8_t code); // index into the sound table, -1 for none
    static bool SystemHasOutput();
    void LoadSounds();
    void DropSounds();
    void StopAll();
    void Start(int slot);
    void DropVoice();
    void OnStatusChanged(int slot);
    void Beep();

    const TGameConfig& m_config;
    QStringList m_folders = DefaultSoundFolders();
    std::function<bool()> m_hasOutput = &TGameSound::SystemHasOutput;
    std::array<std::unique_ptr<QSoundEffect>, SoundCount> m_effects; // null: no file found
    std::unique_ptr<QSoundEffect> m_voice; // the sound playing now, made for it alone
    int m_voiceSlot = -1;
    bool m_loaded = false;
    int m_pendingSlot = -1; // asked for while still loading; starts once loaded
    int m_startedCount = 0;
    int m_beepCount = 0;
};
