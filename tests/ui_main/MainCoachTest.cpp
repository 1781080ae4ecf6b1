// SPDX-License-Identifier: GPL-3.0-or-later
// The coach over the Pirate's grid: off at start, shown and hidden by the
// key H and its button, heard by a screen reader as "Б7: 34 %", worked out
// away from the window's thread on a large board; a game played with it
// enters neither the hall of fame nor the statistics but is counted apart,
// and the player's layout is remembered at the end of every game.
#include <QAction>
#include <QRegularExpression>
#include <QToolButton>

#include "MainFixture.h"
#include "WaitFor.h"
#include "forms/UnitPaintBox.h"
#include "game/UnitGameConfig.h"
#include "platform/LayoutMemory.h"
#include "platform/PlayStatistics.h"

using namespace mainwindowtest;

namespace {

class Coach : public MainWindowFixture
{
protected:
    QAction* CoachAction() { return Main().Action(TActionId::Coach); }
    QString CellText(int column, int row) { return static_cast<TPaintBox*>(Left())->CellText(column, row); }
};

const QRegularExpression kChanceText(QStringLiteral("^[А-Я]\\d+: \\d+ %$"));

} // namespace

TEST_F(Coach, TheKeyShowsTheChancesAndAGameWithThemCountsApart)
{
    NewGame(SeedWithCoin(0));
    ASSERT_NE(CoachAction(), nullptr);
    EXPECT_TRUE(CoachAction()->isCheckable());
    EXPECT_FALSE(CoachAction()->isChecked()) << "off at start";
    EXPECT_NE(Main().findChild<QToolButton*>(QStringLiteral("ToolButtonCoach")), nullptr);
    EXPECT_EQ(CellText(2, 7), QStringLiteral("Б7, не обстреляна"));
    const QImage plain = Left()->grab().toImage();

    QTest::keyClick(&Main(), Qt::Key_H);
    ASSERT_TRUE(CoachAction()->isChecked());
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("С подсказкой: игра не идёт в рекорды"));
    EXPECT_TRUE(kChanceText.match(CellText(2, 7)).hasMatch()) << CellText(2, 7).toStdString();
    EXPECT_NE(Left()->grab().toImage(), plain) << "the unknown cells are shaded";
    KeepScreenshot("coach");

    Answerer();
    const std::vector<QPoint> ships = ShipCells(Pirate());
    Click(Left(), ships.front().x(), ships.front().y());
    EXPECT_EQ(CellText(ships.front().x(), ships.front().y()).contains(QLatin1Char('%')), false)
        << "a cell fired at has no chance told";
    for (const QPoint& cell : ships)
        Click(Left(), cell.x(), cell.y());
    ASSERT_TRUE(Pirate().AllSunk());
    EXPECT_EQ(Answerer().otherDialogs, 0) << "no name is asked for the hall of fame";
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Игра с подсказкой: в рекорды не вошла"));
    const TPlayRecord record =
        TPlayStatistics(Main().Store()).Read(Main().Config().PirateLevel, Main().Config().GameKind);
    EXPECT_EQ(record.played, 0);
    EXPECT_EQ(record.coached, 1);
    const auto counts = TLayoutMemory(Main().Store()).Counts();
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].layouts, 1) << "the player's layout is remembered";

    // Hidden again, the next game counts for the records.
    QTest::keyClick(&Main(), Qt::Key_H);
    EXPECT_FALSE(CoachAction()->isChecked());
    EXPECT_FALSE(CellText(2, 7).contains(QLatin1Char('%'))) << CellText(2, 7).toStdString();
    NewGame(SeedWithCoin(0));
    for (const QPoint& cell : ShipCells(Pirate()))
        Click(Left(), cell.x(), cell.y());
    const TPlayRecord after =
        TPlayStatistics(Main().Store()).Read(Main().Config().PirateLevel, Main().Config().GameKind);
    EXPECT_EQ(after.played, 1);
    EXPECT_EQ(after.coached, 1);
    EXPECT_EQ(Answerer().otherDialogs, 1) << "now the name is asked";
    EXPECT_EQ(TLayoutMemory(Main().Store()).Counts()[0].layouts, 2);
}

TEST_F(Coach, ShownBeforeTheGameTheNewGameIsCoachedToo)
{
    NewGame(SeedWithCoin(0));
    CoachAction()->trigger();
    NewGame(SeedWithCoin(0));
    Answerer();
    for (const QPoint& cell : ShipCells(Pirate()))
        Click(Left(), cell.x(), cell.y());
    EXPECT_EQ(TPlayStatistics(Main().Store()).Read(Main().Config().PirateLevel, Main().Config().GameKind).coached, 1);
}

TEST_F(Coach, OnALargeBoardTheChancesComeFromAnotherThread)
{
    Main().Config().ApplyVariant(Variant::Pirat, 28, 28);
    NewGame(SeedWithCoin(0, 28));
    ASSERT_EQ(Pirate().SizeX, 28);
    QTest::keyClick(&Main(), Qt::Key_H);
    EXPECT_EQ(CellText(2, 7), QStringLiteral("Б7, не обстреляна")) << "the key did not wait for them";
    EXPECT_EVENTUALLY_MS(kChanceText.match(CellText(2, 7)).hasMatch(), 30000);
    // A shot while they are worked out again is taken at once.
    const int before = Pirate().Shots;
    Click(Left(), 1, 1);
    EXPECT_EQ(Pirate().Shots, before + 1);
    EXPECT_EVENTUALLY_MS(!CellText(5, 5).isEmpty() && kChanceText.match(CellText(5, 5)).hasMatch(), 30000);
}
