// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReducedMotion.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace ReducedMotion {

namespace {

bool Off(const QString& value)
{
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("false") || v == QLatin1String("0") || v == QLatin1String("no");
}

} // namespace

bool SystemAsks()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : folders) {
        for (const char* gtk : {"gtk-3.0", "gtk-4.0"}) {
            const QSettings settings(folder + QLatin1Char('/') + QLatin1String(gtk) + QLatin1String("/settings.ini"),
                                     QSettings::IniFormat);
            const QVariant value = settings.value(QStringLiteral("Settings/gtk-enable-animations"));
            if (value.isValid() && Off(value.toString()))
                return true;
        }
        const QSettings kde(folder + QLatin1String("/kdeglobals"), QSettings::IniFormat);
        const QVariant factor = kde.value(QStringLiteral("KDE/AnimationDurationFactor"));
        bool ok = false;
        if (factor.isValid() && factor.toString().toDouble(&ok) <= 0.0 && ok)
            return true;
    }
    return false;
}

} // namespace ReducedMotion
