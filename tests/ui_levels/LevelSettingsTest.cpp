// SPDX-License-Identifier: GPL-3.0-or-later
// The Pirate's level in the options window and the settings store, and the
// player's statistics: kept over a restart, a damaged value read as nothing,
// shown in their window and cleared from it.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "ModalAnswer.h"
#include "StoreFixture.h"
#include "WaitFor.h"
#include "forms/UnitOptionsGame.h"
#include "forms/UnitStatistics.h"
#include "game/UnitGameConfig.h"
#include "platform/PlayStatistics.h"
#include "platform/Preferences.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LevelSettings : public testsupport::StoreFixture
{
protected:
    // Chooses a level in the options window and presses OK.
    void ChooseLevel(TGameConfig& config, int index)
    {
        QAction newGame;
        TPreferences preferences;
        TFormOptionsGame form(config, preferences, *m_store, &newGame);
        form.show();
        auto* combo = form.findChild<QComboBox*>(QStringLiteral("ComboBoxLevel"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), 3);
        combo->setCurrentIndex(index);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    }
};

} // namespace

TEST_F(LevelSettings, TheLevelChosenInTheOptionsIsKeptForTheNextRun)
{
    TGameConfig config;
    EXPECT_EQ(m_store->PirateLevel(), TPirateLevel::Normal) << "normal when nothing is stored";
    ChooseLevel(config, 2);
    EXPECT_EQ(config.PirateLevel, TPirateLevel::Hard);
    Restart();
    EXPECT_EQ(m_store->PirateLevel(), TPirateLevel::Hard);

    config.PirateLevel = TPirateLevel::Normal; // the next run reads its level from the store
    config.PirateLevel = m_store->PirateLevel();
    {
        TPreferences preferences;
        TFormOptionsGame form(config, preferences, *m_store, nullptr);
        EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("ComboBoxLevel"))->currentText(),
                  QStringLiteral("Трудный"));
    }
    ChooseLevel(config, 0);
    Restart();
    EXPECT_EQ(m_store->PirateLevel(), TPirateLevel::Easy);
}

TEST_F(LevelSettings, ADamagedLevelReadsAsTheNormalOne)
{
    for (const QVariant& damaged :
         {QVariant(QStringLiteral("medium")), QVariant(7), QVariant(QStringList{"a", "b"}), QVariant(QString())}) {
        Preset(QStringLiteral("PirateLevel"), damaged);
        EXPECT_EQ(m_store->PirateLevel(), TPirateLevel::Normal) << damaged.toString().toStdString();
    }
}

TEST_F(LevelSettings, StatisticsSurviveARestart)
{
    {
        TPlayStatistics statistics(*m_store);
        EXPECT_TRUE(statistics.Record(TPirateLevel::Hard, 1, true, 70));
        EXPECT_TRUE(statistics.Record(TPirateLevel::Hard, 1, false, 0));
        EXPECT_TRUE(statistics.Record(TPirateLevel::Hard, 1, true, 50));
        EXPECT_TRUE(statistics.Record(TPirateLevel::Easy, 4, false, 0));
    }
    Restart();
    const TPlayStatistics statistics(*m_store);
    const TPlayRecord hard = statistics.Read(TPirateLevel::Hard, 1);
    EXPECT_EQ(hard.played, 3);
    EXPECT_EQ(hard.won, 2);
    EXPECT_EQ(hard.best, 50);
    // Only won games count towards the mean: (70 + 50) / 2 = 60. The lost game's 0 shots lower
    // neither the mean nor the best.
    EXPECT_DOUBLE_EQ(hard.MeanShots(), 60.0);
    EXPECT_EQ(statistics.Read(TPirateLevel::Easy, 4).played, 1);
    EXPECT_EQ(statistics.Read(TPirateLevel::Easy, 4).won, 0);
    // These two neighbours share the variant or the level with the record above, so a key that
    // left out either part would show here.
    EXPECT_EQ(statistics.Read(TPirateLevel::Normal, 1).played, 0) << "each level apart";
    EXPECT_EQ(statistics.Read(TPirateLevel::Hard, 0).played, 0) << "each variant apart";
}

TEST_F(LevelSettings, ADamagedRecordReadsAsEmptyAndStartsAfresh)
{
    struct Damage
    {
        const char* key;
        QVariant value;
    };
    const Damage damages[] = {
        {"Statistics/normal/1/Won", QStringLiteral("много")},
        {"Statistics/normal/1/Played", QVariant(-4)},
        {"Statistics/normal/1/Won", QVariant(9)},
        {"Statistics/normal/1/Best", QVariant(0)},
        {"Statistics/normal/1/Best", QVariant(200)},
        {"Statistics/normal/1/ShotsWon", QVariant()},
        {"Statistics/normal/1/Played", QVariant(0)}, // one game won of none played
    };
    for (const Damage& damage : damages) {
        {
            TPlayStatistics statistics(*m_store);
            statistics.Clear();
            statistics.Record(TPirateLevel::Normal, 1, true, 60);
            statistics.Record(TPirateLevel::Normal, 1, false, 0);
        }
        Preset(QString::fromLatin1(damage.key), damage.value);
        TPlayStatistics statistics(*m_store);
        const TPlayRecord damaged = statistics.Read(TPirateLevel::Normal, 1);
        EXPECT_EQ(damaged.played, 0) << damage.key;
        EXPECT_EQ(damaged.won, 0) << damage.key;
        EXPECT_TRUE(statistics.Record(TPirateLevel::Normal, 1, true, 44));
        const TPlayRecord fresh = statistics.Read(TPirateLevel::Normal, 1);
        EXPECT_EQ(fresh.played, 1) << damage.key;
        EXPECT_EQ(fresh.won, 1) << damage.key;
        EXPECT_EQ(fresh.best, 44) << damage.key;
    }
    EXPECT_FALSE(TPlayStatistics(*m_store).Record(TPirateLevel::Normal, 9, true, 40)) << "no such variant";
}

TEST_F(LevelSettings, TheWindowShowsEveryLevelAndVariantAndClearsThem)
{
    TPlayStatistics(*m_store).Record(TPirateLevel::Easy, 0, true, 12);
    TPlayStatistics(*m_store).Record(TPirateLevel::Easy, 0, true, 15);
    TFormStatistics form(*m_store);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* table = form.findChild<QTableWidget*>(QStringLiteral("TableStatistics"));
    ASSERT_NE(table, nullptr);
    // Three levels of five variants each, grouped by level: row 0 is Easy with variant 0, row 14
    // is the last of Hard.
    EXPECT_EQ(table->rowCount(), 15);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Лёгкий"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("2"));
    // The mean of 12 and 15 shots; the column after it holds the best, 12.
    EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("13.5"));
    EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("12"));
    EXPECT_EQ(table->item(14, 0)->text(), QStringLiteral("Трудный"));

    QString question;
    // The answer is arranged before the click, because the click does not return until the message
    // box is closed.
    testsupport::AnswerMessageBox(QMessageBox::No, &question);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonClear")), Qt::LeftButton);
    EXPECT_EQ(question, QStringLiteral("Забыть всю статистику?"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("2")) << "No keeps them";

    testsupport::AnswerMessageBox(QMessageBox::Yes);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonClear")), Qt::LeftButton);
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("0"));
    // Shows that the clearing reached the file and not just the table. The form still refers to
    // the old store, so it is not used from here on.
    Restart();
    EXPECT_EQ(TPlayStatistics(*m_store).Read(TPirateLevel::Easy, 0).played, 0);
}
