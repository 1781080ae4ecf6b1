#include "UnitNetServer.h"

#include <QUdpSocket>

TDataModuleNet::TDataModuleNet(QObject* parent)
    : QObject(parent)
    , NMUDP1(new QUdpSocket(this))
{
    setObjectName(QStringLiteral("DataModuleNet"));
    NMUDP1->setObjectName(QStringLiteral("NMUDP1"));
}

bool TDataModuleNet::StartNetGame(quint16 port, const QHostAddress& address)
{
    if (Listening())
        return true;
    if (NMUDP1->bind(address, port))
        return true;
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
