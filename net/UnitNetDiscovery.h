// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QUdpSocket;

// One game heard on the local network.
struct TFoundGame
{
    QHostAddress Address; // where the announcement came from
    quint16 Port = 0;     // the host's TCP port
    QString Name;
    int SizeX = 0, SizeY = 0;
    qint64 LastHeardMs = 0;
};

// TNetDiscovery: listens for hosts' announcements and keeps the list of
// games heard; a game silent for ExpiryMs leaves the list. Bound only
// between Start and Stop. What it takes is bounded: at most kMaxGames
// games, kPerSenderPerSecond announcements a second from one address and
// kPerSecond from all together; the rest is read and passed over unlooked at.
class TNetDiscovery : public QObject
{
    Q_OBJECT

public:
    using TClock = std::function<qint64()>; // milliseconds, any origin

    // Without a clock it counts from when it was made (tests drive their own).
    explicit TNetDiscovery(TClock clock = {}, QObject* parent = nullptr);

    bool Start(quint16 port, const QHostAddress& address = QHostAddress::AnyIPv4);
    void Stop();
    bool Listening() const;

    const QList<TFoundGame>& Games() const { return m_games; }
    void Prune(); // drops the games silent for too long (run twice a second while listening)

    static constexpr int kExpiryMs = 3500; // a game not heard for this long leaves the list
    static constexpr int kMaxGames = 64;
    static constexpr int kPerSenderPerSecond = 5;
    static constexpr int kPerSecond = 200;

signals:
    void GamesChanged();

private:
    struct TRate
    {
        qint64 WindowStart = 0;
        int Count = 0;
        bool Take(qint64 now, int limit); // false past `limit` in the second under way
    };

    void OnDatagrams();
    void Take(const QHostAddress& from, const QByteArray& bytes, bool& changed);

    QUdpSocket* m_socket = nullptr;
    QTimer* m_prune = nullptr;
    QList<TFoundGame> m_games;
    QHash<QHostAddress, TRate> m_senders;
    TRate m_all;
    TClock m_clock;
};
