// SPDX-License-Identifier: GPL-3.0-or-later
// The grids' options: their defaults, stored values that are not theirs,
// and the window that keeps them.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "forms/UnitBoardOptions.h"
#include "platform/BoardOptions.h"
#include "platform/SettingsStore.h"

namespace {

using BoardOptionsStore = testsupport::StoreFixture;

TEST_F(BoardOptionsStore, AnEmptyStoreGivesThePlainLookAndPace)
{
    const TBoardOptions options = TBoardOptions::Load(*m_store);
    EXPECT_TRUE(options.Keyboard);
    EXPECT_TRUE(options.Accessible);
    EXPECT_FALSE(options.ShapeImages);
    EXPECT_FALSE(options.ShowBand);
    EXPECT_EQ(options.CellSize, 14);
    EXPECT_FALSE(options.PacedPirate);
    EXPECT_FALSE(options.SeaLook);
    EXPECT_TRUE(options.Animations);
}

TEST_F(BoardOptionsStore, ValuesThatAreNotTheirsKeepTheDefaults)
{
    struct Case
    {
        const char* key;
        QVariant value;
    };
    const Case cases[] = {{"Board/CellSize", 13},     {"Board/CellSize", 121},   {"Board/CellSize", -14},
                          {"Board/CellSize", "big"},  {"Board/Keyboard", 2},     {"Board/Keyboard", "no"},
                          {"Board/PacedPirate", 7},   {"Board/ShapeImages", -1}, {"Board/SeaLook", 3},
                          {"Board/Animations", "off"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_store->Write({{QString::fromLatin1(c.key), c.value}}));
        EXPECT_EQ(TBoardOptions::Load(*m_store), TBoardOptions()) << c.key << " = " << c.value.toString().toStdString();
    }
}

TEST_F(BoardOptionsStore, WhatIsSavedComesBack)
{
    // The presets, and sizes a window was resized to.
    for (const int size : {14, 15, 21, 28, 33, 42, 120}) {
        TBoardOptions options;
        options.Keyboard = false;
        options.ShapeImages = true;
        options.ShowBand = size % 2 == 0;
        options.CellSize = size;
        options.PacedPirate = true;
        options.SeaLook = size > 20;
        options.Animations = size != 28;
        ASSERT_TRUE(options.Save(*m_store));
        EXPECT_EQ(TBoardOptions::Load(SettingsStore(m_store->FileName())), options) << size;
    }
}

TEST_F(BoardOptionsStore, TheWindowShowsAndKeepsTheChoice)
{
    {
        TFormBoardOptions form(*m_store);
        EXPECT_TRUE(form.findChild<QCheckBox*>(QStringLiteral("CheckBoxKeyboard"))->isChecked());
        EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("ComboBoxScale"))->currentData().toInt(), 14);
        form.findChild<QComboBox*>(QStringLiteral("ComboBoxLook"))->setCurrentIndex(1);
        form.findChild<QCheckBox*>(QStringLiteral("CheckBoxPaced"))->setChecked(true);
        auto* scale = form.findChild<QComboBox*>(QStringLiteral("ComboBoxScale"));
        scale->setCurrentIndex(scale->findData(42));
        form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    const TBoardOptions kept = TBoardOptions::Load(*m_store);
    EXPECT_TRUE(kept.ShapeImages);
    EXPECT_TRUE(kept.PacedPirate);
    EXPECT_EQ(kept.CellSize, 42);
    TFormBoardOptions again(*m_store);
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("ComboBoxLook"))->currentIndex(), 1);
    again.findChild<QComboBox*>(QStringLiteral("ComboBoxLook"))->setCurrentIndex(2);
    again.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_TRUE(TBoardOptions::Load(*m_store).ShapeImages) << "Cancel keeps what was there";
    EXPECT_FALSE(TBoardOptions::Load(*m_store).SeaLook);
}

// A cell size the screen cannot hold with the next game's board is marked
// in the list and, chosen, a note says what the game takes instead.
TEST_F(BoardOptionsStore, ASizeThatDoesNotFitTheScreenSaysSo)
{
    TFormBoardOptions form(*m_store);
    auto* scale = form.findChild<QComboBox*>(QStringLiteral("ComboBoxScale"));
    auto* note = form.findChild<QLabel*>(QStringLiteral("LabelScaleNote"));
    ASSERT_TRUE(scale && note);
    form.show();
    // The test screen is 800 x 800: a 20 x 20 board takes cells of less than 28 pixels there.
    form.SetBoard(QSize(20, 20));
    scale->setCurrentIndex(scale->findData(14));
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(scale->itemText(scale->findData(14)), QStringLiteral("14 пикс."));
    EXPECT_TRUE(scale->itemText(scale->findData(42)).contains(QStringLiteral("не помещается")));
    scale->setCurrentIndex(scale->findData(42));
    ASSERT_TRUE(note->isVisible());
    const QRegularExpression largest(QStringLiteral("до (\\d+) пикс"));
    const QRegularExpressionMatch match = largest.match(note->text());
    ASSERT_TRUE(match.hasMatch()) << note->text().toStdString();
    EXPECT_GE(match.captured(1).toInt(), 14);
    EXPECT_LT(match.captured(1).toInt(), 28);
    EXPECT_TRUE(note->text().contains(QStringLiteral("20×20")));
    // A small board holds every preset.
    form.SetBoard(QSize(5, 5));
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(scale->itemText(scale->findData(42)), QStringLiteral("42 пикс."));
}

} // namespace
