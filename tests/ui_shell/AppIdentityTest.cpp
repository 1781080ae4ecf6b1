// SPDX-License-Identifier: GPL-3.0-or-later
// The program's identity ties its windows to the menu entry it installs: the
// Wayland application id is the entry's name, the X window class (the
// application name) is the entry's StartupWMClass, and the entry's icon is
// named after the application id.
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/AppIdentity.h"

namespace {

QString EntryValue(const QString& text, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^") + key + QStringLiteral("=(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1);
}

TEST(AppIdentity, TiesTheWindowsToTheInstalledMenuEntryAndIcon)
{
    const QString name = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    SetAppIdentity();
    const QString id = QGuiApplication::desktopFileName();
    const QString wmClass = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName(name); // the other tests keep their own folders
    QCoreApplication::setOrganizationName(organisation);

    EXPECT_EQ(id, QStringLiteral("ru.tarvik.shtormal"));
    EXPECT_EQ(wmClass, QStringLiteral("shtormal"));
    EXPECT_EQ(version, QStringLiteral(SHTORMAL_VERSION));

    QFile entry(QStringLiteral(SHTORMAL_TEST_SOURCE_DIR "/packaging/") + id + QStringLiteral(".desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << entry.fileName().toStdString();
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_EQ(EntryValue(text, QStringLiteral("StartupWMClass")), wmClass);
    EXPECT_EQ(EntryValue(text, QStringLiteral("Icon")), id);
}

} // namespace
