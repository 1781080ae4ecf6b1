// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayStatistics.h"

#include "SettingsStore.h"
#include "game/UnitGameConfig.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace {

const QString kStatistics = QStringLiteral("Statistics");

QString RecordKey(TPirateLevel level, int gameKind)
{
    const std::string_view key = PirateLevelKey(level);
    return kStatistics + QLatin1Char('/') + QString::fromLatin1(key.data(), static_cast<int>(key.size())) +
        QLatin1Char('/') + QString::number(gameKind);
}

bool Sound(const TPlayRecord& r)
{
    return r.played >= 0 && r.won >= 0 && r.won <= r.played && r.shotsWon >= 0 && r.best >= 0 &&
        (r.won == 0) == (r.best == 0) && r.best * static_cast<long long>(r.won) <= r.shotsWon;
}

} // namespace

TPlayStatistics::TPlayStatistics(SettingsStore& store)
    : m_store(store)
{
}

TPlayRecord TPlayStatistics::Read(TPirateLevel level, int gameKind) const
{
    const QString key = RecordKey(level, gameKind);
    TPlayRecord record = ReadRecord(key);
    record.coached = std::max(0, m_store.ReadInt(key + QStringLiteral("/Coached")).value_or(0));
    return record;
}

bool TPlayStatistics::RecordCoached(TPirateLevel level, int gameKind)
{
    if (!m_store.Writable() || gameKind < 0 || gameKind >= Variant::Count)
        return false;
    const int coached = Read(level, gameKind).coached;
    if (coached >= std::numeric_limits<int>::max() / 2)
        return true;
    const bool written = m_store.WriteInt(RecordKey(level, gameKind) + QStringLiteral("/Coached"), coached + 1);
    m_writeError = written ? QString() : m_store.LastError();
    return written;
}

TPlayRecord TPlayStatistics::ReadRecord(const QString& key) const
{
    TPlayRecord record;
    int* const fields[] = {&record.played, &record.won, &record.shotsWon, &record.best};
    const char* const names[] = {"/Played", "/Won", "/ShotsWon", "/Best"};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = m_store.ReadInt(key + QLatin1String(names[i]));
        if (!value)
            return {};
        *fields[i] = *value;
    }
    return Sound(record) ? record : TPlayRecord{};
}

bool TPlayStatistics::Record(TPirateLevel level, int gameKind, bool won, int shots)
{
    if (!m_store.Writable() || gameKind < 0 || gameKind >= Variant::Count)
        return false;
    TPlayRecord record = Read(level, gameKind);
    constexpr int kMax = std::numeric_limits<int>::max() / 2;
    if (record.played >= kMax || record.shotsWon >= kMax - shots)
        return true; // a lifetime of games: the record stays where it is
    ++record.played;
    if (won && shots > 0) {
        ++record.won;
        record.shotsWon += shots;
        record.best = record.best == 0 ? shots : std::min(record.best, shots);
    }
    const QString key = RecordKey(level, gameKind);
    const bool written = m_store.Write({{key + QStringLiteral("/Played"), QVariant(record.played)},
                                        {key + QStringLiteral("/Won"), QVariant(record.won)},
                                        {key + QStringLiteral("/ShotsWon"), QVariant(record.shotsWon)},
                                        {key + QStringLiteral("/Best"), QVariant(record.best)}});
    m_writeError = written ? QString() : m_store.LastError();
    return written;
}

bool TPlayStatistics::Clear()
{
    if (!m_store.Writable())
        return false;
    return m_store.RemoveKey(kStatistics);
}
