// SPDX-License-Identifier: GPL-3.0-or-later
// Every window in Russian and in English: no caption is cut by its widget.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include "LanguageFixture.h"
#include "MainFixture.h"
#include "StoreFixture.h"
#include "forms/About.h"
#include "forms/UnitEditor.h"
#include "forms/UnitLink.h"
#include "forms/UnitOptionsGame.h"
#include "forms/UnitScore.h"
#include "forms/UnitStatistics.h"
#include "game/UnitGameConfig.h"
#include "platform/Language.h"
#include "platform/MemoryStatus.h"
#include "platform/Preferences.h"

namespace languagetest {

// Compares the width each caption needs with the width its widget has, and reports the ones that
// fall short. CutTexts walks all descendants of a window and picks the measure by widget type. The
// fixture's Shown displays a window and lets it settle before calling CutTexts, and NoCut turns
// the resulting list into a test result. Every TextFit test runs once per language, which SetUp
// applies before any window is built.
QStringList CutTexts(const QWidget* root)
{
    QStringList cut;
    // An exact fit passes: a caption needing 80 pixels in a widget of 80 is fine, one needing 81
    // is reported. Widgets without text are skipped, whatever their size hint.
    auto check = [&cut](const QWidget* w, const QString& text, int need, int have) {
        if (!text.isEmpty() && need > have)
            cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(need).arg(have);
    };
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        // QToolButton derives from QAbstractButton, so it has to be tried first or it would be
        // measured by its size hint. Icon-only buttons also end in this branch, unmeasured, since
        // they draw no text.
        if (auto* tool = qobject_cast<const QToolButton*>(w)) {
            // A flat button's caption needs its own width and a pixel or two of air.
            if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
                check(w, tool->text(), tool->fontMetrics().horizontalAdvance(tool->text()) + 4, tool->width());
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            check(w, button->text(), button->sizeHint().width(), button->width());
        else if (auto* label = qobject_cast<const QLabel*>(w); label && !label->wordWrap())
            check(w, label->text(), label->sizeHint().width(), label->width());
        else if (auto* box = qobject_cast<const QGroupBox*>(w))
            check(w, box->title(), box->minimumSizeHint().width(), box->width());
        else if (auto* combo = qobject_cast<const QComboBox*>(w))
            check(w, combo->currentText(), combo->sizeHint().width(), combo->width());
        else if (auto* tabs = qobject_cast<const QTabWidget*>(w))
            check(w, tabs->tabText(0), tabs->tabBar()->sizeHint().width(), tabs->width());
        else if (auto* menus = qobject_cast<const QMenuBar*>(w))
            check(w, QStringLiteral("menus"), menus->sizeHint().width(), menus->width());
    }
    return cut;
}

namespace {

// Fails with every cut caption, one a line.
::testing::AssertionResult NoCut(const QStringList& cut)
{
    if (cut.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cut.join(QLatin1Char('\n')).toStdString() << "\n";
}

using Language::TLanguage;

class TextFit : public testsupport::StoreFixture, public ::testing::WithParamInterface<TLanguage>
{
protected:
    TextFit()
        : StoreFixture("Tarvik.conf")
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StoreFixture::SetUp());
        SkipFirstRun();
        Language::Apply(GetParam());
    }

    void TearDown() override { Language::Apply(TLanguage::Russian); } // the next test starts in Russian

    // Shows the window, lets it lay itself out, and lists what it cuts.
    QStringList Shown(QWidget& window)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Layout requests may still be queued once the window is exposed. Handling them first
        // means the final widths are measured.
        QCoreApplication::processEvents();
        return CutTexts(&window);
    }
};

TEST_P(TextFit, MainWindowAtTheSmallestAndLargestBoards)
{
    mainwindowtest::ModalAnswerer answerer; // the end-of-game box and the name of a winner
    testsupport::FakeVictoryScreen victory;
    testsupport::RecordingSound sound;
    testsupport::WindowServices services;
    services.sound = &sound;
    services.SetVictoryScreen(&victory);
    TFormMain main(services.For(*m_store), 1);
    EXPECT_TRUE(NoCut(Shown(main)));
    for (const auto& [kind, x, y] :
         {std::tuple{Variant::Yunga, 10, 10}, std::tuple{Variant::Pirat, 28, 28}, std::tuple{Variant::Pirat, 10, 28}}) {
        main.Config().ApplyVariant(kind, x, y);
        main.Action(TActionId::NewGame)->trigger();
        // Some shots, so the counters carry numbers of two digits or more.
        for (int column = 1; column <= 5; ++column)
            for (int row = 1; row <= 5 && !main.PirateBoard().AllSunk() && !main.PlayerBoard().AllSunk(); ++row)
                if (!main.PirateBoard().AlreadyShot(column, row))
                    QTest::mouseClick(main.PaintBox1(), Qt::LeftButton, {}, mainwindowtest::CellPoint(column, row));
        EXPECT_TRUE(NoCut(CutTexts(&main))) << "variant " << kind << ", " << x << "x" << y;
    }
}

TEST_P(TextFit, OptionsWindowOnEveryPage)
{
    TGameConfig config;
    TPreferences preferences;
    TFormOptionsGame form(config, preferences, *m_store, nullptr);
    EXPECT_TRUE(NoCut(Shown(form)));
    auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        EXPECT_TRUE(NoCut(CutTexts(pages->widget(page)))) << "page " << page;
    }
    EXPECT_EQ(form.size(), QSize(207, 222)); // the window's fixed size fits both languages
}

TEST_P(TextFit, EditorHallOfFameShortcutsStatisticsAndAboutBox)
{
    TGame game;
    TFormEditor editor(game, nullptr);
    EXPECT_TRUE(NoCut(Shown(editor))) << "editor";
    TFormScore score(*m_store);
    EXPECT_TRUE(NoCut(Shown(score))) << "hall of fame";
    TFormLink link(TShellPaths{});
    EXPECT_TRUE(NoCut(Shown(link))) << "shortcuts";
    TFormStatistics statistics(*m_store);
    EXPECT_TRUE(NoCut(Shown(statistics))) << "statistics";
    TAboutBox about(nullptr, TMemoryStatus(64ull << 30, 48ull << 30), // large figures, long lines
                    {QStringLiteral("shtormal@mail.test"), QStringLiteral("https://shtormal.test/game")});
    EXPECT_TRUE(NoCut(Shown(about))) << "about box";
}

// GoogleTest puts the returned word into the test name, as in
// BothLanguages/TextFit.OptionsWindowOnEveryPage/English. The words must differ and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFit, ::testing::Values(TLanguage::Russian, TLanguage::English),
                         [](const auto& info) {
                             return info.param == TLanguage::English ? std::string("English") : std::string("Russian");
                         });

} // namespace
} // namespace languagetest
