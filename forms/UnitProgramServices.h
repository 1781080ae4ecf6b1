// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UnitFileNamePrompt.h"
#include "UnitMainServices.h"
#include "UnitPaceClock.h"
#include "UnitScreenReader.h"
#include "victory/UnitVictoryScreen.h"

// TProgramServices: the program's own services for the main window: the
// turning 3-D victory screen, the file dialogs, Qt's accessibility, a timer
// for the pace and the desktop's tray. Made in main, beside the window.
class TProgramServices
{
public:
    TMainServices For(SettingsStore& settings);

private:
    class TGameOverScreen : public TVictoryScreen
    {
    public:
        void ShowVictory(QWidget* parent) override;
    };

    TGameOverScreen m_victoryScreen;
    TFileDialogPrompt m_fileNamePrompt;
    TQtScreenReader m_screenReader;
    TTimerPaceClock m_paceClock;
};
