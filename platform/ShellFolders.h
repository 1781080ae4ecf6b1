#pragma once

#include <QString>

// Where the program keeps its launchers and its saved game.
struct TShellPaths
{
    QString DesktopLinkPath;     // launcher on the desktop
    QString StartupLinkPath;     // launcher in the autostart folder
    QString QuickLaunchLinkPath; // launcher in the user's applications menu
    QString SavePath = QStringLiteral("d$v$s.sys"); // the single saved-game slot
};

// GetShelFolder: the paths from the desktop's own locations; folders that do
// not exist yet are not created here.
TShellPaths GetShelFolder();

// CreateShortcut: writes a launcher at linkPath that starts targetPath;
// false when it could not be written.
bool CreateShortcut(const QString& linkPath, const QString& targetPath);
