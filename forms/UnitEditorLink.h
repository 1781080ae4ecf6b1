// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;
class TActionTable;
class TBoardView;
class TFormEditor;
class TGame;
class TMainMenus;

// TEditorLink: the map editor as the main window holds it. The editor is
// made when it is first opened (the first window does not wait for it) and
// kept for the run; while it is shown the right grid places its ships, and
// while a fleet is laid out no new game starts and no map or game is saved
// or opened.
class TEditorLink : public QObject
{
    Q_OBJECT

public:
    // `window` is the editor's parent and keeps the editor clear of its right grid.
    TEditorLink(QWidget& window, TGame& game, const TActionTable& actions, TBoardView& board, TMainMenus& menus);

    TFormEditor* Editor() const { return m_editor; } // nullptr until first opened
    TFormEditor& EnsureEditor();                     // made now if it was not yet
    bool Shown() const;                              // the editor is open: the grids take no shots

    // A cell of the right grid pressed, or the key that turns the ship: for
    // the editor's ship while the editor is shown.
    void PlaceAtCell(int column, int row, Qt::MouseButton button);
    void TurnShip();

private:
    void SetEditingActionsEnabled(bool enabled);

    QWidget& m_window;
    TGame& m_game;
    const TActionTable& m_actions;
    TBoardView& m_board;
    TMainMenus& m_menus;
    TFormEditor* m_editor = nullptr; // a child window of m_window, owned through the widget tree
};
