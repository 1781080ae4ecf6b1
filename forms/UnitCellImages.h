#pragma once

#include <QPixmap>

#include <array>
#include <cstdint>

class TPirat;

// TCellImages: the six 14 x 14 cell pictures of the grids (ImageList1). Each
// has a black line along its top and left edges, so tiled cells show grid lines.
class TCellImages
{
public:
    static constexpr int kCellSize = 14; // width and height of every image

    enum Index {
        Water = 0,      // plain aqua
        HitAfloat = 1,  // silver-grey with a black cross: a wounded ship's segment
        HitSunk = 2,    // red with the cross: a sunk segment, or any hit on the right grid
        MissRing = 3,   // aqua with a small red ring
        ShipIntact = 4, // light blue with the cross: a ship not hit
        MarkBuoy = 5,   // aqua with a red-and-yellow life buoy: the player's mark
        Count = 6
    };

    TCellImages();

    const QPixmap& Image(int index) const { return m_images[static_cast<std::size_t>(index)]; }

private:
    std::array<QPixmap, Count> m_images;
};

// The picture of a cell of the left grid (the Pirate's board as the player
// knows it). Not const: asking whether a hit ship is afloat also clears the
// band of a sunk one.
int PirateCellImage(TPirat& board, std::uint8_t x, std::uint8_t y);

// The picture of a cell of the right grid (the player's own board).
int PlayerCellImage(const TPirat& board, std::uint8_t x, std::uint8_t y);
