#include "ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {
QString Tr(const char* text)
{
    return QCoreApplication::translate("ModuleLibrary", text);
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

TModuleFunction ResolveModuleSymbol(const QString& baseName, const char* symbol, QString* problem)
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
