// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a whole 28 x 28 board of the player's at 42-pixel cells: every
// cell painted as the grid paints it on a repaint, in each look, with the
// pictures already made, and once with the drawn look's pictures made anew.
// SHTORMAL_BOARD_PNG=<file> also writes the drawn board for a look at it.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "forms/UnitCellImages.h"
#include "forms/UnitPaintBox.h"
#include "forms/UnitSeaImages.h"
#include "game/UnitClass.h"
#include "game/UnitRandom.h"

namespace {

constexpr int kSize = 28;
constexpr int kCell = 42;

// A laid-out fleet under fire: half the board shot at, so every state shows.
struct TBoard
{
    TRandom Random{7};
    TPirat Board{Random};
    TBoard()
    {
        Board.SetSize(kSize, kSize);
        Board.PlaceFleet({12, 10, 8, 6});
        for (int shot = 0; shot < kSize * kSize / 2; ++shot) {
            const auto x = static_cast<std::uint8_t>(Random.Random(kSize) + 1);
            const auto y = static_cast<std::uint8_t>(Random.Random(kSize) + 1);
            if (Board.ShotMap.at(x, y) == 0)
                Board.Shoot(x, y);
        }
    }
};

TBoard& Board()
{
    static TBoard board;
    return board;
}

std::unique_ptr<TPaintBox> Grid(const TCellPainter& images, bool hulls)
{
    auto grid = std::make_unique<TPaintBox>(images);
    grid->SetImageSource([](std::uint8_t x, std::uint8_t y) { return PlayerCellImage(Board().Board, x, y, true); });
    if (hulls)
        grid->SetPictureSource(
            [](std::uint8_t x, std::uint8_t y, int image) { return PlayerCellPicture(Board().Board, x, y, image); });
    grid->SetCells(kSize, kSize);
    return grid;
}

void Draw(benchmark::State& state, const TCellPainter& images, bool hulls)
{
    const std::unique_ptr<TPaintBox> grid = Grid(images, hulls);
    QImage target(grid->size() * images.PixelRatio(), QImage::Format_RGB32);
    target.setDevicePixelRatio(images.PixelRatio());
    grid->render(&target); // the pictures made once, as the window does on its first paint
    for (auto _ : state) {
        grid->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    if (const char* png = std::getenv("SHTORMAL_BOARD_PNG"); png && hulls)
        target.save(QString::fromLocal8Bit(png));
}

void DrawnLook(benchmark::State& state)
{
    const TSeaImages sea(kCell, state.range(0));
    Draw(state, sea, true);
}

void PlainLook(benchmark::State& state)
{
    const TCellImages plain(kCell, TCellImages::TStyle::Plain, state.range(0));
    Draw(state, plain, false);
}

// The first paint in the drawn look: its SVGs read and rendered at this size.
void DrawnLookFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        const TSeaImages sea(kCell, state.range(0));
        const std::unique_ptr<TPaintBox> grid = Grid(sea, true);
        QImage target(grid->size() * sea.PixelRatio(), QImage::Format_RGB32);
        target.setDevicePixelRatio(sea.PixelRatio());
        grid->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

BENCHMARK(PlainLook)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawnLook)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawnLookFirstPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
