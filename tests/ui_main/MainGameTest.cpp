// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games against the Pirate, played by clicking the real grids.
#include <QAction>
#include <QMenu>
#include <QScopeGuard>

#include <sys/mount.h>

#include "MainFixture.h"
#include "SmallFileSystem.h"
#include "forms/UnitEditor.h"

namespace mainwindowtest {
namespace {

using Game = MainWindowFixture;

TEST_F(Game, NewGameDrawsFleetsThenTossesTheCoinFromTheOneGenerator)
{
    for (std::uint32_t coin : {0u, 1u}) {
        const std::uint32_t seed = SeedWithCoin(coin);
        NewGame(seed);
        // Replaying the seed in the same order gives the same two fleets.
        TRandom replay(seed);
        TPirat pirate(replay);
        TPirat player(replay);
        pirate.SetSize(10, 10);
        pirate.PlaceFleet({4, 3, 2, 1});
        player.SetSize(10, 10);
        player.PlaceFleet({4, 3, 2, 1});
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y) {
                ASSERT_EQ(Pirate().ShipMap.at(x, y), pirate.ShipMap.at(x, y));
                ASSERT_EQ(Player().ShipMap.at(x, y), player.ShipMap.at(x, y));
            }
        EXPECT_EQ(Pirate().Shots, 0);
        EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Ваш ход")) << "whoever opened";
        if (coin == 0) {
            EXPECT_EQ(Player().Shots, 0);
        } else {
            // The Pirate opened: its shots are drawn and counted, and it ended on a miss.
            EXPECT_GE(Player().Shots, 1);
            EXPECT_FALSE(Player().LastHit);
            EXPECT_EQ(Main().StatusText(TStatusPanel::PirateShots), QStringLiteral("Выстр. %1").arg(Player().Shots));
            EXPECT_EQ(Main().StatusText(TStatusPanel::PirateHits), QStringLiteral("Попад. %1").arg(Player().Hits));
            int shown = 0;
            for (int x = 1; x <= 10; ++x)
                for (int y = 1; y <= 10; ++y)
                    if (Player().ShotMap.at(x, y) == CellCode::Miss) {
                        EXPECT_EQ(ShownImage(Right(), x, y), TCellImages::MissRing);
                        ++shown;
                    }
            EXPECT_EQ(shown, Player().Shots - Player().Hits);
            EXPECT_TRUE(sounds.empty()); // the Pirate's shots are silent
        }
    }
}

TEST_F(Game, PlayerSinksTheWholeFleetAndTheEndRepeatsOnLaterClicks)
{
    NewGame(SeedWithCoin(0));
    const std::vector<QPoint> ships = ShipCells(Pirate());
    ASSERT_EQ(ships.size(), 20u);
    // The text stands over the left grid before the victory window opens, and
    // the hall-of-fame check (its name box) comes only after that window.
    int yellowAtVictory = 0;
    int dialogsAtVictory = -1;
    OnVictory([&]() {
        ++gameOverScreens;
        yellowAtVictory = YellowPixels(Left());
        dialogsAtVictory = Answerer().otherDialogs;
    });
    Answerer();
    int fired = 0;
    for (const QPoint& cell : ships) {
        Click(Left(), cell.x(), cell.y());
        ++fired;
        const QString result = Main().StatusText(TStatusPanel::Result);
        const bool afloat = Pirate().IsAfloat(static_cast<std::uint8_t>(cell.x()), static_cast<std::uint8_t>(cell.y()));
        const QString said = afloat ? QStringLiteral("Ранил!") : QStringLiteral("Убил!");
        EXPECT_EQ(result, Pirate().AllSunk() ? said + QStringLiteral(" Вы выиграли!") : said);
        EXPECT_EQ(sounds.back(), afloat ? 2 : 3);
        EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerShots), QStringLiteral("Выстр. %1").arg(fired));
        EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerHits), QStringLiteral("Попад. %1").arg(fired));
        if (fired < 20) {
            EXPECT_EQ(gameOverScreens, 0);
        }
    }
    // Every hit kept the turn: the Pirate never fired.
    EXPECT_EQ(Player().Shots, 0);
    EXPECT_TRUE(Pirate().AllSunk());
    EXPECT_EQ(gameOverScreens, 1);
    EXPECT_GT(yellowAtVictory, 50);
    EXPECT_EQ(dialogsAtVictory, 0);
    EXPECT_EQ(Answerer().otherDialogs, 1); // 20 shots beat the standing record: the name is asked
    KeepScreenshot("player-won");
    EXPECT_GT(YellowPixels(Left()), 50);
    EXPECT_EQ(YellowPixels(Right()), 0);
    // A cell far from the text shows the sunk picture.
    const QPoint low = *std::max_element(ships.begin(), ships.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    if (low.y() >= 8) {
        EXPECT_EQ(ShownImage(Left(), low.x(), low.y()), TCellImages::HitSunk);
    }

    // Later clicks of either button fire nothing and run the end sequence again.
    const std::size_t soundsBefore = sounds.size();
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (Pirate().ShotMap.at(x, y) == 0 || Pirate().ShotMap.at(x, y) == CellCode::Cleared) {
                Click(Left(), x, y);
                Click(Left(), x, y, Qt::RightButton);
                EXPECT_EQ(Pirate().Shots, 20);
                EXPECT_NE(Pirate().ShotMap.at(x, y), CellCode::Mark);
                EXPECT_EQ(gameOverScreens, 3);
                EXPECT_EQ(sounds.size(), soundsBefore);
                EXPECT_TRUE(Answerer().boxes.empty());
                return;
            }
    FAIL() << "no cell left to click";
}

TEST_F(Game, MissHandsTheTurnToThePirate)
{
    NewGame(SeedWithCoin(0));
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (Pirate().ShipMap.at(x, y) <= 0) {
                Click(Left(), x, y);
                EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Мимо.. Ваш ход"));
                EXPECT_EQ(sounds, std::vector<std::uint8_t>{1});
                EXPECT_EQ(Pirate().ShotMap.at(x, y), CellCode::Miss);
                EXPECT_EQ(ShownImage(Left(), x, y), TCellImages::MissRing);
                EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerShots), QStringLiteral("Выстр. 1"));
                EXPECT_EQ(Main().StatusText(TStatusPanel::PlayerHits), QStringLiteral("Попад. 0"));
                EXPECT_GE(Player().Shots, 1);
                EXPECT_EQ(Main().StatusText(TStatusPanel::PirateShots),
                          QStringLiteral("Выстр. %1").arg(Player().Shots));
                // The same cell again is ignored: nothing counted, heard or fired back.
                const int pirateShots = Player().Shots;
                Click(Left(), x, y);
                EXPECT_EQ(Pirate().Shots, 1);
                EXPECT_EQ(Player().Shots, pirateShots);
                EXPECT_EQ(sounds.size(), 1u);
                return;
            }
}

TEST_F(Game, PirateWinsRevealsItsShipsAndRepeatsTheBox)
{
    NewGame(SeedWithCoin(0));
    // The loss is announced in a modal message box, so the answering timer must be running before
    // the Pirate can win.
    Answerer();
    const std::vector<QPoint> ships = ShipCells(Pirate());
    // Hit one ship of the Pirate, then only miss until the Pirate wins.
    Click(Left(), ships.front().x(), ships.front().y());
    // Ship cells are skipped because a hit would keep the turn from the Pirate. Both loops test
    // AllSunk, as one more click after the loss would repeat the box and break the count of
    // exactly one below.
    for (int x = 1; x <= 10 && !Player().AllSunk(); ++x)
        for (int y = 1; y <= 10 && !Player().AllSunk(); ++y)
            if (Pirate().ShipMap.at(x, y) <= 0 && !Pirate().AlreadyShot(x, y))
                Click(Left(), x, y);
    ASSERT_TRUE(Player().AllSunk());
    ASSERT_EQ(Answerer().boxes.size(), 1u);
    // Refers into a vector that grows with each further box, so it must not be read after the
    // later clicks.
    const auto& box = Answerer().boxes.front();
    EXPECT_EQ(box.text, QStringLiteral("Конец Игры: Компьютер выиграл!!!"));
    EXPECT_EQ(box.caption, QStringLiteral("Штормаль"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_EQ(sounds.back(), 9);
    EXPECT_EQ(Main().StatusText(TStatusPanel::PirateShots), QStringLiteral("Выстр. %1").arg(Player().Shots));
    EXPECT_EQ(Main().StatusText(TStatusPanel::PirateHits), QStringLiteral("Попад. 20"));

    // Unfound ships are revealed; the one hit stays a hit.
    for (const QPoint& c : ships) {
        const std::int8_t code = Pirate().ShotMap.at(c.x(), c.y());
        // The first ship cell was hit by the opening click and keeps its positive code; a ship
        // cell without one must have turned to Revealed.
        if (c == ships.front()) {
            EXPECT_GT(code, 0);
        } else if (code <= 0) {
            EXPECT_EQ(code, CellCode::Revealed);
        }
    }
    for (const QPoint& c : ships)
        if (Pirate().ShotMap.at(c.x(), c.y()) == CellCode::Revealed) {
            EXPECT_EQ(ShownImage(Left(), c.x(), c.y()), TCellImages::ShipIntact);
            // One revealed cell is enough to check the picture.
            break;
        }
    EXPECT_GT(YellowPixels(Right()), 50);
    EXPECT_EQ(YellowPixels(Left()), 0);
    EXPECT_EQ(gameOverScreens, 0);
    KeepScreenshot("pirate-won");

    // Any later click on the left grid repeats the box and the sound, firing nothing.
    const int shots = Pirate().Shots;
    Click(Left(), 1, 1, Qt::RightButton);
    Click(Left(), 10, 10);
    // The box shown at the loss plus one for each of the two clicks, whichever button was used.
    EXPECT_EQ(Answerer().boxes.size(), 3u);
    EXPECT_EQ(Pirate().Shots, shots);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 9), 3);
}

// The disk is full at the end of a game: the statistics are not written and
// the player is told why, after the end of the game was shown.
TEST_F(Game, StatisticsOnAFullDiskAreReportedAfterTheEnd)
{
    NewGame(SeedWithCoin(0));
    Answerer();
    const QString folder = QFileInfo(TestPath("Tarvik.conf")).absolutePath();
    if (!testsupport::MountSmallFileSystem(folder))
        GTEST_SKIP() << "cannot mount a small file system here";
    auto unmount = qScopeGuard([&]() { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); });
    {
        QFile filler(TestPath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) { }
    }
    for (int x = 1; x <= 10 && !Player().AllSunk(); ++x)
        for (int y = 1; y <= 10 && !Player().AllSunk(); ++y)
            if (Pirate().ShipMap.at(x, y) <= 0 && !Pirate().AlreadyShot(x, y))
                Click(Left(), x, y);
    ASSERT_TRUE(Player().AllSunk());
    ASSERT_EQ(Answerer().boxes.size(), 2u);
    EXPECT_EQ(Answerer().boxes[0].text, QStringLiteral("Конец Игры: Компьютер выиграл!!!"));
    const QString said = Answerer().boxes[1].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Не удалось записать статистику игр.\n"))) << said.toStdString();
    EXPECT_TRUE(said.contains(TestPath("Tarvik.conf"))) << "and why: " << said.toStdString();
    EXPECT_EQ(Answerer().boxes[1].caption, QStringLiteral("Штормаль"));
}

TEST_F(Game, RightButtonTogglesMarksAndFirstPixelsDesignateTheFirstCell)
{
    NewGame(SeedWithCoin(0));
    struct Press
    {
        QPoint pixel;
        QPoint cell;
        std::int8_t after;
    };
    // QTest takes the point (0, 0) for the middle of the widget, so the first
    // column and row are pressed at (0, 5) and (5, 0).
    const Press presses[] = {
        {{0, 5}, {1, 1}, CellCode::Mark},    {{13, 13}, {1, 1}, CellCode::Water},    {{5, 0}, {1, 1}, CellCode::Mark},
        {{14, 1}, {2, 1}, CellCode::Mark},   {{139, 139}, {10, 10}, CellCode::Mark}, {{0, 14}, {1, 2}, CellCode::Mark},
        {{27, 13}, {2, 1}, CellCode::Water},
    };
    for (const Press& p : presses) {
        QTest::mouseClick(Left(), Qt::RightButton, {}, p.pixel);
        EXPECT_EQ(Pirate().ShotMap.at(p.cell.x(), p.cell.y()), p.after) << p.pixel.x() << "," << p.pixel.y();
        EXPECT_EQ(ShownImage(Left(), p.cell.x(), p.cell.y()),
                  p.after == CellCode::Mark ? TCellImages::MarkBuoy : TCellImages::Water);
    }
    // A marked cell cannot be fired at until it is unmarked.
    Click(Left(), 10, 10);
    EXPECT_EQ(Pirate().Shots, 0);
    EXPECT_EQ(Pirate().ShotMap.at(10, 10), CellCode::Mark);
    // The middle button does nothing.
    Click(Left(), 5, 5, Qt::MiddleButton);
    EXPECT_EQ(Pirate().ShotMap.at(5, 5), CellCode::Water);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Game, MarksOnClearedAndFiredCells)
{
    NewGame(SeedWithCoin(0));
    // Sink a one-deck ship: its band becomes cleared water.
    QPoint single;
    // A one-deck ship has 1 in ShipMap, so a single hit sinks it and the surrounding water is
    // cleared at once.
    for (const QPoint& c : ShipCells(Pirate()))
        if (Pirate().ShipMap.at(c.x(), c.y()) == 1) {
            single = c;
            break;
        }
    Click(Left(), single.x(), single.y());
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Убил!"));
    EXPECT_EQ(ShownImage(Left(), single.x(), single.y()), TCellImages::HitSunk);
    // A negative x means nothing has been found yet. The outer loop tests it because the break
    // leaves only the inner one.
    QPoint cleared(-1, -1);
    for (int dx = -1; dx <= 1 && cleared.x() < 0; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = single.x() + dx;
            const int y = single.y() + dy;
            // The bounds come first so that a ship at the edge, say in column 1 with dx = -1,
            // never leads to a read at column 0.
            if (x >= 1 && x <= 10 && y >= 1 && y <= 10 && Pirate().ShotMap.at(x, y) == CellCode::Cleared) {
                cleared = {x, y};
                break;
            }
        }
    ASSERT_GE(cleared.x(), 1);
    Click(Left(), cleared.x(), cleared.y(), Qt::RightButton);
    EXPECT_EQ(Pirate().ShotMap.at(cleared.x(), cleared.y()), CellCode::Mark);
    Click(Left(), cleared.x(), cleared.y(), Qt::RightButton);
    // Unmarking does not bring the cleared state back: the cell goes from Cleared to Mark to plain
    // Water.
    EXPECT_EQ(Pirate().ShotMap.at(cleared.x(), cleared.y()), CellCode::Water);
    EXPECT_EQ(ShownImage(Left(), cleared.x(), cleared.y()), TCellImages::Water);
    // A hit stays a hit.
    Click(Left(), single.x(), single.y(), Qt::RightButton);
    EXPECT_EQ(Pirate().ShotMap.at(single.x(), single.y()), 1);
}

TEST_F(Game, RightGridFiresNothingAndOpensItsMenu)
{
    NewGame(SeedWithCoin(0));
    // Walks the diagonal, so every column and every row of the grid is clicked once.
    for (int x = 1; x <= 10; ++x)
        Click(Right(), x, x);
    EXPECT_EQ(Pirate().Shots, 0);
    EXPECT_EQ(Player().Shots, 0);
    EXPECT_TRUE(sounds.empty());

    auto* popup = Main().findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(popup);
    Click(Right(), 3, 3, Qt::RightButton);
    // The click has returned with the menu still open, so the menu must be shown without waiting
    // for a choice; opening it modally would hang the test here.
    EXPECT_TRUE(popup->isVisible());
    popup->close();
    EXPECT_EQ(Player().Shots, 0);
}

TEST_F(Game, EditorIsMadeWhenFirstOpenedAndKept)
{
    Answerer().SetAnswer(QMessageBox::Yes); // "the current game will be lost": go on
    EXPECT_EQ(Main().Editor(), nullptr);
    TFormEditor* first = nullptr;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        Main().Action(TActionId::Editor)->trigger();
        ASSERT_NE(Main().Editor(), nullptr);
        EXPECT_TRUE(Main().Editor()->isVisible());
        if (!first)
            first = Main().Editor();
        EXPECT_EQ(Main().Editor(), first) << "made once and kept";
        EXPECT_EQ(Main().Editor()->parentWidget(), &Main()) << "the main window's own child";
        Main().Editor()->hide();
    }
}

TEST_F(Game, ClicksAreIgnoredWhileTheEditorShows)
{
    NewGame(SeedWithCoin(0));
    // Gets the editor directly instead of through its action, so no question about the current
    // game stands in the way.
    TFormEditor& editor = Main().EnsureEditor();
    editor.show();
    ASSERT_TRUE(editor.isVisible());
    Click(Left(), 1, 1);
    Click(Left(), 2, 2, Qt::RightButton);
    EXPECT_EQ(Pirate().Shots, 0);
    EXPECT_EQ(Pirate().ShotMap.at(2, 2), CellCode::Water);
    editor.hide();
}

TEST_F(Game, AnAgreedGameWithoutItsCoinTakesNoShotAndNewGameIsThePiratesAgain)
{
    NewGame(SeedWithCoin(0));
    // A network game laid out whose coin never came, as one hosted that nobody joined.
    ASSERT_TRUE(Main().Game().NewAgreedGame(10, 10, {4, 3, 2, 1}));
    Click(Left(), 2, 2); // no turn of the player's in a network game that has not begun
    EXPECT_EQ(Pirate().Shots, 0);
    Click(Left(), 1, 1, Qt::RightButton); // marks stay the player's own
    EXPECT_EQ(Pirate().ShotMap.at(1, 1), CellCode::Mark);
    Main().Config().ApplyVariant(0);
    Main().Action(TActionId::NewGame)->trigger();
    EXPECT_TRUE(Main().Game().InProgress());
    EXPECT_EQ(Pirate().SizeX, 5);
    EXPECT_EQ(Pirate().ShotMap.at(1, 1), CellCode::Water);
}

TEST_F(Game, DisabledNewGameKeepsTheGame)
{
    NewGame(SeedWithCoin(0));
    Click(Left(), 4, 4, Qt::RightButton);
    QAction* newGame = Main().Action(TActionId::NewGame);
    newGame->setEnabled(false);
    newGame->trigger();
    EXPECT_EQ(Pirate().ShotMap.at(4, 4), CellCode::Mark);
    newGame->setEnabled(true);
    newGame->trigger();
    EXPECT_EQ(Pirate().ShotMap.at(4, 4), CellCode::Water);
}

struct FallbackCase
{
    int gameKind;
    std::uint8_t sizeX, sizeY; // left by a loaded game
    TFleetPlan plan;
    int expectedSize;
    TFleetPlan expectedPlan;
};

TEST_F(Game, PlanThatDoesNotFitFallsBackToTheVariant)
{
    const FallbackCase cases[] = {
        {1, 5, 5, {4, 3, 2, 1}, 10, {4, 3, 2, 1}}, // a 5 x 5 saved game, then a new game
        {0, 5, 5, {4, 3, 2, 1}, 5, {2, 1}},        // a 5 x 5 game with a big map's fleet
        {4, 10, 10, {12, 11, 10, 9}, 10, {4, 3, 2, 1}},
    };
    for (const FallbackCase& c : cases) {
        TGameConfig& config = Main().Config();
        config.GameKind = c.gameKind;
        config.BoardSizeX = c.sizeX;
        config.BoardSizeY = c.sizeY;
        config.FleetPlan = c.plan;
        Main().Action(TActionId::NewGame)->trigger();
        EXPECT_EQ(config.BoardSizeX, c.expectedSize);
        EXPECT_EQ(config.FleetPlan, c.expectedPlan);
        for (TPirat* board : {&Pirate(), &Player()}) {
            EXPECT_EQ(board->SizeX, c.expectedSize);
            EXPECT_FALSE(board->AllSunk());
            int segments = 0;
            for (int x = 1; x <= board->SizeX; ++x)
                for (int y = 1; y <= board->SizeY; ++y)
                    segments += board->ShipMap.at(x, y) > 0;
            int expected = 0;
            for (std::size_t k = 0; k < c.expectedPlan.size(); ++k)
                expected += static_cast<int>(k + 1) * c.expectedPlan[k];
            EXPECT_EQ(segments, expected);
        }
        EXPECT_EQ(Left()->width(), c.expectedSize * 14);
    }
}

} // namespace
} // namespace mainwindowtest
