// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitEditorLink.h"

#include <QAction>

#include "UnitActionTable.h"
#include "UnitBoardLook.h"
#include "UnitBoardView.h"
#include "UnitEditor.h"
#include "UnitMainMenus.h"

TEditorLink::TEditorLink(QWidget& window, TGame& game, const TActionTable& actions, TBoardView& board,
                         TMainMenus& menus)
    : m_window(window)
    , m_game(game)
    , m_actions(actions)
    , m_board(board)
    , m_menus(menus)
{
}

TFormEditor& TEditorLink::EnsureEditor()
{
    if (m_editor)
        return *m_editor;
    m_editor = new TFormEditor(m_game, &m_window);
    m_editor->SetGridToKeepClear(m_board.PaintBox2());
    connect(m_editor, &TFormEditor::EditingStarted, this, [this]() { SetEditingActionsEnabled(false); });
    connect(m_editor, &TFormEditor::EditingFinished, this, [this]() { SetEditingActionsEnabled(true); });
    connect(m_editor, &TFormEditor::BoardsChanged, this, [this]() {
        m_board.Look().Clear();
        m_actions[TActionId::Exterior]->trigger();
    });
    connect(m_editor, &TFormEditor::PlayerBoardChanged, this,
            [this]() { m_actions[TActionId::OtrisKart2]->trigger(); });
    connect(m_editor, &TFormEditor::NewGameRequested, this, [this]() {
        m_actions[TActionId::NewGame]->setEnabled(true);
        m_actions[TActionId::NewGame]->trigger();
    });
    return *m_editor;
}

bool TEditorLink::Shown() const
{
    return m_editor && m_editor->isVisible();
}

// While the editor is shown a ship is placed on the right grid.
void TEditorLink::PlaceAtCell(int column, int row, Qt::MouseButton button)
{
    if (Shown())
        m_editor->PlaceAtCell(column, row, button);
}

void TEditorLink::TurnShip()
{
    if (Shown())
        m_editor->TurnShip();
}

// While a fleet is laid out no new game starts, and no map or game is saved
// or opened: a half-laid fleet must not reach a file, nor a loaded game
// receive the ships still to place.
void TEditorLink::SetEditingActionsEnabled(bool enabled)
{
    for (const TActionId id :
         {TActionId::NewGame, TActionId::SaveMap, TActionId::OpenMap, TActionId::SaveGame, TActionId::OpenGame})
        m_actions[id]->setEnabled(enabled);
    m_menus.SetNewGameButtonVisible(enabled);
}
