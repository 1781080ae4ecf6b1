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
constexpr int kResultPanelWidth = 50; // status panel 2, at the least
// The counter panels of a window as wide as its grids and this share what the
// result panel and the borders leave; below kShortLabelWidth they take the short labels.
constexpr int kOuterExtraWidth = 11;
constexpr int kPanelReserve = 55;
constexpr int kShortLabelWidth = 50;

// A size of the 14-pixel board on a board of `cellSize`-pixel cells.
int Scale(int pixels, int cellSize)
{
    return static_cast<int>(std::lround(pixels * cellSize / double(TCellImages::kCellSize)));
}

int Advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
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
    setFont(FontAt(m_cellSize));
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
    if (NeededWidth(m_cellSize) > width())
        emit NeedsWidth();
    return true;
}

void TStatusPanels::SetBoard(int gridsWidth14, int largestCount)
{
    m_gridsWidth14 = gridsWidth14;
    m_largestCount = std::max(1, largestCount);
}

void TStatusPanels::SetResultTexts(const QStringList& texts)
{
    m_resultTexts = texts;
}

// As a window only as wide as its grids would share out its status bar.
bool TStatusPanels::Narrow() const
{
    const int counterWidth = static_cast<int>(std::lrint((m_gridsWidth14 + kOuterExtraWidth - kPanelReserve) / 4.0));
    return counterWidth < kShortLabelWidth;
}

// The usual small sans faces first, then narrow ones of the same width where they are missing.
QFont TStatusPanels::FontAt(int cellSize) const
{
    const bool narrow = Narrow();
    QFont font;
    font.setFamilies(
        InstalledFamilies(narrow ? SmallSansFamilies(QStringLiteral("Small Fonts")) : SmallSansFamilies()));
    font.setPointSizeF((narrow ? 7 : 8) * cellSize / double(TCellImages::kCellSize));
    return font;
}

int TStatusPanels::Extra() const
{
    const QLabel* label = m_panels[0];
    return 2 * label->frameWidth() + 2 * label->indent() + 2;
}

// Every counter as wide as the longest it can come to: the longer label and the largest count.
int TStatusPanels::CounterNeed(const QFont& font) const
{
    const bool narrow = Narrow();
    const QString count = QString::number(m_largestCount);
    const int shots = Advance(font, (narrow ? tr("В.") : tr("Выстр. ")) + count);
    const int hits = Advance(font, (narrow ? tr("П.") : tr("Попад. ")) + count);
    return std::max(shots, hits) + Extra();
}

int TStatusPanels::ResultNeed(const QFont& font) const
{
    int need = Advance(font, m_resultFull);
    for (const QString& text : m_resultTexts)
        need = std::max(need, Advance(font, text));
    return need + Extra();
}

int TStatusPanels::NeededWidth(int cellSize) const
{
    const QFont font = FontAt(cellSize);
    return 4 * CounterNeed(font) + std::max(ResultNeed(font), Scale(kResultPanelWidth, cellSize));
}

// The result panel takes what its texts need, the counters share the rest
// but never take less than theirs; what is left over goes to the result.
void TStatusPanels::LayOut(int width, int height, int cellSize)
{
    m_cellSize = cellSize;
    setFixedHeight(height);
    const QFont font = FontAt(cellSize);
    setFont(font);
    const int result = std::max(ResultNeed(font), Scale(kResultPanelWidth, cellSize));
    const int counter = std::max(CounterNeed(font), (width - result) / 4);
    const int widths[] = {counter, counter, std::max(result, width - 4 * counter), counter, counter};
    int left = 0;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i]->setFont(font);
        m_panels[i]->setGeometry(left, 0, widths[i], height);
        left += widths[i];
    }
    FitResultText();
}

void TStatusPanels::ShowCounters(int playerShots, int playerHits, int pirateShots, int pirateHits,
                                 const QString& opponent)
{
    const bool narrow = Narrow();
    const QString shotsLabel = narrow ? tr("В.") : tr("Выстр. ");
    const QString hitsLabel = narrow ? tr("П.") : tr("Попад. ");
    SetText(TStatusPanel::PlayerShots, shotsLabel + QString::number(playerShots));
    SetText(TStatusPanel::PlayerHits, hitsLabel + QString::number(playerHits));
    SetText(TStatusPanel::PirateShots, shotsLabel + QString::number(pirateShots));
    SetText(TStatusPanel::PirateHits, hitsLabel + QString::number(pirateHits));
    // Whose each pair is, for the eye in a tool tip and for a screen reader in the name.
    const QString names[] = {tr("Вы: выстрелы %1").arg(playerShots), tr("Вы: попадания %1").arg(playerHits), QString(),
                             tr("%1: выстрелы %2").arg(opponent).arg(pirateShots),
                             tr("%1: попадания %2").arg(opponent).arg(pirateHits)};
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        m_panels[i]->setAccessibleName(names[i]);
        m_panels[i]->setToolTip(names[i]);
    }
}

// A text that still finds no room (a screen too narrow for the window to
// grow) is shown up to an ellipsis at the bar's own font, whole in the
// panel's tool tip and for a screen reader.
void TStatusPanels::FitResultText()
{
    QLabel* label = Panel(TStatusPanel::Result);
    const int room = label->width() - Extra() + 2;
    const QString shown = QFontMetrics(label->font()).elidedText(m_resultFull, Qt::ElideRight, room);
    label->setText(shown);
    label->setToolTip(shown == m_resultFull ? QString() : m_resultFull);
    label->setAccessibleName(m_resultFull);
}
