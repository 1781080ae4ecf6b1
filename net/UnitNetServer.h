// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QObject>

#include <functional>

#include "UnitNetBeacon.h"

class QTimer;
class QUdpSocket;

// Where a TDataModuleNet's announcements go and how they are sent. Empty
// targets: the broadcast address of each network interface
// (TDataModuleNet::InterfaceBroadcasts); an empty sender: NMUDP1 sends. Tests
// keep the targets on loopback, or record what would be sent instead of
// sending it. Whatever they say, the limited broadcast is never sent to.
struct TDataModuleNetOptions
{
    std::function<QList<QHostAddress>()> Targets = {};
    // Sends one announcement; true when it went out.
    std::function<bool(const QByteArray& datagram, const QHostAddress& to, quint16 port)> Sender = {};
};

// TDataModuleNet: the network module, created at start. Its socket NMUDP1
// stays closed (no port open on any interface) until a network game is set
// up; while the player hosts, it announces the game once a second to the
// broadcast address of each network interface.
class TDataModuleNet : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kDiscoveryPort = 47474; // where hosts announce and listeners listen

    using TBroadcastTargets = decltype(TDataModuleNetOptions::Targets); // the addresses announcements go to
    using TSender = decltype(TDataModuleNetOptions::Sender);

    // What InterfaceBroadcasts reads of one network interface.
    struct TInterface
    {
        bool Up = false;
        bool Running = false;
        bool CanBroadcast = false;
        QList<QNetworkAddressEntry> Addresses;
    };

    explicit TDataModuleNet(TDataModuleNetOptions options = {}, QObject* parent = nullptr);

    // Opens NMUDP1 on the given address and port (0: any free port) for a
    // network game; false, with the socket left closed, when that fails. An
    // open socket stays as it is.
    bool StartNetGame(quint16 port, const QHostAddress& address = QHostAddress::AnyIPv4);
    // Closes the socket again at the end of a network game.
    void StopNetGame();
    bool Listening() const;

    // Announces `game` every intervalMs to each target's discoveryPort, from
    // NMUDP1 opened on bindAddress; false when the socket cannot be opened.
    bool StartBeacon(const TNetAnnouncement& game, quint16 discoveryPort = kDiscoveryPort, int intervalMs = 1000,
                     const QHostAddress& bindAddress = QHostAddress::AnyIPv4);
    void StopBeacon(); // stops announcing and closes NMUDP1

    // The IPv4 broadcast address of each interface that is up, running and
    // can broadcast, each once; never the limited broadcast 255.255.255.255.
    static QList<QHostAddress> InterfaceBroadcasts();
    static QList<QHostAddress> BroadcastsOf(const QList<TInterface>& interfaces);
    // Of `targets`, those an announcement goes to: IPv4 ones, never an empty
    // address nor the limited broadcast, and loopback ones only when the game
    // is hosted on the loopback.
    static QList<QHostAddress> AnnounceTargets(const QList<QHostAddress>& targets, bool loopbackOnly);

    QUdpSocket* NMUDP1 = nullptr; // the UDP socket, not bound until a network game starts

signals:
    void Announced(const QHostAddress& target); // one announcement sent

private:
    void Announce();

    QTimer* m_beacon = nullptr;
    TNetBytes m_announcement;
    quint16 m_discoveryPort = kDiscoveryPort;
    TBroadcastTargets m_targets;
    TSender m_sender; // empty: NMUDP1 sends
};
