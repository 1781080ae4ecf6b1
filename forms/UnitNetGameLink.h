// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

class INetPlay;
class TModuleSource;
class QWidget;
class TActionTable;
class TBoardView;
class TGame;
class TResultPanel;
class TTurnPresenter;
struct TGameReport;

// TNetGameLink: the network game as the main window shows it. The network
// game is made with the network module on first use; its boards, steps and
// status reach the window's grids and result panel, and its opponent's name
// stands where the end of a game names the computer.
class TNetGameLink
{
    Q_DECLARE_TR_FUNCTIONS(TNetGameLink)

public:
    // The network module is found in `modules`.
    TNetGameLink(QWidget& window, const TModuleSource& modules, TGame& game, const TActionTable& actions,
                 TBoardView& board, TTurnPresenter& turns, TResultPanel& result);

    // The network game, idle until hosted or joined; null without the module.
    INetPlay* NetPlayIfAvailable();
    // Whether the game on the boards is the network game's (see INetPlay::Playing).
    bool Playing() const;
    // A game being set up or played is left, the other side told, and the
    // next game is one against the Pirate.
    void Leave();
    void Abandon(); // left as Leave does, with nothing more shown: the window is going
    void Close();   // the program ends: a network game's other side is told

    // The name standing where the end of a game says "Компьютер"; empty: the Pirate.
    void SetOpponentName(const QString& name);
    QString OpponentName() const; // the opponent at the end of a game: "Компьютер" or the name

private:
    void CreateNetPlay();
    void BoardsReady(const TGameReport& report);

    QWidget& m_window;
    const TModuleSource& m_modules;
    TGame& m_game;
    const TActionTable& m_actions;
    TBoardView& m_board;
    TTurnPresenter& m_turns;
    TResultPanel& m_result;
    INetPlay* m_netPlay = nullptr; // a child object of the window, once the network module is loaded
    QString m_opponentName;
};
