// SPDX-License-Identifier: GPL-3.0-or-later
// Discovery on loopback only: the beacon announces to the targets it is
// given and to nothing else, a listener lists the game and forgets it once
// it falls silent.
#include <QUdpSocket>

#include <gtest/gtest.h>

#include "WaitFor.h"
#include "net/UnitNetDiscovery.h"
#include "net/UnitNetServer.h"

namespace {

const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));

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
        module.SetBroadcastTargets([] { return QList<QHostAddress>{kLoopbackBroadcast}; });
        QObject::connect(&module, &TDataModuleNet::announced, [this](const QHostAddress& a) { targets.push_back(a); });
        listener.SetClock([this] { return now; });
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
    TDataModuleNet module;
    TNetDiscovery listener;
    QList<QHostAddress> targets;
};

TEST_F(TDiscoveryFixture, AHostedGameIsAnnouncedOnLoopbackAndListed)
{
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
    QObject::connect(&listener, &TNetDiscovery::gamesChanged, [&] { ++changes; });
    now += TNetDiscovery::kDefaultExpiryMs - 100;
    listener.Prune();
    EXPECT_NE(Heard(40124), nullptr) << "a short silence keeps the game";
    now += 200;
    listener.Prune();
    EXPECT_EQ(Heard(40124), nullptr);
    EXPECT_EQ(changes, 1);
}

TEST_F(TDiscoveryFixture, DatagramsThatAreNoAnnouncementAreIgnored)
{
    QUdpSocket sender;
    sender.bind(QHostAddress::LocalHost, 0);
    const TNetBytes good = EncodeAnnouncement({"Юнга", 40125, 5, 5});
    TNetBytes wrongLength = good;
    wrongLength.push_back('x');
    TNetBytes noPort = EncodeAnnouncement({"Юнга", 0, 5, 5});
    for (const QByteArray& d : {QByteArray("hello"), QByteArray(600, 'S'),
                                QByteArray(reinterpret_cast<const char*>(wrongLength.data()), qsizetype(wrongLength.size())),
                                QByteArray(reinterpret_cast<const char*>(noPort.data()), qsizetype(noPort.size()))})
        sender.writeDatagram(d, QHostAddress::LocalHost, port);
    sender.writeDatagram(QByteArray(reinterpret_cast<const char*>(good.data()), qsizetype(good.size())), QHostAddress::LocalHost, port);
    ASSERT_EVENTUALLY(Heard(40125) != nullptr);
    for (const TFoundGame& g : listener.Games())
        EXPECT_NE(g.Port, 0);
}

TEST(Discovery, InterfaceBroadcastsNeverNameTheLimitedBroadcast)
{
    for (const QHostAddress& a : TDataModuleNet::InterfaceBroadcasts()) {
        EXPECT_NE(a, QHostAddress(QHostAddress::Broadcast));
        EXPECT_EQ(a.protocol(), QAbstractSocket::IPv4Protocol);
    }
}

} // namespace
