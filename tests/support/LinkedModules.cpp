// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests have the victory and network modules' code linked in:
// their windows are given that code instead of the modules' files, so a test
// reaches the very objects the windows made, and a network game is made with
// the options a test set (NetPlayOptions.h). The sound module comes from its
// file in the build tree.
#include "NetPlayOptions.h"
#include "TestModules.h"
#include "platform/NetGame.h"
#include "victory/VictoryModule.h"

#include <utility>

extern "C" void ShtormalCreateVictoryScene(const QString& text, const TGameOverClock& clock,
                                           const std::function<void()>& closeRequested, TVictoryScene* scene);

namespace {

TNetPlayOptions& Options()
{
    static TNetPlayOptions options = testsupport::LoopbackNetPlay(TDataModuleNet::kDiscoveryPort, {});
    return options;
}

// The network module's entry, with the test's options.
INetPlay* CreateTestNetPlay(TGame& game, QObject* parent, const TNetPlayHandlers& handlers)
{
    return new TNetPlay(game, parent, handlers, Options());
}

class TLinkedModules final : public TModuleSource
{
public:
    TModuleFunction Find(const QString& baseName, const char* symbol, QString* problem) const override
    {
        const QLatin1String name(symbol);
        if (baseName == QLatin1String(SHTORMAL_VICTORY_MODULE) && name == QLatin1String(SHTORMAL_VICTORY_FACTORY))
            return reinterpret_cast<TModuleFunction>(&ShtormalCreateVictoryScene);
        if (baseName == QLatin1String(SHTORMAL_NET_MODULE) && name == QLatin1String(SHTORMAL_NET_ENTRY))
            return reinterpret_cast<TModuleFunction>(static_cast<TNetPlayFactory>(&CreateTestNetPlay));
        return testsupport::BuiltModules().Find(baseName, symbol, problem);
    }
};

} // namespace

const TModuleSource& testsupport::TestModules()
{
    static const TLinkedModules linked;
    return linked;
}

testsupport::NetPlayOptionsScope::NetPlayOptionsScope(TNetPlayOptions options)
    : m_before(std::exchange(Options(), std::move(options)))
{
}

testsupport::NetPlayOptionsScope::~NetPlayOptionsScope()
{
    Options() = std::move(m_before);
}
