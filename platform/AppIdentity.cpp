// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIdentity.h"

#include <QApplication>

void SetAppIdentity()
{
    QApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QApplication::setApplicationName(QStringLiteral("shtormal"));
}
