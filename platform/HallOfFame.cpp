// SPDX-License-Identifier: GPL-3.0-or-later
#include "HallOfFame.h"

#include <QCoreApplication>

#include "SettingsStore.h"

namespace {
constexpr int kDefaultShots[THallOfFame::SlotCount] = {25, 100, 225, 400};
// Stored untranslated; only DefaultNameShown passes it through the translator, so a change of
// language leaves the stored records alone.
const char* const kDefaultName = QT_TRANSLATE_NOOP("THallOfFame", "Неизвестен");
} // namespace

THallOfFame::THallOfFame(SettingsStore& store)
    : m_store(store)
{
}

QString THallOfFame::Key()
{
    return QStringLiteral("TopList/Winner");
}

QString THallOfFame::NameValue(int slot)
{
    return QStringLiteral("WinName%1").arg(slot);
}

QString THallOfFame::ShotValue(int slot)
{
    return QStringLiteral("WinShot%1").arg(slot);
}

QString THallOfFame::DefaultName()
{
    return QString::fromUtf8(kDefaultName);
}

QString THallOfFame::DefaultNameShown()
{
    return QCoreApplication::translate("THallOfFame", kDefaultName);
}

int THallOfFame::DefaultShots(int slot)
{
    // A slot outside the table, such as -1 or 4, gives 0 instead of reading past its end.
    return HasSlot(slot) ? kDefaultShots[slot] : 0;
}

bool THallOfFame::HasSlot(int gameKind)
{
    return gameKind >= 0 && gameKind < SlotCount;
}

bool THallOfFame::Available() const
{
    return m_store.Writable();
}

QString THallOfFame::Path(const QString& value)
{
    return Key() + QLatin1Char('/') + value;
}

THallOfFameResult THallOfFame::Written(const std::vector<SettingsStore::TChange>& changes, const QString& value)
{
    // An empty list counts as success and does not reach the store.
    if (changes.empty() || m_store.Write(changes))
        return std::nullopt;
    return THallOfFameError{THallOfFameError::TKind::WriteFailed, value, m_store.LastError()};
}

std::vector<SettingsStore::TChange> THallOfFame::MissingDefaults() const
{
    std::vector<SettingsStore::TChange> changes;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Name and count are checked apart: a slot that has a name but no count gets only the
        // count.
        if (!m_store.Contains(Path(NameValue(slot))))
            changes.push_back({Path(NameValue(slot)), QVariant(DefaultName())});
        if (!m_store.Contains(Path(ShotValue(slot))))
            changes.push_back({Path(ShotValue(slot)), QVariant(kDefaultShots[slot])});
    }
    return changes;
}

THallOfFameResult THallOfFame::WriteDefaults()
{
    const std::vector<SettingsStore::TChange> changes = MissingDefaults();
    // An error names the first missing value, its path cut after the last slash:
    // "TopList/Winner/WinShot2" becomes "WinShot2".
    return Written(changes, changes.empty() ? QString() : changes.front().Path.section(QLatin1Char('/'), -1));
}

THallOfFameResult THallOfFame::ReadShots(int slot, int& shots) const
{
    // The flag tells a wrong-typed count, which is an error and leaves shots unchanged, from a
    // missing one, which reads as the default.
    bool wrongType = false;
    const std::optional<int> stored = m_store.ReadInt(Path(ShotValue(slot)), &wrongType);
    if (wrongType)
        return THallOfFameError{THallOfFameError::TKind::WrongType, ShotValue(slot), {}};
    shots = stored.value_or(DefaultShots(slot));
    return std::nullopt;
}

QString THallOfFame::ReadName(int slot) const
{
    return m_store.ReadString(Path(NameValue(slot)));
}

THallOfFameResult THallOfFame::Load(THallOfFameBoard& board) const
{
    // The board is not cleared first, so the caller passes a fresh one. An error at slot 2 leaves
    // Shots[0] and Shots[1] filled and no name read.
    for (int slot = 0; slot < SlotCount; ++slot) {
        int shots = 0;
        if (auto error = ReadShots(slot, shots))
            return error;
        board.Shots[slot] = shots;
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QString path = Path(NameValue(slot));
        // Contains separates a missing name from one stored as empty text; the latter is returned
        // as it is.
        board.Names[slot] = m_store.Contains(path) ? m_store.ReadString(path) : DefaultName();
    }
    return std::nullopt;
}

THallOfFameResult THallOfFame::Beats(int slot, int shots, bool& beats) const
{
    // Set before the read, so an error also leaves it false. A tie does not count: against a
    // record of 100, 99 beats it and 100 does not.
    beats = false;
    int record = 0;
    if (auto error = ReadShots(slot, record))
        return error;
    beats = shots < record;
    return std::nullopt;
}

// The slot goes into the value names unchecked, so the caller must make sure of it with HasSlot.
THallOfFameResult THallOfFame::Record(int slot, const QString& name, int shots)
{
    // The name and the count go into one write: a record is whole or not there.
    return Written({{Path(NameValue(slot)), QVariant(name)}, {Path(ShotValue(slot)), QVariant(shots)}},
                   NameValue(slot));
}

THallOfFameResult THallOfFame::Clear()
{
    // The removal of the whole key stands first, ahead of the defaults that are put back under it;
    // keep this order.
    std::vector<SettingsStore::TChange> changes{{Key(), std::nullopt}};
    for (int slot = 0; slot < SlotCount; ++slot) {
        changes.push_back({Path(NameValue(slot)), QVariant(DefaultName())});
        changes.push_back({Path(ShotValue(slot)), QVariant(kDefaultShots[slot])});
    }
    return Written(changes, NameValue(0));
}
