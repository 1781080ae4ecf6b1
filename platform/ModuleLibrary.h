// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// One function of one of the program's own optional modules (a shared
// library that pulls in a heavy toolkit part only when first used).
using TModuleFunction = void (*)();

// TModuleSource: where the program finds its modules' functions, by the
// module's name without prefix or suffix ("shtormal-sound") and the
// function's. The program's own source is TModuleFiles; a window test gives
// one that answers with the modules' code linked into it.
class TModuleSource
{
public:
    virtual ~TModuleSource() = default;
    // The function; null when the module is missing, cannot be loaded or
    // lacks the function, with the reason in `problem`.
    virtual TModuleFunction Find(const QString& baseName, const char* symbol, QString* problem = nullptr) const = 0;
};

// TModuleFiles: the modules' files, loaded on first use and kept loaded for
// the rest of the run (what they made may live as long).
class TModuleFiles final : public TModuleSource
{
public:
    // `extraFolders` are searched last: a test binary built away from the
    // program finds the modules in the build tree so.
    explicit TModuleFiles(QStringList extraFolders = {});

    TModuleFunction Find(const QString& baseName, const char* symbol, QString* problem = nullptr) const override;

    // Where the modules are looked for, in this order: the install's module
    // folder relative to the program's own folder (so an install works under
    // any prefix and library folder, and moved elsewhere as a whole), then
    // the program's own folder (a build tree, where the modules are built
    // beside the program), then the extra folders. Never the current folder,
    // nor any folder the program was built in.
    QStringList Folders() const;

private:
    QStringList m_extraFolders;
};
