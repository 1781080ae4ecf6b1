// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;
class SettingsStore;
class TGame;
class TLayoutLearning;
class TNetGameLink;
class TSoundOutput;
class TStatusPanels;
class TVictoryScreen;
struct TGameOutcome;

// TGameEnd: a game that has just ended, as the main window shows and keeps
// it: the victory screen and the hall of fame after the player's victory,
// the sound and the box after the opponent's, and a game that counts in the
// statistics and among the layouts the Pirate learns from.
class TGameEnd
{
    Q_DECLARE_TR_FUNCTIONS(TGameEnd)

public:
    TGameEnd(QWidget& window, TGame& game, SettingsStore& store, TVictoryScreen& victoryScreen, TSoundOutput& sound,
             TLayoutLearning& learning, TStatusPanels& statusBar, const TNetGameLink& net);

    void ShowVictory();     // the player has won
    void ShowDefeat();      // the Pirate, or the network opponent, has won
    void CheckHallOfFame(); // a winner's name asked for when the game won makes the hall of fame
    // The game once into the statistics, or counted apart when played with
    // the coach, and the player's layout, known whole now, among those the
    // Pirate learns from; why the statistics could not be written, if they
    // could not. Nothing for a game that does not count.
    QString Record(const TGameOutcome& outcome);

private:
    QWidget& m_window;
    TGame& m_game;
    SettingsStore& m_store;
    TVictoryScreen& m_victoryScreen;
    TSoundOutput& m_sound;
    TLayoutLearning& m_learning;
    TStatusPanels& m_statusBar;
    const TNetGameLink& m_net;
};
