// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the settings file, read by the settings
// store and the hall of fame, then a new champion recorded over them. A
// record that is reported written must read back whole from a fresh store,
// and the other slots must keep what they held; one reported failed must
// leave the file as it was.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "FuzzScratch.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/HallOfFame.h"
#include "platform/SettingsStore.h"

namespace {

const std::array<QString, 6> kNames = {QStringLiteral("Анна"),       QString(),
                                       QStringLiteral("a=b;c, d"),   QStringLiteral("  пробел  "),
                                       QStringLiteral("\\\"[x]\"#"), QStringLiteral("@Variant(x)")};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir(ScratchFolder(QStringLiteral("shtormal-fuzz-settings-XXXXXX")));
    if (!dir.isValid())
        std::abort();
    const QString path = dir.filePath(QStringLiteral("Tarvik.conf"));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".bad"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    const int slot = static_cast<int>(size % THallOfFame::SlotCount);
    const int shots = static_cast<int>(size > 0 ? data[0] : 0) - 8;
    const QString name = kNames[size % kNames.size()];

    std::array<QString, THallOfFame::SlotCount> namesBefore;
    std::array<QString, THallOfFame::SlotCount> shotsBefore;
    {
        SettingsStore store(path);
        THallOfFame fame(store);
        THallOfFameBoard board;
        (void)fame.Load(board);
        bool beats = false;
        (void)fame.Beats(slot, shots, beats);
        (void)store.StartTwo();
        (void)store.KeyExists(QStringLiteral("Instal"));
        if (fame.WriteDefaults())
            return 0; // a refused write: nothing more to compare
        for (int k = 0; k < THallOfFame::SlotCount; ++k) {
            namesBefore[k] = store.ReadString(THallOfFame::Key() + QLatin1Char('/') + THallOfFame::NameValue(k));
            shotsBefore[k] = store.ReadString(THallOfFame::Key() + QLatin1Char('/') + THallOfFame::ShotValue(k));
        }
        const QByteArray before = ReadAll(path);
        if (fame.Record(slot, name, shots)) {
            if (ReadAll(path) != before)
                std::abort(); // a failed record touched the file
            return 0;
        }
    }

    SettingsStore again(path);
    THallOfFame fame(again);
    int stored = 0;
    if (fame.ReadShots(slot, stored) || stored != shots || fame.ReadName(slot) != name)
        std::abort(); // the record is not whole
    for (int k = 0; k < THallOfFame::SlotCount; ++k) {
        if (k == slot)
            continue;
        if (again.ReadString(THallOfFame::Key() + QLatin1Char('/') + THallOfFame::NameValue(k)) != namesBefore[k] ||
            again.ReadString(THallOfFame::Key() + QLatin1Char('/') + THallOfFame::ShotValue(k)) != shotsBefore[k])
            std::abort(); // another slot changed
    }
    return 0;
}
