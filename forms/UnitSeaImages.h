// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>

#include <array>
#include <memory>
#include <unordered_map>

#include "UnitCellPainter.h"

class TCellImages;

// TSeaImages: the drawn look "Морской". A gently shaded sea, ships as whole
// hulls across their cells, a splash for a miss, fire for a hit, a dark
// broken wreck, a buoy for a mark and calm light water for the cleared band.
// Each picture is rendered from the SVGs under :/sea at the cell's size and
// the screen's pixel ratio the first time a grid needs it, so nothing of it
// is read before a board is drawn in this look. Should the SVGs not be
// readable (no SVG image plugin), the shape-coded cells stand in.
class TSeaImages : public TCellPainter
{
public:
    explicit TSeaImages(int cellSize, qreal pixelRatio = 1.0);
    ~TSeaImages() override;

    int CellSize() const override { return m_cellSize; }
    qreal PixelRatio() const override { return m_pixelRatio; }
    void Paint(QPainter& painter, QPoint topLeft, const TCellPicture& picture) const override;

    // One cell as the grids show it, in device pixels (cellSize x pixelRatio square).
    QImage Draw(const TCellPicture& picture) const;
    bool Read() const { return m_read; }       // whether any picture has been rendered yet
    bool Drawn() const { return !m_fallback; } // false: the SVGs could not be read

    enum TLayer {
        Water,
        Band,
        Splash,
        Buoy,
        Burst,
        HullSingle,
        HullBow,
        HullMiddle,
        HullStern,
        WreckSingle,
        WreckBow,
        WreckMiddle,
        WreckStern,
        LayerCount
    };

private:
    const QImage& Layer(TLayer layer) const;
    const QPixmap& Cell(const TCellPicture& picture) const;

    int m_cellSize;
    qreal m_pixelRatio;
    int m_side; // in device pixels
    mutable bool m_read = false;
    mutable std::array<QImage, LayerCount> m_layers;
    mutable std::unordered_map<int, QPixmap> m_cells;
    mutable std::unique_ptr<TCellImages> m_fallback;
};
