// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a test binary's windows find the program's modules.
#include <QString>

#include "platform/ModuleLibrary.h"

namespace testsupport {

// The modules' files, the build tree's too: the modules are built beside the
// program, not beside the test binaries.
inline const TModuleSource& BuiltModules()
{
    static const TModuleFiles files({QStringLiteral(SHTORMAL_TEST_BINARY_DIR)});
    return files;
}

// The modules this binary's windows are given (WindowServices hands them to
// the main window): a window test, with the victory and network modules'
// code linked in (LinkedModules.cpp), gives that code; a binary without it
// defines its own.
const TModuleSource& TestModules();

} // namespace testsupport
