#pragma once

#include <QHostAddress>
#include <QObject>

class QUdpSocket;

// TDataModuleNet: the network module, created at start. Network play is not
// built yet; the socket exists so that it can be, and it stays closed (no port
// open on any interface) until a network game really starts.
class TDataModuleNet : public QObject
{
    Q_OBJECT

public:
    explicit TDataModuleNet(QObject* parent = nullptr);

    // Opens NMUDP1 on the given address and port (0: any free port) for a
    // network game; false, with the socket left closed, when that fails. An
    // open socket stays as it is.
    bool StartNetGame(quint16 port, const QHostAddress& address = QHostAddress::AnyIPv4);
    // Closes the socket again at the end of a network game.
    void StopNetGame();
    bool Listening() const;

    QUdpSocket* NMUDP1 = nullptr; // the UDP socket, not bound until a network game starts
};
