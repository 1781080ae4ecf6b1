// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <QThread>

#include <optional>

#include "SafeFile.h"
#include "SettingsFile.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A writer fills its new lock file at once; one found empty or garbled this
// young may still be being filled, so it is looked at again a few times.
constexpr qint64 kFillingMs = 200;
constexpr int kLookAgainMs = 50;
constexpr int kLooks = 5;

enum class TKind { Missing, Regular, Other };

TKind KindAt(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? TKind::Missing : TKind::Other;
    return S_ISREG(info.st_mode) ? TKind::Regular : TKind::Other;
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return TKind::Missing;
    return info.isFile() && !info.isSymLink() ? TKind::Regular : TKind::Other;
#endif
}

struct TOwner
{
    qint64 Pid = 0;
    QString Program;
    QString Host;
};

// The owner written in a lock file: "pid\nprogram\nhost\n..."; nothing when
// the file does not read as a lock.
std::optional<TOwner> OwnerOf(const QByteArray& bytes)
{
    if (bytes.size() > TSettingsLock::MaxBytes)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.split('\n');
    bool ok = false;
    TOwner owner;
    owner.Pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || owner.Pid <= 0)
        return std::nullopt;
    owner.Program = QString::fromUtf8(lines.value(1));
    owner.Host = QString::fromUtf8(lines.value(2));
    return owner;
}

// Whether the process lives and is still the program that wrote the lock.
bool Runs(const TOwner& owner)
{
#ifdef Q_OS_UNIX
    if (owner.Pid == QCoreApplication::applicationPid())
        return false; // this copy takes the lock only inside a write, and no write runs now
    if (::kill(static_cast<pid_t>(owner.Pid), 0) != 0 && errno == ESRCH)
        return false;
#ifdef Q_OS_LINUX
    const QString running = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(owner.Pid))).fileName();
    const QString written = QFileInfo(owner.Program).fileName();
    if (!running.isEmpty() && !written.isEmpty() && !running.startsWith(written))
        return false; // the number went to another program
#endif
    return true;
#else
    Q_UNUSED(owner);
    return true; // the toolkit judges it by the file's age
#endif
}

} // namespace

TSettingsLock::TSettingsLock(const QString& settingsFile)
    : m_path(settingsFile + QStringLiteral(".lock"))
{
}

bool TSettingsLock::HeldByLiveCopy() const
{
    for (int look = 0;; ++look) {
        const SafeFile::ReadResult read = SafeFile::Read(m_path, MaxBytes + 1);
        if (!read.Ok())
            return false;
        if (const std::optional<TOwner> owner = OwnerOf(read.bytes)) {
            if (!owner->Host.isEmpty() && owner->Host != QSysInfo::machineHostName())
                return true; // another machine's copy, on a shared home: not to be judged from here
            return Runs(*owner);
        }
        const qint64 age = QFileInfo(m_path).lastModified().msecsTo(QDateTime::currentDateTime());
        if (look + 1 >= kLooks || age > kFillingMs || read.bytes.size() > MaxBytes)
            return false;
        QThread::msleep(kLookAgainMs);
    }
}

TSettingsLock::TResult TSettingsLock::Prepare() const
{
    TResult result;
    switch (KindAt(m_path)) {
    case TKind::Missing:
        return result;
    case TKind::Other: {
        result.Aside = TSettingsFile(m_path).SetAside(&result.Error);
        result.State = result.Aside.isEmpty() ? TState::Stuck : TState::SetAside;
        return result;
    }
    case TKind::Regular:
        break;
    }
    if (HeldByLiveCopy()) {
        result.State = TState::Held;
        return result;
    }
    // Left by a copy that is gone: the toolkit would wait for it to grow old.
    QFile stale(m_path);
    if (!stale.remove() && stale.exists()) {
        result.State = TState::Stuck;
        result.Error = stale.errorString();
    }
    return result;
}

QString TSettingsLock::Notice(const TResult& result) const
{
    switch (result.State) {
    case TState::SetAside:
        return QCoreApplication::translate("TSettingsLock",
                                           "На месте файла блокировки настроек «%1» оказался не файл.\n"
                                           "Он переименован в «%2»; настройки записываются как обычно.")
            .arg(m_path, result.Aside);
    case TState::Stuck:
        return QCoreApplication::translate(
                   "TSettingsLock",
                   "Файл блокировки настроек «%1» мешает записи, а убрать его не удалось (%2).\n"
                   "Настройки не записываются.")
            .arg(m_path, result.Error);
    case TState::Free:
    case TState::Held:
        break;
    }
    return {};
}
