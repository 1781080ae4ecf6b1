// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' font family lists without the families this system lacks:
// the face chosen stays the one the whole list gives.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include "forms/FontFamilies.h"

namespace {

// Each case passes a list of wanted families through InstalledFamilies, compares the outcome with
// the system's font database, then checks that Qt resolves the shortened list to the same face as
// the full one. The installed fonts differ between machines, so the test works out at run time
// which of its two expectations applies. A case's name serves both as the test's suffix and as its
// printed form.
struct FamiliesCase
{
    const char* Name;
    QStringList Wanted;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const FamiliesCase& c, std::ostream* os)
{
    *os << c.Name;
}

class InstalledFamiliesOf : public ::testing::TestWithParam<FamiliesCase>
{
};

TEST_P(InstalledFamiliesOf, KeepTheFaceTheWholeListGives)
{
    const FamiliesCase c = GetParam();
    const QStringList kept = InstalledFamilies(c.Wanted);
    const QStringList system = QFontDatabase::families();
    bool anyInstalled = false;
    for (const QString& family : c.Wanted)
        anyInstalled = anyInstalled || system.contains(family, Qt::CaseInsensitive);
    if (anyInstalled) {
        for (const QString& family : kept) {
            EXPECT_TRUE(c.Wanted.contains(family)) << family.toStdString();
            EXPECT_TRUE(system.contains(family, Qt::CaseInsensitive)) << family.toStdString() << " is not installed";
        }
    } else {
        EXPECT_EQ(kept, c.Wanted) << "with none installed the toolkit substitutes for the whole list";
    }

    for (const int pixels : {11, 16}) {
        QFont whole;
        whole.setFamilies(c.Wanted);
        whole.setPixelSize(pixels);
        // Copied from `whole`, so the two fonts differ in nothing but their family list.
        QFont installed = whole;
        installed.setFamilies(kept);
        EXPECT_EQ(QFontInfo(installed).family().toStdString(), QFontInfo(whole).family().toStdString())
            << pixels << " px";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, InstalledFamiliesOf,
    ::testing::Values(FamiliesCase{"StatusBar", SmallSansFamilies()},
                      FamiliesCase{"NarrowStatusBar", SmallSansFamilies(QStringLiteral("Small Fonts"))},
                      FamiliesCase{"Dialogs", SmallSansFamilies() << QStringLiteral("DejaVu Sans")},
                      FamiliesCase{"NoneInstalled", {QStringLiteral("No Such Face"), QStringLiteral("Nor This One")}}),
    [](const ::testing::TestParamInfo<FamiliesCase>& info) { return std::string(info.param.Name); });

} // namespace
