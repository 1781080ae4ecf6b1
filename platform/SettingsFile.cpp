// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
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
    // A file of exactly MaxBytes still passes; one byte more is too large.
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
    // These errors mean that the kernel or the file system does not support the flag, so the plain
    // way below is tried. Any other error, a taken name included, stays in errno for SetAside.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    struct stat info;
    // lstat also sees a link that leads nowhere, so such a name counts as taken. A successful
    // lstat sets no error, and SetAside needs EEXIST to go on to the next name.
    if (::lstat(to.constData(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}
#endif

// The text as the toolkit's reader unescapes values: backslash escapes
// (named, greedy hexadecimal and octal, wrapping at 16 bits) resolved and
// quotes dropped. Bytes from 0x80 stay as they are: no UTF-8 sequence the
// toolkit accepts decodes to a plain ASCII character.
std::u16string Unescaped(const QByteArray& text)
{
    static const char named[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                    {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    auto hex = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::u16string out;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const char c = text[i++];
        if (c == '"')
            continue;
        if (c != '\\' || i >= size) {
            out += static_cast<char16_t>(static_cast<unsigned char>(c));
            continue;
        }
        const char e = text[i++];
        bool done = false;
        for (const auto& code : named)
            if (e == code[0]) {
                out += static_cast<char16_t>(code[1]);
                done = true;
                break;
            }
        if (done)
            continue;
        if (e == 'x' && i < size && hex(text[i]) >= 0) {
            char16_t value = 0;
            while (i < size && hex(text[i]) >= 0)
                value = static_cast<char16_t>((value << 4) + hex(text[i++]));
            out += value;
        } else if (e >= '0' && e <= '7') {
            char16_t value = static_cast<char16_t>(e - '0');
            while (i < size && text[i] >= '0' && text[i] <= '7')
                value = static_cast<char16_t>((value << 3) + (text[i++] - '0'));
            out += value;
        }
        // Any other escaped character, a line break included, is dropped.
    }
    return out;
}

} // namespace

bool TSettingsFile::HasBinaryValue(const QByteArray& text)
{
    const std::u16string plain = Unescaped(text);
    for (const std::u16string_view form : {std::u16string_view(u"@Variant("), std::u16string_view(u"@DateTime(")})
        for (std::size_t at = plain.find(form); at != std::u16string::npos; at = plain.find(form, at + 1))
            if (at == 0 || plain[at - 1] != u'@') // "@@" is a plain text that begins with "@"
                return true;
    return false;
}

TSettingsFile::TSettingsFile(QString path)
    : m_path(std::move(path))
{
}

TSettingsFile::TKind TSettingsFile::InspectForReading() const
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(m_path);
    struct stat link;
    // lstat looks at the name itself, so a link that leads nowhere gets past this check; the open
    // then fails with ENOENT and makes it Dangling.
    if (::lstat(name.constData(), &link) != 0)
        return errno == ENOENT ? TKind::Missing : TKind::Unreadable;
    // O_NONBLOCK lets the open of a FIFO return at once with no writer; O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return TKind::Dangling;
        // Without the right to open it, still judge what it is.
        struct stat target;
        // A socket cannot be opened, for one, but is still reported as NotRegular.
        if (::stat(name.constData(), &target) == 0 && KindOf(target) != TKind::Regular)
            return KindOf(target);
        return TKind::Unreadable;
    }
    struct stat info;
    // fstat asks about the opened descriptor, so swapping the name after the open cannot change
    // what is judged.
    TKind kind = ::fstat(fd, &info) == 0 ? KindOf(info) : TKind::Unreadable;
    if (kind == TKind::Regular) {
        QFile file;
        // A QFile given a descriptor does not own it by default, hence the explicit close below.
        // The read is capped in case the file has grown since fstat.
        if (file.open(fd, QIODevice::ReadOnly) && HasBinaryValue(file.read(MaxBytes)))
            kind = TKind::Unsafe;
    }
    ::close(fd);
    return kind;
#else
    const QFileInfo info(m_path);
    if (!info.exists())
        return info.isSymLink() ? TKind::Dangling : TKind::Missing;
    if (!info.isFile())
        return TKind::NotRegular;
    if (info.size() > MaxBytes)
        return TKind::TooLarge;
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly) && HasBinaryValue(file.read(MaxBytes)))
        return TKind::Unsafe;
    return TKind::Regular;
#endif
}

// On Unix nothing is opened here, so content is not judged and Unsafe is never returned;
// SettingsStore::Write asks InspectForReading for that.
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
    // stat follows a link, as the write does. On failure the fields keep their defaults, so a name
    // missing both times compares equal, while a newly created file differs in Exists.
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
    // Device and Inode stay 0 on this branch, so existence, time and size alone tell versions
    // apart.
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
        // A taken name leads to the next number, ".bad" then ".bad.2" up to ".bad.99"; any other
        // error ends the search and is reported.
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
    case TKind::Unsafe:
        return QCoreApplication::translate("TSettingsFile", "в нем есть значения, которых игра не записывает");
    case TKind::Unreadable:
        return QCoreApplication::translate("TSettingsFile", "к файлу нет доступа");
    case TKind::Missing:
    case TKind::Regular:
        break;
    }
    return {};
}
