// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// ResolveModuleSymbol: loads one of the program's own optional modules (a
// shared library that pulls in a heavy toolkit part only when first used)
// and returns one of its functions; null when the module is missing, cannot
// be loaded or lacks the function, with the reason in `problem`.
// `baseName` is the module's name without prefix or suffix ("shtormal-sound").
using TModuleFunction = void (*)();
TModuleFunction ResolveModuleSymbol(const QString& baseName, const char* symbol, QString* problem = nullptr);

// The same, from the module's file only, never from code linked in.
TModuleFunction ResolveModuleFileSymbol(const QString& baseName, const char* symbol, QString* problem = nullptr);

// A program that has a module's code linked in (the window tests) names its
// function here; ResolveModuleSymbol then answers with it and loads no file.
// A null function takes the name back.
void RegisterLinkedModule(const QString& baseName, const char* symbol, TModuleFunction function);

// Where the modules are looked for, in this order: the install's module
// folder relative to the program's own folder (so an install works under any
// prefix and library folder, and moved elsewhere as a whole), then the
// program's own folder (a build tree, where the modules are built beside the
// program), then the folders given to AddModuleFolder. Never the current
// folder, nor any folder the program was built in.
QStringList ModuleFolders();

// Adds a folder searched last: a test binary built away from the program
// finds the modules in the build tree so.
void AddModuleFolder(const QString& folder);
