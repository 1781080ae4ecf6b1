// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <vector>

#include "UnitActions.h"
#include "game/UnitGameReport.h"

class QWidget;
class TActionTable;
class TBoardView;
class TGame;
class TResultPanel;
class TSoundOutput;

// TTurnPresenter: one step of the game on the main window, as its report
// tells it: the cells redrawn, the result panel's texts, the sounds, what a
// screen reader hears, and the end of the game through the window's actions
// (KonIgr1, KonIgr2, HodPirata, OtrisKart1, OtrisStat).
class TTurnPresenter
{
    Q_DECLARE_TR_FUNCTIONS(TTurnPresenter)

public:
    // `opponentTitle` names the opponent; `networkGame` says whether the game
    // is a network game, whose own status tells whose turn it is and who won;
    // `gameEnded` takes a game that has just ended into the records and says
    // why it could not, if it could not.
    TTurnPresenter(QWidget& window, TGame& game, const TActionTable& actions, TBoardView& board, TResultPanel& result,
                   TSoundOutput& sound, std::function<QString()> opponentTitle, std::function<bool()> networkGame,
                   std::function<QString(const TGameOutcome&)> gameEnded);

    void ShowReport(const TGameReport& report); // texts, sounds and redraws of one step
    void DrawOpponentShots();                   // the opponent's shots of the step being shown

private:
    void ShowPlayerShot(const TShotReport& shot);
    void Execute(TActionId id);

    QWidget& m_window;
    TGame& m_game;
    const TActionTable& m_actions;
    TBoardView& m_board;
    TResultPanel& m_result;
    TSoundOutput& m_sound;
    std::function<QString()> m_opponentTitle;
    std::function<bool()> m_networkGame;
    std::function<QString(const TGameOutcome&)> m_gameEnded;
    std::vector<TShotReport> m_opponentShots; // the turn HodPirata draws
};
