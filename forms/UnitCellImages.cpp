// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitCellImages.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "game/UnitClass.h"

namespace {

const QColor kAqua(0, 255, 255);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kLightBlue(96, 192, 255);
const QColor kYellow(255, 255, 0);
const QColor kFaintBand(168, 226, 226);

// The shape-coded set has three brightnesses, each at least 3:1 from the
// next for normal sight and for red-green blindness: open water, afloat
// ships and sunk ones. Marks on water are dark, marks on ships light.
const QColor kShapeLight(170, 238, 255);
const QColor kShapeMedium(40, 110, 190);
const QColor kShapeDark(10, 20, 60);

constexpr qreal kUnit = TCellImages::kCellSize; // shapes are laid out on the 14-unit base cell

// The fill, with the black grid line on the top and left edges drawn in
// whole device pixels, so it stays one crisp line at every scale.
void PaintBase(QPainter& p, int side, const QColor& fill)
{
    const int line = std::max(1, static_cast<int>(std::lround(side / kUnit)));
    p.fillRect(0, 0, side, side, fill);
    p.fillRect(0, 0, side, line, Qt::black);
    p.fillRect(0, 0, line, side, Qt::black);
}

void PaintCross(QPainter& p, qreal scale)
{
    p.setRenderHint(QPainter::Antialiasing, scale > 1.0);
    p.setPen(QPen(Qt::black, scale < 1.5 ? 1.0 : scale));
    p.drawLine(QPointF(3, 3) * scale, QPointF(11, 11) * scale);
    p.drawLine(QPointF(11, 3) * scale, QPointF(3, 11) * scale);
}

void PaintRing(QPainter& p, qreal scale)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kRed, 1.6 * scale));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7.5, 7.5) * scale, 2.6 * scale, 2.6 * scale);
}

// A life buoy: a ring of four red and yellow quarters with a thin dark rim.
void PaintBuoy(QPainter& p, qreal scale)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.save();
    p.scale(scale, scale);
    const QPointF centre(7.5, 7.5);
    const QRectF outer(centre.x() - 5.2, centre.y() - 5.2, 10.4, 10.4);
    const QRectF inner(centre.x() - 2.4, centre.y() - 2.4, 4.8, 4.8);
    for (int quarter = 0; quarter < 4; ++quarter) {
        QPainterPath segment;
        segment.arcMoveTo(outer, quarter * 90.0 + 45.0);
        segment.arcTo(outer, quarter * 90.0 + 45.0, 90.0);
        segment.arcTo(inner, quarter * 90.0 + 135.0, -90.0);
        segment.closeSubpath();
        p.fillPath(segment, quarter % 2 == 0 ? kRed : kYellow);
    }
    p.setPen(QPen(QColor(120, 0, 0), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(outer);
    p.drawEllipse(inner);
    p.restore();
}

// Two faint dots: the band is known to be empty, yet not fired at.
void PaintFaintDots(QPainter& p, qreal scale)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 180, 180));
    p.drawEllipse(QPointF(5, 5) * scale, 0.9 * scale, 0.9 * scale);
    p.drawEllipse(QPointF(10, 10) * scale, 0.9 * scale, 0.9 * scale);
}

void PaintPlain(QPainter& p, int index, int side, qreal scale)
{
    switch (index) {
    case TCellImages::HitAfloat:
        PaintBase(p, side, kSilver);
        PaintCross(p, scale);
        break;
    case TCellImages::HitSunk:
        PaintBase(p, side, kRed);
        PaintCross(p, scale);
        break;
    case TCellImages::MissRing:
        PaintBase(p, side, kAqua);
        PaintRing(p, scale);
        break;
    case TCellImages::ShipIntact:
        PaintBase(p, side, kLightBlue);
        PaintCross(p, scale);
        break;
    case TCellImages::MarkBuoy:
        PaintBase(p, side, kAqua);
        PaintBuoy(p, scale);
        break;
    case TCellImages::Band:
        PaintBase(p, side, kFaintBand);
        PaintFaintDots(p, scale);
        break;
    default:
        PaintBase(p, side, kAqua);
        break;
    }
}

// --- the shape-coded set, on the 14-unit cell

void ShapeCross(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 3.5), QPointF(3.5, 11.5));
}

// A ship's deck: a bar along the middle, crossed out once it is hit.
void ShapeDeck(QPainter& p, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(2.5, 6.0, 10.0, 3.0));
}

void ShapeDot(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kShapeDark);
    p.drawEllipse(QPointF(7.5, 7.5), 4.3, 4.3);
}

void ShapeRing(QPainter& p)
{
    p.setPen(QPen(kShapeDark, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7.5, 7.5), 4.6, 4.6);
}

// Thin diagonal strokes of the ships' brightness: empty, and not open water.
void ShapeHatch(QPainter& p)
{
    p.setPen(QPen(kShapeMedium, 1.8, Qt::SolidLine, Qt::FlatCap));
    for (qreal offset = -6.0; offset <= 8.0; offset += 4.5)
        p.drawLine(QPointF(1.0 + offset, 14.0), QPointF(14.0 + offset, 1.0));
}

void PaintShapes(QPainter& p, int index, int side, qreal scale)
{
    const QColor fill = index == TCellImages::HitSunk                         ? kShapeDark
        : index == TCellImages::HitAfloat || index == TCellImages::ShipIntact ? kShapeMedium
                                                                              : kShapeLight;
    PaintBase(p, side, fill);
    const int line = std::max(1, static_cast<int>(std::lround(side / kUnit)));
    p.setClipRect(line, line, side - line, side - line);
    // Small cells keep whole pixels: blurred edges would eat the contrast.
    p.setRenderHint(QPainter::Antialiasing, side >= 2 * TCellImages::kCellSize);
    p.scale(scale, scale);
    switch (index) {
    case TCellImages::HitAfloat:
    case TCellImages::HitSunk:
        ShapeCross(p, kShapeLight);
        break;
    case TCellImages::ShipIntact:
        ShapeDeck(p, kShapeLight);
        break;
    case TCellImages::MissRing:
        ShapeDot(p);
        break;
    case TCellImages::MarkBuoy:
        ShapeRing(p);
        break;
    case TCellImages::Band:
        ShapeHatch(p);
        break;
    default:
        break;
    }
}

} // namespace

QImage TCellImages::Draw(int index, int cellSize, TStyle style, qreal pixelRatio)
{
    const int side = std::max(1, static_cast<int>(std::lround(cellSize * pixelRatio)));
    QImage image(side, side, QImage::Format_RGB32);
    QPainter p(&image);
    const qreal scale = side / kUnit;
    if (style == TStyle::Shapes)
        PaintShapes(p, index, side, scale);
    else
        PaintPlain(p, index, side, scale);
    p.end();
    return image;
}

TCellImages::TCellImages(int cellSize, TStyle style, qreal pixelRatio)
    : m_cellSize(cellSize)
    , m_style(style)
    , m_pixelRatio(pixelRatio > 0 ? pixelRatio : 1.0)
{
    for (int i = 0; i < Count; ++i) {
        QPixmap pixmap = QPixmap::fromImage(Draw(i, m_cellSize, m_style, m_pixelRatio));
        pixmap.setDevicePixelRatio(m_pixelRatio);
        m_images[static_cast<std::size_t>(i)] = pixmap;
    }
}

void TCellImages::Paint(QPainter& painter, QPoint topLeft, const TCellPicture& picture) const
{
    painter.drawPixmap(topLeft, Image(picture.Image));
}

int PirateCellImage(const TPirat& board, std::uint8_t x, std::uint8_t y, bool showBand)
{
    const std::int8_t code = board.ShotMap.at(x, y);
    switch (code) {
    case CellCode::Water:
        return TCellImages::Water;
    case CellCode::Cleared:
        return showBand ? TCellImages::Band : TCellImages::Water;
    case CellCode::Revealed:
        return TCellImages::ShipIntact;
    case CellCode::Miss:
        return TCellImages::MissRing;
    case CellCode::Mark:
        return TCellImages::MarkBuoy;
    default:
        break;
    }
    if (code > 0)
        return board.HitShipAfloat(x, y) ? TCellImages::HitAfloat : TCellImages::HitSunk;
    return TCellImages::Water;
}

int PlayerCellImage(const TPirat& board, std::uint8_t x, std::uint8_t y, bool showBand)
{
    const std::int8_t code = board.ShotMap.at(x, y);
    if (code == CellCode::Cleared && showBand && board.ShipMap.at(x, y) <= 0)
        return TCellImages::Band;
    if (code == CellCode::Water || code == CellCode::Cleared)
        return board.ShipMap.at(x, y) > 0 ? TCellImages::ShipIntact : TCellImages::Water;
    if (code == CellCode::Miss)
        return TCellImages::MissRing;
    return TCellImages::HitSunk;
}

namespace {
bool OnBoard(const TPirat& board, int x, int y)
{
    return x >= 1 && x <= board.SizeX && y >= 1 && y <= board.SizeY;
}
} // namespace

bool PlayerShipAfloat(const TPirat& board, std::uint8_t x, std::uint8_t y)
{
    for (const QPoint& cell : ShipCells(board, x, y)) {
        if (board.ShotMap.at(cell.x(), cell.y()) <= 0)
            return true;
    }
    return false;
}

namespace {

// The part of a hull from which of its four neighbours are segments of the
// same ship, and whether an end with no known neighbour is really the end.
TCellPicture HullOf(int image, bool left, bool right, bool up, bool down, bool endsKnown)
{
    TCellPicture picture;
    picture.Image = image;
    const bool upright = (up || down) && !(left || right);
    picture.Upright = upright;
    const bool before = upright ? down : left; // towards the stern
    const bool after = upright ? up : right;   // towards the bow
    if (!endsKnown)
        picture.Part = THullPart::Middle;
    else if (before && after)
        picture.Part = THullPart::Middle;
    else if (before)
        picture.Part = THullPart::Bow;
    else if (after)
        picture.Part = THullPart::Stern;
    else
        picture.Part = THullPart::Single;
    return picture;
}

bool IsShipPicture(int image)
{
    return image == TCellImages::ShipIntact || image == TCellImages::HitAfloat || image == TCellImages::HitSunk;
}

} // namespace

TCellPicture PirateCellPicture(const TPirat& board, std::uint8_t x, std::uint8_t y, int image)
{
    if (!IsShipPicture(image))
        return {image, THullPart::None, false};
    // What the player knows of a segment: it was hit, or shown at the end.
    auto known = [&](int cx, int cy) {
        const std::int8_t code = board.ShotMap.at(cx, cy);
        return OnBoard(board, cx, cy) && (code > 0 || code == CellCode::Revealed);
    };
    // A wounded ship may go on past its last hit; a sunk or shown one ends there.
    return HullOf(image, known(x - 1, y), known(x + 1, y), known(x, y - 1), known(x, y + 1),
                  image != TCellImages::HitAfloat);
}

TCellPicture PlayerCellPicture(const TPirat& board, std::uint8_t x, std::uint8_t y, int image)
{
    if (!IsShipPicture(image) || board.ShipMap.at(x, y) <= 0)
        return {image, THullPart::None, false};
    if (image == TCellImages::HitSunk && PlayerShipAfloat(board, x, y))
        image = TCellImages::HitAfloat;
    auto ship = [&](int cx, int cy) { return OnBoard(board, cx, cy) && board.ShipMap.at(cx, cy) > 0; };
    return HullOf(image, ship(x - 1, y), ship(x + 1, y), ship(x, y - 1), ship(x, y + 1), true);
}

std::vector<QPoint> ShipCells(const TPirat& board, std::uint8_t x, std::uint8_t y)
{
    std::vector<QPoint> cells;
    if (!OnBoard(board, x, y) || board.ShipMap.at(x, y) <= 0)
        return cells;
    const bool alongRow = board.ShipMap.at(x - 1, y) > 0 || board.ShipMap.at(x + 1, y) > 0;
    const int dx = alongRow ? 1 : 0;
    const int dy = alongRow ? 0 : 1;
    int cx = x;
    int cy = y;
    while (board.ShipMap.at(cx - dx, cy - dy) > 0) {
        cx -= dx;
        cy -= dy;
    }
    for (; OnBoard(board, cx, cy) && board.ShipMap.at(cx, cy) > 0; cx += dx, cy += dy)
        cells.emplace_back(cx, cy);
    return cells;
}
