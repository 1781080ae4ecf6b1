#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
} // namespace

TSingleInstance::TSingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_serverName(serverName.isEmpty() ? DefaultServerName() : serverName)
{
}

QString TSingleInstance::DefaultServerName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Shtormal-") + qEnvironmentVariable("USERNAME");
#else
    // The runtime folder belongs to the user alone, so the name is per user.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/shtormal.instance");
#endif
}

bool TSingleInstance::HandOver(bool activate)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    if (activate) {
        socket.write(kActivate);
        socket.waitForBytesWritten(kConnectTimeoutMs);
    }
    socket.disconnectFromServer();
    return true;
}

bool TSingleInstance::Listen()
{
    if (!m_server) {
        m_server = new QLocalServer(this);
        connect(m_server, &QLocalServer::newConnection, this, [this]() {
            while (QLocalSocket* client = m_server->nextPendingConnection()) {
                connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
                connect(client, &QLocalSocket::readyRead, this, [this, client]() {
                    if (client->readAll().contains(kActivate.trimmed()))
                        emit ActivateRequested();
                });
            }
        });
    }
    if (m_server->isListening())
        return true;
    // Nobody answered, so a socket left behind by a crashed copy can go.
    QLocalServer::removeServer(m_serverName);
    return m_server->listen(m_serverName);
}
