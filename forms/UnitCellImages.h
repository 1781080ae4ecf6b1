// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>

#include <array>
#include <cstdint>
#include <vector>

#include "UnitCellPainter.h"

class TPirat;

// TCellImages: the cell pictures of the grids (ImageList1), square, of the
// board scale's size. Each has a black line along its top and left edges,
// so tiled cells show grid lines. They are drawn at the screen's device
// pixel ratio, so they stay crisp on a dense screen.
class TCellImages : public TCellPainter
{
public:
    static constexpr int kCellSize = 14; // the base cell, the scale every other size is measured by

    enum Index {
        Water = 0,      // plain aqua
        HitAfloat = 1,  // silver-grey with a black cross: a wounded ship's segment
        HitSunk = 2,    // red with the cross: a sunk segment, or any hit on the right grid
        MissRing = 3,   // aqua with a small red ring
        ShipIntact = 4, // light blue with the cross: a ship not hit
        MarkBuoy = 5,   // aqua with a red-and-yellow life buoy: the player's mark
        Band = 6,       // the cleared band round a sunk ship, faintly, when it is shown
        Count = 7
    };

    enum class TStyle {
        Plain, // the pictures above
        Shapes // every state told apart by its shape as well as by a fill of its own brightness
    };

    explicit TCellImages(int cellSize = kCellSize, TStyle style = TStyle::Plain, qreal pixelRatio = 1.0);

    int CellSize() const override { return m_cellSize; }
    TStyle Style() const { return m_style; }
    qreal PixelRatio() const override { return m_pixelRatio; }
    void Paint(QPainter& painter, QPoint topLeft, const TCellPicture& picture) const override;
    const QPixmap& Image(int index) const { return m_images[static_cast<std::size_t>(index)]; }

    // One picture as the grids show it, in device pixels (cellSize x pixelRatio square).
    static QImage Draw(int index, int cellSize, TStyle style, qreal pixelRatio);

private:
    int m_cellSize;
    TStyle m_style;
    qreal m_pixelRatio;
    std::array<QPixmap, Count> m_images;
};

// The picture of a cell of the left grid (the Pirate's board as the player
// knows it); the band round a sunk ship is drawn as water unless `showBand`.
int PirateCellImage(const TPirat& board, std::uint8_t x, std::uint8_t y, bool showBand = false);

// The picture of a cell of the right grid (the player's own board).
int PlayerCellImage(const TPirat& board, std::uint8_t x, std::uint8_t y, bool showBand = false);

// The player's hit cell is of a ship still afloat (some segment not hit).
bool PlayerShipAfloat(const TPirat& board, std::uint8_t x, std::uint8_t y);

// Where a cell of the left grid stands in a hull the player knows of: hit
// and revealed segments join; a wounded ship's end not yet found stays open.
// `image` is the cell's picture.
TCellPicture PirateCellPicture(const TPirat& board, std::uint8_t x, std::uint8_t y, int image);

// The same for the right grid, where the player knows his whole fleet. A hit
// on a ship still afloat shows as HitAfloat, so the drawn look can tell a
// burning ship from a sunk one.
TCellPicture PlayerCellPicture(const TPirat& board, std::uint8_t x, std::uint8_t y, int image);

// The cells of the ship on (x, y), stern to bow; empty off a ship.
std::vector<QPoint> ShipCells(const TPirat& board, std::uint8_t x, std::uint8_t y);
