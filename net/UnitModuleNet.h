// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TNetModule;

// NetModule: the network module's table, loaded the first time a network
// game or the network page is needed; null where the module is missing or
// does not load, which is told once and leaves the network game unavailable.
const TNetModule* NetModule();

// What the player is told when NetModule() is null ("Сетевая игра недоступна: …" with the
// reason); empty while the module is there or not yet looked for.
QString NetModuleProblem();
