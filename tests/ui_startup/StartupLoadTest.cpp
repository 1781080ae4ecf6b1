// SPDX-License-Identifier: GPL-3.0-or-later
// The first window is shown without the network game, the victory scene or
// the sound: their libraries load only when first used, from the modules'
// own files.
#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowBase.h"
#include "TestModules.h"
#include "WaitFor.h"
#include "forms/UnitMain.h"
#include "forms/UnitOptionsGame.h"
#include "platform/ModuleLibrary.h"
#include "platform/NetGame.h"
#include "platform/SettingsStore.h"
#include "victory/VictoryModule.h"

// This binary has none of the modules' code linked in: its windows load
// the modules from their files, as the program does.
const TModuleSource& testsupport::TestModules()
{
    return BuiltModules();
}

namespace {

// The shared objects in this process whose file name contains `part`.
std::vector<std::string> Loaded(const char* part)
{
    struct TSearch
    {
        const char* Part;
        std::vector<std::string> Found;
    } search{part, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<TSearch*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->Part))
                s->Found.emplace_back(info->dlpi_name);
            return 0;
        },
        &search);
    return search.Found;
}

// Qt Svg is not among them: the menu bar's own standard icons have Qt ask
// every image plugin, the SVG one too, in any program with a menu bar.
constexpr const char* NotAtStart[] = {"libQt6Network",    "libQt6OpenGL", "libGLU",
                                      "libQt6Multimedia", "libshtormal-", "libqsvgicon"};

class StartupLoad : public testsupport::MainWindowBase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowBase::SetUp());
        MakeMain(1);
        ASSERT_NO_FATAL_FAILURE(ShowMain());
        QCoreApplication::processEvents();
    }
};

TEST_F(StartupLoad, FirstWindowLoadsNoModuleNorWhatOnlyAModuleNeeds)
{
    for (const char* part : NotAtStart)
        EXPECT_EQ(Loaded(part), std::vector<std::string>{}) << part;
}

// The options window's network page comes from the network module's file.
TEST_F(StartupLoad, NetworkModuleLoadsFromItsFileWhenTheOptionsOpen)
{
    INetPlay* net = m_main->NetPlayIfAvailable();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(Loaded("libshtormal-net.so").size(), 1u);
    EXPECT_FALSE(Loaded("libQt6Network").empty());
    EXPECT_EQ(m_main->NetPlayIfAvailable(), net); // made once

    TFormOptionsGame form(m_main->Config(), m_main->Preferences(), *m_store, m_main->Action(TActionId::NewGame));
    form.SetNetPlay(net);
    auto* pages = form.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isTabEnabled(2));
    const QList<QObject*> children = form.findChildren<QObject*>();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](QObject* child) {
        return QLatin1String(child->metaObject()->className()) == QLatin1String("TNetPage");
    }));
    EXPECT_TRUE(Loaded("libshtormal-victory").empty());
}

// A network module that does not answer leaves the game against the Pirate
// whole: no network game, the network page disabled with the reason.
TEST(StartupWithoutNet, UnansweringNetworkModuleLeavesTheNetworkPageDisabledAndSaysWhy)
{
    if (!Loaded("libshtormal-net").empty())
        GTEST_SKIP() << "the network module is loaded already: this test needs a process of its own, as ctest gives it";
    // The network module's entry makes no game; every other module is the build's.
    class TUnanswering final : public TModuleSource
    {
    public:
        TModuleFunction Find(const QString& baseName, const char* symbol, QString* problem) const override
        {
            if (baseName == QLatin1String(SHTORMAL_NET_MODULE) && QLatin1String(symbol) == SHTORMAL_NET_ENTRY)
                return reinterpret_cast<TModuleFunction>(
                    +[](TGame&, QObject*, const TNetPlayHandlers&) -> INetPlay* { return nullptr; });
            return testsupport::BuiltModules().Find(baseName, symbol, problem);
        }
    } unanswering;
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Tarvik.conf")));
    store.CreateKey(QStringLiteral("Instal"));
    testsupport::WindowServices services;
    services.modules = &unanswering;
    TFormMain main(services.For(store), 1);
    EXPECT_EQ(main.NetPlayIfAvailable(), nullptr);
    TFormOptionsGame form(main.Config(), main.Preferences(), store, main.Action(TActionId::NewGame));
    form.SetNetPlay(main.NetPlayIfAvailable());
    auto* pages = form.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_FALSE(pages->isTabEnabled(2));
    EXPECT_EQ(pages->tabToolTip(2).toStdString(), "Сетевая игра недоступна: модуль сети не отвечает.");
    main.Action(TActionId::NewNetGame)->trigger(); // nothing to leave: the Pirate's game again
    EXPECT_TRUE(main.Game().InProgress());
    EXPECT_TRUE(main.Action(TActionId::SaveGame)->isEnabled());
}

// The modules are looked for relative to the program only, whatever the
// install's prefix and library folder; never in the current folder.
TEST(ModuleLookup, InstallsFolderThenTheProgramsOwnThenWhatATestAdded)
{
    const QString program = QCoreApplication::applicationDirPath();
    const TModuleFiles files({QStringLiteral(SHTORMAL_TEST_BINARY_DIR)});
    const QStringList folders = files.Folders();
    ASSERT_GE(folders.size(), 3);
    EXPECT_EQ(folders[0], QDir::cleanPath(program + QStringLiteral("/" SHTORMAL_MODULE_DIR_FROM_PROGRAM)));
    EXPECT_EQ(folders[1], program);
    EXPECT_EQ(folders.last(), QDir::cleanPath(QStringLiteral(SHTORMAL_TEST_BINARY_DIR)));
    EXPECT_FALSE(QString::fromLatin1(SHTORMAL_MODULE_DIR_FROM_PROGRAM).startsWith(QLatin1Char('/')));

    const QString previous = QDir::currentPath();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_FALSE(files.Folders().contains(QDir::currentPath()));
    EXPECT_FALSE(files.Folders().contains(QStringLiteral(".")));
    QDir::setCurrent(previous);
}

TEST_F(StartupLoad, VictoryModuleFileGivesTheScene)
{
    QString problem;
    EXPECT_NE(
        testsupport::BuiltModules().Find(QStringLiteral(SHTORMAL_VICTORY_MODULE), SHTORMAL_VICTORY_FACTORY, &problem),
        nullptr)
        << problem.toStdString();
    EXPECT_EQ(Loaded("libshtormal-victory.so").size(), 1u);
}

} // namespace
