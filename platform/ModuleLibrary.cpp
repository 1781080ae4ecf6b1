// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuleLibrary.h"

// The module folder relative to the program's folder, worked out by the build
// from the install's folders ("../lib/shtormal", "../lib/x86_64-linux-gnu/shtormal" ...).
#ifndef SHTORMAL_MODULE_DIR_FROM_PROGRAM
#define SHTORMAL_MODULE_DIR_FROM_PROGRAM "../lib/shtormal"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <utility>

TModuleFiles::TModuleFiles(QStringList extraFolders)
    : m_extraFolders(std::move(extraFolders))
{
    for (QString& folder : m_extraFolders)
        folder = QDir::cleanPath(folder);
}

QStringList TModuleFiles::Folders() const
{
    QStringList folders;
    const QString program = QCoreApplication::applicationDirPath();
    if (!program.isEmpty()) {
        folders << QDir::cleanPath(program + QLatin1Char('/') + QStringLiteral(SHTORMAL_MODULE_DIR_FROM_PROGRAM));
        folders << program;
    }
    for (const QString& folder : m_extraFolders)
        if (!folder.isEmpty())
            folders << folder;
    folders.removeDuplicates();
    return folders;
}

TModuleFunction TModuleFiles::Find(const QString& baseName, const char* symbol, QString* problem) const
{
    QString reason = QCoreApplication::translate("ModuleLibrary", "Модуль «%1» не найден.").arg(baseName);
    for (const QString& folder : Folders()) {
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
            reason = QCoreApplication::translate("ModuleLibrary", "Модуль «%1» не загружается: %2")
                         .arg(file, library.errorString());
            continue;
        }
        if (QFunctionPointer function = library.resolve(symbol))
            return reinterpret_cast<TModuleFunction>(function);
        reason = QCoreApplication::translate("ModuleLibrary", "В модуле «%1» нет функции %2.")
                     .arg(file, QString::fromLatin1(symbol));
    }
    if (problem)
        *problem = reason;
    return nullptr;
}
