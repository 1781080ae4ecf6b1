// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitWindowFit.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

#include "UnitBoardLayout.h"
#include "UnitBoardView.h"
#include "UnitMainMenus.h"
#include "UnitStatusPanels.h"
#include "platform/BoardOptions.h"

TWindowFit::TWindowFit(QMainWindow& window, TBoardView& board, TStatusPanels& statusBar, TMainMenus& menus,
                       TBoardOptions& options, SettingsStore& store)
    : QObject(&window)
    , m_window(window)
    , m_board(board)
    , m_statusBar(statusBar)
    , m_menus(menus)
    , m_options(options)
    , m_store(store)
{
    m_statusBar.setFixedHeight(kStatusBarHeight);
    // A status text wider than the window (a network game's address and port) widens it.
    connect(&m_statusBar, &TStatusPanels::NeedsWidth, this, &TWindowFit::WidenForStatus);
    m_keepCellSize.setSingleShot(true);
    m_keepCellSize.setInterval(500);
    connect(&m_keepCellSize, &QTimer::timeout, this, &TWindowFit::KeepCellSize);
}

void TWindowFit::WidenForStatus()
{
    const int need = m_statusBar.NeededWidth(m_board.CellSize());
    m_window.setMinimumSize(NaturalSize(TBoardLayout::kMinCell));
    if (m_window.width() < need && !m_window.isMaximized() && !m_window.isFullScreen()) {
        m_requestedSize = QSize(need, m_window.height());
        m_window.resize(m_requestedSize);
        KeepOnScreen();
    }
}

void TWindowFit::FitBoards()
{
    const bool ownSize = m_window.isMaximized() || m_window.isFullScreen();
    const int cell = ownSize ? CellFitting(m_window.size()) : std::min(m_options.CellSize, LargestCellOnScreen());
    ApplyCell(cell);
    m_window.setMinimumSize(NaturalSize(TBoardLayout::kMinCell));
    if (!ownSize) {
        m_requestedSize = NaturalSize(cell);
        m_window.resize(m_requestedSize);
    }
    if (m_window.layout())
        m_window.layout()->activate(); // a grown tool bar moves the grids down now, not on a later event
    m_board.LayOut();
    m_statusBar.LayOut(m_window.width(), Scaled(kStatusBarHeight), cell);
    KeepOnScreen();
}

// The tool bar, the status bar and the grids at one cell size.
void TWindowFit::ApplyCell(int cell)
{
    m_board.SetCellSize(cell);
    m_menus.ScaleToolBar(Scaled(TMainMenus::kToolBarHeight), Scaled(TMainMenus::kToolButtonSize), Scaled(16));
    m_statusBar.setFixedHeight(Scaled(kStatusBarHeight));
    m_statusBar.LayOut(m_window.width(), Scaled(kStatusBarHeight), cell);
}

int TWindowFit::MenuHeight() const
{
    const int forWidth = m_window.menuBar()->heightForWidth(m_window.width());
    return forWidth > 0 ? forWidth : m_window.menuBar()->sizeHint().height();
}

// What stands round the grids and grows with the cell: the width the status
// texts need, the height of the menu, the tool bar and the status bar.
QSize TWindowFit::AroundBoard(int cell) const
{
    return {m_statusBar.NeededWidth(cell),
            MenuHeight() + TBoardLayout::Scaled(TMainMenus::kToolBarHeight, cell) +
                TBoardLayout::Scaled(kStatusBarHeight, cell)};
}

QSize TWindowFit::NaturalSize(int cell) const
{
    const QSize board = m_board.NaturalSize(cell);
    const QSize around = AroundBoard(cell);
    return {std::max(board.width(), around.width()), board.height() + around.height()};
}

int TWindowFit::CellFitting(QSize client) const
{
    return TBoardLayout::LargestCell(client, m_board.PirateBoardSize(), m_board.PlayerBoardSize(),
                                     [this](int cell) { return AroundBoard(cell); });
}

// The largest cell for which the whole window, its frame included, fits the
// screen's free area.
int TWindowFit::LargestCellOnScreen() const
{
    const QScreen* screen = m_window.screen();
    if (!screen)
        return TBoardLayout::kMaxCell;
    const QSize frame = m_window.isVisible() ? m_window.frameGeometry().size() - m_window.size() : QSize(0, 0);
    return CellFitting(screen->availableGeometry().size() - frame);
}

void TWindowFit::Resized()
{
    const int cell = CellFitting(m_window.size());
    if (cell != m_board.CellSize()) {
        ApplyCell(cell);
        // The bars' new heights now, once this resize has been laid out.
        QMetaObject::invokeMethod(
            this, [this]() { RelayOut(); }, Qt::QueuedConnection);
        m_board.LayOut();
        emit CellChanged();
    }
    m_statusBar.LayOut(m_window.width(), Scaled(kStatusBarHeight), cell);
    if (m_window.size() != m_requestedSize && cell != m_options.CellSize) {
        m_options.CellSize = cell;
        m_keepCellSize.start();
    }
}

void TWindowFit::RelayOut()
{
    if (m_window.layout()) {
        m_window.layout()->invalidate();
        m_window.layout()->activate();
    }
    m_board.LayOut();
    m_statusBar.LayOut(m_window.width(), Scaled(kStatusBarHeight), m_board.CellSize());
}

void TWindowFit::KeepCellSize()
{
    TBoardOptions kept = TBoardOptions::Load(m_store);
    kept.CellSize = m_options.CellSize;
    kept.Save(m_store); // not kept on a store that cannot be written: the next start takes the last size kept
}

int TWindowFit::Scaled(int pixels) const
{
    return m_board.Scaled(pixels);
}

// A window that has grown for a larger board is moved back inside the desktop
// as far as it fits; its top left stays where it was whenever it can.
void TWindowFit::KeepOnScreen()
{
    const QScreen* screen = m_window.screen();
    if (!screen || !m_window.isVisible())
        return;
    const QRect desk = screen->availableGeometry();
    const QRect frame = m_window.frameGeometry();
    QPoint topLeft = frame.topLeft();
    topLeft.setX(std::max(desk.left(), std::min(topLeft.x(), desk.right() + 1 - frame.width())));
    topLeft.setY(std::max(desk.top(), std::min(topLeft.y(), desk.bottom() + 1 - frame.height())));
    if (topLeft != frame.topLeft())
        m_window.move(topLeft);
}
