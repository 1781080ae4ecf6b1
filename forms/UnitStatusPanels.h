// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>
#include <QString>

#include <array>

#include "UnitActions.h"

class QLabel;

// TStatusPanels: the main window's status bar (StatusBar1) with its five
// panels at exact widths: the player's shots and hits, the result of the
// last shot, the Pirate's shots and hits. The result panel fits a long text
// by a smaller font, then by an ellipsis with the whole text as its tool tip.
class TStatusPanels : public QStatusBar
{
    Q_OBJECT

public:
    explicit TStatusPanels(QWidget* parent = nullptr);

    QString Text(TStatusPanel panel) const;
    // True when the text changed; the result panel's whole text is kept however it is shown.
    bool SetText(TStatusPanel panel, const QString& text);
    QLabel* Panel(TStatusPanel panel) const { return m_panels[static_cast<std::size_t>(panel)]; }

    // Places the panels for a window `outerWidth` wide, `height` high, on a
    // board of `cellSize`-pixel cells.
    void LayOut(int outerWidth, int height, int cellSize);
    // The four counters, labelled in full or, on a narrow panel, shortened;
    // the font follows the board's cell size.
    void ShowCounters(int playerShots, int playerHits, int pirateShots, int pirateHits, int cellSize);

private:
    void FitResultText();

    std::array<QLabel*, kStatusPanelCount> m_panels{};
    QString m_resultFull; // the result panel's whole text, shortened there when too long
};
