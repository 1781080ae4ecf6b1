// SPDX-License-Identifier: GPL-3.0-or-later
// The first start for a user shows the about box and asks whether to put a
// launcher on the desktop, once.
#include <QCoreApplication>
#include <QDir>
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
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Desktop())); }
    QString Desktop() const { return QFileInfo(m_paths.DesktopLinkPath).absolutePath(); }

    // Answers the launcher question with `answer`, remembering what it said.
    void AnswerTheQuestion(QMessageBox::StandardButton answer) { testsupport::AnswerMessageBox(answer, &m_question); }

    XdgSandbox m_home;
    QTemporaryDir m_storeDir;
    SettingsStore m_store{m_storeDir.filePath(QStringLiteral("Tarvik.ini"))};
    TShellPaths m_paths = GetShelFolder();
    QString m_question;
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
        AnswerTheQuestion(QMessageBox::Yes);
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_question, QStringLiteral("Поместить на рабочий стол ярлык для запуска игры?"));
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
    FirstRunStep(nullptr, m_store, m_paths, [this](QWidget*) { AnswerTheQuestion(QMessageBox::Yes); });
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
    FirstRunStep(nullptr, m_store, m_paths, [&](QWidget* parent) {
        ShowAboutBox(parent);
        AnswerTheQuestion(QMessageBox::Yes);
    });
    EXPECT_TRUE(sawAboutBox);
    EXPECT_TRUE(QFileInfo::exists(m_paths.DesktopLinkPath));
}

// No is remembered like Yes: nothing on the desktop, and never asked again.
TEST_F(FirstRun, NoLeavesTheDesktopEmptyAndIsNotAskedAgain)
{
    FirstRunStep(nullptr, m_store, m_paths, [this](QWidget*) { AnswerTheQuestion(QMessageBox::No); });
    EXPECT_FALSE(m_question.isEmpty());
    EXPECT_TRUE(QDir(Desktop()).isEmpty());
    EXPECT_TRUE(m_store.KeyExists(QStringLiteral("Instal")));
}

// Without a desktop folder nothing is asked and no folder is made.
TEST_F(FirstRun, NoDesktopFolderAsksNothingAndMakesNone)
{
    ASSERT_TRUE(QDir(Desktop()).removeRecursively());
    testsupport::WhenModalAppears(
        [this](QWidget* modal) {
            m_question = QStringLiteral("asked");
            modal->close();
        },
        1000);
    FirstRunStep(nullptr, m_store, m_paths, [](QWidget*) {});
    EXPECT_TRUE(m_question.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Desktop()));
    EXPECT_TRUE(m_store.KeyExists(QStringLiteral("Instal")));
}
