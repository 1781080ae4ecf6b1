// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Ярлыки": its boxes show the launchers on disk, "ОК" makes the
// disk match the boxes, every other way out leaves the disk alone.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <array>
#include <gtest/gtest.h>

#include "DesktopEntryReader.h"
#include "DialogKeys.h"
#include "DragCheck.h"
#include "HostileFiles.h"
#include "ModalAnswer.h"
#include "XdgSandbox.h"
#include "forms/UnitLink.h"
#include "platform/ShellFolders.h"

namespace {

// Drives the real TFormLink against launchers in a sandboxed home. Each test first puts the disk
// into a known state, then shows the form, which reads its boxes from the disk at that moment,
// changes boxes and leaves through a button, a key or a loss of focus. The disk is then compared
// with what the boxes asked for. Launchers placed beforehand point to this old path while the form
// writes the path of the running program, so the target tells a rewritten launcher from an
// untouched one.
const QString kOldTarget = QStringLiteral("/old/place/shtormal");

class ShortcutsDialog : public ::testing::Test
{
protected:
    XdgSandbox m_home;
    // Must stay below the sandbox, because members are built in the order they are declared and
    // the paths are taken from the environment that the sandbox sets up.
    TShellPaths m_paths = GetShelFolder();

    // The three launchers in the window's order: quick launch, desktop, start-up.
    QStringList Links() const
    {
        return {m_paths.QuickLaunchLinkPath, m_paths.DesktopLinkPath, m_paths.StartupLinkPath};
    }
    // The order matches Links(), so index i means the same launcher in both lists.
    static QList<QCheckBox*> Boxes(const TFormLink& form)
    {
        return {form.CheckBoxQuickLaunch, form.CheckBoxDesktop, form.CheckBoxStartup};
    }
    // A failure here ends only the helper, but it still marks the test as failed.
    void Place(const QString& link) { ASSERT_TRUE(CreateShortcut(link, kOldTarget)); }

    // Every file below the sandbox with its bytes and change time.
    QMap<QString, QPair<QByteArray, QDateTime>> Snapshot() const
    {
        // The change time is kept beside the bytes, so that a launcher rewritten with the same
        // content still counts as touched. A QMap compares as a whole, which also shows added and
        // missing files.
        QMap<QString, QPair<QByteArray, QDateTime>> files;
        const QString root = m_home.Path(QString());
        // Hidden files are included, so a dotted temporary file left behind makes two snapshots
        // differ.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            files[path] = {file.readAll(), QFileInfo(path).lastModified()};
        }
        return files;
    }
};

} // namespace

TEST_F(ShortcutsDialog, BoxesShowWhichLaunchersExist)
{
    // Which of quick launch, desktop and start-up exist before the window opens.
    const std::array<std::array<bool, 3>, 5> cases = {
        {{false, false, false}, {true, true, true}, {false, true, false}, {true, false, true}, {false, false, true}}};
    for (const auto& present : cases) {
        for (int i = 0; i < 3; ++i) {
            QFile::remove(Links()[i]);
            if (present[i])
                Place(Links()[i]);
        }
        TFormLink form(m_paths);
        form.show();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Boxes(form)[i]->isChecked(), present[i]) << Links()[i].toStdString();
        EXPECT_EQ(form.focusWidget(), form.CheckBoxDesktop);
    }
}

TEST_F(ShortcutsDialog, EveryRowFitsInsideTheGroupBox)
{
    TFormLink form(m_paths);
    form.show();
    EXPECT_EQ(form.size(), QSize(168, 107));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(192, 220, 192));
    // A widget's geometry is given in its parent's coordinates, so it can be held against the
    // group box's own rectangle.
    for (QWidget* part : form.GroupBox1->findChildren<QWidget*>())
        EXPECT_TRUE(form.GroupBox1->rect().contains(part->geometry())) << part->objectName().toStdString();
    EXPECT_EQ(form.ProgramIcon->size(), QSize(33, 33));
    EXPECT_FALSE(form.ProgramIcon->pixmap().isNull());
}

TEST_F(ShortcutsDialog, ThirdRowSaysWhereItsLauncherReallyGoes)
{
    TFormLink form(m_paths);
#ifdef Q_OS_WIN
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Панель быстрого запуска"));
#else
    // The launcher is written into the applications menu, and the row says so.
    const QString menu = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // Going through absolutePath() on both sides compares the folders without regard to how their
    // paths are spelled.
    EXPECT_EQ(QFileInfo(m_paths.QuickLaunchLinkPath).absolutePath(), QDir(menu).absolutePath());
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Меню приложений"));
#endif
    // The caption differs between platforms, and a longer one could run under the icon.
    EXPECT_FALSE(form.Label1->geometry().intersects(form.ProgramIcon->geometry()));
}

TEST_F(ShortcutsDialog, TabGoesDesktopQuickLaunchStartUpAndRoundAgain)
{
    TFormLink form(m_paths);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), form.CheckBoxDesktop);
    for (QWidget* next : {static_cast<QWidget*>(form.CheckBoxQuickLaunch), static_cast<QWidget*>(form.CheckBoxStartup),
                          static_cast<QWidget*>(form.SpeedButton2), static_cast<QWidget*>(form.SpeedButton1),
                          static_cast<QWidget*>(form.CheckBoxDesktop)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    EXPECT_TRUE(testsupport::ShowsFocus(form.SpeedButton2));
    EXPECT_TRUE(testsupport::ShowsFocus(form.SpeedButton1));
}

// Space on the focused "ОК" applies the boxes as a click does.
TEST_F(ShortcutsDialog, SpaceOnOkApplies)
{
    TFormLink form(m_paths);
    form.show();
    form.CheckBoxStartup->setChecked(true);
    form.SpeedButton2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.SpeedButton2, Qt::Key_Space);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(m_paths.StartupLinkPath));
}

TEST_F(ShortcutsDialog, BoxesAreReadAgainEachTimeTheWindowOpens)
{
    TFormLink form(m_paths);
    form.show();
    EXPECT_FALSE(form.CheckBoxStartup->isChecked());
    // The same form is hidden and shown again, which proves that the boxes are read on showing and
    // not just on construction.
    form.hide();
    Place(m_paths.StartupLinkPath);
    form.show();
    EXPECT_TRUE(form.CheckBoxStartup->isChecked());
}

TEST_F(ShortcutsDialog, OkRewritesCheckedLaunchersAndDeletesOnlyTheUnchecked)
{
    for (const QString& link : Links())
        Place(link);
    // The neighbour shares the folder of the launcher that will be deleted, so clearing the folder
    // as a whole would be caught.
    const QString neighbour = QFileInfo(m_paths.DesktopLinkPath).absolutePath() + QStringLiteral("/other.desktop");
    ASSERT_TRUE(CreateShortcut(neighbour, kOldTarget));

    TFormLink form(m_paths);
    form.show();
    form.CheckBoxDesktop->setChecked(false);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton, {}, QPoint(2, 2));

    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(m_paths.DesktopLinkPath));
    // The checked launchers existed already with the old target; finding the running program in
    // them shows that they were written anew and not skipped.
    const QStringList program{QCoreApplication::applicationFilePath()};
    EXPECT_EQ(desktopentry::ExecArguments(m_paths.QuickLaunchLinkPath), program);
    EXPECT_EQ(desktopentry::ExecArguments(m_paths.StartupLinkPath), program);
    EXPECT_EQ(desktopentry::ExecArguments(neighbour), QStringList{kOldTarget}) << "other files stay";
}

TEST_F(ShortcutsDialog, OkCreatesLaunchersAndTheirMissingFolders)
{
    TFormLink form(m_paths);
    form.show();
    form.CheckBoxQuickLaunch->setChecked(true);
    form.CheckBoxStartup->setChecked(true);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton, {}, QPoint(2, 2));

    const QStringList program{QCoreApplication::applicationFilePath()};
    EXPECT_EQ(desktopentry::ExecArguments(m_paths.QuickLaunchLinkPath), program);
    EXPECT_EQ(desktopentry::ExecArguments(m_paths.StartupLinkPath), program);
    // The folder itself must be missing, not just the launcher: deleting nothing should not create
    // the place to delete from.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(m_paths.DesktopLinkPath).absolutePath()))
        << "an unchecked box whose launcher is missing changes nothing";
}

TEST_F(ShortcutsDialog, CancelAndKeysLeaveEveryFileAsItWas)
{
    Place(m_paths.DesktopLinkPath);
    Place(m_paths.StartupLinkPath);
    const auto before = Snapshot();

    TFormLink form(m_paths);
    form.show();
    form.CheckBoxDesktop->setChecked(false);
    form.CheckBoxQuickLaunch->setChecked(true);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&form, key);
        EXPECT_TRUE(form.isVisible()) << "Enter presses nothing: " << key;
    }
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(Snapshot(), before);
    // Escape is "Отмена" too.
    form.show();
    form.CheckBoxDesktop->setChecked(false);
    QTest::keyClick(form.CheckBoxDesktop, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ShortcutsDialog, DraggedByEveryFreePointButNotByItsControls)
{
    TFormLink form(m_paths);
    form.show();
    const QPoint by(24, 17);
    // Each point is in its own widget's coordinates. The labels and the icon are included because
    // they cover the form and would otherwise swallow the press.
    const struct
    {
        QWidget* part;
        QPoint at;
    } freePoints[] = {{&form, {84, 6}},       {form.GroupBox1, {100, 5}}, {form.Label1, {3, 3}},
                      {form.Label2, {10, 4}}, {form.Label3, {2, 8}},      {form.ProgramIcon, {16, 16}}};
    for (const auto& p : freePoints)
        EXPECT_EQ(testsupport::DragDistance(p.part, p.at, by), by) << p.part->objectName().toStdString();
    // A press on a check box belongs to the box, so the window must not move at all and the
    // distance is a null point.
    EXPECT_EQ(testsupport::DragDistance(form.CheckBoxDesktop, {8, 8}, by), QPoint());
}

TEST_F(ShortcutsDialog, AnotherWindowOfTheProgramTakingTheFocusClosesItUntouched)
{
    Place(m_paths.QuickLaunchLinkPath);
    const auto before = Snapshot();
    QWidget other;
    other.show();
    TFormLink form(m_paths);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Leaves a pending deletion in the form; if losing the focus were taken for "ОК", the launcher
    // would be gone from the second snapshot.
    form.CheckBoxQuickLaunch->setChecked(false);
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ShortcutsDialog, OkReportsALauncherThatCouldNotBeWrittenAndDoesTheRest)
{
    // A file stands where the desktop folder should be.
    QFile blocker(QFileInfo(m_paths.DesktopLinkPath).absolutePath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TFormLink form(m_paths);
    form.show();
    form.CheckBoxDesktop->setChecked(true);
    form.CheckBoxStartup->setChecked(true);
    QString text, caption;
    // Arranged before the click, because the message box is modal and the click does not return
    // until it is answered.
    testsupport::AnswerMessageBox(QMessageBox::Ok, &text, &caption);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton, {}, QPoint(2, 2));

    EXPECT_EQ(caption, QStringLiteral("Штормаль"));
    EXPECT_TRUE(text.contains(m_paths.DesktopLinkPath)) << text.toStdString();
    // Only the launcher that failed is named. The start-up one comes after the desktop one in the
    // window, and it must still be written.
    EXPECT_FALSE(text.contains(m_paths.StartupLinkPath));
    EXPECT_TRUE(QFileInfo::exists(m_paths.StartupLinkPath));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ShortcutsDialog, ShowShortcutsDialogIsModalAndAppliesOk)
{
    Place(m_paths.StartupLinkPath);
    bool sawStartupChecked = false;
    // Prepared first, since ShowShortcutsDialog blocks until its window closes; another kind of
    // window is closed so that the test cannot hang.
    testsupport::WhenModalAppears([&](QWidget* modal) {
        auto* form = qobject_cast<TFormLink*>(modal);
        if (!form) {
            modal->close();
            return;
        }
        // Noted before the box is changed, to prove that the dialog had read the disk by the time
        // it appeared.
        sawStartupChecked = form->CheckBoxStartup->isChecked();
        form->CheckBoxStartup->setChecked(false);
        form->SpeedButton2->click();
    });
    ShowShortcutsDialog(nullptr, m_paths);
    EXPECT_TRUE(sawStartupChecked);
    EXPECT_FALSE(QFileInfo::exists(m_paths.StartupLinkPath));
}

// Rewriting a launcher on a full disk keeps the old one whole and says why.
TEST_F(ShortcutsDialog, FullDiskKeepsTheOldLauncherAndReportsIt)
{
    testsupport::SmallDisk disk;
    QString why;
    // Mounting a small disk may not be possible here; the reason is then given and the test is
    // skipped.
    if (!disk.Mount(why))
        GTEST_SKIP() << why.toStdString();
    // The fixture's paths are changed before the form is built, so that the form works on the
    // small disk.
    m_paths.DesktopLinkPath = disk.Path(ShortcutFileName());
    Place(m_paths.DesktopLinkPath);
    // The old bytes are saved while there is still room, and the disk is filled only afterwards;
    // the other way round, the first launcher could not be placed.
    const QByteArray old = [&] {
        QFile file(m_paths.DesktopLinkPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    disk.Fill();

    TFormLink form(m_paths);
    form.show();
    ASSERT_TRUE(form.CheckBoxDesktop->isChecked());
    QString text;
    testsupport::AnswerMessageBox(QMessageBox::Ok, &text);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton, {}, QPoint(2, 2));

    EXPECT_TRUE(text.contains(m_paths.DesktopLinkPath)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("не хватает места"))) << text.toStdString();
    QFile file(m_paths.DesktopLinkPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Equal bytes show that the old file was not cut short before the new one failed, as opening
    // it for writing in place would have done.
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(desktopentry::ExecArguments(m_paths.DesktopLinkPath), QStringList{kOldTarget});
    // Hidden files are listed as well, so only the filler and the launcher may remain and no
    // dotted temporary file can pass unseen.
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("filler"), ShortcutFileName()}))
        << "nothing half written is left behind";
}

// A link in a launcher's place is refused, and what it leads to is untouched.
TEST_F(ShortcutsDialog, LinkInTheLaunchersPlaceIsRefusedAndLeftAlone)
{
    const QString folder = QFileInfo(m_paths.StartupLinkPath).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = m_home.Path(QStringLiteral("fifo"));
    ASSERT_TRUE(testsupport::MakeFifo(fifo));
    // Opening a fifo for writing normally waits for a reader, so a write that followed the link
    // would stall instead of just damaging a file.
    ASSERT_TRUE(testsupport::MakeLink(fifo, m_paths.StartupLinkPath));
    testsupport::FifoReleaser releaser(fifo);

    TFormLink form(m_paths);
    form.show();
    form.CheckBoxStartup->setChecked(true);
    QString text;
    testsupport::AnswerMessageBox(QMessageBox::Ok, &text);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton, {}, QPoint(2, 2));

    EXPECT_TRUE(text.contains(QStringLiteral("символическая ссылка"))) << text.toStdString();
    // The start-up path must still be a link and its target still a fifo, so neither was replaced
    // by an ordinary file.
    EXPECT_EQ(testsupport::KindAt(m_paths.StartupLinkPath), 'l');
    EXPECT_EQ(testsupport::KindAt(fifo), 'p');
}
