// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

#include "UnitCellPainter.h"
#include "platform/BoardOptions.h"

class QPainter;
class TPaceClock;
class TPaintBox;
class TPirat;

// TBoardLook: the look both grids are drawn in: the cells (plain pictures, shapes
// or the drawn sea), and in the drawn look the hulls, each side's last shot
// framed and a short animation for a hit and a sinking. The animation runs
// on the clock it is given, one frame a tick; it is left out when the
// desktop asks for less motion (`reducedMotion`, asked at each animation)
// or the options say so.
class TBoardLook
{
public:
    static constexpr int kFrameMs = 40;    // a frame of the animation
    static constexpr int kHitFrames = 8;   // a hit: a flash and a ring of spray
    static constexpr int kSinkFrames = 14; // a sinking: rings along the whole hull

    TBoardLook(std::function<TPirat&()> pirate, std::function<TPirat&()> player, TPaceClock& clock,
               std::function<bool()> reducedMotion);
    ~TBoardLook();

    // The grids drawn in this look: the left shows the Pirate's board, the right the player's.
    void Attach(TPaintBox& left, TPaintBox& right);

    const TCellPainter& Images() const { return *m_images; }
    int CellSize() const { return m_images->CellSize(); }
    bool Drawn() const { return m_drawn; } // the sea look

    // Makes the images for the options at the pixel ratio (when they differ
    // from those in use) and hands them to the grids; true when they changed.
    bool Apply(const TBoardOptions& options, qreal pixelRatio);

    enum class TEffect { Hit, Sinking };
    // A shot fell on `grid` at `cell`: in the drawn look framed as that
    // side's last, and a hit or a sinking animated.
    void ShotFell(TPaintBox& grid, QPoint cell, bool hit, bool sunk);
    void Clear(); // a new board: no frames, no animation

    bool Animating() const { return !m_effects.empty(); }

private:
    struct TRunning
    {
        TPaintBox* Grid;
        std::vector<QPoint> Cells;
        TEffect Effect;
        int Frame = 0;
    };
    void Tick();
    void PaintEffects(TPaintBox& grid, QPainter& painter) const;
    void Redraw(const TRunning& effect) const;
    void StopClock();

    TPaintBox* m_left = nullptr;
    TPaintBox* m_right = nullptr;
    std::function<TPirat&()> m_pirate;
    std::function<TPirat&()> m_player;
    std::unique_ptr<TCellPainter> m_images;
    int m_lookKind = -1; // the options' look the images were made for
    bool m_drawn = false;
    bool m_animations = true;
    std::function<bool()> m_reducedMotion;
    TPaceClock& m_clock;
    bool m_ticking = false;
    std::vector<TRunning> m_effects;
};
