// SPDX-License-Identifier: GPL-3.0-or-later
// The Pirate's turn shown shot by shot on a clock the test drives: the
// grids wait for it, its last shot stays framed, and a save or the tray in
// the middle of it keeps the whole turn.
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "MainFixture.h"
#include "ManualClock.h"
#include "forms/UnitCellNames.h"
#include "forms/UnitPaintBox.h"
#include "forms/UnitScreenReader.h"
#include "game/UnitGame.h"
#include "game/UnitSavedGame.h"

namespace mainwindowtest {
namespace {

using testsupport::ManualClock;

// Gives the first cell, row by row from (1, 1), that holds no ship and has not been shot at or
// marked. If (1, 1) holds a ship and (2, 1) is clear, the result is X = 2, Y = 1. With no such
// cell left it returns an empty TCell.
TCell FirstWater(const TPirat& board)
{
    for (int y = 1; y <= board.SizeY; ++y)
        for (int x = 1; x <= board.SizeX; ++x)
            if (board.ShipMap.at(x, y) <= 0 && board.ShotMap.at(x, y) == 0)
                return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
    return {};
}

// What the instant Pirate does in the same game after the player's first miss.
struct Reference
{
    explicit Reference(std::uint32_t seed)
        : game(seed)
    {
        game.NewGame();
        miss = FirstWater(game.PirateBoard());
        shots = game.PlayerShot(miss.X, miss.Y).OpponentShots;
    }
    TGame game;
    TCell miss{};
    std::vector<TShotReport> shots;
};

// A seed where the player opens and the Pirate's first turn has three shots or more.
std::uint32_t SeedWithLongTurn()
{
    for (std::uint32_t seed = 1;; ++seed) {
        Reference r(seed);
        if (r.game.PlayerBoard().Shots == static_cast<int>(r.shots.size()) && r.shots.size() >= 3 &&
            r.game.InProgress())
            return seed;
    }
}

class PacedTurn : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Services().SetPaceClock(&clock);
        TBoardOptions options = Main().BoardOptions();
        options.PacedPirate = true;
        Main().ApplyBoardOptions(options);
        seed = SeedWithLongTurn();
        NewGame(seed);
        ref = std::make_unique<Reference>(seed);
        ASSERT_EQ(Player().Shots, 0) << "the player opens";
    }
    void TearDown() override
    {
        Services().SetPaceClock(nullptr);
        MainWindowFixture::TearDown();
    }

    void Miss() { Click(Left(), ref->miss.X, ref->miss.Y); }
    QString Status() { return Main().StatusText(TStatusPanel::Result); }
    QPoint Framed() { return static_cast<TPaintBox*>(Right())->Highlight(); }
    bool SameAsReference()
    {
        return WriteSavedGame(Pirate(), Player()) == WriteSavedGame(ref->game.PirateBoard(), ref->game.PlayerBoard());
    }

    ManualClock clock;
    std::uint32_t seed = 0;
    std::unique_ptr<Reference> ref;
};

// Records what each announcement of the result panel said.
struct ResultReader : TScreenReader
{
    void NameChanged(QObject* object) override
    {
        if (auto* label = qobject_cast<QLabel*>(object); label && label->objectName() == QStringLiteral("Panel2"))
            said << label->accessibleName();
    }
    QStringList said;
};

// A screen reader hears the player's result before "Ход Пирата…" takes its
// place, then each of the Pirate's shots with its cell as it falls.
TEST_F(PacedTurn, TheResultIsToldBeforeThePiratesTurnAndEachShotAsItFalls)
{
    ResultReader reader;
    Services().SetScreenReader(&reader);
    Miss();
    EXPECT_EQ(Status(), QStringLiteral("Ход Пирата…"));
    EXPECT_EQ(reader.said, QStringList{QStringLiteral("Мимо.. Ход Пирата…")});
    for (std::size_t i = 0; i < ref->shots.size(); ++i) {
        clock.Tick();
        ASSERT_EQ(reader.said.size(), i + 2);
        const QString shot = TCellNames::Shot(QStringLiteral("Пират"), ref->shots[i]) + QLatin1Char('.');
        const bool last = i + 1 == ref->shots.size();
        EXPECT_EQ(reader.said.back(), last ? shot + QStringLiteral(" Ваш ход.") : shot);
    }
    Services().SetScreenReader(nullptr);
}

TEST_F(PacedTurn, ShotsAppearOneAtATimeWhileTheGridsWait)
{
    Miss();
    EXPECT_TRUE(clock.Running());
    EXPECT_TRUE(Main().PirateTurnShowing());
    EXPECT_EQ(Status(), QStringLiteral("Ход Пирата…"));
    auto* result = Main().findChild<QLabel*>(QStringLiteral("Panel2"));
    ASSERT_TRUE(result);
    EXPECT_LE(QFontMetrics(result->font()).horizontalAdvance(Status()), result->width()) << "the text is not cut";
    EXPECT_EQ(Player().Shots, 0) << "nothing of the turn before the first tick";

    // Neither a click nor a key on the Pirate's grid fires during the turn.
    const TCell other = [&] {
        // The opening miss is entered in a copy, so FirstWater() passes over it to another clear
        // cell and the real board stays untouched.
        TPirat copy = Pirate();
        copy.ShotMap.at(ref->miss.X, ref->miss.Y) = CellCode::Miss;
        return FirstWater(copy);
    }();
    Click(Left(), other.X, other.Y);
    // The cursor goes to the cell just clicked, so the click and both keys aim at one cell and a
    // single check covers them.
    static_cast<TPaintBox*>(Left())->SetCursor(QPoint(other.X, other.Y));
    QTest::keyClick(Left(), Qt::Key_Space);
    QTest::keyClick(Left(), Qt::Key_M);
    EXPECT_EQ(Pirate().ShotMap.at(other.X, other.Y), CellCode::Water);
    EXPECT_EQ(Pirate().Shots, 1);

    for (std::size_t i = 0; i < ref->shots.size(); ++i) {
        SCOPED_TRACE(i);
        clock.Tick();
        const TCell cell = ref->shots[i].Cell;
        // Each tick adds exactly one shot: after the tick with i = 0 the board counts 1.
        EXPECT_EQ(Player().Shots, static_cast<int>(i + 1));
        EXPECT_NE(Player().ShotMap.at(cell.X, cell.Y), 0);
        EXPECT_EQ(Framed(), QPoint(cell.X, cell.Y));
        EXPECT_EQ(ShownImage(Right(), cell.X, cell.Y), -1) << "the latest shot is framed";
        // The last shot is left out because it has no successor to look up, and by then the status
        // has changed to the player's turn.
        if (i + 1 < ref->shots.size()) {
            EXPECT_EQ(Status(), QStringLiteral("Ход Пирата…"));
            const TCell next = ref->shots[i + 1].Cell;
            EXPECT_EQ(Player().ShotMap.at(next.X, next.Y), 0) << "the next shot is not there yet";
        }
    }
    EXPECT_FALSE(clock.Running());
    EXPECT_FALSE(Main().PirateTurnShowing());
    EXPECT_EQ(Status(), QStringLiteral("Ваш ход"));
    EXPECT_TRUE(SameAsReference());
    KeepScreenshot("paced_turn");

    // The frame stays until the player's next shot.
    const TCell last = ref->shots.back().Cell;
    EXPECT_EQ(Framed(), QPoint(last.X, last.Y));
    Click(Left(), other.X, other.Y); // water: a miss, and the Pirate's next turn waits for the clock
    EXPECT_EQ(Pirate().Shots, 2);
    EXPECT_TRUE(Framed().isNull());
}

TEST_F(PacedTurn, ASaveInTheMiddleKeepsTheWholeTurn)
{
    QTemporaryDir dir;
    UseSavePath(dir.filePath(QStringLiteral("d$v$s.sys")));
    const TShellPaths& paths = Main().Paths();
    Answerer().SetAnswer(QMessageBox::Yes);
    Miss();
    clock.Tick();
    ASSERT_TRUE(Main().PirateTurnShowing());
    Main().Action(TActionId::SaveGame)->trigger();
    EXPECT_FALSE(clock.Running());
    EXPECT_FALSE(Main().PirateTurnShowing());
    QFile file(paths.SavePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    const std::vector<std::uint8_t> expected = WriteSavedGame(ref->game.PirateBoard(), ref->game.PlayerBoard());
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.end()), expected);
    EXPECT_TRUE(SameAsReference());
}

TEST_F(PacedTurn, HidingToTheTrayInTheMiddleDrawsTheWholeTurn)
{
    Services().tray = true;
    Miss();
    clock.Tick();
    ASSERT_TRUE(Main().PirateTurnShowing());
    Main().close();
    EXPECT_FALSE(Main().isVisible());
    EXPECT_FALSE(clock.Running());
    EXPECT_FALSE(Main().PirateTurnShowing());
    EXPECT_TRUE(SameAsReference());
    EXPECT_EQ(Status(), QStringLiteral("Ваш ход"));
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    for (const TShotReport& shot : ref->shots)
        EXPECT_NE(ShownImage(Right(), shot.Cell.X, shot.Cell.Y), TCellImages::Water) << "drawn after the tray";
}

TEST_F(PacedTurn, SwitchedOffTheTurnIsInstantAgain)
{
    TBoardOptions options = Main().BoardOptions();
    options.PacedPirate = false;
    Main().ApplyBoardOptions(options);
    NewGame(seed);
    Miss();
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(Player().Shots, static_cast<int>(ref->shots.size()));
    EXPECT_EQ(Status(), QStringLiteral("Мимо.. Ваш ход"));
    EXPECT_TRUE(SameAsReference());
}

} // namespace
} // namespace mainwindowtest
