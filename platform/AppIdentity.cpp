#include "AppIdentity.h"

#include <QApplication>
#include <QIcon>

void SetAppIdentity()
{
    QApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QApplication::setApplicationName(QStringLiteral("shtormal"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/shtormal.svg")));
}
