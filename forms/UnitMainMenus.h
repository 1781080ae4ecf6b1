// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class TActionTable;

// TMainMenus: the main window's menus and its tool bar, each item one of the
// window's named actions. MainMenu1 holds "Файл", "Игра" (with "Карта") and
// "?"; PopupMenu1 is the right grid's menu, PopupMenu2 the tray icon's;
// ToolBar1 holds a button for each of its actions.
class TMainMenus
{
    Q_DECLARE_TR_FUNCTIONS(TMainMenus)

public:
    // Heights of the tool bar and its buttons, in pixels of the 14-pixel board.
    static constexpr int kToolBarHeight = 29;
    static constexpr int kToolButtonSize = 23;

    // Builds the menus and the tool bar into `window`, which owns them.
    TMainMenus(QMainWindow& window, const TActionTable& actions);

    void Retranslate(); // the menus' titles

    QMenu* PopupMenu1() const { return m_popupMenu1; } // the right grid's menu
    QMenu* PopupMenu2() const { return m_popupMenu2; } // the tray icon's menu

    // NewGame's button shown or hidden; its menu item stays.
    void SetNewGameButtonVisible(bool visible);
    // The tool bar at `toolBar` pixels high, with buttons of `button` pixels
    // holding icons of `icon` pixels.
    void ScaleToolBar(int toolBar, int button, int icon);

private:
    void CreateMenus(QMainWindow& window, const TActionTable& actions);
    void CreateToolBar(QMainWindow& window, const TActionTable& actions);

    QToolBar* m_toolBar = nullptr;      // ToolBar1
    QAction* m_newGameButton = nullptr; // ToolButtonNewGame's place in the tool bar
    QMenu* m_fileMenu = nullptr;        // "Файл"
    QMenu* m_gameMenu = nullptr;        // "Игра"
    QMenu* m_mapMenu = nullptr;         // "Карта"
    QMenu* m_helpMenu = nullptr;        // "?"
    QMenu* m_popupMenu1 = nullptr;
    QMenu* m_popupMenu2 = nullptr;
};
