#include "ReadyIcon.h"

#include <QDir>

QIcon ReadyIcon(const QString& name)
{
    const QDir folder(QStringLiteral(":/icons/png"));
    QIcon icon;
    for (const QString& file : folder.entryList({name + QStringLiteral("-*.png")}, QDir::Files))
        icon.addFile(folder.filePath(file));
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
    return icon;
}
