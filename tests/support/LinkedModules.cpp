// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests have the victory and network modules' code linked in:
// their windows use that code instead of loading the modules' files, so a
// test reaches the very objects the windows made.
#include "platform/ModuleLibrary.h"
#include "platform/NetGame.h"
#include "sound/UnitSoundThread.h"
#include "victory/VictoryModule.h"

extern "C" void ShtormalCreateVictoryScene(const QString& text, const TGameOverClock& clock,
                                           const std::function<void()>& closeRequested, TVictoryScene* scene);
extern "C" INetPlay* ShtormalCreateNetPlay(TGame& game, QObject* parent, const TNetPlayHandlers& handlers);

namespace {

const bool registered = [] {
    RegisterLinkedModule(QStringLiteral(SHTORMAL_VICTORY_MODULE), SHTORMAL_VICTORY_FACTORY,
                         reinterpret_cast<TModuleFunction>(&ShtormalCreateVictoryScene));
    RegisterLinkedModule(QStringLiteral(SHTORMAL_NET_MODULE), SHTORMAL_NET_ENTRY,
                         reinterpret_cast<TModuleFunction>(&ShtormalCreateNetPlay));
#ifdef SHTORMAL_TEST_BINARY_DIR
    // The build copies the sounds beside the program, not beside the tests.
    TGameSound::AddDefaultSoundFolder(QStringLiteral(SHTORMAL_TEST_BINARY_DIR "/sounds"));
#endif
    return true;
}();

} // namespace
