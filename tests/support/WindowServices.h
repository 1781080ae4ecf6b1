// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The services a window test hands the main window: the program's own,
// each of which the test may replace by a stand-in of its own at any time,
// even while the window lives (a replaced one takes over at once).
#include <QSystemTrayIcon>

#include <functional>
#include <optional>
#include <utility>

#include "TestModules.h"
#include "forms/UnitMainServices.h"
#include "forms/UnitProgramServices.h"

namespace testsupport {

class WindowServices
{
public:
    // The services for a window over `store`; those set below take the
    // place of the program's own.
    TMainServices For(SettingsStore& store)
    {
        TMainServices services = m_program.For(store);
        m_victory.own = services.VictoryScreen;
        m_prompt.own = services.FileNamePrompt;
        m_reader.own = services.ScreenReader;
        m_ownClock = services.PaceClock;
        m_clock.current = m_ownClock;
        m_ownAnimationClock = services.AnimationClock;
        m_animationClock.current = m_animationTarget ? m_animationTarget : m_ownAnimationClock;
        const std::function<bool()> ownReducedMotion = services.ReducedMotion;
        services.VictoryScreen = &m_victory;
        services.FileNamePrompt = &m_prompt;
        services.ScreenReader = &m_reader;
        services.PaceClock = &m_clock;
        services.AnimationClock = &m_animationClock;
        services.ReducedMotion = [this, ownReducedMotion]() {
            return reducedMotion ? reducedMotion() : ownReducedMotion();
        };
        services.TrayExists = [this]() { return tray ? *tray : QSystemTrayIcon::isSystemTrayAvailable(); };
        services.ShellFolders = [this, ownFolders = services.ShellFolders]() {
            TShellPaths paths = ownFolders();
            if (savePath)
                paths.SavePath = *savePath;
            return paths;
        };
        services.Sound = sound;
        if (modules)
            services.Modules = modules;
        return services;
    }

    // nullptr brings back the program's own.
    void SetVictoryScreen(TVictoryScreen* screen) { m_victory.target = screen; }
    void SetFileNamePrompt(TFileNamePrompt* prompt) { m_prompt.target = prompt; }
    void SetScreenReader(TScreenReader* reader) { m_reader.target = reader; }
    void SetPaceClock(TPaceClock* clock) { m_clock.Switch(clock ? clock : m_ownClock); }
    // What ticks the sea's animation; may be set before For too.
    void SetAnimationClock(TPaceClock* clock)
    {
        m_animationTarget = clock;
        if (m_animationClock.current)
            m_animationClock.Switch(clock ? clock : m_ownAnimationClock);
    }

    std::optional<bool> tray;            // whether the desktop has a tray; unset: ask Qt
    std::function<bool()> reducedMotion; // whether the desktop asks for less motion; empty: ask the desktop
    // The saved game's slot the window is told of when it asks where its
    // files go (at start, and on each GetShelFolder); unset: the desktop's own.
    std::optional<QString> savePath;
    TSoundOutput* sound = nullptr; // set before For; nullptr: the sound module
    // Where the window finds the sound and network modules, set before For;
    // nullptr: TestModules(). The victory screen's stay TestModules().
    const TModuleSource* modules = nullptr;

private:
    struct TVictory : TVictoryScreen
    {
        void ShowVictory(QWidget* parent) override { (target ? target : own)->ShowVictory(parent); }
        TVictoryScreen* target = nullptr;
        TVictoryScreen* own = nullptr;
    };
    struct TPrompt : TFileNamePrompt
    {
        QString AskFileName(QWidget* parent, const TFileDialogRequest& request) override
        {
            return (target ? target : own)->AskFileName(parent, request);
        }
        TFileNamePrompt* target = nullptr;
        TFileNamePrompt* own = nullptr;
    };
    struct TReader : TScreenReader
    {
        void NameChanged(QObject* object) override { (target ? target : own)->NameChanged(object); }
        void FocusMoved(QObject* object, int child) override { (target ? target : own)->FocusMoved(object, child); }
        TScreenReader* target = nullptr;
        TScreenReader* own = nullptr;
    };
    // A clock switched while it ticks goes on ticking on the new one.
    struct TClock : TPaceClock
    {
        void Start(std::function<void()> tick) override
        {
            m_tick = tick;
            current->Start(std::move(tick));
        }
        void Stop() override
        {
            m_tick = nullptr;
            current->Stop();
        }
        void Switch(TPaceClock* clock)
        {
            current->Stop();
            current = clock;
            if (m_tick)
                current->Start(m_tick);
        }
        TPaceClock* current = nullptr;

    private:
        std::function<void()> m_tick;
    };

    TProgramServices m_program{TestModules()};
    TVictory m_victory;
    TPrompt m_prompt;
    TReader m_reader;
    TClock m_clock;
    TPaceClock* m_ownClock = nullptr;
    TClock m_animationClock;
    TPaceClock* m_ownAnimationClock = nullptr;
    TPaceClock* m_animationTarget = nullptr;
};

} // namespace testsupport
