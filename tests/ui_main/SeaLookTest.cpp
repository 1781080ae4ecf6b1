// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn look on the boards: ships joined into hulls as far as the player
// knows them, each side's last shot framed, a hit and a sinking animated on
// a clock the test drives (and not at all when less motion is asked for),
// and the end-of-game text readable over any cell.
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "MainFixture.h"
#include "ManualClock.h"
#include "forms/UnitBoardLook.h"
#include "forms/UnitBoardView.h"
#include "forms/UnitPaintBox.h"
#include "forms/UnitSeaImages.h"
#include "platform/ReducedMotion.h"

namespace mainwindowtest {
namespace {

using I = TCellImages::Index;

using testsupport::ManualClock;

// --- hulls, from the boards alone

class Hulls : public ::testing::Test
{
protected:
    Hulls()
    {
        board.SetSize(10, 10);
        board.Fleet = {4, 3, 2, 1}; // afloat, so that shots count
    }
    TRandom random{1};
    TPirat board{random};
};

TEST_F(Hulls, TheOwnFleetLiesInWholeHullsSternToBowEitherWayUp)
{
    ASSERT_TRUE(board.PlaceShip(3, 2, 2, Dir::Horizontal));
    ASSERT_TRUE(board.PlaceShip(4, 8, 3, Dir::Vertical));
    ASSERT_TRUE(board.PlaceShip(1, 2, 9, Dir::Horizontal));
    struct Case
    {
        int x, y;
        THullPart part;
        bool upright;
    };
    const Case cases[] = {{2, 2, THullPart::Stern, false}, {3, 2, THullPart::Middle, false},
                          {4, 2, THullPart::Bow, false},   {8, 3, THullPart::Bow, true},
                          {8, 4, THullPart::Middle, true}, {8, 6, THullPart::Stern, true},
                          {2, 9, THullPart::Single, false}};
    for (const Case& c : cases) {
        const auto x = static_cast<std::uint8_t>(c.x);
        const auto y = static_cast<std::uint8_t>(c.y);
        const TCellPicture picture = PlayerCellPicture(board, x, y, PlayerCellImage(board, x, y));
        EXPECT_EQ(picture.Image, I::ShipIntact) << c.x << "," << c.y;
        EXPECT_EQ(picture.Part, c.part) << c.x << "," << c.y;
        EXPECT_EQ(picture.Upright, c.upright) << c.x << "," << c.y;
    }
    EXPECT_EQ(PlayerCellPicture(board, 5, 5, PlayerCellImage(board, 5, 5)).Part, THullPart::None);
}

TEST_F(Hulls, AHitBurnsUntilTheWholeShipIsSunk)
{
    ASSERT_TRUE(board.PlaceShip(3, 2, 2, Dir::Horizontal));
    board.Shoot(3, 2);
    auto picture = [&](int x) {
        return PlayerCellPicture(board, static_cast<std::uint8_t>(x), 2,
                                 PlayerCellImage(board, static_cast<std::uint8_t>(x), 2));
    };
    EXPECT_EQ(picture(3).Image, I::HitAfloat);
    EXPECT_EQ(picture(2).Image, I::ShipIntact);
    board.Shoot(2, 2);
    board.Shoot(4, 2);
    for (const int x : {2, 3, 4})
        EXPECT_EQ(picture(x).Image, I::HitSunk) << x;
    EXPECT_EQ(picture(4).Part, THullPart::Bow);
}

// The Pirate's ships join only as far as the player has found them: a
// wounded ship's far ends stay open and say nothing of its length or way.
TEST_F(Hulls, ThePiratesShipsShowOnlyWhatWasFound)
{
    ASSERT_TRUE(board.PlaceShip(4, 3, 3, Dir::Vertical));
    ASSERT_TRUE(board.PlaceShip(1, 8, 8, Dir::Horizontal));
    auto picture = [&](int x, int y) {
        const auto cx = static_cast<std::uint8_t>(x);
        const auto cy = static_cast<std::uint8_t>(y);
        return PirateCellPicture(board, cx, cy, PirateCellImage(board, cx, cy));
    };
    board.Shoot(3, 4);
    EXPECT_EQ(picture(3, 4), (TCellPicture{I::HitAfloat, THullPart::Middle, false})) << "one hit: no way known";
    board.Shoot(3, 5);
    EXPECT_EQ(picture(3, 4), (TCellPicture{I::HitAfloat, THullPart::Middle, true}));
    EXPECT_EQ(picture(3, 3).Image, I::Water) << "a segment not found stays water";
    board.Shoot(3, 3);
    board.Shoot(3, 6);
    EXPECT_EQ(picture(3, 3), (TCellPicture{I::HitSunk, THullPart::Bow, true}));
    EXPECT_EQ(picture(3, 6), (TCellPicture{I::HitSunk, THullPart::Stern, true}));
    board.Shoot(8, 8);
    EXPECT_EQ(picture(8, 8), (TCellPicture{I::HitSunk, THullPart::Single, false}));
}

// --- the drawn look in the main window

class SeaLookWindow : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        m_services.SetAnimationClock(&clock);
        m_services.reducedMotion = [this]() { return reducedMotion; };
        MainWindowFixture::SetUp();
        TBoardOptions options = Main().BoardOptions();
        options.SeaLook = true;
        Main().ApplyBoardOptions(options);
        NewGame(SeedWithCoin(0));
    }

    TPaintBox* Grid(QWidget* grid) { return static_cast<TPaintBox*>(grid); }

    QPoint PirateSegment(int length)
    {
        for (int x = 1; x <= Pirate().SizeX; ++x)
            for (int y = 1; y <= Pirate().SizeY; ++y)
                if (Pirate().ShipMap.at(x, y) == length && Pirate().ShotMap.at(x, y) == 0)
                    return {x, y};
        return {};
    }

    // The cell as the grid shows it now, in device pixels.
    QImage Shown(QWidget* grid, QPoint cell)
    {
        const QImage shot = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int s = Grid(grid)->CellSize();
        const qreal r = shot.devicePixelRatio();
        return shot.copy(QRect(QPoint((cell.x() - 1) * s, (cell.y() - 1) * s) * r, QSize(s, s) * r));
    }

    QImage Picture(QWidget* grid, QPoint cell)
    {
        const auto& sea = dynamic_cast<const TSeaImages&>(Grid(grid)->Images());
        return sea.Draw(Grid(grid)->Picture(cell.x(), cell.y()));
    }

    void ClickCell(QWidget* grid, QPoint cell)
    {
        const int s = Grid(grid)->CellSize();
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint((cell.x() - 1) * s + s / 2, (cell.y() - 1) * s + s / 2));
    }

    ManualClock clock;
    bool reducedMotion = false;
};

TEST_F(SeaLookWindow, AHitIsAnimatedOnTheClockThenRestsOnItsPicture)
{
    ASSERT_TRUE(Main().BoardView().Look().Drawn());
    const QPoint segment = PirateSegment(4);
    ASSERT_FALSE(segment.isNull());
    ClickCell(Left(), segment);
    ASSERT_TRUE(clock.Running());
    EXPECT_TRUE(Main().BoardView().Look().Animating());
    const QImage resting = Picture(Left(), segment);
    EXPECT_NE(Shown(Left(), segment), resting) << "the first frame flashes over the hit";
    for (int frame = 1; frame < TBoardLook::kHitFrames; ++frame) {
        clock.Tick();
        EXPECT_TRUE(clock.Running()) << "frame " << frame;
    }
    clock.Tick();
    EXPECT_FALSE(clock.Running()) << "the clock stops with the last frame";
    EXPECT_FALSE(Main().BoardView().Look().Animating());
    // At rest: the burning hull, and the frame of the player's last shot round it.
    EXPECT_EQ(Grid(Left())->Picture(segment.x(), segment.y()).Image, I::HitAfloat);
    EXPECT_EQ(Grid(Left())->Highlight(), segment);
    const QImage shown = Shown(Left(), segment);
    const int inner = shown.width() / 2;
    EXPECT_EQ(shown.pixel(inner, inner), resting.pixel(inner, inner)) << "the frame keeps to the cell's edge";
}

TEST_F(SeaLookWindow, ASinkingRingsAlongTheWholeHull)
{
    QPoint single = PirateSegment(1);
    ASSERT_FALSE(single.isNull());
    ClickCell(Left(), single);
    ASSERT_TRUE(clock.Running());
    EXPECT_EQ(Grid(Left())->Picture(single.x(), single.y()).Image, I::HitSunk);
    int frames = 0;
    while (clock.Running() && frames < 100) {
        clock.Tick();
        ++frames;
    }
    EXPECT_EQ(frames, TBoardLook::kSinkFrames);
    EXPECT_EQ(Shown(Left(), single).pixel(2, 2), Picture(Left(), single).pixel(2, 2));
}

TEST_F(SeaLookWindow, NoAnimationWhenLessMotionIsAskedOrTheOptionIsOff)
{
    reducedMotion = true;
    ClickCell(Left(), PirateSegment(4));
    EXPECT_FALSE(clock.Running());
    EXPECT_FALSE(Main().BoardView().Look().Animating());
    reducedMotion = false;
    TBoardOptions options = Main().BoardOptions();
    options.Animations = false;
    Main().ApplyBoardOptions(options);
    const QPoint next = PirateSegment(3);
    ClickCell(Left(), next);
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(Grid(Left())->Highlight(), next) << "the last shot is still framed";
}

TEST_F(SeaLookWindow, EachSidesLastShotIsFramed)
{
    // A miss hands the turn to the Pirate, whose shots fall on the right grid.
    QPoint water;
    for (int x = 1; x <= 10 && water.isNull(); ++x)
        for (int y = 1; y <= 10 && water.isNull(); ++y)
            if (Pirate().ShipMap.at(x, y) <= 0)
                water = {x, y};
    ClickCell(Left(), water);
    EXPECT_EQ(Grid(Left())->Highlight(), water);
    ASSERT_GT(Player().Shots, 0);
    const QPoint framed = Grid(Right())->Highlight();
    ASSERT_FALSE(framed.isNull());
    EXPECT_NE(Player().ShotMap.at(framed.x(), framed.y()), 0) << "the Pirate fired there";
    // The options window closing lays the window out again; the frames stay.
    Main().ApplyBoardOptions(Main().BoardOptions());
    EXPECT_EQ(Grid(Left())->Highlight(), water);
    EXPECT_EQ(Grid(Right())->Highlight(), framed);
    // A new game has no last shots yet (unless the Pirate opens it).
    NewGame(SeedWithCoin(0));
    EXPECT_TRUE(Grid(Left())->Highlight().isNull());
    // Back in the plain look the player's own shot is not framed.
    TBoardOptions options = Main().BoardOptions();
    options.SeaLook = false;
    Main().ApplyBoardOptions(options);
    EXPECT_TRUE(Grid(Left())->Highlight().isNull());
    KeepScreenshot("sea_look_plain_again");
}

// --- the end-of-game text

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(QRgb p)
{
    return 0.2126 * Linear(qRed(p)) + 0.7152 * Linear(qGreen(p)) + 0.0722 * Linear(qBlue(p));
}

// Over the lightest and the busiest cells, the yellow letters stand at least
// 4.5:1 from the panel behind them, which the plain look's text over light water lacks.
TEST(SeaEndText, IsReadableOverEveryCell)
{
    for (const int image : {I::Band, I::ShipIntact, I::MissRing, I::Water}) {
        for (const bool panel : {true, false}) {
            const TSeaImages sea(14, 1.0);
            TPaintBox grid(sea);
            grid.SetImageSource([image](std::uint8_t, std::uint8_t) { return image; });
            grid.SetPictureSource([](std::uint8_t, std::uint8_t, int i) {
                return TCellPicture{i, THullPart::Middle, false};
            });
            grid.SetEndTextSource([]() {
                return QStringList{QStringLiteral("Конец Игры:"), QStringLiteral("Компьютер"),
                                   QStringLiteral("выиграл!!!")};
            });
            grid.SetEndTextPanel(panel);
            grid.SetCells(10, 10);
            const QImage shot = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The letters are the brightest yellow; behind them the panel, or the cells.
            std::vector<double> behind;
            const QRect area = panel ? grid.EndTextPanel().adjusted(2, 2, -2, -2) : QRect(0, 0, shot.width(), 90);
            ASSERT_FALSE(area.isEmpty());
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb p = shot.pixel(x, y);
                    if (!(qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80))
                        behind.push_back(Luminance(p));
                }
            std::sort(behind.begin(), behind.end());
            const double lightest = behind[behind.size() * 9 / 10]; // the light part of what stands behind
            const double contrast = (Luminance(qRgb(255, 255, 0)) + 0.05) / (lightest + 0.05);
            if (panel) {
                EXPECT_GE(contrast, 4.5) << "picture " << image;
            } else if (image == I::Band) {
                EXPECT_LT(contrast, 4.5) << "without the panel the calm water is too light";
            }
        }
    }
}

// --- the desktop's wish for less motion

TEST(ReducedMotionSetting, GtksAndKdesSwitchesAreRead)
{
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("gtk-3.0"));
    auto write = [&](const QString& file, const QByteArray& text) {
        QFile f(home.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    EXPECT_FALSE(ReducedMotion::SystemAsks());
    write(QStringLiteral("gtk-3.0/settings.ini"), "[Settings]\ngtk-enable-animations=true\n");
    EXPECT_FALSE(ReducedMotion::SystemAsks());
    write(QStringLiteral("gtk-3.0/settings.ini"), "[Settings]\ngtk-enable-animations=false\n");
    EXPECT_TRUE(ReducedMotion::SystemAsks());
    write(QStringLiteral("gtk-3.0/settings.ini"), "[Settings]\ngtk-enable-animations=1\n");
    write(QStringLiteral("kdeglobals"), "[KDE]\nAnimationDurationFactor=0\n");
    EXPECT_TRUE(ReducedMotion::SystemAsks());
    write(QStringLiteral("kdeglobals"), "[KDE]\nAnimationDurationFactor=0.5\n");
    EXPECT_FALSE(ReducedMotion::SystemAsks());
    qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
} // namespace mainwindowtest
