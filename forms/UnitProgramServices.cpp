// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitProgramServices.h"

#include <QSystemTrayIcon>

#include "UnitBoardLook.h"
#include "platform/ReducedMotion.h"
#include "victory/GameOver.h"

TProgramServices::TGameOverScreen::TGameOverScreen(const TModuleSource& modules)
    : m_modules(modules)
{
}

void TProgramServices::TGameOverScreen::ShowVictory(QWidget* parent)
{
    ShowGameOverScreen(m_modules, parent);
}

TProgramServices::TProgramServices(const TModuleSource& modules)
    : m_modules(modules)
    , m_victoryScreen(modules)
    , m_animationClock(TBoardLook::kFrameMs)
{
}

TMainServices TProgramServices::For(SettingsStore& settings)
{
    return TMainServices{.Settings = &settings,
                         .VictoryScreen = &m_victoryScreen,
                         .FileNamePrompt = &m_fileNamePrompt,
                         .ScreenReader = &m_screenReader,
                         .PaceClock = &m_paceClock,
                         .AnimationClock = &m_animationClock,
                         .ReducedMotion = &ReducedMotion::SystemAsks,
                         .TrayExists = []() { return QSystemTrayIcon::isSystemTrayAvailable(); },
                         .ShellFolders = &GetShelFolder,
                         .Modules = &m_modules};
}
