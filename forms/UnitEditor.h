// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "game/UnitClass.h"
#include "game/UnitFleetEditor.h"

class QButtonGroup;
class QCloseEvent;
class QGroupBox;
class QListWidget;
class QMouseEvent;
class QShowEvent;
class QToolButton;
class TGame;

// TFormEditor: the map editor "Редактор", a small tool window that stays on
// top of the main window. The player lays out his own fleet on the right board
// ship by ship while the Pirate's fleet on the left board is laid out anew.
// It is created hidden at start-up, as a child window of the main window,
// and only shown and hidden afterwards. It works on the game's boards and
// says through its signals what the main window must do.
class TFormEditor : public QWidget
{
    Q_OBJECT

public:
    // `parent` is the main window: the editor goes to the tray with it.
    TFormEditor(TGame& game, QWidget* parent);

    // EditorExecute: opens the editor (asking first during a game), beside
    // the main window and never over `grid`, the right grid ships are placed on.
    void EditorExecute();
    void SetGridToKeepClear(QWidget* grid) { m_keepClear = grid; }
    // PaintBox2MouseDown while the editor is shown: places the selected ship
    // at the cell (column, row) of the right grid; left button only.
    void PlaceAtCell(int column, int row, Qt::MouseButton button);
    // The other orientation for the next ship placed (the key that turns it).
    void TurnShip();

    // ClearMap: a fresh start of the editing: every count back to the fleet
    // plan, an empty player's board, a new random fleet for the Pirate.
    void ClearMap();
    // ListShipsToPlace: one line per ship length, the first line selected.
    void ListShipsToPlace();
    // One ship of the selected length at a random place, in at most
    // kRandomAttempts tries; a box tells when no place was found.
    void PlaceSelectedShipRandom();

    // ShipsToPlace: entry k is the number of ships of length k+1 still to place.
    const TFleetPlan& ShipsToPlace() const { return m_fleet.ShipsToPlace(); }
    // EditorMayClose: set by the first OK or Cancel; until then the editor
    // refuses every other request to close it.
    bool EditorMayClose() const { return m_editorMayClose; }

    // ShipListLine: "4) палубных - 1" for k = 3 with one ship of length 4 left.
    static QString ShipListLine(int k, int count);

    static constexpr int kRandomAttempts = 100;

signals:
    void EditingStarted(); // no new game, no saving or opening until EditingFinished
    void EditingFinished();
    void BoardsChanged();      // both boards were laid out anew: lay out and redraw
    void PlayerBoardChanged(); // a ship was placed: redraw the right grid
    void NewGameRequested();   // Cancel: a new game replaces the layout

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Escape: "Отмена"
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override; // LanguageChange: RetranslateUi

private:
    void BuildControls();
    void RetranslateUi();
    void FitCaptions();

    void FormShow();
    void FormClose();
    bool FormCloseQuery() const { return m_editorMayClose; }
    void FormMouseDown(QMouseEvent* event);

    void ListBox1DblClick();
    void Button4Click();   // "Случайно корабль"
    void Button2Click();   // "Очистить Карту"
    void Button1Click();   // "ОК"
    void Button3Click();   // "Отмена"
    void OnScoreClicked(); // "Трудность флота": how hard the laid-out fleet is to find

    int SelectedLine() const;   // -1 when no line is selected
    void ShipPlaced(int k);     // line k shows the ship placed; the right grid is redrawn
    void KeepPlacedShipsOnly(); // after a close that left ships unplaced
    void Notice(const QString& text);
    void PlaceBesideMainWindow();

    TGame& m_game;
    QPointer<QWidget> m_keepClear; // the right grid: the editor never opens over it
    TFleetEditor m_fleet;          // the player's board: what is left, the ship chosen, its direction
    bool m_editorMayClose = false;
    bool m_editing = false;         // between FormShow and FormClose
    bool m_closingByButton = false; // the close comes from OK or Cancel
    bool m_hiddenWithMain = false;  // hidden while the main window is in the tray

    QListWidget* ListBox1 = nullptr;       // ListBox1: the ships still to place
    QGroupBox* RadioGroup1 = nullptr;      // RadioGroup1: orientation of a placed ship
    QButtonGroup* m_orientation = nullptr; // its items: 0 horizontal, 1 vertical
    QToolButton* SpeedButton4 = nullptr;   // "Случайно корабль"
    QToolButton* SpeedButton3 = nullptr;   // "Очистить Карту"
    QToolButton* m_scoreButton = nullptr;  // "Трудность флота"
    QToolButton* SpeedButton2 = nullptr;   // "ОК"
    QToolButton* SpeedButton1 = nullptr;   // "Отмена"
};
