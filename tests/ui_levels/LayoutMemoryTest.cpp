// SPDX-License-Identifier: GPL-3.0-or-later
// The player's layouts the hard Pirate learns from, kept in the settings
// store: the last ones per board size, a damaged or hostile value passed over
// without harm, shown in the statistics window and forgotten from it; and
// the games played with the coach, counted apart.
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "ModalAnswer.h"
#include "StoreFixture.h"
#include "forms/UnitStatistics.h"
#include "game/UnitGameConfig.h"
#include "game/UnitLayoutStyles.h"
#include "game/UnitRandom.h"
#include "platform/LayoutMemory.h"
#include "platform/PlayStatistics.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LayoutMemory : public testsupport::StoreFixture
{
protected:
    TLayout Layout(int side = 10, TLayoutStyle style = TLayoutStyle::Program)
    {
        TPirat board(m_random);
        board.SetSize(std::uint8_t(side), std::uint8_t(side));
        EXPECT_TRUE(
            LayOutInStyle(board, VariantFleetPlan(side == 5 ? Variant::Yunga : Variant::Botsman), style, m_random));
        return LayoutOf(board);
    }

    TRandom m_random{17};
};

const TFleetPlan kPlan = VariantFleetPlan(Variant::Botsman);

} // namespace

TEST_F(LayoutMemory, TheLastLayoutsOfEachSizeSurviveARestart)
{
    std::vector<TLayout> laid;
    for (int game = 0; game < TLayoutLearner::kRemembered + 5; ++game) {
        laid.push_back(Layout());
        ASSERT_TRUE(TLayoutMemory(*m_store).Remember(laid.back()));
    }
    ASSERT_TRUE(TLayoutMemory(*m_store).Remember(Layout(5)));
    Restart();
    const TLayoutLearner learner = TLayoutMemory(*m_store).Learner(10, 10, kPlan);
    ASSERT_EQ(learner.Count(), TLayoutLearner::kRemembered);
    const std::vector<TLayout> kept = learner.Layouts();
    EXPECT_EQ(kept.front(), laid[5]) << "the oldest let go";
    EXPECT_EQ(kept.back(), laid.back());
    const auto counts = TLayoutMemory(*m_store).Counts();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].sizeX, 5);
    EXPECT_EQ(counts[0].layouts, 1);
    EXPECT_EQ(counts[1].layouts, TLayoutLearner::kRemembered);
    EXPECT_TRUE(TLayoutMemory(*m_store).Forget());
    EXPECT_TRUE(TLayoutMemory(*m_store).Counts().empty());
    EXPECT_EQ(TLayoutMemory(*m_store).Learner(10, 10, kPlan).Prior(), nullptr);
}

// Whatever stands in the store, only sound layouts of the size are learnt
// and the next game writes the list afresh.
TEST_F(LayoutMemory, ADamagedOrHostileListIsPassedOverWithoutHarm)
{
    const QString good = QString::fromStdString(LayoutLine(Layout()));
    const QString other = QString::fromStdString(LayoutLine(Layout(5)));
    struct Case
    {
        const char* name;
        QVariant value;
        int learnt;
    };
    const Case cases[] = {
        {"garbage", QStringLiteral("\x01\x02 nonsense ||| 10x10 1,1,4,h"), 0},
        {"a number", 42, 0},
        {"one good among bad", QStringLiteral("10x10 9,9,4,h|") + good + QStringLiteral("|10x10 1,1,1,v 1,2,1,v"), 1},
        {"another size's layout", other + QLatin1Char('|') + good, 1},
        {"far too long", QString(300000, QLatin1Char('1')), 0},
        {"a fleet of another plan", QStringLiteral("10x10 1,1,1,v"), 0},
        {"sixty of them", QStringList(60, good).join(QLatin1Char('|')), TLayoutLearner::kRemembered},
    };
    for (const Case& c : cases) {
        Preset(QStringLiteral("Layouts/10x10"), c.value);
        EXPECT_EQ(TLayoutMemory(*m_store).Learner(10, 10, kPlan).Count(), c.learnt) << c.name;
        ASSERT_TRUE(TLayoutMemory(*m_store).Remember(Layout())) << c.name;
        EXPECT_EQ(TLayoutMemory(*m_store).Learner(10, 10, kPlan).Count(),
                  std::min(c.learnt + 1, TLayoutLearner::kRemembered))
            << c.name;
    }
    Preset(QStringLiteral("Layouts/99x3"), good);
    Preset(QStringLiteral("Layouts/1Ox10"), good);
    for (const auto& count : TLayoutMemory(*m_store).Counts())
        EXPECT_EQ(count.sizeX, 10) << "keys that name no board are passed over";
    EXPECT_FALSE(TLayoutMemory(*m_store).Remember(TLayout{10, 10, {}}));
}

TEST_F(LayoutMemory, TheStatisticsWindowShowsTheLayoutsAndForgetsThem)
{
    for (int game = 0; game < 3; ++game)
        TLayoutMemory(*m_store).Remember(Layout());
    TPlayStatistics(*m_store).Record(TPirateLevel::Hard, 1, true, 40);
    TPlayStatistics(*m_store).RecordCoached(TPirateLevel::Hard, 1);
    TPlayStatistics(*m_store).RecordCoached(TPirateLevel::Hard, 1);
    TFormStatistics form(*m_store);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* table = form.findChild<QTableWidget*>(QStringLiteral("TableStatistics"));
    ASSERT_NE(table, nullptr);
    const int row = 2 * Variant::Count + 1;
    EXPECT_EQ(table->item(row, 2)->text(), QStringLiteral("1")) << "the coached games are not among those played";
    EXPECT_EQ(table->item(row, 6)->text(), QStringLiteral("2"));
    auto* label = form.findChild<QLabel*>(QStringLiteral("LabelLayouts"));
    auto* forget = form.findChild<QPushButton*>(QStringLiteral("ButtonForgetLayouts"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(forget, nullptr);
    EXPECT_TRUE(label->text().contains(QStringLiteral("10×10: 3"))) << label->text().toStdString();

    QString question;
    testsupport::AnswerMessageBox(QMessageBox::No, &question);
    QTest::mouseClick(forget, Qt::LeftButton);
    EXPECT_EQ(question, QStringLiteral("Забыть все запомненные расстановки?"));
    EXPECT_EQ(TLayoutMemory(*m_store).Counts().size(), 1u) << "No keeps them";
    testsupport::AnswerMessageBox(QMessageBox::Yes);
    QTest::mouseClick(forget, Qt::LeftButton);
    EXPECT_TRUE(TLayoutMemory(*m_store).Counts().empty());
    EXPECT_FALSE(forget->isEnabled());
    EXPECT_EQ(label->text(), QStringLiteral("Трудный Пират ещё не запомнил ваших расстановок."));
    EXPECT_EQ(TPlayStatistics(*m_store).Read(TPirateLevel::Hard, 1).played, 1) << "the statistics stay";
}
