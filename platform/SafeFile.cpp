// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#endif

namespace {

#ifndef Q_OS_WIN

constexpr int kRandomLength = 6;
const QByteArray kTempMarker = QByteArrayLiteral(".shtormal-");
constexpr qsizetype kNameRoom = 200; // bytes of the target's name kept in a temporary's name

// Closes the descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

bool IsRandomPart(const char* text)
{
    for (int i = 0; i < kRandomLength; ++i) {
        const char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return text[kRandomLength] == '\0';
}

bool HasLeftoverName(const char* entry, const QByteArray& prefix)
{
    return std::strncmp(entry, prefix.constData(), static_cast<size_t>(prefix.size())) == 0 &&
        IsRandomPart(entry + prefix.size());
}

// QSaveFile's temporaries end in six random letters and digits, which a name
// the player chose ("d$v$s.sys.backup", "fleet.dvm.Copy01", "x.OLDONE") can
// too. Such a name is taken for a leftover only when it looks random: a
// capital letter after the first place and not all capitals.
bool LooksRandom(const char* part)
{
    bool laterCapital = false, notCapital = false;
    for (int i = 0; i < kRandomLength; ++i) {
        const bool capital = part[i] >= 'A' && part[i] <= 'Z';
        laterCapital = laterCapital || (capital && i > 0);
        notCapital = notCapital || !capital;
    }
    return laterCapital && notCapital;
}

bool HasSaveFileLeftoverName(const char* entry, const QByteArray& name)
{
    const QByteArray prefix = name + '.';
    return HasLeftoverName(entry, prefix) && LooksRandom(entry + prefix.size());
}

// ".<name>.shtormal-": the start of every temporary of a write to name. A long
// name is cut (at a whole character) so that the temporary's name still fits.
QByteArray TempPrefix(const QByteArray& name)
{
    qsizetype room = std::min(name.size(), kNameRoom);
    while (room > 0 && room < name.size() && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80)
        --room;
    return '.' + name.left(room) + kTempMarker;
}

QByteArray RandomPart()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray part(kRandomLength, 'x');
    for (char& c : part)
        c = kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))];
    return part;
}

// What stands at a name when it is not a regular file.
QString KindText(mode_t mode)
{
    if (S_ISLNK(mode))
        return SafeFile::tr("это символическая ссылка, а не обычный файл");
    if (S_ISDIR(mode))
        return SafeFile::tr("это папка, а не файл");
    if (S_ISFIFO(mode))
        return SafeFile::tr("это именованный канал, а не обычный файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return SafeFile::tr("это файл устройства, а не обычный файл");
    if (S_ISSOCK(mode))
        return SafeFile::tr("это сокет, а не обычный файл");
    return SafeFile::tr("это не обычный файл");
}

template <class R = SafeFile::Result>
R MakeResult(SafeFile::Status status, const QString& error)
{
    R result;
    result.status = status;
    result.error = error;
    return result;
}

template <class R = SafeFile::Result>
R SystemFailure(int error)
{
    return MakeResult<R>(SafeFile::Status::Failed, SafeFile::ErrorText(error));
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) { // no progress and no reason: take it as a full disk
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// True when the file behind fd holds exactly bytes, as read back from it.
bool HoldsExactly(int fd, const QByteArray& bytes)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || info.st_size != bytes.size())
        return false;
    char buffer[4096];
    qsizetype done = 0;
    while (done < bytes.size()) {
        const auto want = static_cast<size_t>(std::min<qsizetype>(sizeof buffer, bytes.size() - done));
        const ssize_t got = ::pread(fd, buffer, want, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || std::memcmp(buffer, bytes.constData() + done, static_cast<size_t>(got)) != 0)
            return false;
        done += got;
    }
    return true;
}

// A new temporary beside the target, locked while the write runs so that
// RemoveLeftovers in another copy of the program leaves it alone.
int CreateTemporary(const QByteArray& folder, const QByteArray& name, QByteArray& tempPath)
{
    const QByteArray start = folder + '/' + TempPrefix(name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = start + RandomPart();
        const int fd = ::open(tempPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// What stands at the target now: a regular file (replacing) or nothing (a new
// name) is fine; anything else is refused.
SafeFile::Result CheckTarget(const QByteArray& targetPath, struct stat& old, bool& replacing)
{
    replacing = ::lstat(targetPath.constData(), &old) == 0;
    if (!replacing && errno != ENOENT)
        return SystemFailure(errno);
    if (replacing && !S_ISREG(old.st_mode))
        return MakeResult(SafeFile::Status::NotRegular, KindText(old.st_mode));
    return MakeResult(SafeFile::Status::Ok, {});
}

// Gives the temporary its permissions (those of the file it replaces, else
// the umask's) and its bytes, flushed to the disk and read back.
SafeFile::Result FillTemporary(int fd, const QByteArray& bytes, const struct stat* replaced, SafeFile::Mode mode)
{
    struct stat created = {};
    if (::fstat(fd, &created) != 0)
        return SystemFailure(errno);
    mode_t permissions = (replaced ? replaced->st_mode : created.st_mode) & 07777;
    if (mode == SafeFile::Mode::Executable)
        permissions |= (permissions & 0444) >> 2; // executable wherever readable
    if (::fchmod(fd, permissions) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0)
        return SystemFailure(errno);
    if (!HoldsExactly(fd, bytes))
        return MakeResult(SafeFile::Status::Failed,
                          SafeFile::tr("записанное не совпадает с тем, что нужно было записать"));
    return MakeResult(SafeFile::Status::Ok, {});
}

// Why a folder could not be made: a file standing where one of its folders
// should be, or what the system said of the first one that is missing.
QString FolderFailure(const QString& folderPath)
{
    const QString folder = QDir::toNativeSeparators(folderPath);
    for (QString at = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());;) {
        struct stat info = {};
        if (::stat(QFile::encodeName(at).constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return SafeFile::tr("не удается создать папку %1: на месте папки %2 лежит файл")
                    .arg(folder, QDir::toNativeSeparators(at));
            if (::access(QFile::encodeName(at).constData(), W_OK | X_OK) != 0)
                return SafeFile::tr("не удается создать папку %1: %2").arg(folder, SafeFile::ErrorText(errno));
            break;
        }
        const QString above = QFileInfo(at).path();
        if (above == at)
            break;
        at = above;
    }
    return SafeFile::tr("не удается создать папку %1").arg(folder);
}

void SyncFolder(const QByteArray& folder)
{
    const Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        ::fsync(fd.Get()); // the rename is done either way; some file systems cannot sync a folder
}

#endif

} // namespace

QString SafeFile::ErrorText(int error)
{
    switch (error) {
#ifndef Q_OS_WIN
    case EDQUOT:
        return tr("превышена дисковая квота");
    case EROFS:
        return tr("диск доступен только для чтения");
    case ELOOP:
        return tr("в пути слишком много символических ссылок");
    case ENAMETOOLONG:
        return tr("слишком длинное имя файла");
#endif
    case ENOSPC:
        return tr("на диске не хватает места");
    case EACCES:
    case EPERM:
        return tr("нет прав доступа");
    case ENOENT:
        return tr("нет такого файла или папки");
    case ENOTDIR:
        return tr("часть пути — не папка");
    case EISDIR:
        return tr("это папка, а не файл");
    case EIO:
        return tr("ошибка ввода-вывода");
    case EFBIG:
        return tr("файл слишком велик");
    case EMFILE:
    case ENFILE:
        return tr("открыто слишком много файлов");
    default:
        return tr("системная ошибка %1").arg(error);
    }
}

#ifndef Q_OS_WIN

SafeFile::ReadResult SafeFile::Read(const QString& path, qint64 maxBytes)
{
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) // ENOTDIR: a file stands where a folder of the path should
            return MakeResult<ReadResult>(Status::Missing, ErrorText(error));
        if (error == ENXIO) // a socket
            return MakeResult<ReadResult>(Status::NotRegular, KindText(S_IFSOCK));
        return SystemFailure<ReadResult>(error);
    }
    struct stat info = {};
    if (::fstat(fd.Get(), &info) != 0)
        return SystemFailure<ReadResult>(errno);
    if (!S_ISREG(info.st_mode))
        return MakeResult<ReadResult>(Status::NotRegular, KindText(info.st_mode));

    constexpr qint64 kChunk = 64 * 1024;
    ReadResult result = MakeResult<ReadResult>(Status::Ok, {});
    QByteArray& bytes = result.bytes;
    while (bytes.size() < maxBytes) {
        const qsizetype done = bytes.size();
        const qint64 want = std::min(kChunk, maxBytes - done);
        bytes.resize(done + static_cast<qsizetype>(want));
        const ssize_t got = ::read(fd.Get(), bytes.data() + done, static_cast<size_t>(want));
        const int error = errno;
        bytes.resize(done + std::max<qsizetype>(got, 0));
        if (got < 0 && error == EINTR)
            continue;
        if (got < 0)
            return SystemFailure<ReadResult>(error);
        if (got == 0)
            break;
    }
    return result;
}

SafeFile::Result SafeFile::Write(const QString& path, const QByteArray& bytes, Mode mode)
{
    const QFileInfo target(path);
    const QString folderPath = target.absolutePath();
    if (!QDir().mkpath(folderPath))
        return MakeResult(Status::Failed, FolderFailure(folderPath));
    const QByteArray folder = QFile::encodeName(folderPath);
    const QByteArray name = QFile::encodeName(target.fileName());
    const QByteArray targetPath = folder + '/' + name;

    struct stat old = {};
    bool replacing = false;
    if (const Result check = CheckTarget(targetPath, old, replacing); !check.Ok())
        return check;

    RemoveLeftovers(path);
    QByteArray tempPath;
    const Descriptor fd(CreateTemporary(folder, name, tempPath));
    if (!fd.Valid())
        return SystemFailure(errno);
    Result result = FillTemporary(fd.Get(), bytes, replacing ? &old : nullptr, mode);
    // Something may have been put at the name meanwhile: it is refused too.
    if (result.Ok())
        result = CheckTarget(targetPath, old, replacing);
    if (result.Ok() && ::rename(tempPath.constData(), targetPath.constData()) != 0)
        result = SystemFailure(errno);
    if (!result.Ok()) {
        ::unlink(tempPath.constData());
        return result;
    }
    SyncFolder(folder);
    return result;
}

int SafeFile::RemoveLeftovers(const QString& path, Leftovers which)
{
    const QFileInfo target(path);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray name = QFile::encodeName(target.fileName());
    if (name.isEmpty())
        return 0;
    const QByteArray own = TempPrefix(name);

    DIR* listing = ::opendir(folder.constData());
    if (!listing)
        return 0;
    const int dir = ::dirfd(listing);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const char* entryName = entry->d_name;
        if (!HasLeftoverName(entryName, own) &&
            !(which == Leftovers::OwnAndSaveFile && HasSaveFileLeftoverName(entryName, name)))
            continue;
        struct stat info = {};
        if (::fstatat(dir, entryName, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        const Descriptor fd(::openat(dir, entryName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened = {};
        // A write still running holds its temporary locked.
        if (!fd.Valid() || ::fstat(fd.Get(), &opened) != 0 || opened.st_ino != info.st_ino ||
            opened.st_dev != info.st_dev || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::unlinkat(dir, entryName, 0) == 0)
            ++removed;
    }
    ::closedir(listing);
    return removed;
}

#else // Windows: no FIFOs or devices stand in the file system's place of a file

SafeFile::ReadResult SafeFile::Read(const QString& path, qint64 maxBytes)
{
    ReadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.status = Status::Missing;
        result.error = ErrorText(ENOENT);
        return result;
    }
    if (!info.isFile()) {
        result.status = Status::NotRegular;
        result.error = tr("это не обычный файл");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    result.bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.status = Status::Ok;
    return result;
}

SafeFile::Result SafeFile::Write(const QString& path, const QByteArray& bytes, Mode)
{
    Result result;
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath())) {
        result.error = tr("не удается создать папку %1").arg(QDir::toNativeSeparators(target.absolutePath()));
        return result;
    }
    if (target.isSymLink() || (target.exists() && !target.isFile())) {
        result.status = Status::NotRegular;
        result.error = tr("это не обычный файл");
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    result.status = Status::Ok;
    return result;
}

int SafeFile::RemoveLeftovers(const QString& path, Leftovers which)
{
    const QFileInfo target(path);
    QStringList patterns{QLatin1Char('.') + target.fileName() + QStringLiteral(".shtormal-??????")};
    if (which == Leftovers::OwnAndSaveFile)
        patterns << target.fileName() + QStringLiteral(".??????");
    int removed = 0;
    for (const QFileInfo& entry : target.dir().entryInfoList(patterns, QDir::Files | QDir::Hidden))
        removed += QFile::remove(entry.absoluteFilePath()) ? 1 : 0;
    return removed;
}

#endif
