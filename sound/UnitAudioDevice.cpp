// SPDX-License-Identifier: GPL-3.0-or-later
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
    effect.play();
}

void TSystemAudio::Beep()
{
    QApplication::beep();
}
