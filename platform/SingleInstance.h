#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// TSingleInstance: the marker that a copy of the program runs, per user. The
// running copy listens on a local socket; a later start connects to it and can
// ask it to come to the foreground.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    // serverName: a socket name or an absolute socket path; empty for the
    // user's own (in the runtime folder on Linux).
    explicit TSingleInstance(const QString& serverName = {}, QObject* parent = nullptr);

    static QString DefaultServerName();
    QString ServerName() const { return m_serverName; }

    // True when a running copy answered; with `activate` it is asked to come
    // to the foreground.
    bool HandOver(bool activate);

    // Becomes the running copy; false when the socket cannot be made (the
    // program then simply runs without the marker).
    bool Listen();

    static constexpr int kConnectTimeoutMs = 300;

signals:
    // A later start asked this copy to come to the foreground.
    void ActivateRequested();

private:

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};
