// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayCheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct THeldMessage
{
    QtMsgType Type;
    const char* File; // the context's texts are the toolkit's literals
    int Line;
    const char* Function;
    const char* Category;
    QString Text;
};

// The guard's state; the toolkit's messages come on the thread that makes
// the application, the only one running then.
QByteArray g_message;
QtMessageHandler g_previous = nullptr;
QList<THeldMessage> g_held;

void GuardHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(g_message.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(2);
    }
    g_held.append({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

QString MissingDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool windowSystem = platform.isEmpty() || platform.startsWith(QLatin1String("xcb")) ||
        platform.startsWith(QLatin1String("wayland"));
    if (!windowSystem)
        return {}; // offscreen, vnc ...: the platform answers for itself
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QCoreApplication::translate("DisplayCheck", "не задан ни DISPLAY, ни WAYLAND_DISPLAY");
    const bool onlyX = platform.startsWith(QLatin1String("xcb")) ||
        (platform.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    // A local X display ":N" has its socket in /tmp/.X11-unix.
    if (onlyX && display.startsWith(QLatin1Char(':'))) {
        const QString number = display.mid(1).section(QLatin1Char('.'), 0, 0);
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + number))
            return QCoreApplication::translate("DisplayCheck", "X-сервер %1 не отвечает").arg(display);
    }
#endif
    return {};
}

QString NoDisplayMessage(const QString& reason)
{
    return QCoreApplication::translate("DisplayCheck",
                                       "%1: нет графического дисплея (%2); программе нужен рабочий стол.")
        .arg(QCoreApplication::translate("Messages", "Штормаль"), reason);
}

QString TDisplayGuard::UnansweredReason()
{
    QStringList set;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            set << QString::fromLatin1(name) + QLatin1Char('=') + qEnvironmentVariable(name);
    }
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        set << QStringLiteral("QT_QPA_PLATFORM=") + qEnvironmentVariable("QT_QPA_PLATFORM");
    return QCoreApplication::translate("DisplayCheck", "дисплей не отвечает: %1").arg(set.join(QStringLiteral(", ")));
}

TDisplayGuard::TDisplayGuard(const QString& message)
{
    g_message = (message + QLatin1Char('\n')).toLocal8Bit();
    g_held.clear();
    m_previous = qInstallMessageHandler(GuardHandler);
    g_previous = m_previous;
}

TDisplayGuard::~TDisplayGuard()
{
    qInstallMessageHandler(m_previous);
    const QList<THeldMessage> held = std::exchange(g_held, {});
    for (const THeldMessage& message : held) {
        const QMessageLogContext context(message.File, message.Line, message.Function, message.Category);
        if (g_previous)
            g_previous(message.Type, context, message.Text);
        else
            qt_message_output(message.Type, context, message.Text);
    }
}
