// SPDX-License-Identifier: GPL-3.0-or-later
// The victory window turning its text for a few frames, closed, and then the
// end of the process as the program ends: under the leak checker nothing of
// the OpenGL driver may be reported (exit code 0). 77: no OpenGL here.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "platform/GraphicsDrivers.h"
#include "platform/ModuleLibrary.h"
#include "victory/GameOver.h"
#include "victory/GameOverView.h"

int main(int argc, char** argv)
{
    LimitSoftwareRendererThreads(); // as the game does
    QApplication app(argc, argv);
    const TModuleFiles modules({QStringLiteral(SHTORMAL_BINARY_DIR)}); // the modules are built beside the program
    int frames = 0;
    bool noView = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto* form = qobject_cast<TFormGameOver*>(QApplication::activeModalWidget());
        if (!form)
            return;
        if (!form->View()) {
            noView = true;
            form->done(QDialog::Rejected);
            return;
        }
        if (frames == 0 && !form->property("counted").toBool()) {
            form->setProperty("counted", true);
            QObject::connect(form->View(), &QOpenGLWindow::frameSwapped, [&frames]() { ++frames; });
        }
        if (frames >= 5 || waited.elapsed() > 30000)
            form->done(QDialog::Rejected);
    });
    poll.start(20);
    ShowGameOverScreen(modules, nullptr);
    poll.stop();
    KeepGraphicsDriversLoaded(); // as the program does once its message loop has ended
    if (noView)
        return 77;
    return frames >= 5 ? 0 : 3;
}
