// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitNetGameLink.h"

#include <QAction>
#include <QWidget>

#include "UnitActionTable.h"
#include "UnitBoardLook.h"
#include "UnitBoardView.h"
#include "UnitResultPanel.h"
#include "UnitTurnPresenter.h"
#include "game/UnitGame.h"
#include "messages/UnitMessages.h"
#include "platform/NetGame.h"
#include "platform/NetModuleLoader.h"

TNetGameLink::TNetGameLink(QWidget& window, const TModuleSource& modules, TGame& game, const TActionTable& actions,
                           TBoardView& board, TTurnPresenter& turns, TResultPanel& result)
    : m_window(window)
    , m_modules(modules)
    , m_game(game)
    , m_actions(actions)
    , m_board(board)
    , m_turns(turns)
    , m_result(result)
{
}

INetPlay* TNetGameLink::NetPlayIfAvailable()
{
    if (!m_netPlay)
        CreateNetPlay();
    return m_netPlay;
}

void TNetGameLink::CreateNetPlay()
{
    TNetPlayHandlers handlers;
    handlers.RulesQuestion = [this](const QString& text) { return Messages::Question(Messages::Over(m_window), text); };
    handlers.BoardsReady = [this](const TGameReport& report) { BoardsReady(report); };
    handlers.Report = [this](const TGameReport& report) {
        m_turns.ShowReport(report);
        m_result.TellStep();
    };
    handlers.StatusChanged = [this](const QString& text) { m_result.ShowStatus(text); };
    handlers.Finished = [this](const QString& text) { Messages::Notice(Messages::Over(m_window), text); };
    handlers.Notice = [](QWidget* over, const QString& text) { Messages::Notice(over, text); };
    m_netPlay = ::CreateNetPlay(m_modules, m_game, &m_window, handlers);
}

// A network game is neither saved nor replaced by a saved one.
void TNetGameLink::BoardsReady(const TGameReport& report)
{
    m_actions[TActionId::SaveGame]->setEnabled(false);
    m_actions[TActionId::OpenGame]->setEnabled(false);
    SetOpponentName(m_netPlay->PeerName());
    m_board.Look().Clear();
    m_actions[TActionId::Exterior]->trigger();
    m_turns.ShowReport(report);
    m_actions[TActionId::OtrisStat]->trigger();
    m_result.TellStep();
}

void TNetGameLink::Leave()
{
    if (m_netPlay)
        m_netPlay->Leave();
    SetOpponentName({});
}

void TNetGameLink::Abandon()
{
    if (m_netPlay)
        m_netPlay->Abandon();
}

void TNetGameLink::Close()
{
    if (m_netPlay)
        m_netPlay->Leave(); // the other side is told
}

void TNetGameLink::SetOpponentName(const QString& name)
{
    m_opponentName = name;
    m_board.SetOpponentName([this]() { return Playing() ? OpponentName() : QString(); });
}

bool TNetGameLink::Playing() const
{
    return m_netPlay && m_netPlay->Playing();
}

QString TNetGameLink::OpponentName() const
{
    if (m_opponentName.isEmpty() && Playing())
        return m_netPlay->PeerName();
    return m_opponentName.isEmpty() ? tr("Компьютер") : m_opponentName;
}
