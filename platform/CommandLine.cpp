// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#ifndef SHTORMAL_VERSION
#define SHTORMAL_VERSION "0"
#endif

namespace {

// The toolkit's own options, read by it when the window system starts: with
// a value, and without one.
const char* const kToolkitValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "display",  "geometry",           "style",         "stylesheet", "session",         "name",        "title"};
const char* const kToolkitFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

} // namespace

TCommandLine::TRequest TCommandLine::Parse(const QStringList& arguments)
{
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        m_program = QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    // "-platform offscreen" is the toolkit's one word, not "-p -l -a ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption checkModules(QStringLiteral("check-modules"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(checkModules);
    for (const char* name : kToolkitValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : kToolkitFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        m_problem = unknown.isEmpty()
            ? QCoreApplication::translate("CommandLine", "Неверная командная строка: %1").arg(parser.errorText())
            : QCoreApplication::translate("CommandLine", "Неизвестный параметр «%1».").arg(unknown.first());
        return TRequest::Wrong;
    }
    if (parser.isSet(help))
        return TRequest::Help;
    if (parser.isSet(version))
        return TRequest::Version;
    if (parser.isSet(checkModules))
        return TRequest::CheckModules;
    if (!parser.positionalArguments().isEmpty()) {
        m_problem = QCoreApplication::translate("CommandLine",
                                                "Лишний аргумент «%1»: игра не открывает файлов из командной строки.")
                        .arg(parser.positionalArguments().first());
        return TRequest::Wrong;
    }
    return TRequest::Play;
}

QString TCommandLine::Usage() const
{
    return QCoreApplication::translate("CommandLine",
                                       "Использование: %1 [параметры]\n"
                                       "Морской бой против Пирата.\n"
                                       "\n"
                                       "Параметры:\n"
                                       "  -h, --help       показать эту справку и выйти\n"
                                       "  -v, --version    показать версию и выйти\n"
                                       "  --check-modules  загрузить модули звука, победы и сети,\n"
                                       "                   сказать, откуда они взяты, и выйти\n")
        .arg(m_program);
}

QString TCommandLine::Version() const
{
    return QCoreApplication::translate("CommandLine", "Штормаль %1\n").arg(QStringLiteral(SHTORMAL_VERSION));
}
