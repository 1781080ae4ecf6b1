// SPDX-License-Identifier: GPL-3.0-or-later
// Every icon of the program loads from the resources and draws something
// visible at the tool bar's 16 by 16 pixels.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "forms/ReadyIcon.h"

namespace {

const char* const IconNames[] = {"exit",     "newgame", "options", "help",    "topwin", "editor",   "savegame",
                                 "opengame", "link",    "savemap", "openmap", "tray",   "shtormal", "coach"};

QString IconPath(const char* name)
{
    return QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name));
}

// Pixels that are at least half opaque.
int VisiblePixels(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) >= 128 ? 1 : 0;
    return count;
}

} // namespace

TEST(Icons, EachIsAValidSvgThatFillsPartOfItsSquare)
{
    for (const char* name : IconNames) {
        const QString path = IconPath(name);
        ASSERT_TRUE(QFile::exists(path)) << name;
        QSvgRenderer renderer(path);
        ASSERT_TRUE(renderer.isValid()) << name;
        EXPECT_EQ(renderer.viewBoxF().width(), renderer.viewBoxF().height()) << name;

        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        // A recognisable picture covers a good part of the square, never all
        // of it with one colour.
        EXPECT_GE(VisiblePixels(image), 64) << name;
        EXPECT_GT(image.convertToFormat(QImage::Format_Indexed8).colorCount(), 2) << name;
    }
}

TEST(Icons, LoadThroughQIconAtToolbarAndLargeSizes)
{
    for (const char* name : IconNames) {
        const QIcon icon(IconPath(name));
        ASSERT_FALSE(icon.isNull()) << name;
        for (int size : {16, 32, 256}) {
            const QPixmap pixmap = icon.pixmap(size, size);
            ASSERT_FALSE(pixmap.isNull()) << name << " at " << size;
            EXPECT_EQ(pixmap.width(), size) << name;
            EXPECT_GE(VisiblePixels(pixmap.toImage()), size * size / 4) << name << " at " << size;
        }
    }
}

TEST(Icons, TrayIconIsAnOpaqueSquare)
{
    // The tray shows it on any panel colour: the aqua grid fills the square.
    const QImage image = QIcon(IconPath("tray")).pixmap(16, 16).toImage();
    EXPECT_EQ(VisiblePixels(image), 16 * 16);
}

TEST(Icons, ReadyMadeIconsAreTheirSvgAtEachSizeMade)
{
    // The PNGs shown at start must be the SVG drawn at that size: a stale or
    // missing PNG shows here.
    for (const char* name : IconNames) {
        const QIcon ready = ReadyIcon(QString::fromLatin1(name));
        const QList<QSize> sizes = ready.availableSizes();
        ASSERT_TRUE(sizes.contains(QSize(16, 16))) << name << " has no ready-made 16 px picture";
        ASSERT_TRUE(sizes.contains(QSize(32, 32))) << name << " has no ready-made 32 px picture";
        QSvgRenderer renderer(IconPath(name));
        for (const QSize& size : sizes) {
            QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
            painter.end();
            const QImage made = ready.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage want = drawn.convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(made.size(), want.size()) << name;
            int worst = 0;
            for (int y = 0; y < want.height(); ++y)
                for (int x = 0; x < want.width(); ++x) {
                    const QRgb a = made.pixel(x, y), b = want.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                }
            EXPECT_LE(worst, 2) << name << " at " << size.width() << " px";
        }
    }
}

TEST(Icons, EverySvgIconHasItsReadyMadePictures)
{
    // An SVG added without its PNGs would be rendered at start again.
    const QStringList svgs = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
    for (const QString& svg : svgs) {
        const QString name = svg.chopped(4);
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/png/%1-16.png").arg(name))) << name.toStdString();
    }
}
