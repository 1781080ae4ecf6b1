// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontFamilies.h"

#include <QFontDatabase>

QStringList InstalledFamilies(const QStringList& wanted)
{
    // The system's own names, without the aliases a lookup of each would resolve.
    const QStringList system = QFontDatabase::families();
    QStringList installed;
    for (const QString& family : wanted) {
        if (system.contains(family, Qt::CaseInsensitive))
            installed << family;
    }
    return installed.isEmpty() ? wanted : installed;
}

QStringList SmallSansFamilies(const QString& first)
{
    return {first, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
}
