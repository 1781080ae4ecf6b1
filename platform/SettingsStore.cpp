#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kStartTwo = QStringLiteral("StartTwo");
const QString kNotStartTwo = QStringLiteral("NotStartTwo");
const QString kPirateLevel = QStringLiteral("PirateLevel");
// An empty key has no values, which a settings file cannot keep: the key is
// held by this one value inside it.
const QString kKeyMarker = QStringLiteral("_key");
} // namespace

QString SettingsStore::DefaultFile()
{
#ifdef Q_OS_WIN
    return {};
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tarvik/Tarvik.conf");
#endif
}

SettingsStore::SettingsStore()
{
#ifdef Q_OS_WIN
    m_settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarvik"),
                                             QSettings::NativeFormat);
#else
    const QString file = DefaultFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
#endif
}

SettingsStore::SettingsStore(const QString& iniFile)
{
    QDir().mkpath(QFileInfo(iniFile).absolutePath());
    m_settings = std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
}

bool SettingsStore::StartTwo() const
{
    return m_settings->contains(kStartTwo);
}

void SettingsStore::SetStartTwo(bool allowed)
{
    if (allowed && !StartTwo())
        m_settings->setValue(kStartTwo, 1);
    else if (!allowed && StartTwo())
        m_settings->remove(kStartTwo);
    m_settings->sync();
}

bool SettingsStore::HasNotStartTwo() const
{
    return m_settings->contains(kNotStartTwo);
}

TPirateLevel SettingsStore::PirateLevel() const
{
    const QString key = m_settings->value(kPirateLevel).toString().trimmed();
    return PirateLevelFromKey(key.toStdString()).value_or(kDefaultPirateLevel);
}

void SettingsStore::SetPirateLevel(TPirateLevel level)
{
    m_settings->setValue(kPirateLevel, QString::fromLatin1(PirateLevelKey(level).data(),
                                                           static_cast<int>(PirateLevelKey(level).size())));
    m_settings->sync();
}

void SettingsStore::WriteNotStartTwo()
{
    m_settings->setValue(kNotStartTwo, 1);
    m_settings->sync();
}

bool SettingsStore::KeyExists(const QString& key) const
{
    if (m_settings->contains(key + QLatin1Char('/') + kKeyMarker))
        return true;
    m_settings->beginGroup(key);
    const bool any = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    return any;
}

void SettingsStore::CreateKey(const QString& key)
{
    if (!KeyExists(key))
        m_settings->setValue(key + QLatin1Char('/') + kKeyMarker, 1);
    m_settings->sync();
}

void SettingsStore::RemoveKey(const QString& key)
{
    m_settings->remove(key);
    m_settings->sync();
}

bool SettingsStore::Contains(const QString& path) const
{
    return m_settings->contains(path);
}

std::optional<int> SettingsStore::ReadInt(const QString& path, bool* wrongType) const
{
    if (wrongType)
        *wrongType = false;
    if (!m_settings->contains(path))
        return std::nullopt;
    const QVariant value = m_settings->value(path);
    bool ok = false;
    const int number = value.typeId() == QMetaType::QStringList ? 0 : value.toString().trimmed().toInt(&ok);
    if (!ok) {
        if (wrongType)
            *wrongType = true;
        return std::nullopt;
    }
    return number;
}

QString SettingsStore::ReadString(const QString& path) const
{
    return m_settings->value(path).toString();
}

void SettingsStore::WriteInt(const QString& path, int value)
{
    m_settings->setValue(path, value);
    m_settings->sync();
}

void SettingsStore::WriteString(const QString& path, const QString& value)
{
    m_settings->setValue(path, value);
    m_settings->sync();
}

bool SettingsStore::Writable() const
{
    return m_settings->isWritable();
}

QSettings::Status SettingsStore::Sync()
{
    m_settings->sync();
    return m_settings->status();
}

QString SettingsStore::FileName() const
{
    return m_settings->fileName();
}
