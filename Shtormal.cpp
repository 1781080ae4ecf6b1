// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: the single-instance test, the application title, the
// main window, then the message loop.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <optional>

#include "forms/ReadyIcon.h"
#include "forms/UnitMain.h"
#include "forms/UnitProgramServices.h"
#include "messages/UnitMessages.h"
#include "platform/AppIdentity.h"
#include "platform/CommandLine.h"
#include "platform/DisplayCheck.h"
#include "platform/FontWarmUp.h"
#include "platform/GraphicsDrivers.h"
#include "platform/Language.h"
#include "platform/ModuleCheck.h"
#include "platform/ModuleLibrary.h"
#include "platform/NetGame.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "platform/WindowBehaviour.h"
#include "sound/SoundModule.h"
#include "victory/GameOver.h"
#include "victory/VictoryModule.h"

namespace {

void Print(std::FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

// What is settled before any window: the command line, and whether there is
// a display, both told in the player's language. Returns the exit code when
// the program ends here; otherwise fills in what to say should the display
// not answer once the toolkit tries it.
std::optional<int> BeforeWindows(int argc, char** argv, const SettingsStore& store, QString* unanswered)
{
    QCoreApplication texts(argc, argv); // for the translations only, gone before the windows' own
    Language::Apply(Language::Chosen(store));
    TCommandLine line;
    switch (line.Parse(QCoreApplication::arguments())) {
    case TCommandLine::TRequest::Help:
        Print(stdout, line.Usage());
        return 0;
    case TCommandLine::TRequest::Version:
        Print(stdout, line.Version());
        return 0;
    case TCommandLine::TRequest::CheckModules: {
        QString report;
        const bool all = CheckModules(TModuleFiles(),
                                      {{QStringLiteral(SHTORMAL_SOUND_MODULE), SHTORMAL_SOUND_FACTORY},
                                       {QStringLiteral(SHTORMAL_VICTORY_MODULE), SHTORMAL_VICTORY_FACTORY},
                                       {QStringLiteral(SHTORMAL_NET_MODULE), SHTORMAL_NET_ENTRY}},
                                      &report);
        Print(stdout, report);
        return all ? 0 : 1;
    }
    case TCommandLine::TRequest::Wrong:
        Print(stderr, line.Problem() + QLatin1Char('\n') + line.Usage());
        return 2;
    case TCommandLine::TRequest::Play:
        break;
    }
    if (const QString missing = MissingDisplay(); !missing.isEmpty()) {
        Print(stderr, NoDisplayMessage(missing) + QLatin1Char('\n'));
        return 2;
    }
    *unanswered = NoDisplayMessage(TDisplayGuard::UnansweredReason());
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    SetAppIdentity();
    SettingsStore store;
    QString unanswered;
    if (const std::optional<int> ended = BeforeWindows(argc, argv, store, &unanswered))
        return *ended;

    LimitSoftwareRendererThreads();
    // The font configuration is read while the toolkit connects to the display.
    // It reads the environment: the program changes none of it from here on.
    TFontWarmUp fonts;
    std::optional<TDisplayGuard> guard(std::in_place, unanswered);
    QApplication app(argc, argv);
    guard.reset();
    QApplication::setWindowIcon(ReadyIcon(QStringLiteral("shtormal"))); // ready-made sizes, no SVG work at start
    // Closing the main window only hides it; the program ends through SysExit.
    QApplication::setQuitOnLastWindowClosed(false);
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
        std::fprintf(
            stderr, "%s\n",
            QCoreApplication::translate("Shtormal", "Штормаль уже запущена, но не отвечает.").toUtf8().constData());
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

    fonts.Wait();                       // the window's first text needs the configuration whole
    const TModuleFiles modules;         // the sound, victory and network modules, from their files
    TProgramServices services(modules); // the window's victory screen, file dialogs, screen reader, pace and tray
    TFormMain main(
        services.For(store)); // the map editor is made when first opened: the first window does not wait for it
    // The network module (TDataModuleNet) is made when a network game is first
    // set up, so Qt Network is not loaded for a game against the Pirate.

    // A later start brings the window forward, but never shows it from the tray.
    WindowBehaviour::ComeForwardOnLaterStart(instance, &main);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        main.move(desk.center() - QPoint(main.width() / 2, main.height() / 2));
    }
    main.show();
    // A settings file that had to be set aside is told once the window is up,
    // and so is whatever a later write had to set right first.
    const auto tell = [&main](const QString& notice) {
        QTimer::singleShot(0, &main, [&main, notice]() {
            Messages::Notice(&main, notice, Messages::Title(), QStringLiteral("SettingsNotice"));
        });
    };
    if (const QString notice = store.StartNotice(); !notice.isEmpty())
        tell(notice);
    store.SetNoticeHandler(tell);
    const int result = app.exec();
    KeepGraphicsDriversLoaded();
    return result;
}
