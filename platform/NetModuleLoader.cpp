// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetModuleLoader.h"

#include <QCoreApplication>

#include <optional>

#include "ModuleLibrary.h"

namespace {

std::optional<QString>& Problem()
{
    static std::optional<QString> problem; // set once the module was looked for
    return problem;
}

QString Told(const QString& reason)
{
    const QString text = QCoreApplication::translate("NetModule", "Сетевая игра недоступна: %1").arg(reason);
    qWarning("%s", qUtf8Printable(text));
    return text;
}

TNetPlayFactory Factory(const TModuleSource& modules)
{
    static TNetPlayFactory factory = [&modules] {
        QString reason;
        const auto entry = reinterpret_cast<TNetPlayFactory>(
            modules.Find(QStringLiteral(SHTORMAL_NET_MODULE), SHTORMAL_NET_ENTRY, &reason));
        Problem() = entry ? QString() : Told(reason);
        return entry;
    }();
    return factory;
}

} // namespace

INetPlay* CreateNetPlay(const TModuleSource& modules, TGame& game, QObject* parent, const TNetPlayHandlers& handlers)
{
    const TNetPlayFactory factory = Factory(modules);
    INetPlay* play = factory ? factory(game, parent, handlers) : nullptr;
    if (factory && !play && Problem()->isEmpty())
        Problem() = Told(QCoreApplication::translate("NetModule", "модуль сети не отвечает."));
    return play;
}

QString NetModuleProblem()
{
    return Problem().value_or(QString());
}
