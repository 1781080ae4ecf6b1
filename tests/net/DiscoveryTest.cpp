// SPDX-License-Identifier: GPL-3.0-or-later
// Discovery on loopback only: the beacon announces to the targets it is
// given and to nothing else, a listener lists the game and forgets it once
// it falls silent.
#include <QNetworkAddressEntry>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include "WaitFor.h"
#include "net/UnitNetDiscovery.h"
#include "net/UnitNetServer.h"

namespace {

// Runs a beacon and a listener in one process and checks what the listener lists. The fixture
// starts the listener on a port the system has just given out, and each test then sends to that
// same port. Datagrams travel in real time, which ASSERT_EVENTUALLY waits for, but expiry goes by
// the fixture's own `now`: a test ages the list by adding to that number and calling Prune.
const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));

// Port 0 lets the system choose; the probe closes on return, which frees the port for the listener
// to bind.
quint16 FreeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

struct TDiscoveryFixture : ::testing::Test
{
    void SetUp() override
    {
        port = FreeUdpPort();
        QObject::connect(&module, &TDataModuleNet::Announced, [this](const QHostAddress& a) { targets.push_back(a); });
        ASSERT_TRUE(listener.Start(port));
    }

    const TFoundGame* Heard(quint16 tcpPort) const
    {
        for (const TFoundGame& g : listener.Games())
            if (g.Address == QHostAddress::LocalHost && g.Port == tcpPort)
                return &g;
        return nullptr;
    }

    quint16 port = 0;
    qint64 now = 1000;
    TDataModuleNet module{{.Targets = [] { return QList<QHostAddress>{kLoopbackBroadcast}; }}};
    TNetDiscovery listener{[this] { return now; }};
    QList<QHostAddress> targets;
};

TEST_F(TDiscoveryFixture, AHostedGameIsAnnouncedOnLoopbackAndListed)
{
    // Heard compares the address as well as the port, so the beacon is bound to LocalHost.
    ASSERT_TRUE(module.StartBeacon({"Капитан", 40123, 15, 15}, port, 50, QHostAddress::LocalHost));
    ASSERT_EVENTUALLY(Heard(40123) != nullptr);
    const TFoundGame* game = Heard(40123);
    EXPECT_EQ(game->Name, QStringLiteral("Капитан"));
    EXPECT_EQ(game->SizeX, 15);
    EXPECT_EQ(game->SizeY, 15);
    ASSERT_EVENTUALLY(targets.size() >= 3); // once per interval
    for (const QHostAddress& a : targets)
        EXPECT_EQ(a, kLoopbackBroadcast) << "announced to " << a.toString().toStdString();
}

TEST_F(TDiscoveryFixture, AGameSilentForAFewSecondsLeavesTheList)
{
    ASSERT_TRUE(module.StartBeacon({"Боцман", 40124, 10, 10}, port, 50, QHostAddress::LocalHost));
    ASSERT_EVENTUALLY(Heard(40124) != nullptr);
    module.StopBeacon();
    EXPECT_FALSE(module.Listening()) << "nothing stays bound after hosting";
    QCoreApplication::processEvents();
    int changes = 0;
    QObject::connect(&listener, &TNetDiscovery::GamesChanged, [&] { ++changes; });
    now += TNetDiscovery::kExpiryMs - 100;
    listener.Prune();
    EXPECT_NE(Heard(40124), nullptr) << "a short silence keeps the game";
    now += 200;
    listener.Prune();
    EXPECT_EQ(Heard(40124), nullptr);
    EXPECT_EQ(changes, 1);
}

QByteArray Datagram(const TNetBytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Each damaged announcement names a port of its own: none of them is listed.
// Four of them and the whole one stay within what one sender may send in a
// second, so each is read and judged.
TEST_F(TDiscoveryFixture, DatagramsThatAreNoAnnouncementAreIgnored)
{
    QUdpSocket sender;
    sender.bind(QHostAddress::LocalHost, 0);
    TNetBytes longer = EncodeAnnouncement({"Юнга", 40126, 5, 5});
    longer.push_back('x');
    TNetBytes shorter = EncodeAnnouncement({"Юнга", 40127, 5, 5});
    shorter.pop_back();
    ASSERT_LE(4 + 1, TNetDiscovery::kPerSenderPerSecond);
    for (const QByteArray& d :
         {QByteArray(600, 'S'), Datagram(longer), Datagram(shorter), Datagram(EncodeAnnouncement({"Юнга", 0, 5, 5}))})
        sender.writeDatagram(d, QHostAddress::LocalHost, port);
    sender.writeDatagram(Datagram(EncodeAnnouncement({"Юнга", 40125, 5, 5})), QHostAddress::LocalHost, port);
    ASSERT_EVENTUALLY(Heard(40125) != nullptr);
    EXPECT_EQ(listener.Games().size(), 1) << "only the whole announcement is listed";
}

// Two games hosted on one machine are two lines; a host that changes its
// board is shown with the new one.
TEST_F(TDiscoveryFixture, GamesAreToldApartByPortAndKeptUpToDate)
{
    QUdpSocket sender;
    sender.bind(QHostAddress::LocalHost, 0);
    sender.writeDatagram(Datagram(EncodeAnnouncement({"Капитан", 40131, 10, 10})), QHostAddress::LocalHost, port);
    sender.writeDatagram(Datagram(EncodeAnnouncement({"Боцман", 40132, 5, 5})), QHostAddress::LocalHost, port);
    ASSERT_EVENTUALLY(Heard(40131) != nullptr && Heard(40132) != nullptr);
    EXPECT_EQ(listener.Games().size(), 2);
    EXPECT_EQ(Heard(40131)->Name, QStringLiteral("Капитан"));
    EXPECT_EQ(Heard(40132)->Name, QStringLiteral("Боцман"));
    int changes = 0;
    QObject::connect(&listener, &TNetDiscovery::GamesChanged, [&] { ++changes; });
    sender.writeDatagram(Datagram(EncodeAnnouncement({"Капитан", 40131, 20, 12})), QHostAddress::LocalHost, port);
    ASSERT_EVENTUALLY(Heard(40131)->SizeX == 20);
    EXPECT_EQ(Heard(40131)->SizeY, 12);
    EXPECT_EQ(changes, 1) << "the list is shown again";
    EXPECT_EQ(listener.Games().size(), 2);
}

QNetworkAddressEntry Entry(const char* ip, const char* broadcast)
{
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QString::fromLatin1(ip)));
    if (broadcast)
        entry.setBroadcast(QHostAddress(QString::fromLatin1(broadcast)));
    return entry;
}

// Interfaces as the system could list them; only the broadcast addresses of
// those up, running and able to broadcast are announced to, each once, and
// never the limited broadcast some point-to-point links report.
TEST(Discovery, InterfaceBroadcastsNeverNameTheLimitedBroadcast)
{
    using TInterface = TDataModuleNet::TInterface;
    const QList<TInterface> interfaces{
        {true, true, true, {Entry("192.168.7.20", "192.168.7.255"), Entry("fe80::1", nullptr)}},
        {true, true, true, {Entry("10.8.0.6", "255.255.255.255")}},   // a tunnel's broadcast
        {true, true, true, {Entry("192.168.7.21", "192.168.7.255")}}, // the same network twice
        {true, true, true, {Entry("172.16.0.2", nullptr)}},           // no broadcast at all
        {false, true, true, {Entry("10.1.0.2", "10.1.0.255")}},       // down
        {true, false, true, {Entry("10.2.0.2", "10.2.0.255")}},       // no carrier
        {true, true, false, {Entry("10.3.0.2", "10.3.0.255")}},       // cannot broadcast
        {true, true, true, {Entry("127.0.0.1", "127.255.255.255")}},
    };
    const QList<QHostAddress> expected{QHostAddress(QStringLiteral("192.168.7.255")), kLoopbackBroadcast};
    EXPECT_EQ(TDataModuleNet::BroadcastsOf(interfaces), expected);
}

// Whatever list of targets the beacon is given, the limited broadcast, an
// empty address and IPv6 ones are never sent to, and a game hosted on the
// loopback goes to loopback targets alone. Worked out without a socket.
TEST(Discovery, TheBeaconNeverSendsToTheLimitedBroadcastWhateverItIsGiven)
{
    const QHostAddress lan(QStringLiteral("192.168.7.255"));
    const QList<QHostAddress> given{QHostAddress(), QHostAddress(QHostAddress::Broadcast), lan,
                                    QHostAddress(QStringLiteral("ff02::1")), kLoopbackBroadcast};
    EXPECT_EQ(TDataModuleNet::AnnounceTargets(given, false), (QList<QHostAddress>{lan, kLoopbackBroadcast}));
    EXPECT_EQ(TDataModuleNet::AnnounceTargets(given, true), QList<QHostAddress>{kLoopbackBroadcast});
}

// The beacon announces at once, to each target it may, the game's
// announcement on the discovery port; a game hosted on the loopback goes to
// the loopback alone, whatever else the targets name. The beacon is bound to
// the loopback and its sender records instead of sending, so nothing here
// leaves the machine.
TEST(Discovery, TheBeaconAnnouncesTheGameAtOnceAndOnTheLoopbackAlone)
{
    QList<QHostAddress> sentTo;
    QList<QByteArray> datagrams;
    TDataModuleNet module({.Targets =
                               [&] {
                                   return QList<QHostAddress>{QHostAddress(), QHostAddress(QHostAddress::Broadcast),
                                                              QHostAddress(QStringLiteral("192.168.7.255")),
                                                              kLoopbackBroadcast};
                               },
                           .Sender =
                               [&](const QByteArray& datagram, const QHostAddress& to, quint16 port) {
                                   EXPECT_EQ(port, 40999);
                                   sentTo.push_back(to);
                                   datagrams.push_back(datagram);
                                   return true;
                               }});
    ASSERT_TRUE(module.StartBeacon({"Юнга", 40126, 5, 5}, 40999, 60000, QHostAddress::LocalHost));
    EXPECT_EQ(sentTo, QList<QHostAddress>{kLoopbackBroadcast}) << "the first announcement goes out at once";
    const TNetBytes expected = EncodeAnnouncement({"Юнга", 40126, 5, 5});
    for (const QByteArray& d : datagrams)
        EXPECT_EQ(d, QByteArray(reinterpret_cast<const char*>(expected.data()), qsizetype(expected.size())));
    module.StopBeacon();
}

} // namespace
