// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitResultPanel.h"

#include <QLabel>

#include <utility>

#include "UnitStatusPanels.h"

TResultPanel::TResultPanel(TStatusPanels& statusBar, std::function<QString()> opponentTitle,
                           std::function<void(QObject*)> announce)
    : m_statusBar(statusBar)
    , m_opponentTitle(std::move(opponentTitle))
    , m_announce(std::move(announce))
{
}

// The result panel: the player's last result, then what is due now.
QString TResultPanel::Line(const char* result, TPrompt prompt) const
{
    QString prompted;
    switch (prompt) {
    case TPrompt::None:
        break;
    case TPrompt::YourTurn:
        prompted = tr("Ваш ход");
        break;
    case TPrompt::PirateTurn:
        prompted = tr("Ход Пирата…");
        break;
    case TPrompt::PlayerWon:
        prompted = tr("Вы выиграли!");
        break;
    case TPrompt::OpponentWon:
        prompted = tr("%1 выиграл").arg(m_opponentTitle());
        break;
    }
    const QString said = result ? tr(result) : QString();
    if (said.isEmpty() || prompted.isEmpty())
        return said + prompted;
    return tr("%1 %2").arg(said, prompted);
}

void TResultPanel::Refresh()
{
    m_statusBar.SetText(TStatusPanel::Result, Line(m_resultText, m_prompt));
}

void TResultPanel::ShowResult(const char* text)
{
    m_resultText = text;
    m_prompt = TPrompt::None;
    Refresh();
    if (text)
        Speak(tr(text));
}

// What is due now, after the result; the Pirate's turn takes the result's place.
void TResultPanel::ShowPrompt(TPrompt prompt)
{
    if (prompt == TPrompt::PirateTurn)
        m_resultText = nullptr;
    m_prompt = prompt;
    Refresh();
    Speak(Line(nullptr, prompt));
}

void TResultPanel::ShowStatus(const QString& text)
{
    m_resultText = nullptr;
    m_prompt = TPrompt::None;
    m_statusBar.SetText(TStatusPanel::Result, text);
    Speak(text);
    TellStep();
}

void TResultPanel::Retranslate()
{
    if (m_resultText || m_prompt != TPrompt::None)
        Refresh(); // a network game's status is its own
}

// A part of what a screen reader hears of the step being shown.
void TResultPanel::Speak(const QString& text)
{
    if (!text.isEmpty())
        m_spoken << text;
}

// The step told at once, in the order it happened: the player's result, the
// Pirate's shots, what is due now. A reader hears the result panel's name.
void TResultPanel::TellStep()
{
    if (m_spoken.isEmpty())
        return;
    QStringList parts;
    for (QString part : std::as_const(m_spoken)) {
        if (!part.endsWith(QLatin1Char('.')) && !part.endsWith(QLatin1Char('!')) && !part.endsWith(QChar(0x2026)))
            part += QLatin1Char('.');
        parts << part;
    }
    m_spoken.clear();
    QLabel* panel = m_statusBar.Panel(TStatusPanel::Result);
    panel->setAccessibleName(parts.join(QLatin1Char(' ')));
    m_announce(panel);
}

void TResultPanel::ForgetStep()
{
    m_spoken.clear();
}

// The texts the result panel shows in play, each read whole at every size.
QStringList TResultPanel::Texts() const
{
    QStringList texts;
    for (const char* text : {QT_TR_NOOP("Ранил!"), QT_TR_NOOP("Убил!"), QT_TR_NOOP("Ход Пирата…")})
        texts << tr(text);
    texts << Line(QT_TR_NOOP("Мимо.."), TPrompt::YourTurn) << Line(nullptr, TPrompt::PlayerWon)
          << Line(nullptr, TPrompt::OpponentWon);
    return texts;
}
