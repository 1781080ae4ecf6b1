// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class TStatusPanels;

// TResultPanel: the status bar's result panel in play: the player's last
// result ("Ранил!", "Убил!", "Мимо..") and then what is due now (the
// player's turn, the Pirate's, the end). It also gathers what a screen
// reader is to hear of the step being shown, and tells it at once.
class TResultPanel
{
    Q_DECLARE_TR_FUNCTIONS(TResultPanel)

public:
    // What is due after the player's result.
    enum class TPrompt { None, YourTurn, PirateTurn, PlayerWon, OpponentWon };

    // `opponentTitle` names the opponent ("Пират", or the network
    // opponent's name); `announce` tells a screen reader of a changed name.
    TResultPanel(TStatusPanels& statusBar, std::function<QString()> opponentTitle,
                 std::function<void(QObject*)> announce);

    void ShowResult(const char* text); // an untranslated source, or nullptr for none
    void ShowPrompt(TPrompt prompt);
    // A text of its own in the panel (a network game's status), told at once.
    void ShowStatus(const QString& text);
    TPrompt Prompt() const { return m_prompt; }
    void Retranslate(); // the panel's result and prompt, in the language of the moment

    void Speak(const QString& text); // a part of the step a screen reader hears
    void TellStep();                 // the step's parts, told at once
    void ForgetStep();               // nothing of the step is told

    QStringList Texts() const; // every line the result panel shows in play

private:
    QString Line(const char* result, TPrompt prompt) const;
    void Refresh();

    TStatusPanels& m_statusBar;
    std::function<QString()> m_opponentTitle;
    std::function<void(QObject*)> m_announce;
    const char* m_resultText = nullptr; // what the panel shows, untranslated
    TPrompt m_prompt = TPrompt::None;   // and after it
    QStringList m_spoken;               // what a screen reader is to hear of the step being shown
};
