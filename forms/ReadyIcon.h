// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// ReadyIcon: the icon `name` (as in ":/icons/<name>.svg") made of the PNGs
// rendered from that SVG at the sizes the program shows, ":/icons/png/<name>-<size>.png".
// Falls back to the SVG where no PNG was made.
QIcon ReadyIcon(const QString& name);
