// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetDiscovery.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include "UnitNetBeacon.h"

TNetDiscovery::TNetDiscovery(TClock clock, QObject* parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
    , m_prune(new QTimer(this))
    , m_clock(std::move(clock))
{
    if (!m_clock) {
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        m_clock = [started] { return started->elapsed(); };
    }
    connect(m_socket, &QUdpSocket::readyRead, this, &TNetDiscovery::OnDatagrams);
    connect(m_prune, &QTimer::timeout, this, &TNetDiscovery::Prune);
}

bool TNetDiscovery::Start(quint16 port, const QHostAddress& address)
{
    // A repeated Start keeps the present binding, even if it names another port or address.
    if (Listening())
        return true;
    if (!m_socket->bind(address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        m_socket->abort();
        return false;
    }
    m_prune->start(500);
    return true;
}

void TNetDiscovery::Stop()
{
    m_prune->stop();
    m_socket->close();
    if (!m_games.isEmpty()) {
        m_games.clear();
        emit GamesChanged();
    }
}

bool TNetDiscovery::Listening() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

bool TNetDiscovery::TRate::Take(qint64 now, int limit)
{
    if (now - WindowStart >= 1000 || now < WindowStart) {
        WindowStart = now;
        Count = 0;
    }
    return ++Count <= limit;
}

void TNetDiscovery::OnDatagrams()
{
    bool changed = false;
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram(512);
        const qint64 now = m_clock();
        if (!m_all.Take(now, kPerSecond))
            continue;
        bool v4 = false;
        const quint32 v4Address = d.senderAddress().toIPv4Address(&v4);
        const QHostAddress from = v4 ? QHostAddress(v4Address) : d.senderAddress();
        if (m_senders.size() > 4 * kPerSecond) // forget the senders of seconds gone by
            m_senders.removeIf([now](const auto& entry) { return now - entry.value().WindowStart >= 1000; });
        if (!m_senders[from].Take(now, kPerSenderPerSecond))
            continue;
        Take(from, d.data(), changed);
    }
    if (changed)
        emit GamesChanged();
}

void TNetDiscovery::Take(const QHostAddress& from, const QByteArray& bytes, bool& changed)
{
    const auto a = DecodeAnnouncement(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size()));
    if (!a)
        return; // not ours, or damaged: ignored
    TFoundGame game{from, a->Port, QString::fromStdString(a->Name), a->SizeX, a->SizeY, m_clock()};
    auto same = std::find_if(m_games.begin(), m_games.end(),
                             [&](const TFoundGame& g) { return g.Address == from && g.Port == a->Port; });
    if (same == m_games.end()) {
        if (m_games.size() >= kMaxGames)
            return; // the list is full: a new game waits for one to expire
        m_games.push_back(game);
        changed = true;
    } else {
        changed = changed || same->Name != game.Name || same->SizeX != game.SizeX || same->SizeY != game.SizeY;
        *same = game;
    }
}

void TNetDiscovery::Prune()
{
    const qint64 now = m_clock();
    const auto before = m_games.size();
    m_games.removeIf([&](const TFoundGame& g) { return now - g.LastHeardMs > kExpiryMs; });
    if (m_games.size() != before)
        emit GamesChanged();
}
