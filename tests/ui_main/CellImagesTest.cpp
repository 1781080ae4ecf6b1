// SPDX-License-Identifier: GPL-3.0-or-later
// The cell images the grids draw: every scale and density gives crisp
// pictures of the right size, the shape-coded set keeps any two states
// that can meet on one grid at least 3:1 apart for normal sight and for
// simulated protanopia and deuteranopia, and the keyboard cursor stands out
// 3:1 on every picture.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/UnitCellFrame.h"
#include "forms/UnitCellImages.h"
#include "forms/UnitSeaImages.h"
#include "platform/BoardOptions.h"

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
const TMatrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const TMatrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const TMatrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

struct TSight
{
    const char* name;
    const TMatrix* matrix;
};
const TSight kSights[] = {{"normal", &kNormal}, {"protanopia", &kProtanopia}, {"deuteranopia", &kDeuteranopia}};

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG relative luminance of a pixel as the sight sees it.
double Luminance(QRgb pixel, const TMatrix& m)
{
    const double rgb[3] = {Linear(qRed(pixel)), Linear(qGreen(pixel)), Linear(qBlue(pixel))};
    double seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// How far apart two pictures are: the contrast that pixel for pixel holds
// on at least a fifth of the cell (the part that tells them apart must be
// a shape of some size, not a few pixels).
double PairContrast(const QImage& a, const QImage& b, const TMatrix& m)
{
    std::vector<double> contrasts;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            contrasts.push_back(Contrast(Luminance(a.pixel(x, y), m), Luminance(b.pixel(x, y), m)));
    std::sort(contrasts.begin(), contrasts.end(), std::greater<>());
    return contrasts[contrasts.size() / 5];
}

using I = TCellImages::Index;
// The states that can stand side by side on the Pirate's grid, and on the player's.
const std::vector<int> kPirateGrid{I::Water,      I::HitAfloat, I::HitSunk, I::MissRing,
                                   I::ShipIntact, I::MarkBuoy,  I::Band};
const std::vector<int> kPlayerGrid{I::Water, I::HitSunk, I::MissRing, I::ShipIntact, I::Band};
const char* const kNames[] = {"water", "hit afloat", "hit sunk", "miss", "ship", "mark", "band"};

TEST(ShapeImages, EveryPairOnOneGridIsThreeToOneApartForEachSight)
{
    for (const int cell : TBoardOptions::kCellSizes) {
        for (const qreal ratio : {1.0, 2.0}) {
            std::vector<QImage> images;
            for (int i = 0; i < TCellImages::Count; ++i)
                images.push_back(TCellImages::Draw(i, cell, TCellImages::TStyle::Shapes, ratio));
            for (const TSight& sight : kSights) {
                double lowest = 100;
                for (const auto* grid : {&kPirateGrid, &kPlayerGrid})
                    for (std::size_t i = 0; i < grid->size(); ++i)
                        for (std::size_t j = i + 1; j < grid->size(); ++j) {
                            const int a = (*grid)[i];
                            const int b = (*grid)[j];
                            const double c = PairContrast(images[a], images[b], *sight.matrix);
                            lowest = std::min(lowest, c);
                            EXPECT_GE(c, 3.0) << kNames[a] << " / " << kNames[b] << ", " << sight.name << ", cell "
                                              << cell << " x" << ratio;
                            if (cell == 14 && ratio == 1.0 && grid == &kPirateGrid)
                                std::printf("  %-10s / %-10s %-12s %5.2f\n", kNames[a], kNames[b], sight.name, c);
                        }
                std::printf("cell %d x%.0f %-12s lowest pair %.2f\n", cell, ratio, sight.name, lowest);
            }
        }
    }
}

// The drawn sea: each state in every piece of a hull and either way up,
// as the grids can show it.
std::vector<TCellPicture> SeaPictures(const std::vector<int>& states)
{
    std::vector<TCellPicture> pictures;
    for (const int image : states) {
        if (image != I::ShipIntact && image != I::HitAfloat && image != I::HitSunk) {
            pictures.push_back({image, THullPart::None, false});
            continue;
        }
        for (const THullPart part : {THullPart::Single, THullPart::Bow, THullPart::Middle, THullPart::Stern})
            for (const bool upright : {false, true})
                pictures.push_back({image, part, upright});
    }
    return pictures;
}

const char* const kParts[] = {"", " single", " bow", " middle", " stern"};

TEST(SeaImages, EveryStateOnOneGridIsThreeToOneApartFromTheOthersForEachSight)
{
    // On the player's grid the drawn look tells a burning ship from a sunk one.
    const std::vector<int> playerGrid{I::Water, I::HitAfloat, I::HitSunk, I::MissRing, I::ShipIntact, I::Band};
    for (const int cell : TBoardOptions::kCellSizes) {
        for (const qreal ratio : {1.0, 2.0}) {
            const TSeaImages sea(cell, ratio);
            for (const TSight& sight : kSights) {
                double lowest = 100;
                std::string lowestPair;
                for (const auto* grid : {&kPirateGrid, &playerGrid}) {
                    const std::vector<TCellPicture> pictures = SeaPictures(*grid);
                    std::vector<QImage> images;
                    for (const TCellPicture& picture : pictures)
                        images.push_back(sea.Draw(picture));
                    for (std::size_t i = 0; i < pictures.size(); ++i)
                        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
                            if (pictures[i].Image == pictures[j].Image)
                                continue; // the pieces of one state need not differ
                            const double c = PairContrast(images[i], images[j], *sight.matrix);
                            const std::string pair = std::string(kNames[pictures[i].Image]) +
                                kParts[static_cast<int>(pictures[i].Part)] + (pictures[i].Upright ? " up" : "") +
                                " / " + kNames[pictures[j].Image] + kParts[static_cast<int>(pictures[j].Part)] +
                                (pictures[j].Upright ? " up" : "");
                            EXPECT_GE(c, 3.0) << pair << ", " << sight.name << ", cell " << cell << " x" << ratio;
                            if (c < lowest) {
                                lowest = c;
                                lowestPair = pair;
                            }
                        }
                }
                std::printf("sea cell %d x%.0f %-12s lowest pair %.2f (%s)\n", cell, ratio, sight.name, lowest,
                            lowestPair.c_str());
            }
        }
    }
}

TEST(SeaImages, PicturesAreDrawnFromTheirSvgsAtTheDevicesPixels)
{
    for (const int cell : TBoardOptions::kCellSizes)
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            const TSeaImages sea(cell, ratio);
            EXPECT_FALSE(sea.Read()) << "nothing is read before a cell is drawn";
            const QImage water = sea.Draw({I::Water, THullPart::None, false});
            ASSERT_TRUE(sea.Drawn()) << "the SVGs must be readable";
            const int side = static_cast<int>(std::lround(cell * ratio));
            EXPECT_EQ(water.size(), QSize(side, side));
            // A ship turned upright is the same hull turned a quarter, bow up.
            for (const int image : {I::ShipIntact, I::HitSunk}) {
                const QImage lying = sea.Draw({image, THullPart::Bow, false});
                const QImage upright = sea.Draw({image, THullPart::Bow, true});
                EXPECT_NE(lying, upright);
                // The bow lies along the row, pointing right; upright it points up.
                const int far = side * 88 / 100;
                const int near = side * 12 / 100;
                EXPECT_NE(lying.pixel(far, side / 2), water.pixel(far, side / 2));
                EXPECT_EQ(lying.pixel(side / 2, near), water.pixel(side / 2, near));
                EXPECT_NE(upright.pixel(side / 2, near), water.pixel(side / 2, near));
                EXPECT_EQ(upright.pixel(near, side / 2), water.pixel(near, side / 2));
            }
        }
}

// The plain set falls short: the reason the shape-coded one exists.
TEST(ShapeImages, ThePlainSetIsNotEnoughForRedGreenBlindness)
{
    const QImage afloat = TCellImages::Draw(I::HitAfloat, 14, TCellImages::TStyle::Plain, 1.0);
    const QImage ship = TCellImages::Draw(I::ShipIntact, 14, TCellImages::TStyle::Plain, 1.0);
    EXPECT_LT(PairContrast(afloat, ship, kDeuteranopia), 3.0);
}

// The keyboard cursor on every picture a grid can show, in every set, at
// every scale and density, for each sight: the cell framed with the cells
// right of and below it, as on a grid. A ring as thick as the grid line all
// round the cell must differ 3:1 from what the grid showed there before (the
// measure of a focus indicator's change of contrast), so the cursor stands
// out whatever the cell and its neighbours show.
TEST(CursorFrame, StandsOutThreeToOneOnEveryPictureForEachSight)
{
    enum { kPlain, kShapes, kSea };
    const char* const lookNames[] = {"plain", "shapes", "sea"};
    for (const int look : {kPlain, kShapes, kSea})
        for (const int cell : {14, 17, 21, 28, 42})
            for (const qreal ratio : {1.0, 2.0}) {
                const TSeaImages sea(cell, ratio);
                for (int i = 0; i < TCellImages::Count; ++i)
                    for (const THullPart part : {THullPart::None, THullPart::Middle}) {
                        if (part != THullPart::None &&
                            (look != kSea || (i != I::ShipIntact && i != I::HitAfloat && i != I::HitSunk)))
                            continue; // only the drawn look's ships lie across their cells
                        const QImage picture = look == kSea
                            ? sea.Draw(TCellPicture{i, part, false})
                            : TCellImages::Draw(
                                  i, cell, look == kShapes ? TCellImages::TStyle::Shapes : TCellImages::TStyle::Plain,
                                  ratio);
                        const int side = picture.width();
                        QImage before(2 * side, 2 * side, QImage::Format_RGB32);
                        {
                            QPainter tiles(&before);
                            for (const QPoint at : {QPoint(0, 0), QPoint(side, 0), QPoint(0, side), QPoint(side, side)})
                                tiles.drawImage(at, picture);
                        }
                        QImage after = before;
                        after.setDevicePixelRatio(ratio);
                        {
                            QPainter painter(&after);
                            PaintCellFrame(painter, QRect(0, 0, cell, cell), ratio, TCellFrame::Cursor,
                                           QRect(0, 0, 2 * cell, 2 * cell));
                        }
                        const int line = std::max(1, static_cast<int>(std::lround(side / 14.0)));
                        const int ring = 4 * line * side; // as thick as the grid line, round the cell's own side
                        for (const TSight& sight : kSights) {
                            int standing = 0;
                            for (int y = 0; y < 2 * side; ++y)
                                for (int x = 0; x < 2 * side; ++x)
                                    standing += Contrast(Luminance(before.pixel(x, y), *sight.matrix),
                                                         Luminance(after.pixel(x, y), *sight.matrix)) >= 3.0;
                            EXPECT_GE(standing, ring)
                                << kNames[i] << (part == THullPart::Middle ? " (hull)" : "") << ", " << sight.name
                                << ", cell " << cell << " x" << ratio << ", " << lookNames[look];
                        }
                    }
            }
}

TEST(CellImagesAtScale, PicturesAreDrawnAtTheDevicesPixelsWithOneCrispGridLine)
{
    for (const int cell : TBoardOptions::kCellSizes)
        for (const qreal ratio : {1.0, 1.5, 2.0})
            for (const auto style : {TCellImages::TStyle::Plain, TCellImages::TStyle::Shapes}) {
                const TCellImages images(cell, style, ratio);
                const int side = static_cast<int>(std::lround(cell * ratio));
                for (int i = 0; i < TCellImages::Count; ++i) {
                    const QPixmap& pixmap = images.Image(i);
                    ASSERT_EQ(pixmap.size(), QSize(side, side)) << cell << " x" << ratio;
                    EXPECT_NEAR(pixmap.deviceIndependentSize().width(), cell, 0.5);
                    // The grid line: solid black, whole pixels, then no grey seam.
                    const QImage image = pixmap.toImage();
                    const int line = std::max(1, static_cast<int>(std::lround(side / 14.0)));
                    EXPECT_EQ(image.pixel(side - 1, line - 1), qRgb(0, 0, 0));
                    EXPECT_NE(image.pixel(side - 1, line), qRgb(0, 0, 0)) << "picture " << i;
                }
            }
}

} // namespace

#include "MainFixture.h"

namespace mainwindowtest {
namespace {

// The grids draw the chosen set at the chosen scale: a sunk ship with the
// band round it, a miss and a mark, each cell exactly the set's picture.
TEST_F(MainWindowFixture, TheGridsDrawTheShapeSetWithTheBand)
{
    TBoardOptions options = Main().BoardOptions();
    options.ShapeImages = true;
    options.ShowBand = true;
    options.CellSize = 28;
    Main().ApplyBoardOptions(options);
    NewGame(SeedWithCoin(0));
    const int s = 28;
    const TCellImages images(s, TCellImages::TStyle::Shapes, Left()->devicePixelRatioF());
    auto shown = [&](QWidget* grid, int x, int y) {
        const QImage shot = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage cell = shot.copy(
            QRect(QPoint((x - 1) * s, (y - 1) * s) * shot.devicePixelRatio(), QSize(s, s) * shot.devicePixelRatio()));
        for (int i = 0; i < TCellImages::Count; ++i)
            if (cell == images.Image(i).toImage().convertToFormat(QImage::Format_RGB32))
                return i;
        return -1;
    };
    // A one-deck ship: sunk at one shot, its band all round it.
    QPoint single;
    for (int x = 1; x <= 10 && single.isNull(); ++x)
        for (int y = 1; y <= 10 && single.isNull(); ++y)
            if (Pirate().ShipMap.at(x, y) == 1)
                single = {x, y};
    ASSERT_FALSE(single.isNull());
    QTest::mouseClick(Left(), Qt::LeftButton, {}, QPoint((single.x() - 1) * s + s / 2, (single.y() - 1) * s + s / 2));
    EXPECT_EQ(shown(Left(), single.x(), single.y()), TCellImages::HitSunk);
    const QPoint band(single.x() > 1 ? single.x() - 1 : single.x() + 1, single.y());
    EXPECT_EQ(Pirate().ShotMap.at(band.x(), band.y()), CellCode::Cleared);
    EXPECT_EQ(shown(Left(), band.x(), band.y()), TCellImages::Band);
    // A mark, and a ship of the player's own.
    QPoint water;
    for (int x = 1; x <= 10 && water.isNull(); ++x)
        for (int y = 1; y <= 10 && water.isNull(); ++y)
            if (Pirate().ShotMap.at(x, y) == 0)
                water = {x, y};
    QTest::mouseClick(Left(), Qt::RightButton, {}, QPoint((water.x() - 1) * s + s / 2, (water.y() - 1) * s + s / 2));
    EXPECT_EQ(shown(Left(), water.x(), water.y()), TCellImages::MarkBuoy);
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (Player().ShipMap.at(x, y) > 0) {
                EXPECT_EQ(shown(Right(), x, y), TCellImages::ShipIntact);
                KeepScreenshot("shape_images");
                return;
            }
}

} // namespace
} // namespace mainwindowtest
