// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A main window of the test's own: HOME and the XDG folders moved into the
// test's temporary folder (whatever the runner passed, nothing reaches the
// user's own, and the runner's come back after the test), a settings store
// there past its first run, and the window made with the services the test
// has set up, with stand-ins for the victory screen and the sound at hand.
#include <QAction>
#include <QByteArray>
#include <QTest>

#include <cstdint>
#include <memory>
#include <vector>

#include "FakeSeams.h"
#include "StoreFixture.h"
#include "WindowServices.h"
#include "forms/UnitMain.h"

namespace testsupport {

class MainWindowBase : public StoreFixture
{
protected:
    explicit MainWindowBase(const char* file = "Tarvik.conf")
        : StoreFixture(file)
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StoreFixture::SetUp());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            m_runnerHome.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, m_dir.filePath(QString::fromLatin1(name)).toUtf8());
        }
        SkipFirstRun();
    }

    void TearDown() override
    {
        m_main.reset();
        for (const THomeVariable& variable : m_runnerHome) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
        m_runnerHome.clear();
    }

    // The main window over the store, with the services set up so far and
    // its generator seeded with `seed`; then shown, once it is laid out.
    void MakeMain(std::uint32_t seed) { m_main = std::make_unique<TFormMain>(m_services.For(*m_store), seed); }
    void ShowMain()
    {
        m_main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    }
    // The saved game's slot from now on, as the window asks for its paths again.
    void UseSavePath(const QString& path)
    {
        m_services.savePath = path;
        m_main->Action(TActionId::GetShelFolder)->trigger();
    }

    FakeVictoryScreen m_victory; // the window's once m_services.SetVictoryScreen(&m_victory)
    RecordingSound m_sound;      // the window's once m_services.sound = &m_sound
    WindowServices m_services;
    std::unique_ptr<TFormMain> m_main;

private:
    struct THomeVariable
    {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<THomeVariable> m_runnerHome; // as the runner passed them
};

} // namespace testsupport
