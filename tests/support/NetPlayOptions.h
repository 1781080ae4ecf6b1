// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the network game of a window test's main window is made with. The
// window makes its network game the first time it is asked for it, through
// the module entry the test binary links in (LinkedModules.cpp), which reads
// the options of the scope living then: a test keeps its game on its own
// times and clock. Without a scope the game has the program's times and stays
// on loopback all the same (LoopbackNetPlay on the program's discovery port).
#include "net/UnitNetPlay.h"

namespace testsupport {

// A network game kept on loopback, on `timings`: a hosted game is announced
// to 127.0.0.1 only, and games are looked for there, on discoveryPort.
inline TNetPlayOptions LoopbackNetPlay(quint16 discoveryPort, const TNetTimings& timings)
{
    TNetPlayOptions options;
    options.Session.Timings = timings;
    options.Beacon.Targets = [] { return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)}; };
    options.DiscoveryPort = discoveryPort;
    options.DiscoveryAddress = QHostAddress(QHostAddress::LocalHost);
    return options;
}

class NetPlayOptionsScope
{
public:
    explicit NetPlayOptionsScope(TNetPlayOptions options);
    ~NetPlayOptionsScope(); // the options before it come back
    NetPlayOptionsScope(const NetPlayOptionsScope&) = delete;
    NetPlayOptionsScope& operator=(const NetPlayOptionsScope&) = delete;

private:
    TNetPlayOptions m_before;
};

} // namespace testsupport
