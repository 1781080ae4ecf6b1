// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: the single-instance test, the application title, the
// main window, then the message loop.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include "forms/GameOver.h"
#include "forms/ReadyIcon.h"
#include "forms/UnitMain.h"
#include "forms/UnitMessages.h"
#include "platform/AppIdentity.h"
#include "platform/FontWarmUp.h"
#include "platform/Language.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"

namespace {

// Without any display the toolkit would abort; say so and stop instead.
// Returns the reason, or an empty string when a display is there to try.
QString MissingDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")))
        return {}; // offscreen, wayland, vnc...: the platform answers for itself
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QCoreApplication::translate("main", "не задан ни DISPLAY, ни WAYLAND_DISPLAY");
    // A local X display ":N" has its socket in /tmp/.X11-unix.
    if (display.startsWith(QLatin1Char(':'))) {
        const QString number = display.mid(1).section(QLatin1Char('.'), 0, 0);
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number))
            return QCoreApplication::translate("main", "X-сервер %1 не отвечает").arg(display);
    }
#endif
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (const QString missing = MissingDisplay(); !missing.isEmpty()) {
        const QString text = QCoreApplication::translate(
            "main", "%1: нет графического дисплея (%2); программе нужен рабочий стол.");
        std::fprintf(stderr, "%s\n", text.arg(Messages::Title(), missing).toUtf8().constData());
        return 2;
    }

    LimitSoftwareRendererThreads();
    // The font configuration is read while the toolkit connects to the display.
    // It reads the environment: the program changes none of it from here on.
    TFontWarmUp fonts;
    QApplication app(argc, argv);
    SetAppIdentity();
    QApplication::setWindowIcon(ReadyIcon(QStringLiteral("shtormal"))); // ready-made sizes, no SVG work at start
    // Closing the main window only hides it; the program ends through SysExit.
    QApplication::setQuitOnLastWindowClosed(false);
    SettingsStore store;
    // The player's language, else the system's; the standard buttons and file
    // dialogs follow it where Qt's own translations are installed.
    Language::Apply(Language::Chosen(store));
    if (!store.StartNotice().isEmpty())
        std::fprintf(stderr, "%s\n", store.StartNotice().toUtf8().constData());
    const bool oneInstanceOnly = !store.StartTwo(); // OneInstanceOnly, read once
    TSingleInstance instance;
    switch (instance.Claim(oneInstanceOnly)) {
    case TSingleInstance::TClaim::HandedOver:
        return 0;
    case TSingleInstance::TClaim::Unanswered:
        std::fprintf(stderr, "%s\n",
                     QCoreApplication::translate("Shtormal", "Штормаль уже запущена, но не отвечает.")
                         .toUtf8()
                         .constData());
        return 1;
    case TSingleInstance::TClaim::NoMarker:
        std::fprintf(stderr, "%s\n%s\n", instance.Problem().toUtf8().constData(),
                     QCoreApplication::translate("Shtormal", "Штормаль запущена без проверки второй копии.")
                         .toUtf8()
                         .constData());
        break;
    case TSingleInstance::TClaim::First:
    case TSingleInstance::TClaim::Second:
        break;
    }

    fonts.Wait(); // the window's first text needs the configuration whole
    TFormMain main(store); // the map editor is made when first opened: the first window does not wait for it
    // The network module (TDataModuleNet) is made when a network game is first
    // set up, so Qt Network is not loaded for a game against the Pirate.

    // A later start brings the window forward, but never shows it from the tray.
    QObject::connect(&instance, &TSingleInstance::ActivateRequested, &main, [&main]() {
        if (main.isMinimized())
            main.showNormal();
        if (main.isVisible()) {
            main.raise();
            main.activateWindow();
        }
    });

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        main.move(desk.center() - QPoint(main.width() / 2, main.height() / 2));
    }
    main.show();
    // A settings file that had to be set aside is told once the window is up.
    if (const QString notice = store.StartNotice(); !notice.isEmpty()) {
        QTimer::singleShot(0, &main, [&main, notice]() {
            Messages::Notice(&main, notice, Messages::Title(), QStringLiteral("SettingsNotice"));
        });
    }
    return app.exec();
}
