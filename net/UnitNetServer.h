#pragma once

#include <QObject>

class QUdpSocket;

// DataModuleNet: the network module. Network play is not built yet; the
// socket exists so that it can be.
class TDataModuleNet : public QObject
{
    Q_OBJECT

public:
    explicit TDataModuleNet(QObject* parent = nullptr);

    QUdpSocket* NMUDP1 = nullptr; // the UDP socket, not bound until a network game starts
};
