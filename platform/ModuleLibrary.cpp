// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>

namespace {
QString Tr(const char* text)
{
    return QCoreApplication::translate("ModuleLibrary", text);
}

// Functions linked into this program, by "module/symbol".
QMap<QString, TModuleFunction>& LinkedModules()
{
    static QMap<QString, TModuleFunction> linked;
    return linked;
}

QString LinkedKey(const QString& baseName, const char* symbol)
{
    return baseName + QLatin1Char('/') + QLatin1String(symbol);
}
} // namespace

QStringList ModuleFolders()
{
    QStringList folders;
    const QString program = QCoreApplication::applicationDirPath();
    if (!program.isEmpty()) {
        folders << program;
        folders << QDir::cleanPath(program + QStringLiteral("/../lib/shtormal"));
    }
#ifdef SHTORMAL_INSTALL_MODULE_DIR
    folders << QStringLiteral(SHTORMAL_INSTALL_MODULE_DIR);
#endif
#ifdef SHTORMAL_BUILD_MODULE_DIR
    folders << QStringLiteral(SHTORMAL_BUILD_MODULE_DIR);
#endif
    folders.removeDuplicates();
    return folders;
}

void RegisterLinkedModule(const QString& baseName, const char* symbol, TModuleFunction function)
{
    if (function)
        LinkedModules().insert(LinkedKey(baseName, symbol), function);
    else
        LinkedModules().remove(LinkedKey(baseName, symbol));
}

TModuleFunction ResolveModuleSymbol(const QString& baseName, const char* symbol, QString* problem)
{
    if (const TModuleFunction linked = LinkedModules().value(LinkedKey(baseName, symbol)))
        return linked;
    return ResolveModuleFileSymbol(baseName, symbol, problem);
}

TModuleFunction ResolveModuleFileSymbol(const QString& baseName, const char* symbol, QString* problem)
{
    QString reason = Tr("Модуль «%1» не найден.").arg(baseName);
    for (const QString& folder : ModuleFolders()) {
#ifdef Q_OS_WIN
        const QString file = folder + QLatin1Char('/') + baseName + QStringLiteral(".dll");
#else
        const QString file = folder + QStringLiteral("/lib") + baseName + QStringLiteral(".so");
#endif
        if (!QFileInfo(file).isFile())
            continue;
        // The library stays loaded for the rest of the run: what it made may live as long.
        QLibrary library(file);
        if (!library.load()) {
            reason = Tr("Модуль «%1» не загружается: %2").arg(file, library.errorString());
            continue;
        }
        if (QFunctionPointer function = library.resolve(symbol))
            return reinterpret_cast<TModuleFunction>(function);
        reason = Tr("В модуле «%1» нет функции %2.").arg(file, QString::fromLatin1(symbol));
    }
    if (problem)
        *problem = reason;
    return nullptr;
}
