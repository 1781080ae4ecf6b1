#include "SettingsFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDateTime>
#include <QFileInfo>
#endif

namespace {

#ifdef Q_OS_UNIX
TSettingsFile::TKind KindOf(const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        return TSettingsFile::TKind::NotRegular;
    if (info.st_size > TSettingsFile::MaxBytes)
        return TSettingsFile::TKind::TooLarge;
    return TSettingsFile::TKind::Regular;
}

// Renames without replacing what may already sit at the new name.
bool RenameNoReplace(const QByteArray& from, const QByteArray& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    struct stat info;
    if (::lstat(to.constData(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}
#endif

} // namespace

TSettingsFile::TSettingsFile(QString path)
    : m_path(std::move(path))
{
}

TSettingsFile::TKind TSettingsFile::InspectForReading() const
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(m_path);
    struct stat link;
    if (::lstat(name.constData(), &link) != 0)
        return errno == ENOENT ? TKind::Missing : TKind::Unreadable;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return TKind::Dangling;
        // Without the right to open it, still judge what it is.
        struct stat target;
        if (::stat(name.constData(), &target) == 0 && KindOf(target) != TKind::Regular)
            return KindOf(target);
        return TKind::Unreadable;
    }
    struct stat info;
    const bool known = ::fstat(fd, &info) == 0;
    ::close(fd);
    return known ? KindOf(info) : TKind::Unreadable;
#else
    const QFileInfo info(m_path);
    if (!info.exists())
        return info.isSymLink() ? TKind::Dangling : TKind::Missing;
    if (!info.isFile())
        return TKind::NotRegular;
    return info.size() > MaxBytes ? TKind::TooLarge : TKind::Regular;
#endif
}

TSettingsFile::TKind TSettingsFile::InspectForWriting() const
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(m_path);
    struct stat link;
    if (::lstat(name.constData(), &link) != 0)
        return errno == ENOENT ? TKind::Missing : TKind::Unreadable;
    if (!S_ISLNK(link.st_mode))
        return KindOf(link);
    struct stat target; // the write goes through the link to its target
    if (::stat(name.constData(), &target) != 0)
        return errno == ENOENT ? TKind::Dangling : TKind::Unreadable;
    return KindOf(target);
#else
    return InspectForReading();
#endif
}

TSettingsFile::TIdentity TSettingsFile::Identity() const
{
    TIdentity identity;
#ifdef Q_OS_UNIX
    struct stat info;
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0)
        return identity;
    identity.Exists = true;
    identity.Device = static_cast<quint64>(info.st_dev);
    identity.Inode = static_cast<quint64>(info.st_ino);
    identity.ChangeNs = static_cast<qint64>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    identity.Size = static_cast<qint64>(info.st_size);
#else
    const QFileInfo info(m_path);
    identity.Exists = info.exists();
    identity.ChangeNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    identity.Size = info.size();
#endif
    return identity;
}

QString TSettingsFile::SetAside(QString* error) const
{
    for (int n = 1; n <= 99; ++n) {
        const QString aside = m_path + (n == 1 ? QStringLiteral(".bad") : QStringLiteral(".bad.%1").arg(n));
#ifdef Q_OS_UNIX
        if (RenameNoReplace(QFile::encodeName(m_path), QFile::encodeName(aside)))
            return aside;
        if (errno == EEXIST || errno == ENOTEMPTY)
            continue;
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
#else
        if (QFile::exists(aside))
            continue;
        if (QFile::rename(m_path, aside))
            return aside;
        if (error)
            *error = QFile(m_path).errorString();
        return {};
#endif
    }
    if (error)
        *error = QCoreApplication::translate("TSettingsFile", "все запасные имена заняты");
    return {};
}

QString TSettingsFile::Describe(TKind kind)
{
    switch (kind) {
    case TKind::NotRegular:
        return QCoreApplication::translate("TSettingsFile", "это не обычный файл");
    case TKind::Dangling:
        return QCoreApplication::translate("TSettingsFile", "это ссылка, которая никуда не ведет");
    case TKind::TooLarge:
        return QCoreApplication::translate("TSettingsFile", "файл слишком велик для файла настроек");
    case TKind::Unreadable:
        return QCoreApplication::translate("TSettingsFile", "к файлу нет доступа");
    case TKind::Missing:
    case TKind::Regular:
        break;
    }
    return {};
}
