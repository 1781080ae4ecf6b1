// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitBoardLook.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "UnitCellImages.h"
#include "UnitPaceClock.h"
#include "UnitPaintBox.h"
#include "UnitSeaImages.h"
#include "game/UnitClass.h"

namespace {

enum { kPlain, kShapes, kSea };

int LookOf(const TBoardOptions& options)
{
    return options.SeaLook ? kSea : options.ShapeImages ? kShapes : kPlain;
}

} // namespace

TBoardLook::TBoardLook(std::function<TPirat&()> pirate, std::function<TPirat&()> player, TPaceClock& clock,
                       std::function<bool()> reducedMotion)
    : m_pirate(std::move(pirate))
    , m_player(std::move(player))
    , m_images(std::make_unique<TCellImages>())
    , m_reducedMotion(std::move(reducedMotion))
    , m_clock(clock)
{
}

void TBoardLook::Attach(TPaintBox& left, TPaintBox& right)
{
    m_left = &left;
    m_right = &right;
    for (TPaintBox* grid : {m_left, m_right}) {
        grid->SetImages(*m_images);
        grid->SetOverlay([this, grid](QPainter& p) { PaintEffects(*grid, p); });
    }
}

TBoardLook::~TBoardLook()
{
    StopClock();
}

bool TBoardLook::Apply(const TBoardOptions& options, qreal pixelRatio)
{
    m_animations = options.Animations;
    const int look = LookOf(options);
    if (look == m_lookKind && m_images->CellSize() == options.CellSize && m_images->PixelRatio() == pixelRatio)
        return false;
    m_effects.clear();
    StopClock();
    std::unique_ptr<TCellPainter> images;
    if (look == kSea)
        images = std::make_unique<TSeaImages>(options.CellSize, pixelRatio);
    else
        images = std::make_unique<TCellImages>(
            options.CellSize, look == kShapes ? TCellImages::TStyle::Shapes : TCellImages::TStyle::Plain, pixelRatio);
    m_left->SetImages(*images);
    m_right->SetImages(*images);
    m_images = std::move(images);
    const bool wasDrawn = m_drawn;
    m_drawn = look == kSea;
    m_left->SetEndTextPanel(m_drawn);
    m_right->SetEndTextPanel(m_drawn);
    if (m_drawn) {
        m_left->SetPictureSource(
            [this](std::uint8_t x, std::uint8_t y, int image) { return PirateCellPicture(m_pirate(), x, y, image); });
        m_right->SetPictureSource(
            [this](std::uint8_t x, std::uint8_t y, int image) { return PlayerCellPicture(m_player(), x, y, image); });
    } else {
        m_left->SetPictureSource(nullptr);
        m_right->SetPictureSource(nullptr);
        if (wasDrawn)
            m_left->SetHighlight({}); // the player's last shot is framed in the drawn look only
    }
    m_lookKind = look;
    return true;
}

void TBoardLook::ShotFell(TPaintBox& grid, QPoint cell, bool hit, bool sunk)
{
    if (!m_drawn)
        return;
    grid.SetHighlight(cell);
    if (!hit || !m_animations || (m_reducedMotion && m_reducedMotion()))
        return;
    TRunning effect{&grid, {cell}, sunk ? TEffect::Sinking : TEffect::Hit, 0};
    if (sunk) {
        const TPirat& board = &grid == m_left ? m_pirate() : m_player();
        const std::vector<QPoint> cells = ShipCells(board, static_cast<std::uint8_t>(cell.x()),
                                                    static_cast<std::uint8_t>(cell.y()));
        if (!cells.empty())
            effect.Cells = cells;
    }
    // A new effect on the same cells replaces the one still running there.
    std::erase_if(m_effects, [&](const TRunning& e) { return e.Grid == &grid && e.Cells == effect.Cells; });
    m_effects.push_back(effect);
    Redraw(effect);
    if (!m_ticking) {
        m_ticking = true;
        m_clock.Start([this]() { Tick(); });
    }
}

void TBoardLook::Clear()
{
    for (const TRunning& effect : m_effects)
        Redraw(effect);
    m_effects.clear();
    StopClock();
    if (m_drawn) {
        m_left->SetHighlight({});
        m_right->SetHighlight({});
    }
}

void TBoardLook::Tick()
{
    for (TRunning& effect : m_effects) {
        ++effect.Frame;
        Redraw(effect);
    }
    std::erase_if(m_effects,
                  [](const TRunning& e) { return e.Frame >= (e.Effect == TEffect::Hit ? kHitFrames : kSinkFrames); });
    if (m_effects.empty())
        StopClock();
}

void TBoardLook::StopClock()
{
    if (m_ticking)
        m_clock.Stop();
    m_ticking = false;
}

void TBoardLook::Redraw(const TRunning& effect) const
{
    for (const QPoint& cell : effect.Cells)
        effect.Grid->update(effect.Grid->CellRect(cell.x(), cell.y())
                                .adjusted(-effect.Grid->CellSize(), -effect.Grid->CellSize(), effect.Grid->CellSize(),
                                          effect.Grid->CellSize()));
}

// A hit: a soft flash that fades, and a ring of spray spreading from the
// cell. A sinking: rings spreading from every cell of the hull, one after
// another from the stern, as the ship settles. Light, thin and brief.
void TBoardLook::PaintEffects(TPaintBox& grid, QPainter& painter) const
{
    if (m_effects.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal s = grid.CellSize();
    for (const TRunning& effect : m_effects) {
        if (effect.Grid != &grid)
            continue;
        const int frames = effect.Effect == TEffect::Hit ? kHitFrames : kSinkFrames;
        for (std::size_t i = 0; i < effect.Cells.size(); ++i) {
            const int start = effect.Effect == TEffect::Hit ? 0 : static_cast<int>(i) * 2;
            const qreal t = std::clamp((effect.Frame - start) / qreal(frames - start), 0.0, 1.0);
            if (effect.Frame < start || t >= 1.0)
                continue;
            const QRectF cell = grid.CellRect(effect.Cells[i].x(), effect.Cells[i].y());
            const QPointF centre = cell.center() + QPointF(0.5, 0.5);
            if (effect.Effect == TEffect::Hit && t < 0.5) {
                QColor flash(255, 236, 170);
                flash.setAlphaF(0.55 * (1.0 - 2.0 * t));
                painter.fillRect(cell, flash);
            }
            QColor ring(255, 255, 255);
            ring.setAlphaF(0.8 * (1.0 - t));
            painter.setPen(QPen(ring, std::max(1.0, s / 12.0)));
            painter.setBrush(Qt::NoBrush);
            const qreal radius = s * (0.25 + 0.55 * t);
            painter.drawEllipse(centre, radius, radius);
        }
    }
}
