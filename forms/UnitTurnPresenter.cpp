// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitTurnPresenter.h"

#include <QAction>
#include <QWidget>

#include <utility>

#include "UnitActionTable.h"
#include "UnitBoardView.h"
#include "UnitCellNames.h"
#include "UnitResultPanel.h"
#include "game/UnitGame.h"
#include "messages/UnitMessages.h"
#include "sound/UnitSoundOutput.h"

using TPrompt = TResultPanel::TPrompt;

TTurnPresenter::TTurnPresenter(QWidget& window, TGame& game, const TActionTable& actions, TBoardView& board,
                               TResultPanel& result, TSoundOutput& sound, std::function<QString()> opponentTitle,
                               std::function<bool()> networkGame, std::function<QString(const TGameOutcome&)> gameEnded)
    : m_window(window)
    , m_game(game)
    , m_actions(actions)
    , m_board(board)
    , m_result(result)
    , m_sound(sound)
    , m_opponentTitle(std::move(opponentTitle))
    , m_networkGame(std::move(networkGame))
    , m_gameEnded(std::move(gameEnded))
{
}

void TTurnPresenter::Execute(TActionId id)
{
    m_actions[id]->trigger();
}

// One step of the game on screen, in the order it happened: the player's
// shot or mark, the Pirate's turn, then the end.
void TTurnPresenter::ShowReport(const TGameReport& report)
{
    if (report.EndRepeated) {
        Execute(report.Winner == TWinner::Pirate ? TActionId::KonIgr2 : TActionId::KonIgr1);
        return;
    }
    if (report.MarkChanged)
        m_board.DrawPirateCell(report.MarkCell.X, report.MarkCell.Y);
    if (report.PlayerShot.Result != TShotResult::Refused)
        ShowPlayerShot(report.PlayerShot);
    if (!report.OpponentShots.empty()) {
        m_opponentShots = report.OpponentShots;
        Execute(TActionId::HodPirata);
        m_opponentShots.clear();
    }
    if (report.ShipsRevealed)
        Execute(TActionId::OtrisKart1); // the ships the player never found
    // Against the Pirate a turn of his that is over hands the turn back, and
    // the end is said in words; a network game's own status says both.
    const bool network = m_networkGame();
    if (!network && !report.OpponentShots.empty() && !report.OpponentTurnPending && report.Winner == TWinner::None)
        m_result.ShowPrompt(TPrompt::YourTurn);
    if (!network && report.Winner != TWinner::None)
        m_result.ShowPrompt(report.Winner == TWinner::Player ? TPrompt::PlayerWon : TPrompt::OpponentWon);
    if (report.Winner != TWinner::None)
        m_result.TellStep(); // before the victory window or the message box
    // A game that has just ended: once into the records.
    const QString statisticsLost = report.Ended ? m_gameEnded(*report.Ended) : QString();
    if (report.Winner == TWinner::Pirate)
        Execute(TActionId::KonIgr2);
    else if (report.Winner == TWinner::Player)
        Execute(TActionId::KonIgr1);
    // Told after the end of the game has been shown, as the hall of fame tells its own.
    if (!statisticsLost.isEmpty())
        Messages::Notice(Messages::Over(m_window),
                         tr("Не удалось записать статистику игр.") + QLatin1Char('\n') + statisticsLost);
}

void TTurnPresenter::ShowPlayerShot(const TShotReport& shot)
{
    switch (shot.Result) {
    case TShotResult::Wounded:
        m_result.ShowResult(QT_TRANSLATE_NOOP("TResultPanel", "Ранил!"));
        m_board.DrawPirateCell(shot.Cell.X, shot.Cell.Y);
        m_sound.PlayGameSound(TSoundCode::Wounded);
        break;
    case TShotResult::Sunk:
        m_result.ShowResult(QT_TRANSLATE_NOOP("TResultPanel", "Убил!"));
        Execute(TActionId::OtrisKart1); // every segment of the sunk ship changes its picture
        m_sound.PlayGameSound(TSoundCode::Sunk);
        break;
    case TShotResult::Miss:
        m_result.ShowResult(QT_TRANSLATE_NOOP("TResultPanel", "Мимо.."));
        m_board.DrawPirateCell(shot.Cell.X, shot.Cell.Y);
        m_sound.PlayGameSound(TSoundCode::Miss);
        break;
    case TShotResult::Refused:
        return;
    }
    m_board.ShotFell(true, QPoint(shot.Cell.X, shot.Cell.Y), shot.Result != TShotResult::Miss,
                     shot.Result == TShotResult::Sunk);
    Execute(TActionId::OtrisStat);
}

// The Pirate's shots make no sound: each is drawn and counted, and told to a
// screen reader with its cell.
void TTurnPresenter::DrawOpponentShots()
{
    for (const TShotReport& shot : m_opponentShots) {
        m_result.Speak(TCellNames::Shot(m_opponentTitle(), shot));
        m_board.DrawPlayerCell(shot.Cell.X, shot.Cell.Y);
        Execute(TActionId::OtrisStat);
        if (m_game.PacedPirateOpponent())
            m_board.SetPirateShotHighlight(QPoint(shot.Cell.X, shot.Cell.Y));
        m_board.ShotFell(false, QPoint(shot.Cell.X, shot.Cell.Y), shot.Result != TShotResult::Miss,
                         shot.Result == TShotResult::Sunk);
    }
}
