// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitCoachLink.h"

#include <QAction>
#include <QPainter>
#include <QWidget>

#include "UnitBoardView.h"
#include "UnitCoachView.h"
#include "UnitStatusPanels.h"
#include "game/UnitGame.h"

TCoachLink::TCoachLink(QWidget& window, TGame& game, TBoardView& board, QAction& coach, TStatusPanels& statusBar)
    : m_game(game)
    , m_action(coach)
    , m_statusBar(statusBar)
    , m_coach(new TCoachView(game.PirateBoard(), &window))
{
    m_action.setCheckable(true); // off at every start
    board.SetPirateOverlay([this, &board](QPainter& painter) { m_coach->Paint(painter, *board.PaintBox1()); });
    board.SetPirateCellChance([this](int column, int row) { return m_coach->Percent(column, row); });
    QObject::connect(m_coach, &TCoachView::Changed, &board, &TBoardView::RedrawPirateBoard);
}

bool TCoachLink::Shown() const
{
    return m_coach->Shown();
}

void TCoachLink::Toggle()
{
    const bool shown = m_action.isChecked();
    m_coach->SetShown(shown);
    if (shown && m_game.InProgress() && m_game.Opponent().GamesCount()) {
        m_game.SetCoached(true);
        m_statusBar.SetText(TStatusPanel::Result, tr("С подсказкой: игра не идёт в рекорды"));
    }
}

void TCoachLink::BoardChanged()
{
    if (m_game.PirateBoard().Shots == 0)
        m_game.SetCoached(m_coach->Shown());
    m_coach->Refresh();
}
