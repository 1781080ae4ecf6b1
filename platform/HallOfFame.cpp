#include "HallOfFame.h"

#include "SettingsStore.h"

namespace {
constexpr int kDefaultShots[THallOfFame::SlotCount] = {25, 100, 225, 400};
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
    return QStringLiteral("Неизвестен");
}

int THallOfFame::DefaultShots(int slot)
{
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

THallOfFameResult THallOfFame::Checked(const QString& value)
{
    if (m_store.Sync() != QSettings::NoError)
        return THallOfFameError{THallOfFameError::TKind::WriteFailed, value};
    return std::nullopt;
}

THallOfFameResult THallOfFame::WriteDefaults()
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!m_store.Contains(Path(NameValue(slot)))) {
            m_store.WriteString(Path(NameValue(slot)), DefaultName());
            if (auto error = Checked(NameValue(slot)))
                return error;
        }
        if (!m_store.Contains(Path(ShotValue(slot)))) {
            m_store.WriteInt(Path(ShotValue(slot)), kDefaultShots[slot]);
            if (auto error = Checked(ShotValue(slot)))
                return error;
        }
    }
    return std::nullopt;
}

THallOfFameResult THallOfFame::ReadShots(int slot, int& shots) const
{
    bool wrongType = false;
    const std::optional<int> stored = m_store.ReadInt(Path(ShotValue(slot)), &wrongType);
    if (wrongType)
        return THallOfFameError{THallOfFameError::TKind::WrongType, ShotValue(slot)};
    shots = stored.value_or(DefaultShots(slot));
    return std::nullopt;
}

QString THallOfFame::ReadName(int slot) const
{
    return m_store.ReadString(Path(NameValue(slot)));
}

THallOfFameResult THallOfFame::Load(THallOfFameBoard& board) const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        int shots = 0;
        if (auto error = ReadShots(slot, shots))
            return error;
        board.Shots[slot] = shots;
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QString path = Path(NameValue(slot));
        board.Names[slot] = m_store.Contains(path) ? m_store.ReadString(path) : DefaultName();
    }
    return std::nullopt;
}

THallOfFameResult THallOfFame::Beats(int slot, int shots, bool& beats) const
{
    beats = false;
    int record = 0;
    if (auto error = ReadShots(slot, record))
        return error;
    beats = shots < record;
    return std::nullopt;
}

THallOfFameResult THallOfFame::Record(int slot, const QString& name, int shots)
{
    m_store.WriteString(Path(NameValue(slot)), name);
    if (auto error = Checked(NameValue(slot)))
        return error;
    m_store.WriteInt(Path(ShotValue(slot)), shots);
    return Checked(ShotValue(slot));
}

THallOfFameResult THallOfFame::Clear()
{
    m_store.RemoveKey(Key());
    return WriteDefaults();
}
