// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitMainMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

#include "UnitActionTable.h"

TMainMenus::TMainMenus(QMainWindow& window, const TActionTable& actions)
{
    CreateMenus(window, actions);
    CreateToolBar(window, actions);
}

void TMainMenus::Retranslate()
{
    m_fileMenu->setTitle(tr("Файл"));
    m_gameMenu->setTitle(tr("Игра"));
    m_mapMenu->setTitle(tr("Карта"));
    m_helpMenu->setTitle(tr("?"));
}

void TMainMenus::CreateMenus(QMainWindow& window, const TActionTable& actions)
{
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    m_fileMenu = bar->addMenu(QString());
    QMenu* file = m_fileMenu;
    file->addAction(actions[TActionId::OpenGame]);
    file->addAction(actions[TActionId::SaveGame]);
    file->addAction(actions[TActionId::Link]);
    file->addAction(actions[TActionId::TopWin]);
    file->addSeparator();
    file->addAction(actions[TActionId::SysExit]);

    m_gameMenu = bar->addMenu(QString());
    QMenu* game = m_gameMenu;
    game->addAction(actions[TActionId::NewGame]);
    game->addAction(actions[TActionId::OptionsGame]);
    game->addAction(actions[TActionId::Coach]);
    m_mapMenu = game->addMenu(QString());
    QMenu* map = m_mapMenu;
    map->addAction(actions[TActionId::Editor]);
    map->addAction(actions[TActionId::OpenMap]);
    map->addAction(actions[TActionId::SaveMap]);

    m_helpMenu = bar->addMenu(QString());
    QMenu* help = m_helpMenu;
    help->addAction(actions[TActionId::HowToPlay]);
    help->addAction(actions[TActionId::Statistics]);
    help->addAction(actions[TActionId::Help]);

    m_popupMenu1 = new QMenu(&window);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu1->addAction(actions[TActionId::Editor]);
    m_popupMenu1->addAction(actions[TActionId::OpenMap]);
    m_popupMenu1->addAction(actions[TActionId::SaveMap]);

    m_popupMenu2 = new QMenu(&window);
    m_popupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m_popupMenu2->addAction(actions[TActionId::SysExit]);
}

void TMainMenus::CreateToolBar(QMainWindow& window, const TActionTable& actions)
{
    m_toolBar = new QToolBar(&window);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setFixedHeight(kToolBarHeight);
    m_toolBar->setStyleSheet(QStringLiteral("QToolBar { border: none; padding: 2px; spacing: 0px; }"));
    window.addToolBar(Qt::TopToolBarArea, m_toolBar);

    const std::pair<const char*, TActionId> buttons[] = {{"ToolButton1", TActionId::SysExit},
                                                         {"ToolButtonNewGame", TActionId::NewGame},
                                                         {"ToolButton3", TActionId::OptionsGame},
                                                         {"ToolButton4", TActionId::Help},
                                                         {"ToolButtonCoach", TActionId::Coach}};
    for (const auto& [buttonName, id] : buttons) {
        // Each button stands in the tool bar through a place of its own, so
        // NewGame's can be hidden while its menu item stays.
        auto* button = new QToolButton(m_toolBar);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setDefaultAction(actions[id]);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(m_toolBar->iconSize());
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(kToolButtonSize, kToolButtonSize);
        button->setAutoRaise(true);
        QAction* place = m_toolBar->addWidget(button);
        if (id == TActionId::NewGame)
            m_newGameButton = place;
    }
}

void TMainMenus::SetNewGameButtonVisible(bool visible)
{
    m_newGameButton->setVisible(visible);
}

void TMainMenus::ScaleToolBar(int toolBar, int button, int icon)
{
    // The bar's height is what its buttons, its frame and these margins make:
    // the window gives the grids whatever is left.
    const int extra = std::max(0, toolBar - button - 4);
    m_toolBar->setContentsMargins(0, extra / 2, 0, extra - extra / 2);
    m_toolBar->setFixedHeight(toolBar);
    m_toolBar->setIconSize(QSize(icon, icon));
    for (QToolButton* tool : m_toolBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        tool->setIconSize(m_toolBar->iconSize());
        tool->setFixedSize(button, button);
    }
}
