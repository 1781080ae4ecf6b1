// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include "SafeFile.h"
#include "SettingsFile.h"
#include "SettingsLock.h"

#include <utility>

namespace {
const QString kStartTwo = QStringLiteral("StartTwo");
const QString kNotStartTwo = QStringLiteral("NotStartTwo");
const QString kLanguage = QStringLiteral("Language");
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
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Tarvik/Tarvik.conf");
#endif
}

SettingsStore::SettingsStore()
{
#ifdef Q_OS_WIN
    m_settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarvik"),
                                             QSettings::NativeFormat);
#else
    m_file = DefaultFile();
    Open();
#endif
}

SettingsStore::SettingsStore(const QString& iniFile)
    : m_file(iniFile)
{
    Open();
}

SettingsStore::~SettingsStore()
{
    // QSettings writes whatever it still holds when it goes. After a failed
    // write that is the file's own content again, but if the name has since
    // become a link into a device or a FIFO, it must not be written at all.
    // Nor may a lock that is not a file make that last write wait for good.
    if (m_settings && m_heldUnwritten && !m_file.isEmpty()) {
        const TSettingsFile::TKind kind = TSettingsFile(m_file).InspectForWriting();
        if ((kind != TSettingsFile::TKind::Missing && kind != TSettingsFile::TKind::Regular) || !PrepareLock())
            (void)m_settings.release(); // left to the end of the process, unwritten
    }
}

void SettingsStore::Open()
{
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    const TSettingsFile file(m_file);
    const TSettingsFile::TKind kind = file.InspectForReading();
    if (kind == TSettingsFile::TKind::NotRegular || kind == TSettingsFile::TKind::Dangling ||
        kind == TSettingsFile::TKind::TooLarge || kind == TSettingsFile::TKind::Unsafe) {
        QString error;
        const QString aside = file.SetAside(&error);
        if (aside.isEmpty()) {
            m_startNotice = QCoreApplication::translate(
                                "SettingsStore",
                                "Файл настроек «%1» нельзя прочитать: %2. Отложить его не удалось (%3).\n"
                                "Игра начинает с настройками по умолчанию и не сохраняет их.")
                                .arg(m_file, TSettingsFile::Describe(kind), error);
            return; // m_settings stays empty: the file is never opened
        }
        m_startNotice = QCoreApplication::translate("SettingsStore",
                                                    "Файл настроек «%1» нельзя прочитать: %2.\n"
                                                    "Он переименован в «%3»; игра начинает с настройками по умолчанию.")
                            .arg(m_file, TSettingsFile::Describe(kind), aside);
    }
    m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    if (PrepareLock())
        ClearLeftovers();
    if (!m_waitingNotices.isEmpty()) {
        m_startNotice = (QStringList{m_startNotice} + m_waitingNotices).join(QStringLiteral("\n\n")).trimmed();
        m_waitingNotices.clear();
    }
}

bool SettingsStore::PrepareLock()
{
    if (m_file.isEmpty())
        return true;
    const TSettingsLock lock(m_file);
    const TSettingsLock::TResult result = lock.Prepare();
    switch (result.State) {
    case TSettingsLock::TState::Free:
    case TSettingsLock::TState::Held:
        return true;
    case TSettingsLock::TState::SetAside:
        Tell(lock.Notice(result));
        return true;
    case TSettingsLock::TState::Stuck:
        m_lastError = lock.Notice(result);
        return false;
    }
    return false;
}

void SettingsStore::ClearLeftovers() const
{
    // A write killed half-way leaves the toolkit's temporary "Tarvik.conf.XXXXXX".
    // Under the lock no other copy is writing one now.
    QLockFile lock(TSettingsLock(m_file).Path());
    if (lock.tryLock(0))
        SafeFile::RemoveLeftovers(m_file, SafeFile::Leftovers::OwnAndSaveFile);
}

void SettingsStore::Tell(const QString& notice)
{
    if (m_noticeHandler)
        m_noticeHandler(notice);
    else
        m_waitingNotices << notice;
}

void SettingsStore::SetNoticeHandler(std::function<void(const QString&)> handler)
{
    m_noticeHandler = std::move(handler);
    if (!m_noticeHandler)
        return;
    const QStringList waiting = std::exchange(m_waitingNotices, {});
    for (const QString& notice : waiting)
        m_noticeHandler(notice);
}

bool SettingsStore::StartTwo() const
{
    return m_settings && m_settings->contains(kStartTwo);
}

bool SettingsStore::SetStartTwo(bool allowed)
{
    if (allowed && !StartTwo())
        return Write({{kStartTwo, QVariant(1)}});
    if (!allowed && StartTwo())
        return Write({{kStartTwo, std::nullopt}});
    return true;
}

QString SettingsStore::Language() const
{
    return m_settings ? m_settings->value(kLanguage).toString() : QString();
}

bool SettingsStore::SetLanguage(const QString& code)
{
    if (Language() == code)
        return true;
    return Write({{kLanguage, QVariant(code)}});
}

bool SettingsStore::HasNotStartTwo() const
{
    return m_settings && m_settings->contains(kNotStartTwo);
}

TPirateLevel SettingsStore::PirateLevel() const
{
    const QString key = m_settings ? m_settings->value(kPirateLevel).toString().trimmed() : QString();
    return PirateLevelFromKey(key.toStdString()).value_or(kDefaultPirateLevel);
}

bool SettingsStore::SetPirateLevel(TPirateLevel level)
{
    const std::string_view key = PirateLevelKey(level);
    return Write({{kPirateLevel, QVariant(QString::fromLatin1(key.data(), static_cast<int>(key.size())))}});
}

bool SettingsStore::WriteNotStartTwo()
{
    return Write({{kNotStartTwo, QVariant(1)}});
}

bool SettingsStore::KeyExists(const QString& key) const
{
    if (!m_settings)
        return false;
    if (m_settings->contains(key + QLatin1Char('/') + kKeyMarker))
        return true;
    m_settings->beginGroup(key);
    const bool any = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    return any;
}

bool SettingsStore::CreateKey(const QString& key)
{
    if (KeyExists(key))
        return true;
    return Write({{key + QLatin1Char('/') + kKeyMarker, QVariant(1)}});
}

bool SettingsStore::RemoveKey(const QString& key)
{
    return Write({{key, std::nullopt}});
}

bool SettingsStore::Contains(const QString& path) const
{
    return m_settings && m_settings->contains(path);
}

std::optional<int> SettingsStore::ReadInt(const QString& path, bool* wrongType) const
{
    if (wrongType)
        *wrongType = false;
    if (!Contains(path))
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
    return m_settings ? m_settings->value(path).toString() : QString();
}

QStringList SettingsStore::ChildKeys(const QString& group) const
{
    if (!m_settings)
        return {};
    m_settings->beginGroup(group);
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    return keys;
}

bool SettingsStore::WriteInt(const QString& path, int value)
{
    return Write({{path, QVariant(value)}});
}

bool SettingsStore::WriteString(const QString& path, const QString& value)
{
    return Write({{path, QVariant(value)}});
}

std::vector<SettingsStore::TChange> SettingsStore::Undo(const std::vector<TChange>& changes) const
{
    // Each change is undone by removing its path and putting back what was
    // there; the last change is undone first.
    std::vector<TChange> undo;
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        undo.push_back({change->Path, std::nullopt});
        if (m_settings->contains(change->Path))
            undo.push_back({change->Path, m_settings->value(change->Path)});
        m_settings->beginGroup(change->Path);
        const QStringList below = m_settings->allKeys();
        for (const QString& key : below)
            undo.push_back({change->Path + QLatin1Char('/') + key, m_settings->value(key)});
        m_settings->endGroup();
    }
    return undo;
}

void SettingsStore::Apply(const std::vector<TChange>& changes)
{
    for (const TChange& change : changes) {
        if (change.Value)
            m_settings->setValue(change.Path, *change.Value);
        else
            m_settings->remove(change.Path);
    }
}

bool SettingsStore::Write(const std::vector<TChange>& requested)
{
    m_lastError.clear();
    // Removing what is not there writes nothing, so it is no write to judge.
    std::vector<TChange> changes;
    for (const TChange& change : requested)
        if (change.Value || (m_settings && (m_settings->contains(change.Path) || KeyExists(change.Path))))
            changes.push_back(change);
    if (changes.empty() && m_settings)
        return true;
    if (!m_settings) {
        m_lastError = QCoreApplication::translate("SettingsStore",
                                                  "Настройки не записаны: файл настроек «%1» не удалось отложить.")
                          .arg(m_file);
        return false;
    }
    if (!m_file.isEmpty()) {
        // Only over a regular file or a new name: never through a link into a
        // device or a FIFO, which the atomic replacement would turn into a file.
        const TSettingsFile file(m_file);
        const TSettingsFile::TKind kind = file.InspectForWriting();
        if (kind != TSettingsFile::TKind::Missing && kind != TSettingsFile::TKind::Regular) {
            m_lastError = QCoreApplication::translate("SettingsStore", "Настройки не записаны: «%1» — %2.")
                              .arg(m_file, TSettingsFile::Describe(kind));
            return false;
        }
        // The write reads the file again when it changed meanwhile.
        if (kind == TSettingsFile::TKind::Regular && file.InspectForReading() == TSettingsFile::TKind::Unsafe) {
            m_lastError = QCoreApplication::translate("SettingsStore", "Настройки не записаны: «%1» — %2.")
                              .arg(m_file, TSettingsFile::Describe(TSettingsFile::TKind::Unsafe));
            return false;
        }
    }
    if (!PrepareLock())
        return false;
    const std::vector<TChange> undo = Undo(changes);
    const TSettingsFile::TIdentity before = TSettingsFile(m_file).Identity();
    Apply(changes);
    m_settings->sync();
    // QSettings keeps its first error for good (a stray line read once marks
    // every later write as failed), so the write is judged by its own result:
    // a file written anew, which QSettings always replaces whole.
    const bool written = m_file.isEmpty() ? m_settings->status() == QSettings::NoError
                                          : TSettingsFile(m_file).Identity() != before;
    if (written) {
        m_heldUnwritten = false;
        return true;
    }
    Apply(undo); // the store again holds what the file holds
    m_heldUnwritten = true;
    m_lastError = QCoreApplication::translate("SettingsStore", "Не удалось записать файл настроек «%1».").arg(m_file);
    return false;
}

bool SettingsStore::Writable() const
{
    return m_settings && m_settings->isWritable();
}
