// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test fixtures for files that fight back: a small file system that can be
// filled to the last byte, and FIFOs whose readers are let go again.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// A tmpfs of a few pages mounted at a fresh temporary folder (root only).
class SmallDisk
{
public:
    SmallDisk() = default;
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(Native(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // False, with the reason in `why`, where no file system can be mounted.
    bool Mount(QString& why, int kibibytes = 64)
    {
        if (::geteuid() != 0) {
            why = QStringLiteral("mounting a small file system needs root");
            return false;
        }
        if (!m_dir.isValid()) {
            why = QStringLiteral("no temporary folder");
            return false;
        }
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0755";
        if (::mount("tmpfs", Native(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
            0) {
            why = QStringLiteral("mount of a tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        m_mounted = true;
        return true;
    }

    QString Path(const QString& name = {}) const { return name.isEmpty() ? m_dir.path() : m_dir.filePath(name); }

    // Takes every free byte with a filler file, so that nothing more fits.
    void Fill()
    {
        const int fd = ::open(Native(Path(QStringLiteral("filler"))).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) { }
        while (::write(fd, "f", 1) > 0) { }
        ::close(fd);
    }

private:
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }

    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// While it lives, opens the FIFO at `path` for writing now and then and
// closes it at once: a reader that waits in open() for a writer is let go
// and reads an empty file, so code that blocks on a FIFO shows up as a wrong
// result instead of a hung test.
class FifoReleaser
{
public:
    explicit FifoReleaser(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] { Run(); })
    {
    }
    ~FifoReleaser()
    {
        m_stop = true;
        m_thread.join();
    }
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;

private:
    void Run()
    {
        while (!m_stop) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Makes a FIFO at path; false when the file system has none.
inline bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Makes a symbolic link at link that points to target.
inline bool MakeLink(const QString& target, const QString& link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// What stands at path, not following a link: 'f' file, 'l' link, 'p' FIFO,
// 'd' folder, 'c' device, '-' nothing, '?' else.
inline char KindAt(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return '-';
    if (S_ISREG(info.st_mode))
        return 'f';
    if (S_ISLNK(info.st_mode))
        return 'l';
    if (S_ISFIFO(info.st_mode))
        return 'p';
    if (S_ISDIR(info.st_mode))
        return 'd';
    if (S_ISCHR(info.st_mode))
        return 'c';
    return '?';
}

} // namespace testsupport
