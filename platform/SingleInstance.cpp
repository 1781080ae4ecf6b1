// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#else
#include <QLocalServer>
#include <QLocalSocket>
#endif

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate");
constexpr int kMaxMessageBytes = 64; // a client that sends more is not a copy of the program
constexpr int kRetryMs = 25;         // between attempts while a starting copy gets ready
constexpr int kWatchMs = 1000;

} // namespace

TSingleInstance::TSingleInstance(const QString& folder, QObject* parent)
    : QObject(parent)
{
    // A folder given by the caller is the sole candidate, with no fallback to the defaults. When
    // every candidate fails, m_folder ends up empty, which Claim and HandOver test before doing
    // anything, and m_problem holds one line per folder.
    const QStringList candidates = folder.isEmpty() ? DefaultFolders() : QStringList{folder};
    QStringList problems;
    for (const QString& candidate : candidates) {
        if (UseFolder(candidate))
            return;
        problems << m_problem;
    }
    m_folder.clear();
    m_problem = problems.join(QLatin1Char('\n'));
}

// The lock goes last: once it is free, another start may take it and bind its own socket at the
// same name, and a later unlink from here would remove that one.
TSingleInstance::~TSingleInstance()
{
#ifdef Q_OS_UNIX
    // The typed zero picks the index overload; a plain 0 would fit the notifier pointer just as
    // well and not compile.
    while (!m_clients.empty())
        DropClient(std::size_t{0});
    CloseListener(); // removes the socket while this copy still holds the lock
#else
    if (m_server)
        m_server->close(); // removes the socket while this copy still holds the lock
#endif
    ReleaseLock();
}

QStringList TSingleInstance::DefaultFolders()
{
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative value is passed over, since it would name a different folder for each working
    // directory and two copies could miss each other.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        folders << runtime + QStringLiteral("/shtormal");
#ifdef Q_OS_UNIX
    folders << QDir::tempPath() + QStringLiteral("/shtormal-%1").arg(::geteuid());
#else
    folders << QDir::tempPath() + QStringLiteral("/shtormal-") + qEnvironmentVariable("USERNAME");
#endif
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        folders << cache + QStringLiteral("/shtormal-") + QSysInfo::machineHostName();
    return folders;
}

QString TSingleInstance::ServerName() const
{
#ifdef Q_OS_WIN
    // Named pipes have no folder; the name still tells users apart.
    return QStringLiteral("Shtormal-") + qEnvironmentVariable("USERNAME");
#else
    return m_folder.isEmpty() ? QString() : m_folder + QStringLiteral("/shtormal.instance");
#endif
}

QString TSingleInstance::LockPath() const
{
    return m_folder + QStringLiteral("/shtormal.lock");
}

bool TSingleInstance::UseFolder(const QString& folder)
{
    m_folder = folder;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(folder);
    if (QFile::encodeName(ServerName()).size() >= static_cast<int>(sizeof(sockaddr_un::sun_path))) {
        m_problem =
            QCoreApplication::translate("TSingleInstance", "Папка «%1»: слишком длинное имя для сокета.").arg(folder);
        return false;
    }
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        m_problem = QCoreApplication::translate("TSingleInstance", "Папку «%1» не удалось создать.").arg(folder);
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        m_problem = QCoreApplication::translate("TSingleInstance", "«%1» — не папка.").arg(folder);
        return false;
    }
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && info.st_uid != ::geteuid()) {
        m_problem =
            QCoreApplication::translate("TSingleInstance", "Папка «%1» принадлежит другому пользователю.").arg(folder);
        ok = false;
    } else if (ok && (info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        m_problem =
            QCoreApplication::translate("TSingleInstance", "Папка «%1» открыта другим пользователям.").arg(folder);
        ok = false;
    }
    ::close(fd);
    return ok;
#else
    QDir().mkpath(folder);
    return true;
#endif
}

bool TSingleInstance::TakeLock()
{
#ifdef Q_OS_UNIX
    if (m_lockFd >= 0 && OwnLock())
        return true;
    const QByteArray name = QFile::encodeName(LockPath());
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    struct stat info;
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())) {
        // Left there while the folder was open to others: not ours to trust.
        ::close(fd);
        ::unlink(name.constData());
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd); // the lock whose name was removed
    m_lockFd = fd;         // held until this copy ends; the system frees it even after a crash
    return true;
#else
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(LockPath());
        m_lock->setStaleLockTime(0);
    }
    if (m_lock->isLocked() && !OwnLock())
        m_lock->unlock();
    return m_lock->isLocked() || m_lock->tryLock(0);
#endif
}

void TSingleInstance::ReleaseLock()
{
#ifdef Q_OS_UNIX
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    // Closing the descriptor frees the lock, and the reset makes a second call harmless. The lock
    // file stays: if it were removed, one start could hold the old file while another locks a new
    // one of the same name.
    m_lockFd = -1;
#else
    if (m_lock)
        m_lock->unlock();
#endif
}

bool TSingleInstance::OwnLock() const
{
#ifdef Q_OS_UNIX
    struct stat held;
    struct stat named;
    return m_lockFd >= 0 && ::fstat(m_lockFd, &held) == 0 &&
        ::lstat(QFile::encodeName(LockPath()).constData(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino;
#else
    return m_lock && m_lock->isLocked() && QFileInfo::exists(LockPath());
#endif
}

void TSingleInstance::KeepFolder()
{
    // A cleaner may remove the lock or the whole folder: a later start would
    // then find no copy running and run as a second one.
    if (!OwnLock()) {
        const QString problem = m_problem;
        if (UseFolder(m_folder))
            TakeLock();
        m_problem = problem;
    }
    if (!m_folderWatch) {
        m_folderWatch = new QFileSystemWatcher(this);
        connect(m_folderWatch, &QFileSystemWatcher::directoryChanged, this, &TSingleInstance::Watch);
    }
    if (m_folderWatch->directories().isEmpty() && QFileInfo(m_folder).isDir())
        m_folderWatch->addPath(m_folder);
}

bool TSingleInstance::OwnSocket() const
{
#ifdef Q_OS_UNIX
    struct stat info;
    return ::lstat(QFile::encodeName(ServerName()).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
        info.st_uid == ::geteuid();
#else
    return true;
#endif
}

TSingleInstance::TClaim TSingleInstance::Claim(bool oneInstanceOnly, int timeoutMs)
{
    if (m_folder.isEmpty())
        return TClaim::NoMarker;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (TakeLock()) {
            if (Listen())
                return TClaim::First;
            m_problem =
                QCoreApplication::translate("TSingleInstance", "Сокет «%1» не удалось открыть.").arg(ServerName());
            ReleaseLock(); // a later start may fare better, and must not wait for this one
            return TClaim::NoMarker;
        }
        if (!oneInstanceOnly)
            return TClaim::Second;
        if (HandOver(true))
            return TClaim::HandedOver;
        if (deadline.hasExpired())
            return TClaim::Unanswered;
        QThread::msleep(kRetryMs);
    }
}

#ifdef Q_OS_UNIX
bool TSingleInstance::HandOver(bool activate)
{
    if (m_folder.isEmpty() || !OwnSocket())
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(ServerName());
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(kConnectTimeoutMs);
    bool connected = false;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            connected = true;
            break;
        }
        // A full backlog: the running copy is busy accepting, so try again shortly.
        if ((errno != EAGAIN && errno != EINTR) || deadline.hasExpired())
            break;
        QThread::msleep(2);
    }
    if (connected && activate) {
        const QByteArray message = kActivate + '\n';
        connected = ::send(fd, message.constData(), static_cast<size_t>(message.size()), MSG_NOSIGNAL) ==
            message.size();
    }
    ::close(fd);
    return connected;
}

bool TSingleInstance::Listen()
{
    if (!m_watch.isActive()) {
        connect(&m_watch, &QTimer::timeout, this, &TSingleInstance::Watch);
        m_watch.start(kWatchMs);
        KeepFolder();
    }
    if (Listening())
        return true;
    // This copy holds the lock, so whatever socket is there was left behind.
    const QByteArray path = QFile::encodeName(ServerName());
    ::unlink(path.constData());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, kMaxClients) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_acceptNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &TSingleInstance::AcceptClients);
    return true;
}

void TSingleInstance::CloseListener()
{
    if (!Listening())
        return;
    // The notifier goes before the descriptor is closed, so it does not watch a number the system
    // may already have given to another file.
    delete m_acceptNotifier;
    m_acceptNotifier = nullptr;
    ::close(m_listenFd);
    m_listenFd = -1;
    if (OwnSocket())
        ::unlink(QFile::encodeName(ServerName()).constData());
}

void TSingleInstance::AcceptClients()
{
    while (Listening()) {
        // One notification may stand for several waiting clients, so they are taken until accept4
        // finds none and fails with EAGAIN.
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            // Out of open files: the oldest client makes room, else wait for the next round.
            if ((errno == EMFILE || errno == ENFILE) && !m_clients.empty()) {
                // Each drop frees one descriptor and shortens the list, so the retries come to an
                // end.
                DropClient(std::size_t{0});
                continue;
            }
            break;
        }
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        // Clients are looked up by notifier, not by descriptor, because a closed descriptor's
        // number may soon belong to a newer client.
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier]() { ReadClient(notifier); });
        // A client that holds its connection and says nothing is dropped.
        QTimer::singleShot(kIdleClientMs, notifier, [this, notifier]() { DropClient(notifier); });
        m_clients.push_back(TClient{fd, notifier, {}});
        // With 32 clients held, the 33rd pushes out the one at the front.
        while (m_clients.size() > static_cast<std::size_t>(kMaxClients))
            DropClient(std::size_t{0});
    }
    Watch();
}

void TSingleInstance::ReadClient(QSocketNotifier* notifier)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [notifier](const TClient& c) { return c.notifier == notifier; });
    if (it == m_clients.end())
        return;
    char buffer[kMaxMessageBytes];
    // With 60 bytes received, at most 4 more are read, so the total stays within 64. A client that
    // reaches the limit is dropped below, so room is at least 1 here.
    const qsizetype room = kMaxMessageBytes - it->received.size();
    const ssize_t got = ::read(it->fd, buffer, static_cast<size_t>(std::max<qsizetype>(room, 1)));
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got > 0)
        it->received.append(buffer, got);
    // The text is gathered over several reads, so "acti" followed by "vate" is still recognised.
    // The result is taken before DropClient, whose erase makes the iterator invalid.
    const bool activate = it->received.contains(kActivate);
    if (got <= 0 || it->received.contains('\n') || it->received.size() >= kMaxMessageBytes)
        DropClient(static_cast<std::size_t>(it - m_clients.begin()));
    if (activate)
        emit ActivateRequested();
}

void TSingleInstance::DropClient(QSocketNotifier* notifier)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [notifier](const TClient& c) { return c.notifier == notifier; });
    if (it != m_clients.end())
        DropClient(static_cast<std::size_t>(it - m_clients.begin()));
}

// The index must be below m_clients.size(). The notifier is switched off before the close because
// its object lives on until the event loop deletes it, and the erase comes last because client
// refers into the deque.
void TSingleInstance::DropClient(std::size_t index)
{
    TClient& client = m_clients[index];
    client.notifier->setEnabled(false);
    client.notifier->deleteLater(); // it may be the one whose signal runs now
    ::close(client.fd);
    m_clients.erase(m_clients.begin() + static_cast<std::ptrdiff_t>(index));
}

void TSingleInstance::Watch()
{
    KeepFolder();
    // A cleaner may remove the socket or put another in its place: listen again.
    if (Listening() && !OwnSocket())
        CloseListener();
    if (!Listening())
        Listen();
}

#else

bool TSingleInstance::HandOver(bool activate)
{
    if (m_folder.isEmpty() || !OwnSocket())
        return false;
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    if (activate) {
        socket.write(kActivate + '\n');
        socket.waitForBytesWritten(kConnectTimeoutMs);
    }
    socket.disconnectFromServer();
    return true;
}

bool TSingleInstance::Listen()
{
    // The signals are connected together with the creation of the server, so later calls from
    // Watch do not connect them again.
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setMaxPendingConnections(kMaxClients);
        connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::AcceptClients);
        connect(&m_watch, &QTimer::timeout, this, &TSingleInstance::Watch);
        m_watch.start(kWatchMs);
    }
    if (m_server->isListening())
        return true;
    // This copy holds the lock, so whatever socket is there was left behind.
    QLocalServer::removeServer(ServerName());
    return m_server->listen(ServerName());
}

void TSingleInstance::AcceptClients()
{
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        // The buffer is shared with the readyRead handler, so it outlives this loop and gathers
        // the message across reads until the client object is deleted.
        auto received = std::make_shared<QByteArray>();
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client, received]() {
            *received += client->read(kMaxMessageBytes);
            if (received->contains(kActivate))
                emit ActivateRequested();
            if (received->contains('\n') || received->size() >= kMaxMessageBytes)
                client->abort();
        });
        // A client that holds its connection and says nothing is dropped.
        QTimer::singleShot(kIdleClientMs, client, [client]() { client->abort(); });
        m_clients.emplace_back(client);
    }
    // Clients already deleted leave null pointers behind; they are cleared first so that they do
    // not count towards the limit and push out live ones.
    std::erase_if(m_clients, [](const QPointer<QLocalSocket>& c) { return c.isNull(); });
    while (m_clients.size() > kMaxClients) {
        if (QLocalSocket* oldest = m_clients.front())
            oldest->abort();
        m_clients.pop_front();
    }
    Watch();
}

void TSingleInstance::Watch()
{
    KeepFolder();
    // The toolkit closes the server and removes the socket when an accept
    // fails, and a cleaner may remove the socket: either way, listen again.
    if (m_server->isListening() && !OwnSocket())
        m_server->close();
    if (!m_server->isListening())
        Listen();
}
#endif
