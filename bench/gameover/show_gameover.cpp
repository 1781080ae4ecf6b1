// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the victory window as the game does after a win, until it is closed
// or the process is ended; gameover.sh watches it from outside.
#include <QApplication>

#include "platform/ModuleLibrary.h"
#include "victory/GameOver.h"

int main(int argc, char** argv)
{
    LimitSoftwareRendererThreads(); // as the game does
    QApplication app(argc, argv);
    const TModuleFiles modules; // the scene from the victory module, as the game finds it
    ShowGameOverScreen(modules, nullptr);
    return 0;
}
