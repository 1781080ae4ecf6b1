// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests have the victory and network modules' code linked in:
// their windows are given that code instead of the modules' files, so a test
// reaches the very objects the windows made. The sound module comes from its
// file in the build tree.
#include "TestModules.h"
#include "platform/NetGame.h"
#include "victory/VictoryModule.h"

extern "C" void ShtormalCreateVictoryScene(const QString& text, const TGameOverClock& clock,
                                           const std::function<void()>& closeRequested, TVictoryScene* scene);
extern "C" INetPlay* ShtormalCreateNetPlay(TGame& game, QObject* parent, const TNetPlayHandlers& handlers);

namespace {

class TLinkedModules final : public TModuleSource
{
public:
    TModuleFunction Find(const QString& baseName, const char* symbol, QString* problem) const override
    {
        const QLatin1String name(symbol);
        if (baseName == QLatin1String(SHTORMAL_VICTORY_MODULE) && name == QLatin1String(SHTORMAL_VICTORY_FACTORY))
            return reinterpret_cast<TModuleFunction>(&ShtormalCreateVictoryScene);
        if (baseName == QLatin1String(SHTORMAL_NET_MODULE) && name == QLatin1String(SHTORMAL_NET_ENTRY))
            return reinterpret_cast<TModuleFunction>(&ShtormalCreateNetPlay);
        return testsupport::BuiltModules().Find(baseName, symbol, problem);
    }
};

} // namespace

const TModuleSource& testsupport::TestModules()
{
    static const TLinkedModules linked;
    return linked;
}
