#include "ReadyIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace {

// The ready-made pictures, listed once: a name filter would cost a regular
// expression for every icon.
const QStringList& ReadyFiles()
{
    static const QStringList files = QDir(QStringLiteral(":/icons/png")).entryList(QDir::Files);
    return files;
}

QIcon LoadReadyIcon(const QString& name)
{
    const QString prefix = name + QLatin1Char('-');
    QIcon icon;
    for (const QString& file : ReadyFiles())
        if (file.startsWith(prefix) && file.endsWith(QLatin1String(".png")))
            icon.addFile(QStringLiteral(":/icons/png/") + file);
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
    return icon;
}

} // namespace

QIcon ReadyIcon(const QString& name)
{
    // Each icon's pictures are read once: the program's and the main window's
    // icon are the same.
    static QHash<QString, QIcon> made;
    if (made.isEmpty()) // the pictures go with the application, not after it
        qAddPostRoutine([] { made.clear(); });
    auto found = made.constFind(name);
    if (found == made.constEnd())
        found = made.insert(name, LoadReadyIcon(name));
    return *found;
}
