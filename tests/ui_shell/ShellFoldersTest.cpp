// SPDX-License-Identifier: GPL-3.0-or-later
// Where the launchers and the saved game live, and what a launcher holds.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include "DesktopEntryReader.h"
#include "XdgSandbox.h"
#include "platform/ShellFolders.h"

namespace {

// Checks where GetShelFolder puts its paths and what CreateShortcut writes, using real files under
// an XdgSandbox. The sandbox has to exist before GetShelFolder is called, since the paths are
// worked out from the environment at that moment. Launchers are read back through the independent
// desktopentry reader, and where the machine has them also through desktop-file-validate and gio.
// GetShelFolder is more than a lookup: it makes the folder of the saved game and clears leftovers
// of interrupted writes, and the tests rely on both.
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so callers compare
// with content that is not empty.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ShellFolders, PathsComeFromTheUsersFoldersWithoutCreatingLauncherFolders)
{
    XdgSandbox home;
    const TShellPaths paths = GetShelFolder();
    EXPECT_EQ(paths.DesktopLinkPath, home.Path("desktop/Штормаль.desktop"));
    EXPECT_EQ(paths.StartupLinkPath, home.Path("config/autostart/Штормаль.desktop"));
    EXPECT_EQ(paths.QuickLaunchLinkPath, home.Path("data/applications/Штормаль.desktop"));

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Makes sure that the data folder really lies in the sandbox before anything is concluded from
    // it.
    ASSERT_TRUE(dataFolder.startsWith(home.Path("data/")));
    EXPECT_EQ(paths.SavePath, dataFolder + QStringLiteral("/d$v$s.sys"));
    EXPECT_TRUE(QFileInfo(dataFolder).isDir()) << "the saved game's folder is made at once";

    // Asking for the paths must not leave empty launcher folders behind; CreateShortcut makes them
    // when it needs them.
    for (const char* folder : {"desktop", "config/autostart", "data/applications"})
        EXPECT_FALSE(QFileInfo::exists(home.Path(folder))) << folder;
}

TEST(ShellFolders, DesktopFolderFollowsTheUserDirsFileWhenNoVariableIsSet)
{
    XdgSandbox home;
    qunsetenv("XDG_DESKTOP_DIR");
    const QString desktop = home.Path("Рабочий стол");
    WriteFile(home.Path("config/user-dirs.dirs"), QByteArray("XDG_DESKTOP_DIR=\"") + desktop.toUtf8() + "\"\n");
    EXPECT_EQ(GetShelFolder().DesktopLinkPath, desktop + QStringLiteral("/Штормаль.desktop"));
}

// A saved game written into the folder the program was started from would
// never be found by a start from elsewhere: the path stays in the data
// folder, where saving fails with its reason.
TEST(ShellFolders, SavePathStaysInTheDataFolderWhenItCannotBeMade)
{
    XdgSandbox home;
    WriteFile(home.Path("data"), "a file where the data folder should be");
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_TRUE(dataFolder.startsWith(home.Path("data/")));
    EXPECT_EQ(GetShelFolder().SavePath, dataFolder + QStringLiteral("/d$v$s.sys"));
}

// Program paths that a shell or a launcher would take apart if they were not
// quoted right.
struct HostilePath
{
    // Becomes part of the test's name, where gtest takes only letters, digits and underscores; the
    // hostile text goes in path alone.
    const char* name;
    const char* path;
};

class LauncherQuoting : public ::testing::TestWithParam<HostilePath>
{
};

TEST_P(LauncherQuoting, ExecNamesExactlyTheProgram)
{
    XdgSandbox home;
    const QString target = QString::fromUtf8(GetParam().path);
    const QString link = home.Path("desktop/Штормаль.desktop");
    ASSERT_TRUE(CreateShortcut(link, target));

    EXPECT_EQ(desktopentry::Value(link, QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(desktopentry::Value(link, QStringLiteral("Name")), QStringLiteral("Штормаль"));
    EXPECT_EQ(desktopentry::Value(link, QStringLiteral("Icon")), QStringLiteral("ru.tarvik.shtormal"));
    EXPECT_EQ(desktopentry::Value(link, QStringLiteral("StartupWMClass")), QStringLiteral("shtormal"));
    EXPECT_EQ(desktopentry::Value(link, QStringLiteral("Terminal")), QStringLiteral("false"));
    EXPECT_EQ(desktopentry::Value(link, QStringLiteral("Categories")), QStringLiteral("Game;BoardGame;"));
    const std::optional<QStringList> args = desktopentry::ExecArguments(link);
    ASSERT_TRUE(args.has_value()) << "Exec breaks the rules: " << ReadFile(link).toStdString();
    EXPECT_EQ(*args, desktopentry::ExpectedArguments(target));
    EXPECT_TRUE(QFileInfo(link).isExecutable());

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess check;
        check.start(validator, {link});
        ASSERT_TRUE(check.waitForFinished(10000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString() << ReadFile(link).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, LauncherQuoting,
                         ::testing::Values(HostilePath{"Plain", "/usr/games/shtormal"},
                                           HostilePath{"SpacesAndCyrillic", "/opt/My Games/Штормаль/shtormal"},
                                           HostilePath{"DoubleQuote", "/home/u/a\"b/shtormal"},
                                           HostilePath{"SingleQuote", "/home/u/it's/shtormal"},
                                           HostilePath{"Backslash", "/home/u/back\\slash/shtormal"},
                                           HostilePath{"Dollar", "/home/u/$HOME/shtormal"},
                                           HostilePath{"Backticks", "/home/u/`id`/shtormal"},
                                           HostilePath{"Percent", "/home/u/100%/shtormal"},
                                           HostilePath{"FieldCodes", "/home/u/%f %u/shtormal"},
                                           HostilePath{"Tab", "/home/u/tab\there/shtormal"},
                                           HostilePath{"ShellOperators", "/home/u/;rm -rf x &|<>*?#()~/shtormal"},
                                           HostilePath{"EverythingAtOnce", "/home/u/ \"$`\\%'\\\\\"/shtormal"}),
                         [](const ::testing::TestParamInfo<HostilePath>& info) {
                             return std::string(info.param.name);
                         });

// Starting a launcher with the desktop's own tool runs the program at a
// hostile path, with no arguments and nothing else.
TEST(ShellFolders, LauncherStartsTheProgramAtAHostilePath)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "no gio to start launchers with";
    XdgSandbox home;
    const QString folder = home.Path(QStringLiteral("a b$`\"'\\%x;&(echo)"));
    const QString program = folder + QStringLiteral("/prog");
    const QString mark = home.Path("started");
    // The mark is written aside and renamed into place, so that once it exists it is whole.
    WriteFile(program,
              "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$#\" > \"$SHTORMAL_TEST_MARK.part\"\n"
              "mv \"$SHTORMAL_TEST_MARK.part\" \"$SHTORMAL_TEST_MARK\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString link = home.Path("desktop/Штормаль.desktop");
    ASSERT_TRUE(CreateShortcut(link, program));

    QProcess launch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SHTORMAL_TEST_MARK"), mark);
    launch.setProcessEnvironment(environment);
    launch.start(gio, {QStringLiteral("launch"), link});
    ASSERT_TRUE(launch.waitForFinished(10000));
    ASSERT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(mark) && waited.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(QString::fromUtf8(ReadFile(mark)).toStdString(), (program + QStringLiteral("|0")).toStdString());
}

TEST(ShellFolders, CreateShortcutMakesItsFolderAndReplacesAnOldLauncher)
{
    XdgSandbox home;
    const QString link = home.Path("config/autostart/Штормаль.desktop");
    ASSERT_TRUE(CreateShortcut(link, QStringLiteral("/old/place/shtormal")));
    ASSERT_TRUE(CreateShortcut(link, QStringLiteral("/new/place/shtormal")));
    EXPECT_EQ(desktopentry::ExecArguments(link), QStringList{QStringLiteral("/new/place/shtormal")});
    // Hidden files are listed too, since a temporary file left by the replacement could begin with
    // a dot.
    EXPECT_EQ(QDir(home.Path("config/autostart")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Штормаль.desktop")})
        << "nothing left over from the replacement";
}

TEST(ShellFolders, CreateShortcutFailsWhereNoLauncherCanBeWritten)
{
    XdgSandbox home;
    WriteFile(home.Path("desktop"), "a file where the folder should be");
    EXPECT_FALSE(CreateShortcut(home.Path("desktop/Штормаль.desktop"), QStringLiteral("/usr/games/shtormal")));
    // An empty link path and an empty target are both refused, and the refusal of the target must
    // come without leaving a file.
    EXPECT_FALSE(CreateShortcut(QString(), QStringLiteral("/usr/games/shtormal")));
    EXPECT_FALSE(CreateShortcut(home.Path("x.desktop"), QString()));
    EXPECT_FALSE(QFileInfo::exists(home.Path("x.desktop")));
}

// A start clears what writes killed half-way left beside the saved game and
// the launchers, and nothing else.
TEST(ShellFolders, StartClearsLeftoversOfInterruptedWritesOnly)
{
    XdgSandbox home;
    // This first call makes the data folder and gives the names; the leftovers are planted after
    // it, so that the second call finds them.
    const TShellPaths paths = GetShelFolder();
    const QString data = QFileInfo(paths.SavePath).absolutePath();
    const QString desktop = QFileInfo(paths.DesktopLinkPath).absolutePath();
    WriteFile(paths.SavePath, "the saved game");
    // Two shapes of leftover are planted: the file's own name with a dot and six characters after
    // it, and a dotted name ending in ".shtormal-" and six characters. One is empty and one has
    // content, and both must go.
    WriteFile(data + QStringLiteral("/d$v$s.sys.Ab12Cd"), "");
    WriteFile(data + QStringLiteral("/.d$v$s.sys.shtormal-Xy34Zw"), "half a game");
    // The suffix here has three letters, not six, so this is somebody's own copy and stays.
    WriteFile(data + QStringLiteral("/d$v$s.sys.old"), "kept");
    WriteFile(desktop + QLatin1Char('/') + ShortcutFileName(), "[Desktop Entry]\n");
    WriteFile(desktop + QStringLiteral("/.") + ShortcutFileName() + QStringLiteral(".shtormal-Qw12Er"), "[Desk");
    // The ending has the shape of a leftover, but the name before it is not one of the program's
    // files, so it must be kept.
    WriteFile(desktop + QStringLiteral("/notes.txt.Ab12Cd"), "not ours");

    // Called for its cleaning alone; the returned paths are not needed.
    GetShelFolder();
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("d$v$s.sys"), QStringLiteral("d$v$s.sys.old")}));
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("notes.txt.Ab12Cd"), ShortcutFileName()}));
    EXPECT_EQ(ReadFile(paths.SavePath), QByteArray("the saved game"));
}
