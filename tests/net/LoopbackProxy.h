#pragma once

// A TCP relay on 127.0.0.1 between a joining side and a host, so that a
// test can cut the line or hold it silent mid-game.
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

class TLoopbackProxy : public QObject
{
public:
    explicit TLoopbackProxy(quint16 target) : m_target(target)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* in = m_server.nextPendingConnection()) {
                auto* out = new QTcpSocket(in);
                out->connectToHost(QHostAddress::LocalHost, m_target);
                Relay(in, out);
                Relay(out, in);
                m_pairs.push_back({in, out});
            }
        });
    }

    quint16 Port() const { return m_server.serverPort(); }
    int Connections() const { return static_cast<int>(m_pairs.size()); }
    void SetSilent(bool silent) { m_silent = silent; } // bytes are swallowed, the line stays up

    void Cut()
    {
        for (auto& p : m_pairs)
            if (p.first)
                p.first->abort(), p.second->abort();
    }

private:
    void Relay(QTcpSocket* from, QTcpSocket* to)
    {
        connect(from, &QTcpSocket::readyRead, this, [this, from, to] {
            const QByteArray bytes = from->readAll();
            if (!m_silent && to->state() == QAbstractSocket::ConnectedState)
                to->write(bytes);
            else if (!m_silent)
                m_waiting[to] += bytes;
        });
        connect(to, &QTcpSocket::connected, this, [this, to] {
            if (m_waiting.count(to))
                to->write(m_waiting[to]), m_waiting.erase(to);
        });
        connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
    }

    quint16 m_target;
    QTcpServer m_server;
    bool m_silent = false;
    std::vector<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> m_pairs;
    std::map<QTcpSocket*, QByteArray> m_waiting;
};
