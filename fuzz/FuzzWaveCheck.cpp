// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a sound file, judged by the wave check that
// stands between a file and the audio output. Whatever it accepts is a RIFF
// wave file and holds a "data" chunk.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect> // complete for the sound unit's members under clang
#include <QString>
#include <QTemporaryDir>

#include "FuzzScratch.h"

#include <cstdint>
#include <cstdlib>

#include "sound/UnitSoundThread.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir(ScratchFolder(QStringLiteral("shtormal-fuzz-wave-XXXXXX")));
    if (!dir.isValid())
        std::abort();
    const QString path = dir.filePath(QStringLiteral("mimo.wav"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    if (!TGameSound::IsPlayableWave(path))
        return 0;
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE" || !bytes.contains("data"))
        std::abort();
    return 0;
}
