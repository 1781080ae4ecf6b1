// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <memory>

class QFileSystemWatcher;
class QLocalServer;
class QLocalSocket;
class QLockFile;
class QSocketNotifier;

// TSingleInstance: the marker that a copy of the program runs, per user. The
// running copy holds a lock for as long as it lives and listens on a local
// socket beside it; a later start that cannot take the lock connects and asks
// the running copy to come to the foreground. Both live in a folder that only
// this user owns, which is checked, so another user can neither take the name
// first nor swallow this user's starts.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    // folder: where the lock and the socket live; empty for the user's own
    // (DefaultFolders(), the first one that passes the checks).
    explicit TSingleInstance(const QString& folder = {}, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // $XDG_RUNTIME_DIR/shtormal, else <temp>/shtormal-<uid>, else a folder in
    // the user's cache named after the machine.
    static QStringList DefaultFolders();
    QString Folder() const { return m_folder; }
    QString ServerName() const;                   // the socket's path
    QString Problem() const { return m_problem; } // why no folder could be used; empty when one is

    enum class TClaim {
        First,      // this is the running copy now, and it listens
        HandedOver, // a running copy was asked to come forward: end this one
        Second,     // a copy runs and a second one is allowed
        Unanswered, // a copy holds the lock but never answered
        NoMarker,   // no folder or socket could be used: run without the marker
    };
    // Decides the start. With `oneInstanceOnly` a running copy is asked to
    // come forward; while a copy that holds the lock is still getting its
    // socket ready, this waits for it up to `timeoutMs`.
    TClaim Claim(bool oneInstanceOnly, int timeoutMs = kClaimTimeoutMs);

    // One attempt to reach a running copy; true when it answered. With
    // `activate` it is asked to come to the foreground.
    bool HandOver(bool activate);

    static constexpr int kConnectTimeoutMs = 300;
    static constexpr int kClaimTimeoutMs = 10000;
    static constexpr int kIdleClientMs = 2000; // a client that says nothing this long is dropped
    static constexpr int kMaxClients = 32;     // beyond this the oldest client is dropped

signals:
    // A later start asked this copy to come to the foreground.
    void ActivateRequested();

private:
    bool UseFolder(const QString& folder); // makes or checks it; sets m_problem when it fails
    QString LockPath() const;
    bool TakeLock();
    void ReleaseLock();
    bool Listen();
    void AcceptClients();
    void Watch();
    bool OwnSocket() const; // the socket at the name is this user's
    bool OwnLock() const;   // the lock file at the name is the one this copy holds
    void KeepFolder();      // makes the folder again, and takes the lock again, when removed
#ifdef Q_OS_UNIX
    struct TClient
    {
        int fd = -1;
        QSocketNotifier* notifier = nullptr; // owned by this object until the client is dropped
        QByteArray received;
    };
    bool Listening() const
    {
        return m_listenFd >= 0;
    }
    void CloseListener();
    void ReadClient(QSocketNotifier* notifier);
    void DropClient(QSocketNotifier* notifier);
    void DropClient(std::size_t index);
#endif

    QString m_folder;
    QString m_problem;
#ifdef Q_OS_UNIX
    // Plain Unix-domain sockets, so that no network library is loaded at start.
    int m_lockFd = -1;
    int m_listenFd = -1;
    QSocketNotifier* m_acceptNotifier = nullptr;
    std::deque<TClient> m_clients; // oldest first
#else
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    std::deque<QPointer<QLocalSocket>> m_clients; // oldest first
#endif
    QTimer m_watch;                              // keeps the folder, the lock and the socket there while this copy runs
    QFileSystemWatcher* m_folderWatch = nullptr; // tells at once when something in the folder goes
};
