// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

class QAction;
class QWidget;
class TBoardView;
class TCoachView;
class TGame;
class TStatusPanels;

// TCoachLink: the coach ("Подсказка") on the main window's left grid. Its
// chances shade the Pirate's cells while the coach action is checked; a game
// the coach helped is not counted in the records, and a fresh board's game
// starts uncoached unless the coach is shown.
class TCoachLink
{
    Q_DECLARE_TR_FUNCTIONS(TCoachLink)

public:
    // `coach` is the checkable action that shows and hides the coach.
    TCoachLink(QWidget& window, TGame& game, TBoardView& board, QAction& coach, TStatusPanels& statusBar);

    bool Shown() const;
    void Toggle();       // the coach action checked or unchecked
    void BoardChanged(); // the coach follows the Pirate's board

private:
    TGame& m_game;
    QAction& m_action;
    TStatusPanels& m_statusBar;
    TCoachView* m_coach = nullptr; // a child object of the window
};
