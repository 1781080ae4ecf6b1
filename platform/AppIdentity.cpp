// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppIdentity.h"

#include <QApplication>

void SetAppIdentity()
{
    QApplication::setOrganizationName(QStringLiteral("Tarvik"));
    QApplication::setApplicationName(QStringLiteral("shtormal"));
    QApplication::setApplicationVersion(QStringLiteral(SHTORMAL_VERSION));
    // Ties the windows to the menu entry ru.tarvik.shtormal.desktop: the
    // Wayland application id; under X the class "shtormal" (the application
    // name) matches the entry's StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.tarvik.shtormal"));
}
