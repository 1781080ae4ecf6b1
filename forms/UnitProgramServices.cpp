// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitProgramServices.h"

#include <QSystemTrayIcon>

#include "victory/GameOver.h"

void TProgramServices::TGameOverScreen::ShowVictory(QWidget* parent)
{
    ShowGameOverScreen(parent);
}

TMainServices TProgramServices::For(SettingsStore& settings)
{
    return TMainServices{.Settings = &settings,
                         .VictoryScreen = &m_victoryScreen,
                         .FileNamePrompt = &m_fileNamePrompt,
                         .ScreenReader = &m_screenReader,
                         .PaceClock = &m_paceClock,
                         .TrayExists = []() { return QSystemTrayIcon::isSystemTrayAvailable(); }};
}
