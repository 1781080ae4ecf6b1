// Temporary: replaced by the network-module work.
#include "UnitNetServer.h"

TDataModuleNet::TDataModuleNet(QObject* parent)
    : QObject(parent)
{
}
