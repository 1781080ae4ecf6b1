// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShellFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "SafeFile.h"

#include <cerrno>

namespace {

const QString kAppTitle = QStringLiteral("Штормаль");

QString Join(const QString& folder, const QString& name)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

#ifndef Q_OS_WIN
// The desktop folder: XDG_DESKTOP_DIR when set, else the user-dirs file
// through Qt (which falls back to ~/Desktop).
QString DesktopFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_DESKTOP_DIR");
    if (!fromEnvironment.isEmpty() && QDir::isAbsolutePath(fromEnvironment))
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
#endif

// Backslashes and control characters written as the escapes that a
// desktop-entry string value understands.
QString EscapeValue(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString ShortcutFileName()
{
#ifdef Q_OS_WIN
    return kAppTitle + QStringLiteral(".lnk");
#else
    return kAppTitle + QStringLiteral(".desktop");
#endif
}

TShellPaths GetShelFolder()
{
    TShellPaths paths;
    const QString name = ShortcutFileName();
#ifdef Q_OS_WIN
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString programs = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (!desktop.isEmpty())
        paths.DesktopLinkPath = Join(desktop, name);
    if (!programs.isEmpty())
        paths.StartupLinkPath = Join(programs + QStringLiteral("/Startup"), name);
    if (!roaming.isEmpty())
        paths.QuickLaunchLinkPath = Join(roaming + QStringLiteral("/Microsoft/Internet Explorer/Quick Launch"), name);
#else
    const QString desktop = DesktopFolder();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (!desktop.isEmpty())
        paths.DesktopLinkPath = Join(desktop, name);
    if (!config.isEmpty())
        paths.StartupLinkPath = Join(config + QStringLiteral("/autostart"), name);
    if (!applications.isEmpty())
        paths.QuickLaunchLinkPath = Join(applications, name);
#endif
    // The saved game lives in the data folder, made here when missing. When it
    // cannot be made the path still names it, so that saving there says why
    // it failed: a game saved into whatever folder the program was started
    // from would never be found by a start from elsewhere.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    paths.SavePath = data.isEmpty() ? QString() : Join(data, QStringLiteral("d$v$s.sys"));
    if (!data.isEmpty())
        QDir().mkpath(data);
    // The names beside these are the program's own, so the temporaries that
    // Qt's QSaveFile would leave ("d$v$s.sys.XXXXXX") go as well.
    for (const QString& path :
         {paths.SavePath, paths.DesktopLinkPath, paths.StartupLinkPath, paths.QuickLaunchLinkPath})
        if (!path.isEmpty())
            SafeFile::RemoveLeftovers(path, SafeFile::Leftovers::OwnAndSaveFile);
    return paths;
}

QString QuoteExecArgument(const QString& argument)
{
    QString quoted;
    quoted.reserve(argument.size() + 8);
    quoted += QLatin1Char('"');
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return EscapeValue(quoted);
}

QString ExecLine(const QString& targetPath)
{
    // GLib-based launchers look for the program by its raw path, before they
    // turn "%%" back into "%", and so never find one whose path holds '%'.
    // Such a path goes to the shell as $0 instead, which every launcher
    // passes through unchanged.
    if (targetPath.contains(QLatin1Char('%')))
        return QStringLiteral("/bin/sh -c ") + QuoteExecArgument(QStringLiteral("exec \"$0\"")) + QLatin1Char(' ') +
            QuoteExecArgument(targetPath);
    return QuoteExecArgument(targetPath);
}

QString DesktopEntryText(const QString& targetPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=Морской бой против Пирата\n"
                          "Exec=%2\n"
                          "Icon=ru.tarvik.shtormal\n"
                          "StartupWMClass=shtormal\n"
                          "Terminal=false\n"
                          "Categories=Game;BoardGame;\n")
        .arg(kAppTitle, ExecLine(targetPath));
}

bool CreateShortcut(const QString& linkPath, const QString& targetPath, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (linkPath.isEmpty())
        return fail(QCoreApplication::translate("ShellFolders", "место для ярлыка неизвестно"));
    if (targetPath.isEmpty())
        return fail(QCoreApplication::translate("ShellFolders", "неизвестно, где лежит программа"));
#ifdef Q_OS_WIN
    const QFileInfo link(linkPath);
    if (!QDir().mkpath(link.absolutePath()))
        return fail(SafeFile::ErrorText(ENOENT));
    // QFile::link does not overwrite, so the old shell link goes first.
    if (QFileInfo::exists(linkPath) && !QFile::remove(linkPath))
        return fail(SafeFile::ErrorText(EACCES));
    return QFile::link(targetPath, linkPath) || fail(SafeFile::ErrorText(EIO));
#else
    // Several desktops start a launcher on the desktop only when it is
    // marked executable.
    const SafeFile::Result written = SafeFile::Write(linkPath, DesktopEntryText(targetPath).toUtf8(),
                                                     SafeFile::Mode::Executable);
    return written.Ok() || fail(written.error);
#endif
}
