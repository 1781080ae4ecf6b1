// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>

class QMainWindow;
class SettingsStore;
class TBoardView;
class TMainMenus;
class TStatusPanels;
struct TBoardOptions;

// TWindowFit: the main window's size and its cell size kept together. The
// window is laid out at the cell size the player chose, or at the largest
// that fits the screen; a window resized by the player (or maximised) takes
// the largest cell that fits it, and that cell size is kept for the next
// start once the player has stopped resizing.
class TWindowFit : public QObject
{
    Q_OBJECT

public:
    // The status bar's height, in pixels of the 14-pixel board.
    static constexpr int kStatusBarHeight = 19;

    // `options` is the window's own, whose cell size this follows;
    // `store` keeps the cell size for the next start.
    TWindowFit(QMainWindow& window, TBoardView& board, TStatusPanels& statusBar, TMainMenus& menus,
               TBoardOptions& options, SettingsStore& store);

    // Lays the window out for the boards: at the cell size the player chose,
    // or the largest that fits the screen when that one does not; a
    // maximised window keeps its size and takes the largest cell that fits it.
    void FitBoards();
    // The window resized: the cells follow, and a size the player gave is kept.
    void Resized();
    // Moves a grown window back inside the desktop.
    void KeepOnScreen();

signals:
    void CellChanged(); // the grids took another cell size

private:
    void ApplyCell(int cell); // the grids, tool bar and status bar at one cell size
    int MenuHeight() const;
    QSize AroundBoard(int cell) const; // the status texts' width, and the bars' height
    QSize NaturalSize(int cell) const; // the window's client area at `cell`
    int CellFitting(QSize client) const;
    int LargestCellOnScreen() const;
    void WidenForStatus();        // a status text wider than the window widens it
    void RelayOut();              // the bars and the grids placed for the cell size of the moment
    void KeepCellSize();          // the cell size the player resized the window to, for the next start
    int Scaled(int pixels) const; // a size of the 14-pixel board at the board's scale

    QMainWindow& m_window;
    TBoardView& m_board;
    TStatusPanels& m_statusBar;
    TMainMenus& m_menus;
    TBoardOptions& m_options;
    SettingsStore& m_store;
    QSize m_requestedSize; // the size the window last gave itself
    QTimer m_keepCellSize; // a resize is kept once the player has stopped
};
