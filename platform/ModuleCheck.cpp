// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleCheck.h"

#include <QFileInfo>

#include "ModuleLibrary.h"

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace {

// The file the loader took a function from.
QString FileOf(TModuleFunction function)
{
#if defined(Q_OS_UNIX)
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(function), &info) != 0 && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
#else
    Q_UNUSED(function);
#endif
    return {};
}

} // namespace

bool CheckModules(const TModuleSource& source, const QList<TModuleProbe>& modules, QString* report)
{
    bool all = true;
    QString lines;
    for (const TModuleProbe& module : modules) {
        QString problem;
        const TModuleFunction function = source.Find(module.Name, module.Symbol, &problem);
        all = all && function;
        lines += module.Name + QStringLiteral(": ") + (function ? FileOf(function) : problem) + QLatin1Char('\n');
    }
    if (report)
        *report = lines;
    return all;
}
