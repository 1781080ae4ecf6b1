// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>
#include <QString>
#include <QStringList>

#include <array>

#include "UnitActions.h"

class QFont;
class QLabel;

// TStatusPanels: the main window's status bar (StatusBar1) with its five
// panels: the player's shots and hits, the result of the last shot, the
// Pirate's shots and hits. Each panel is at least as wide as its text needs
// at the bar's font, so every text is read whole; the bar tells what width
// that takes, and the window grows to it.
class TStatusPanels : public QStatusBar
{
    Q_OBJECT

public:
    explicit TStatusPanels(QWidget* parent = nullptr);

    QString Text(TStatusPanel panel) const;
    // True when the text changed; the result panel's whole text is kept however it is shown.
    bool SetText(TStatusPanel panel, const QString& text);
    QLabel* Panel(TStatusPanel panel) const { return m_panels[static_cast<std::size_t>(panel)]; }

    // What the counters and the result panel must hold: the board's grids'
    // width on the 14-pixel board (a narrow board takes the short labels),
    // the largest count, and the texts the result panel shows in play.
    void SetBoard(int gridsWidth14, int largestCount);
    void SetResultTexts(const QStringList& texts);
    // The width the bar needs at `cellSize` for every panel's text to be read whole.
    int NeededWidth(int cellSize) const;

    // Places the panels across a bar `width` wide, `height` high, on a board of `cellSize`-pixel cells.
    void LayOut(int width, int height, int cellSize);
    // The four counters, labelled in full or, on a narrow board, shortened,
    // and what a screen reader hears of them: whose they are.
    void ShowCounters(int playerShots, int playerHits, int pirateShots, int pirateHits, const QString& opponent);

signals:
    // The current result text needs more width than the bar has.
    void NeedsWidth();

private:
    bool Narrow() const;
    QFont FontAt(int cellSize) const;
    int CounterNeed(const QFont& font) const;
    int ResultNeed(const QFont& font) const;
    int Extra() const; // a panel's frame and indents
    void FitResultText();

    std::array<QLabel*, kStatusPanelCount> m_panels{};
    QString m_resultFull; // the result panel's whole text, shortened there only when no room is left
    QStringList m_resultTexts;
    int m_gridsWidth14 = 280;
    int m_largestCount = 100;
    int m_cellSize = 14;
};
