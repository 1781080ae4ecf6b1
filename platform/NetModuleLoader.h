// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "NetGame.h"

class TModuleSource;

// Makes the network game with the network module, found in `modules` the
// first time it is needed (and taken from there for the rest of the run);
// null where the module is missing, does not load or makes no game, which is
// told once and leaves the network game unavailable.
INetPlay* CreateNetPlay(const TModuleSource& modules, TGame& game, QObject* parent, const TNetPlayHandlers& handlers);

// What the player is told when the network game is unavailable ("Сетевая игра недоступна: …"
// with the reason); empty while the module is there or not yet looked for.
QString NetModuleProblem();
