// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitModuleNet.h"

#include <QCoreApplication>

#include <optional>

#include "NetModule.h"
#include "platform/ModuleLibrary.h"

namespace {

struct TLoadedNet
{
    const TNetModule* Table = nullptr;
    QString Problem;
};

TLoadedNet LoadNet()
{
    TLoadedNet loaded;
    const auto entry = reinterpret_cast<TNetModuleEntry>(
        ResolveModuleSymbol(QStringLiteral(SHTORMAL_NET_MODULE), SHTORMAL_NET_ENTRY, &loaded.Problem));
    if (entry)
        loaded.Table = entry();
    if (loaded.Table) {
        loaded.Problem.clear();
        return loaded;
    }
    // An entry that was found but returned a null table may leave no reason behind, so a general
    // one is put in.
    if (loaded.Problem.isEmpty())
        loaded.Problem = QCoreApplication::translate("NetModule", "модуль сети не отвечает.");
    loaded.Problem = QCoreApplication::translate("NetModule", "Сетевая игра недоступна: %1").arg(loaded.Problem);
    qWarning("%s", qUtf8Printable(loaded.Problem));
    return loaded;
}

std::optional<TLoadedNet>& Loaded()
{
    static std::optional<TLoadedNet> loaded;
    return loaded;
}

} // namespace

const TNetModule* NetModule()
{
    // A failed load fills the optional too, so it is neither tried nor warned about again.
    if (!Loaded())
        Loaded() = LoadNet();
    return Loaded()->Table;
}

QString NetModuleProblem() { return Loaded() ? Loaded()->Problem : QString(); }
