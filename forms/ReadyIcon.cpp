// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadyIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace {

// The ready-made pictures, listed once: a name filter would cost a regular
// expression for every icon.
const QStringList& ReadyFiles()
{
    static const QStringList files = QDir(QStringLiteral(":/icons/png")).entryList(QDir::Files);
    return files;
}

// TReadyIconEngine: an icon whose pictures are read only when it is first
// drawn or asked about, so that the menus' icons cost nothing at start. It
// then answers exactly as the icon made of those files would, through it.
class TReadyIconEngine final : public QIconEngine
{
public:
    explicit TReadyIconEngine(QStringList files)
        : m_files(std::move(files))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The size of the picture the icon gives for `size`, which is what its own engine answers.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state); // the size as asked, at one pixel a point
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return m_files.isEmpty(); }
    QString key() const override { return QStringLiteral("TReadyIconEngine"); }
    QIconEngine* clone() const override { return new TReadyIconEngine(*this); }

private:
    const QIcon& Icon()
    {
        if (!m_icon) {
            m_icon = std::make_shared<QIcon>();
            for (const QString& file : m_files)
                m_icon->addFile(file);
        }
        return *m_icon;
    }

    QStringList m_files;
    std::shared_ptr<QIcon> m_icon; // read on first use, shared by the copies
};

QIcon LoadReadyIcon(const QString& name)
{
    const QString prefix = name + QLatin1Char('-');
    QStringList files;
    for (const QString& file : ReadyFiles())
        if (file.startsWith(prefix) && file.endsWith(QLatin1String(".png")))
            files << QStringLiteral(":/icons/png/") + file;
    if (files.isEmpty())
        return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
    return QIcon(new TReadyIconEngine(files));
}

} // namespace

QIcon ReadyIcon(const QString& name)
{
    // One icon a name: the program's and the main window's icon are the same,
    // and its pictures are read once.
    static QHash<QString, QIcon> made;
    if (made.isEmpty()) // the pictures go with the application, not after it
        qAddPostRoutine([] { made.clear(); });
    auto found = made.constFind(name);
    if (found == made.constEnd())
        found = made.insert(name, LoadReadyIcon(name));
    return *found;
}
