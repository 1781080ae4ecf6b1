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

// Where the modules are looked for, in this order: beside the program, the
// lib folder of an install moved elsewhere (../lib/shtormal), the installed
// lib folder, the build tree the program was built in.
QStringList ModuleFolders();
