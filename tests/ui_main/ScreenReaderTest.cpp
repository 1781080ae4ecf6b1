// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of a game: each step told at once in the order
// it happened, the Pirate's shots with their cells, whose each counter is,
// and a name on every button of the tool bar.
#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include "MainFixture.h"
#include "forms/UnitCellNames.h"
#include "forms/UnitScreenReader.h"

namespace mainwindowtest {
namespace {

// Records what each announcement said: the object's accessible name at that moment.
struct TellingReader : TScreenReader
{
    void NameChanged(QObject* object) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        told.emplace_back(object, widget ? widget->accessibleName() : QString());
    }
    QStringList SaidBy(const QObject* object) const
    {
        QStringList said;
        for (const auto& [who, what] : told)
            if (who == object)
                said << what;
        return said;
    }
    std::vector<std::pair<QObject*, QString>> told;
};

class ScreenReader : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Services().SetScreenReader(&reader);
    }
    void TearDown() override
    {
        Services().SetScreenReader(nullptr);
        MainWindowFixture::TearDown();
    }
    QLabel* Panel(int i) { return Main().findChild<QLabel*>(QStringLiteral("Panel%1").arg(i)); }
    QPoint Water()
    {
        for (int y = 1; y <= 10; ++y)
            for (int x = 1; x <= 10; ++x)
                if (Pirate().ShipMap.at(x, y) <= 0 && !Pirate().AlreadyShot(x, y))
                    return {x, y};
        return {};
    }
    TellingReader reader;
};

// A miss and the Pirate's whole answer, told as one: "Мимо..", then
// "Пират: Б7 — ранил" for each of his shots in order, then "Ваш ход".
TEST_F(ScreenReader, ThePiratesShotsAreToldWithTheirCellsAfterThePlayersResult)
{
    NewGame(SeedWithCoin(0));
    EXPECT_EQ(reader.SaidBy(Panel(2)), QStringList{QStringLiteral("Ваш ход.")}) << "at the start";
    reader.told.clear();
    const QPoint water = Water();
    Click(Left(), water.x(), water.y());
    ASSERT_GE(Player().Shots, 1);
    const QStringList said = reader.SaidBy(Panel(2));
    ASSERT_EQ(said.size(), 1) << "one announcement for the step: " << said.join(QStringLiteral(" | ")).toStdString();
    const QString step = said.front();
    EXPECT_TRUE(step.startsWith(QStringLiteral("Мимо.. "))) << step.toStdString();
    EXPECT_TRUE(step.endsWith(QStringLiteral(" Ваш ход."))) << step.toStdString();
    const QRegularExpression shot(QStringLiteral("Пират: ([А-Я]+)(\\d+) — (мимо|ранил|убил)\\."));
    int told = 0;
    for (auto match = shot.globalMatch(step); match.hasNext(); ++told) {
        const QRegularExpressionMatch m = match.next();
        const int row = m.captured(2).toInt();
        int column = 0;
        for (int c = 1; c <= 10; ++c)
            if (TCellNames::Column(c) == m.captured(1))
                column = c;
        ASSERT_GT(column, 0) << m.captured(0).toStdString();
        EXPECT_NE(Player().ShotMap.at(column, row), CellCode::Water)
            << "the Pirate fired at " << m.captured(0).toStdString();
        const bool hit = Player().ShipMap.at(column, row) > 0;
        EXPECT_EQ(m.captured(3) != QStringLiteral("мимо"), hit) << m.captured(0).toStdString();
    }
    EXPECT_EQ(told, Player().Shots) << step.toStdString();
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Мимо.. Ваш ход")) << "what the eye reads";
}

TEST_F(ScreenReader, AGameStartsWithYourTurnAndEndsInWords)
{
    NewGame(SeedWithCoin(0));
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Ваш ход"));
    Answerer();
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            if (Pirate().ShipMap.at(x, y) > 0 && Main().Game().InProgress())
                Click(Left(), x, y);
    ASSERT_EQ(Main().Game().Winner(), TWinner::Player);
    EXPECT_EQ(Main().StatusText(TStatusPanel::Result), QStringLiteral("Убил! Вы выиграли!"));
    ASSERT_FALSE(reader.SaidBy(Panel(2)).isEmpty());
    EXPECT_EQ(reader.SaidBy(Panel(2)).back(), QStringLiteral("Убил! Вы выиграли!"));
}

TEST_F(ScreenReader, EachCounterSaysWhoseItIs)
{
    NewGame(SeedWithCoin(0));
    const QPoint water = Water();
    Click(Left(), water.x(), water.y());
    EXPECT_EQ(Panel(0)->accessibleName(), QStringLiteral("Вы: выстрелы 1"));
    EXPECT_EQ(Panel(1)->accessibleName(), QStringLiteral("Вы: попадания 0"));
    EXPECT_EQ(Panel(3)->accessibleName(), QStringLiteral("Пират: выстрелы %1").arg(Player().Shots));
    EXPECT_EQ(Panel(4)->accessibleName(), QStringLiteral("Пират: попадания %1").arg(Player().Hits));
    EXPECT_EQ(Panel(3)->toolTip(), Panel(3)->accessibleName()) << "the eye learns it from the tool tip";
}

TEST_F(ScreenReader, EveryToolBarButtonHasAName)
{
    auto* toolBar = Main().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_TRUE(toolBar);
    int buttons = 0;
    for (QToolButton* button : toolBar->findChildren<QToolButton*>()) {
        if (!button->isVisible())
            continue;
        ++buttons;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(face);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << button->objectName().toStdString();
        if (button->defaultAction()) {
            EXPECT_EQ(face->text(QAccessible::Name), button->defaultAction()->text())
                << button->objectName().toStdString();
        }
    }
    EXPECT_GE(buttons, 4);
}

} // namespace
} // namespace mainwindowtest
