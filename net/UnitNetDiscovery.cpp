// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetDiscovery.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include "UnitNetBeacon.h"

TNetDiscovery::TNetDiscovery(QObject* parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
    , m_prune(new QTimer(this))
{
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    m_clock = [started] { return started->elapsed(); };
    connect(m_socket, &QUdpSocket::readyRead, this, &TNetDiscovery::OnDatagrams);
    connect(m_prune, &QTimer::timeout, this, &TNetDiscovery::Prune);
}

bool TNetDiscovery::Start(quint16 port, const QHostAddress& address)
{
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
        emit gamesChanged();
    }
}

bool TNetDiscovery::Listening() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

void TNetDiscovery::OnDatagrams()
{
    bool changed = false;
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram(512);
        const QByteArray bytes = d.data();
        const auto a = DecodeAnnouncement(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size()));
        if (!a)
            continue; // not ours, or damaged: ignored
        const QHostAddress from(d.senderAddress().toIPv4Address());
        TFoundGame game{from, a->Port, QString::fromStdString(a->Name), a->SizeX, a->SizeY, m_clock()};
        auto same = std::find_if(m_games.begin(), m_games.end(),
                                 [&](const TFoundGame& g) { return g.Address == from && g.Port == a->Port; });
        if (same == m_games.end()) {
            m_games.push_back(game);
            changed = true;
        } else {
            changed = changed || same->Name != game.Name || same->SizeX != game.SizeX || same->SizeY != game.SizeY;
            *same = game;
        }
    }
    if (changed)
        emit gamesChanged();
}

void TNetDiscovery::Prune()
{
    const qint64 now = m_clock();
    const auto before = m_games.size();
    m_games.removeIf([&](const TFoundGame& g) { return now - g.LastHeardMs > m_expiryMs; });
    if (m_games.size() != before)
        emit gamesChanged();
}
