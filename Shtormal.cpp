// The program entry: the single-instance test, the application title, the
// main window, the map editor and the network module, then the message loop.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

#include "forms/GameOver.h"
#include "forms/ReadyIcon.h"
#include "forms/UnitEditor.h"
#include "forms/UnitMain.h"
#include "game/UnitRandom.h"
#include "net/UnitNetServer.h"
#include "platform/AppIdentity.h"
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
        return QStringLiteral("не задан ни DISPLAY, ни WAYLAND_DISPLAY");
    // A local X display ":N" has its socket in /tmp/.X11-unix.
    if (display.startsWith(QLatin1Char(':'))) {
        const QString number = display.mid(1).section(QLatin1Char('.'), 0, 0);
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number))
            return QStringLiteral("X-сервер %1 не отвечает").arg(display);
    }
#endif
    return {};
}

long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// With SHTORMAL_REPORT_STARTUP=1 the program prints, once the main window has
// first been painted, how long that took and how much memory it holds.
class StartupReporter : public QObject
{
public:
    StartupReporter(QWidget* watched, const QElapsedTimer& sinceStart)
        : m_timer(sinceStart)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            watched->removeEventFilter(this);
            std::printf("startup_ms=%lld epoch_ms=%lld rss_kb=%ld\n", static_cast<long long>(m_timer.elapsed()),
                        static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), ResidentKilobytes());
            std::fflush(stdout);
        }
        return false;
    }

private:
    QElapsedTimer m_timer;
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();

    if (const QString missing = MissingDisplay(); !missing.isEmpty()) {
        std::fprintf(stderr, "Штормаль: нет графического дисплея (%s); программе нужен рабочий стол.\n",
                     missing.toUtf8().constData());
        return 2;
    }

    LimitSoftwareRendererThreads();
    QApplication app(argc, argv);
    SetAppIdentity();
    QApplication::setWindowIcon(ReadyIcon(QStringLiteral("shtormal"))); // ready-made sizes, no SVG work at start
    // Closing the main window only hides it; the program ends through SysExit.
    QApplication::setQuitOnLastWindowClosed(false);
    // The standard buttons and the file dialogs speak Russian like the rest;
    // without the translation package they stay in English and work alike.
    QTranslator standardTexts;
    if (standardTexts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&standardTexts);

    SettingsStore store;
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

    TRandom random;
    TFormMain main(random, store);
    // The map editor is made when first opened: the first window does not wait for it.
    std::unique_ptr<TFormEditor> editor;
    main.SetEditorFactory([&editor, &main] {
        editor = std::make_unique<TFormEditor>(main);
        return editor.get();
    });
    TDataModuleNet net;

    // A later start brings the window forward, but never shows it from the tray.
    QObject::connect(&instance, &TSingleInstance::ActivateRequested, &main, [&main]() {
        if (main.isMinimized())
            main.showNormal();
        if (main.isVisible()) {
            main.raise();
            main.activateWindow();
        }
    });

    std::unique_ptr<StartupReporter> reporter;
    if (qEnvironmentVariable("SHTORMAL_REPORT_STARTUP") == QLatin1String("1"))
        reporter = std::make_unique<StartupReporter>(main.PaintBox1(), sinceStart);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        main.move(desk.center() - QPoint(main.width() / 2, main.height() / 2));
    }
    main.show();
    // A settings file that had to be set aside is told once the window is up.
    if (const QString notice = store.StartNotice(); !notice.isEmpty()) {
        QTimer::singleShot(0, &main, [&main, notice]() {
            QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("Shtormal", "Штормаль"), notice,
                            QMessageBox::Ok, &main);
            box.setObjectName(QStringLiteral("SettingsNotice"));
            box.exec();
        });
    }
    const int code = app.exec();
    main.SetEditor(nullptr);
    return code;
}
