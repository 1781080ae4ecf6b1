// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class TModuleSource;

// One of the program's modules and the function the game takes from it.
struct TModuleProbe
{
    QString Name;       // "shtormal-sound"
    const char* Symbol; // "ShtormalCreateSound"
};

// CheckModules: loads each module from `source` (the program gives its
// files) as the game does when it first needs it, and tells in `report`, a line each, the file it came from
// or why it did not load. True when every one loaded. Nothing of a module
// runs: a module needs no display to be checked.
bool CheckModules(const TModuleSource& source, const QList<TModuleProbe>& modules, QString* report);
