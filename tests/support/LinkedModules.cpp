// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests have the victory and network modules' code linked in:
// their windows use that code instead of loading the modules' files, so a
// test reaches the very objects the windows made.
#include "forms/VictoryModule.h"
#include "net/NetModule.h"
#include "platform/ModuleLibrary.h"

extern "C" void ShtormalCreateVictoryScene(const QString& text, const TGameOverClock& clock,
                                           const std::function<void()>& closeRequested, TVictoryScene* scene);
extern "C" const TNetModule* ShtormalNetModule();

namespace {

const bool registered = [] {
    RegisterLinkedModule(QStringLiteral(SHTORMAL_VICTORY_MODULE), SHTORMAL_VICTORY_FACTORY,
                         reinterpret_cast<TModuleFunction>(&ShtormalCreateVictoryScene));
    RegisterLinkedModule(QStringLiteral(SHTORMAL_NET_MODULE), SHTORMAL_NET_ENTRY,
                         reinterpret_cast<TModuleFunction>(&ShtormalNetModule));
    return true;
}();

} // namespace
