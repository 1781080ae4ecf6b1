#include "UnitCellImages.h"

#include <QPainter>
#include <QPainterPath>

#include "game/UnitClass.h"

namespace {

const QColor kAqua(0, 255, 255);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kLightBlue(96, 192, 255);
const QColor kYellow(255, 255, 0);

// The black grid line on the top and left edges, over a filled square.
void PaintBase(QPainter& p, const QColor& fill)
{
    const int s = TCellImages::kCellSize;
    p.fillRect(0, 0, s, s, fill);
    p.fillRect(0, 0, s, 1, Qt::black);
    p.fillRect(0, 0, 1, s, Qt::black);
}

void PaintCross(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(3, 3, 11, 11);
    p.drawLine(11, 3, 3, 11);
}

void PaintRing(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kRed, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7.5, 7.5), 2.6, 2.6);
}

// A life buoy: a ring of four red and yellow quarters with a thin dark rim.
void PaintBuoy(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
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
}

QPixmap MakeImage(int index)
{
    const int s = TCellImages::kCellSize;
    QPixmap pixmap(s, s);
    QPainter p(&pixmap);
    switch (index) {
    case TCellImages::HitAfloat:
        PaintBase(p, kSilver);
        PaintCross(p);
        break;
    case TCellImages::HitSunk:
        PaintBase(p, kRed);
        PaintCross(p);
        break;
    case TCellImages::MissRing:
        PaintBase(p, kAqua);
        PaintRing(p);
        break;
    case TCellImages::ShipIntact:
        PaintBase(p, kLightBlue);
        PaintCross(p);
        break;
    case TCellImages::MarkBuoy:
        PaintBase(p, kAqua);
        PaintBuoy(p);
        break;
    default:
        PaintBase(p, kAqua);
        break;
    }
    return pixmap;
}

} // namespace

TCellImages::TCellImages()
{
    for (int i = 0; i < Count; ++i)
        m_images[static_cast<std::size_t>(i)] = MakeImage(i);
}

int PirateCellImage(TPirat& board, std::uint8_t x, std::uint8_t y)
{
    const std::int8_t code = board.ShotMap.at(x, y);
    switch (code) {
    case CellCode::Water:
    case CellCode::Cleared:
        return TCellImages::Water;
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
        return board.IsAfloat(x, y) ? TCellImages::HitAfloat : TCellImages::HitSunk;
    return TCellImages::Water;
}

int PlayerCellImage(const TPirat& board, std::uint8_t x, std::uint8_t y)
{
    const std::int8_t code = board.ShotMap.at(x, y);
    if (code == CellCode::Water || code == CellCode::Cleared)
        return board.ShipMap.at(x, y) > 0 ? TCellImages::ShipIntact : TCellImages::Water;
    if (code == CellCode::Miss)
        return TCellImages::MissRing;
    return TCellImages::HitSunk;
}
