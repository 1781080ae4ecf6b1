// Temporary: replaced by the shell-integration work.
#include "ShellFolders.h"

#include <QDir>
#include <QStandardPaths>

TShellPaths GetShelFolder()
{
    TShellPaths paths;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    paths.SavePath = data + QStringLiteral("/d$v$s.sys");
    return paths;
}

bool CreateShortcut(const QString&, const QString&)
{
    return false;
}
