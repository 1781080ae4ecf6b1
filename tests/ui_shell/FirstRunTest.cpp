// SPDX-License-Identifier: GPL-3.0-or-later
// The first start for a user shows the about box and puts a launcher on the
// desktop, once.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "DesktopEntryReader.h"
#include "ModalAnswer.h"
#include "XdgSandbox.h"
#include "forms/About.h"
#include "forms/UnitLink.h"
#include "platform/SettingsStore.h"
#include "platform/ShellFolders.h"

namespace {

class FirstRun : public ::testing::Test
{
protected:
    XdgSandbox m_home;
    QTemporaryDir m_storeDir;
    SettingsStore m_store{m_storeDir.filePath(QStringLiteral("Tarvik.ini"))};
    TShellPaths m_paths = GetShelFolder();
};

} // namespace

TEST_F(FirstRun, AboutBoxFirstThenTheDesktopLauncherThenTheMarker)
{
    int shown = 0;
    bool launcherBeforeAbout = true;
    bool markerBeforeAbout = true;
    FirstRunStep(nullptr, m_store, m_paths, [&](QWidget*) {
        ++shown;
        launcherBeforeAbout = QFileInfo::exists(m_paths.DesktopLinkPath);
        markerBeforeAbout = m_store.KeyExists(QStringLiteral("Instal"));
    });
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(launcherBeforeAbout);
    EXPECT_FALSE(markerBeforeAbout);
    EXPECT_EQ(desktopentry::ExecArguments(m_paths.DesktopLinkPath),
              QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_TRUE(m_store.KeyExists(QStringLiteral("Instal")));
    EXPECT_FALSE(QFileInfo::exists(m_paths.StartupLinkPath));
    EXPECT_FALSE(QFileInfo::exists(m_paths.QuickLaunchLinkPath));
}

TEST_F(FirstRun, LaterStartsShowNothingAndLeaveTheDesktopAlone)
{
    FirstRunStep(nullptr, m_store, m_paths, [](QWidget*) {});
    ASSERT_TRUE(QFile::remove(m_paths.DesktopLinkPath)); // the user took it away

    SettingsStore reopened(m_store.FileName()); // as in the next run
    int shown = 0;
    FirstRunStep(nullptr, reopened, m_paths, [&](QWidget*) { ++shown; });
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(QFileInfo::exists(m_paths.DesktopLinkPath));
}

TEST_F(FirstRun, ShowsTheRealAboutBoxModally)
{
    bool sawAboutBox = false;
    testsupport::WhenModalAppears([&](QWidget* modal) {
        auto* box = qobject_cast<TAboutBox*>(modal);
        sawAboutBox = box != nullptr;
        if (box)
            box->SpeedButton1->click();
        else
            modal->close();
    });
    FirstRunStep(nullptr, m_store, m_paths);
    EXPECT_TRUE(sawAboutBox);
    EXPECT_TRUE(QFileInfo::exists(m_paths.DesktopLinkPath));
}
