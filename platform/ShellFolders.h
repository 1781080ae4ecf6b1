// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program keeps its launchers and its saved game.
struct TShellPaths
{
    QString DesktopLinkPath;                        // launcher on the desktop
    QString StartupLinkPath;                        // launcher in the autostart folder
    QString QuickLaunchLinkPath;                    // launcher in the user's applications menu
    QString SavePath = QStringLiteral("d$v$s.sys"); // the single saved-game slot; empty when no place is known
};

// GetShelFolder: the paths from the desktop's own locations (on Linux the XDG
// folders, so tests steer them through XDG_* variables). The saved game's
// folder is created when missing; the launcher folders are created only when
// a launcher is written. What an interrupted write of the saved game or of a
// launcher left beside it is cleared.
TShellPaths GetShelFolder();

// The launcher's file name: the application title with ".desktop" on Linux,
// ".lnk" on Windows.
QString ShortcutFileName();

// The argument as it must stand in a desktop entry's Exec= value so that a
// launcher passes exactly this string: quoted, with the characters that are
// special inside quotes escaped, '%' doubled and then the value's own escapes
// applied to backslashes and control characters.
QString QuoteExecArgument(const QString& argument);

// The Exec= value of a launcher that starts targetPath with no arguments.
QString ExecLine(const QString& targetPath);

// The whole desktop entry of a launcher that starts targetPath.
QString DesktopEntryText(const QString& targetPath);

// CreateShortcut: writes a launcher at linkPath that starts targetPath,
// replacing a launcher file of that name (never a link or anything but a
// regular file) and creating its folder when missing; false, with the reason
// in *error, when it could not be written whole, and then an old launcher
// stays as it was.
bool CreateShortcut(const QString& linkPath, const QString& targetPath, QString* error = nullptr);
