// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitGameEnd.h"

#include <QWidget>

#include <optional>

#include "UnitLayoutLearning.h"
#include "UnitNetGameLink.h"
#include "UnitScore.h"
#include "UnitStatusPanels.h"
#include "game/UnitGame.h"
#include "messages/UnitMessages.h"
#include "platform/GameRecords.h"
#include "sound/UnitSoundOutput.h"
#include "victory/UnitVictoryScreen.h"

TGameEnd::TGameEnd(QWidget& window, TGame& game, SettingsStore& store, TVictoryScreen& victoryScreen,
                   TSoundOutput& sound, TLayoutLearning& learning, TStatusPanels& statusBar, const TNetGameLink& net)
    : m_window(window)
    , m_game(game)
    , m_store(store)
    , m_victoryScreen(victoryScreen)
    , m_sound(sound)
    , m_learning(learning)
    , m_statusBar(statusBar)
    , m_net(net)
{
}

void TGameEnd::ShowVictory()
{
    m_victoryScreen.ShowVictory(&m_window);
}

void TGameEnd::ShowDefeat()
{
    m_sound.PlayGameSound(TSoundCode::PirateWon);
    if (m_net.Playing())
        Messages::Notice(Messages::Over(m_window), tr("Конец Игры: %1 выиграл!!!").arg(m_net.OpponentName()));
    else
        Messages::Notice(Messages::Over(m_window), tr("Конец Игры: Компьютер выиграл!!!"));
}

void TGameEnd::CheckHallOfFame()
{
    if (const std::optional<TGameOutcome> outcome = m_game.Outcome(); outcome && outcome->HallOfFame)
        NewWin(&m_window, m_store, outcome->GameKind, outcome->PlayerShots);
}

QString TGameEnd::Record(const TGameOutcome& outcome)
{
    if (!outcome.Counts)
        return {};
    const QString error = TGameRecords(m_store).Record(outcome);
    if (outcome.Coached)
        m_statusBar.SetText(TStatusPanel::Result, tr("Игра с подсказкой: в рекорды не вошла"));
    m_learning.Remember(m_game.PlayerBoard());
    return error;
}
