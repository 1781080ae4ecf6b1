/*
 * Stores two process-wide names in Qt's static application properties.
 */
#include "AppIdentity.h"

#include <QApplication>

void SetAppIdentity()
{
    QApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QApplication::setApplicationName(QStringLiteral("shtormal"));
}
