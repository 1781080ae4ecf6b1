// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UnitFileNamePrompt.h"
#include "UnitMainServices.h"
#include "UnitPaceClock.h"
#include "UnitScreenReader.h"
#include "victory/UnitVictoryScreen.h"

class TModuleSource;

// TProgramServices: the program's own services for the main window: the
// turning 3-D victory screen, the file dialogs, Qt's accessibility, a timer
// for the pace and the desktop's tray, with the modules found in `modules`
// (which must outlive it). Made in main, beside the window.
class TProgramServices
{
public:
    explicit TProgramServices(const TModuleSource& modules);

    TMainServices For(SettingsStore& settings);

private:
    class TGameOverScreen : public TVictoryScreen
    {
    public:
        explicit TGameOverScreen(const TModuleSource& modules);
        void ShowVictory(QWidget* parent) override;

    private:
        const TModuleSource& m_modules;
    };

    const TModuleSource& m_modules;

    TGameOverScreen m_victoryScreen;
    TFileDialogPrompt m_fileNamePrompt;
    TQtScreenReader m_screenReader;
    TTimerPaceClock m_paceClock;
    TTimerPaceClock m_animationClock; // a frame of the sea's animation a tick
};
