// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitStatusPanels.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "FontFamilies.h"
#include "UnitCellImages.h"

namespace {

// In pixels of the 14-pixel board.
constexpr int kResultPanelWidth = 50; // status panel 2
// The counter panels share what the result panel and the panel borders
// leave of the window's outer width.
constexpr int kPanelReserve = 55;
// Below this width the counter panels use the short labels.
constexpr int kShortLabelWidth = 50;

// A size of the 14-pixel board on a board of `cellSize`-pixel cells.
int Scale(int pixels, int cellSize)
{
    return static_cast<int>(std::lround(pixels * cellSize / double(TCellImages::kCellSize)));
}

} // namespace

TStatusPanels::TStatusPanels(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    setContentsMargins(0, 0, 0, 0);
    // The panels are placed at exact widths, outside the status bar's own
    // layout (which would add its spacing between them).
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(i == 2 ? QFrame::Panel | QFrame::Raised : QFrame::Panel | QFrame::Sunken);
        panel->setMargin(0);
        panel->setIndent(2);
        if (i == 2)
            panel->setAlignment(Qt::AlignCenter);
        else if (i > 2)
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else
            panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_panels[i] = panel;
    }
}

QString TStatusPanels::Text(TStatusPanel panel) const
{
    if (panel == TStatusPanel::Result)
        return m_resultFull;
    return Panel(panel)->text();
}

bool TStatusPanels::SetText(TStatusPanel panel, const QString& text)
{
    if (panel != TStatusPanel::Result) {
        Panel(panel)->setText(text);
        return true;
    }
    if (m_resultFull == text)
        return false;
    m_resultFull = text;
    FitResultText();
    return true;
}

// A longer text than the result panel holds ("Ход Пирата…" on the smallest
// board) takes a smaller size of the bar's font rather than being cut; one
// that fits at no size (a network game's turn and connection) is shown at a
// readable size up to an ellipsis, whole in the panel's tool tip.
void TStatusPanels::FitResultText()
{
    QLabel* label = Panel(TStatusPanel::Result);
    QFont font = this->font();
    const int room = label->width() - 2 * label->indent();
    while (font.pointSizeF() > 5 && QFontMetrics(font).horizontalAdvance(m_resultFull) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (QFontMetrics(font).horizontalAdvance(m_resultFull) > room)
        font.setPointSizeF(std::min(this->font().pointSizeF(), 7.0));
    label->setFont(font);
    const QString shown = QFontMetrics(font).elidedText(m_resultFull, Qt::ElideRight, room);
    label->setText(shown);
    label->setToolTip(shown == m_resultFull ? QString() : m_resultFull);
    label->setAccessibleName(m_resultFull);
}

// The result panel is fixed, the four counters share the rest.
void TStatusPanels::LayOut(int outerWidth, int height, int cellSize)
{
    setFixedHeight(height);
    const int counterWidth = static_cast<int>(std::lrint((outerWidth - Scale(kPanelReserve, cellSize)) / 4.0));
    int left = 0;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const int panelWidth = i == 2 ? Scale(kResultPanelWidth, cellSize) : counterWidth;
        m_panels[i]->setGeometry(left, 0, panelWidth, height);
        left += panelWidth;
    }
}

void TStatusPanels::ShowCounters(int playerShots, int playerHits, int pirateShots, int pirateHits, int cellSize)
{
    const bool narrow = m_panels[0]->width() < Scale(kShortLabelWidth, cellSize);
    // The usual small sans faces first, then narrow ones of the same width where they are missing.
    QFont font;
    font.setFamilies(InstalledFamilies(narrow ? ClassicSansFamilies(QStringLiteral("Small Fonts")) : ClassicSansFamilies()));
    font.setPointSizeF((narrow ? 7 : 8) * cellSize / double(TCellImages::kCellSize));
    setFont(font);
    FitResultText();
    const QString shotsLabel = narrow ? tr("В.") : tr("Выстр. ");
    const QString hitsLabel = narrow ? tr("П.") : tr("Попад. ");
    SetText(TStatusPanel::PlayerShots, shotsLabel + QString::number(playerShots));
    SetText(TStatusPanel::PlayerHits, hitsLabel + QString::number(playerHits));
    SetText(TStatusPanel::PirateShots, shotsLabel + QString::number(pirateShots));
    SetText(TStatusPanel::PirateHits, hitsLabel + QString::number(pirateHits));
}
