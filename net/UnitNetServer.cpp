// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetServer.h"

#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

namespace {

// An address announcements may go to: IPv4, and never the limited broadcast,
// which would reach every network around.
bool Announceable(const QHostAddress& address)
{
    return !address.isNull() && address.protocol() == QAbstractSocket::IPv4Protocol &&
        address != QHostAddress(QHostAddress::Broadcast);
}

} // namespace

TDataModuleNet::TDataModuleNet(TDataModuleNetOptions options, QObject* parent)
    : QObject(parent)
    , NMUDP1(new QUdpSocket(this))
    , m_beacon(new QTimer(this))
    , m_targets(options.Targets ? std::move(options.Targets) : &TDataModuleNet::InterfaceBroadcasts)
    , m_sender(std::move(options.Sender))
{
    setObjectName(QStringLiteral("DataModuleNet"));
    NMUDP1->setObjectName(QStringLiteral("NMUDP1"));
    connect(m_beacon, &QTimer::timeout, this, &TDataModuleNet::Announce);
}

bool TDataModuleNet::StartNetGame(quint16 port, const QHostAddress& address)
{
    if (Listening())
        return true;
    if (NMUDP1->bind(address, port))
        return true;
    // Brings the socket back to the unconnected state after a failed bind, so that a later call
    // can try again.
    NMUDP1->abort();
    return false;
}

void TDataModuleNet::StopNetGame()
{
    NMUDP1->close();
}

bool TDataModuleNet::Listening() const
{
    return NMUDP1->state() == QAbstractSocket::BoundState;
}

bool TDataModuleNet::StartBeacon(const TNetAnnouncement& game, quint16 discoveryPort, int intervalMs,
                                 const QHostAddress& bindAddress)
{
    // Port 0 lets the system choose the sending port; a socket that is already bound is kept, and
    // bindAddress then has no effect.
    if (!StartNetGame(0, bindAddress))
        return false;
    m_announcement = EncodeAnnouncement(game);
    m_discoveryPort = discoveryPort;
    m_beacon->start(intervalMs);
    // The timer first fires after a whole interval, so the first announcement is sent by hand.
    Announce();
    return true;
}

void TDataModuleNet::StopBeacon()
{
    m_beacon->stop();
    StopNetGame();
}

QList<QHostAddress> TDataModuleNet::InterfaceBroadcasts()
{
    QList<TInterface> interfaces;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        interfaces.push_back({flags.testFlag(QNetworkInterface::IsUp), flags.testFlag(QNetworkInterface::IsRunning),
                              flags.testFlag(QNetworkInterface::CanBroadcast), nic.addressEntries()});
    }
    return BroadcastsOf(interfaces);
}

QList<QHostAddress> TDataModuleNet::BroadcastsOf(const QList<TInterface>& interfaces)
{
    QList<QHostAddress> out;
    for (const TInterface& nic : interfaces) {
        if (!nic.Up || !nic.Running || !nic.CanBroadcast)
            continue;
        for (const QNetworkAddressEntry& entry : nic.Addresses) {
            const QHostAddress b = entry.broadcast();
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && Announceable(b) && !out.contains(b))
                out.push_back(b);
        }
    }
    return out;
}

QList<QHostAddress> TDataModuleNet::AnnounceTargets(const QList<QHostAddress>& targets, bool loopbackOnly)
{
    QList<QHostAddress> out;
    for (const QHostAddress& target : targets) {
        if (!Announceable(target))
            continue; // never the limited broadcast, whatever the list says
        if (loopbackOnly && !target.isLoopback())
            continue;
        out.push_back(target);
    }
    return out;
}

void TDataModuleNet::Announce()
{
    if (!Listening())
        return;
    // A game hosted on the loopback is announced on the loopback alone.
    const bool loopbackOnly = NMUDP1->localAddress().isLoopback();
    const QByteArray datagram(reinterpret_cast<const char*>(m_announcement.data()),
                              static_cast<qsizetype>(m_announcement.size()));
    for (const QHostAddress& target : AnnounceTargets(m_targets(), loopbackOnly)) {
        const bool sent = m_sender ? m_sender(datagram, target, m_discoveryPort)
                                   : NMUDP1->writeDatagram(datagram, target, m_discoveryPort) >= 0;
        if (sent)
            emit Announced(target);
    }
}
