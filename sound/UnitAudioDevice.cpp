#include "UnitAudioDevice.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

bool TSystemAudio::HasOutput() const
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void TSystemAudio::Start(QSoundEffect& effect)
{
    // Follow the user's current output (headphones plugged in since loading).
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (!output.isNull() && effect.audioDevice() != output)
        effect.setAudioDevice(output);
    effect.play();
}

void TSystemAudio::Beep()
{
    QApplication::beep();
}
