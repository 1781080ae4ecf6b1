// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitSeaImages.h"

#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <cmath>

#include "UnitCellImages.h"

namespace {

const char* const kLayerFiles[TSeaImages::LayerCount] = {
    "water",       "band",       "splash",       "buoy",      "burst",        "hull-single", "hull-bow",
    "hull-middle", "hull-stern", "wreck-single", "wreck-bow", "wreck-middle", "wreck-stern",
};

const QColor kGridLine(14, 48, 84); // the cells' edges on open and calm water

int HullIndex(THullPart part)
{
    switch (part) {
    case THullPart::Bow:
        return 1;
    case THullPart::Middle:
        return 2;
    case THullPart::Stern:
        return 3;
    default:
        return 0;
    }
}

int Key(const TCellPicture& picture)
{
    return picture.Image * 64 + static_cast<int>(picture.Part) * 2 + (picture.Upright ? 1 : 0);
}

} // namespace

TSeaImages::TSeaImages(int cellSize, qreal pixelRatio)
    : m_cellSize(cellSize)
    , m_pixelRatio(pixelRatio > 0 ? pixelRatio : 1.0)
    , m_side(std::max(1, static_cast<int>(std::lround(cellSize * m_pixelRatio))))
{
}

TSeaImages::~TSeaImages() = default;

const QImage& TSeaImages::Layer(TLayer layer) const
{
    QImage& image = m_layers[static_cast<std::size_t>(layer)];
    if (image.isNull() && !m_fallback) {
        m_read = true;
        QImageReader reader(QStringLiteral(":/sea/%1.svg").arg(QString::fromLatin1(kLayerFiles[layer])), "svg");
        reader.setScaledSize(QSize(m_side, m_side));
        image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            m_fallback = std::make_unique<TCellImages>(m_cellSize, TCellImages::TStyle::Shapes, m_pixelRatio);
    }
    return image;
}

QImage TSeaImages::Draw(const TCellPicture& picture) const
{
    QImage cell(m_side, m_side, QImage::Format_RGB32);
    QPainter p(&cell);
    p.drawImage(0, 0, Layer(picture.Image == TCellImages::Band ? Band : Water));
    // The edges in whole device pixels, half as thick as the plain grid's.
    const int line = std::max(1, static_cast<int>(std::lround(m_side / double(2 * TCellImages::kCellSize))));
    p.fillRect(0, 0, m_side, line, kGridLine);
    p.fillRect(0, 0, line, m_side, kGridLine);
    auto hull = [&](TLayer first) {
        const QImage& piece = Layer(static_cast<TLayer>(first + HullIndex(picture.Part)));
        // The pieces lie stern left, bow right; an upright ship turns them bow up.
        p.drawImage(0, 0, picture.Upright ? piece.transformed(QTransform().rotate(-90)) : piece);
    };
    switch (picture.Image) {
    case TCellImages::MissRing:
        p.drawImage(0, 0, Layer(Splash));
        break;
    case TCellImages::MarkBuoy:
        p.drawImage(0, 0, Layer(Buoy));
        break;
    case TCellImages::ShipIntact:
        hull(HullSingle);
        break;
    case TCellImages::HitAfloat:
        hull(HullSingle);
        p.drawImage(0, 0, Layer(Burst));
        break;
    case TCellImages::HitSunk:
        hull(WreckSingle);
        break;
    default:
        break;
    }
    p.end();
    if (m_fallback)
        return m_fallback->Image(picture.Image).toImage().convertToFormat(QImage::Format_RGB32);
    return cell;
}

const QPixmap& TSeaImages::Cell(const TCellPicture& picture) const
{
    const int key = Key(picture);
    auto found = m_cells.find(key);
    if (found == m_cells.end()) {
        QPixmap pixmap = QPixmap::fromImage(Draw(picture));
        pixmap.setDevicePixelRatio(m_pixelRatio);
        found = m_cells.emplace(key, std::move(pixmap)).first;
    }
    return found->second;
}

void TSeaImages::Paint(QPainter& painter, QPoint topLeft, const TCellPicture& picture) const
{
    painter.drawPixmap(topLeft, Cell(picture));
}
