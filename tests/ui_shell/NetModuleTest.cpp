// SPDX-License-Identifier: GPL-3.0-or-later
// The network module opens no port until a network game starts.
#include <QHostAddress>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include "net/UnitNetServer.h"

// Follows the UDP socket of TDataModuleNet through its states: unbound after construction, bound
// by StartNetGame, and unbound again after StopNetGame or a failed start.
TEST(NetModule, SocketIsClosedAfterConstruction)
{
    TDataModuleNet module;
    ASSERT_NE(module.NMUDP1, nullptr);
    EXPECT_EQ(module.NMUDP1->parent(), &module);
    EXPECT_EQ(module.NMUDP1->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(module.NMUDP1->localPort(), 0);
    EXPECT_FALSE(module.Listening());
}

TEST(NetModule, StartingANetGameOpensTheSocketAndStoppingClosesIt)
{
    TDataModuleNet module;
    // Port 0 lets the system pick a free port, so parallel runs do not collide; the port then read
    // back must be a real one.
    ASSERT_TRUE(module.StartNetGame(0, QHostAddress::LocalHost));
    EXPECT_TRUE(module.Listening());
    EXPECT_NE(module.NMUDP1->localPort(), 0);
    EXPECT_EQ(module.NMUDP1->localAddress(), QHostAddress(QHostAddress::LocalHost));
    module.StopNetGame();
    EXPECT_FALSE(module.Listening());
}

TEST(NetModule, AnAddressNotOnThisMachineLeavesTheSocketClosed)
{
    TDataModuleNet module;
    // The address is from a block reserved for documentation, so no interface should own it and
    // the bind fails.
    EXPECT_FALSE(module.StartNetGame(0, QHostAddress(QStringLiteral("192.0.2.1"))));
    EXPECT_FALSE(module.Listening());
    EXPECT_EQ(module.NMUDP1->state(), QAbstractSocket::UnconnectedState);
}
