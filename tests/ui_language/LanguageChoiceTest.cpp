// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the interface language: by the system, by the settings, and in
// the options, where the choice changes every open window at once.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "LanguageFixture.h"
#include "MainFixture.h"
#include "forms/UnitEditor.h"
#include "forms/UnitOptionsGame.h"
#include "forms/UnitScore.h"
#include "platform/HallOfFame.h"
#include "platform/Language.h"

namespace languagetest {
namespace {

using Language::TLanguage;

TEST(LanguageByDefault, EnglishOnlyForAnEnglishSystem)
{
    const struct
    {
        const char* locale;
        TLanguage expected;
    } cases[] = {{"en_US", TLanguage::English}, {"en_GB", TLanguage::English}, {"ru_RU", TLanguage::Russian},
                 {"C", TLanguage::Russian},     {"de_DE", TLanguage::Russian}, {"uk_UA", TLanguage::Russian}};
    for (const auto& c : cases)
        EXPECT_EQ(Language::FromSystem(QLocale(QString::fromLatin1(c.locale))), c.expected) << c.locale;
}

TEST(LanguageByDefault, StoredChoiceWinsOverTheSystemAndNonsenseIsIgnored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SettingsStore store(dir.filePath(QStringLiteral("Tarvik.conf")));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(Language::Chosen(store, english), TLanguage::English); // nothing stored yet
    EXPECT_EQ(Language::Chosen(store, russian), TLanguage::Russian);
    // Each stored code is tried against a system of the other language, so a matching result can
    // only come from the settings.
    ASSERT_TRUE(store.SetLanguage(QStringLiteral("en")));
    EXPECT_EQ(Language::Chosen(store, russian), TLanguage::English);
    ASSERT_TRUE(store.SetLanguage(QStringLiteral("ru")));
    EXPECT_EQ(Language::Chosen(store, english), TLanguage::Russian);
    // Codes are matched exactly: neither "EN" nor a longer string that begins with "en" counts as
    // English. Both locales are tried because with one alone a fixed fallback could pass
    // unnoticed.
    for (const char* nonsense : {"fr", "EN", "", "en;rm -rf"}) {
        ASSERT_TRUE(store.SetLanguage(QString::fromLatin1(nonsense)));
        EXPECT_EQ(Language::Chosen(store, english), TLanguage::English) << nonsense;
        EXPECT_EQ(Language::Chosen(store, russian), TLanguage::Russian) << nonsense;
    }
}

class LanguageSwitch : public testsupport::MainWindowBase
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowBase::SetUp());
        m_services.sound = &m_sound;
        MakeMain(mainwindowtest::SeedWithCoin(0));
        ASSERT_NO_FATAL_FAILURE(ShowMain());
    }

    void TearDown() override
    {
        m_options.reset();
        MainWindowBase::TearDown();
        Language::Apply(TLanguage::Russian); // the next test starts in Russian, as a fresh program would
    }

    // Opens the options window beside the main window, as the player would see it.
    QComboBox* OpenOptions()
    {
        m_options = std::make_unique<TFormOptionsGame>(m_main->Config(), m_main->Preferences(), *m_store, nullptr,
                                                       m_main.get());
        m_options->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_options.get()));
        m_options->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        return m_options->findChild<QComboBox*>(QStringLiteral("ComboBoxLanguage"));
    }

    QStringList MenuTitles() const
    {
        QStringList titles;
        for (QAction* menu : m_main->menuBar()->actions())
            titles << menu->text();
        return titles;
    }

    // Buttons are looked up by object name, which does not change with the language. The editor
    // must have been opened before this is called.
    QString EditorButton(const char* name) const
    {
        return m_main->Editor()->findChild<QToolButton*>(QString::fromLatin1(name))->text();
    }

    mainwindowtest::ModalAnswerer m_answerer{QMessageBox::Yes}; // the editor's "the game will be lost"
    std::unique_ptr<TFormOptionsGame> m_options;
};

// Every text of the options window follows the language at once, the grids'
// options button too; Cancel takes back a language chosen in the same visit,
// and OK keeps it.
TEST_F(LanguageSwitch, CancelTakesBackTheLanguageOfThisVisitAndOkKeepsIt)
{
    QComboBox* combo = OpenOptions();
    auto* board = m_options->findChild<QPushButton*>(QStringLiteral("ButtonBoardOptions"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text(), QStringLiteral("Поле и управление…"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down); // "English"
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(board->text(), QStringLiteral("Board and Controls…"));
    EXPECT_EQ(m_store->Language(), QStringLiteral("en"));

    QTest::mouseClick(m_options->findChild<QPushButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(m_options->isVisible());
    EXPECT_EQ(Language::Current(), TLanguage::Russian);
    EXPECT_EQ(m_store->Language(), QString()) << "nothing was kept before this visit";
    EXPECT_EQ(MenuTitles(), (QStringList{"Файл", "Игра", "?"}));

    combo = OpenOptions();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Русский"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::mouseClick(m_options->findChild<QPushButton*>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Language::Current(), TLanguage::English);
    EXPECT_EQ(m_store->Language(), QStringLiteral("en"));
    EXPECT_EQ(MenuTitles(), (QStringList{"File", "Game", "?"}));
}

TEST_F(LanguageSwitch, ChoosingEnglishChangesEveryOpenWindowAtOnceAndBack)
{
    // A miss first, so the result panel has something to translate.
    for (int x = 1; x <= 10 && m_main->PirateBoard().Shots == 0; ++x)
        if (m_main->PirateBoard().ShipMap.at(x, 1) <= 0)
            QTest::mouseClick(m_main->PaintBox1(), Qt::LeftButton, {}, mainwindowtest::CellPoint(x, 1));
    ASSERT_EQ(m_main->StatusText(TStatusPanel::Result), QStringLiteral("Мимо.. Ваш ход"));
    m_main->Action(TActionId::Editor)->trigger();
    ASSERT_TRUE(m_main->Editor()->isVisible());

    QComboBox* combo = OpenOptions();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Русский"));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down); // "English"
    QCoreApplication::sendPostedEvents(); // the windows hear of the change through posted events

    EXPECT_EQ(m_store->Language(), QStringLiteral("en"));
    EXPECT_EQ(Language::Current(), TLanguage::English);
    EXPECT_EQ(MenuTitles(), (QStringList{"File", "Game", "?"}));
    EXPECT_EQ(m_main->Action(TActionId::NewGame)->text(), QStringLiteral("New Game"));
    EXPECT_EQ(m_main->Action(TActionId::Help)->toolTip(), QStringLiteral("Help"));
    EXPECT_EQ(m_main->Action(TActionId::TopWin)->text(), QStringLiteral("Hall of Fame"));
    EXPECT_EQ(m_main->windowTitle(), QStringLiteral("Shtormal"));
    EXPECT_EQ(m_main->StatusText(TStatusPanel::Result), QStringLiteral("Miss.. Your turn"));
    EXPECT_EQ(m_main->StatusText(TStatusPanel::PlayerShots),
              QStringLiteral("Shots %1").arg(m_main->PirateBoard().Shots));
    EXPECT_EQ(m_main->Editor()->windowTitle(), QStringLiteral("Editor"));
    EXPECT_EQ(EditorButton("SpeedButton4"), QStringLiteral("Random ship"));
    EXPECT_EQ(EditorButton("SpeedButton1"), QStringLiteral("Cancel"));
    EXPECT_EQ(m_options->windowTitle(), QStringLiteral("Game Options"));
    auto* pages = m_options->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Other"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("English"));
    EXPECT_EQ(m_options->findChild<QWidget*>(QStringLiteral("RadioGroup1Item0"))->property("text").toString(),
              QStringLiteral("Cabin Boy  (5*5)"));
    // The toolkit's own texts speak English too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    QTest::keyClick(combo, Qt::Key_Up); // "Русский"
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_store->Language(), QStringLiteral("ru"));
    EXPECT_EQ(MenuTitles(), (QStringList{"Файл", "Игра", "?"}));
    EXPECT_EQ(m_main->Action(TActionId::NewGame)->text(), QStringLiteral("Новая Игра"));
    EXPECT_EQ(m_main->StatusText(TStatusPanel::Result), QStringLiteral("Мимо.. Ваш ход"));
    EXPECT_EQ(m_main->StatusText(TStatusPanel::PlayerShots),
              QStringLiteral("Выстр. %1").arg(m_main->PirateBoard().Shots));
    EXPECT_EQ(EditorButton("SpeedButton4"), QStringLiteral("Случайно корабль"));
    EXPECT_EQ(m_options->windowTitle(), QStringLiteral("Параметры игры"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Разное"));
    const bool qtRussian = QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                             QStringLiteral("/qtbase_ru.qm"));
    if (qtRussian) {
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }
}

TEST_F(LanguageSwitch, TheChoiceOutlivesTheWindowAndShowsInTheNextOne)
{
    QTest::keyClick(OpenOptions(), Qt::Key_Down);
    // The first window is destroyed before the second is built, so the second cannot take the
    // selection from it.
    m_options.reset();
    EXPECT_EQ(OpenOptions()->currentText(), QStringLiteral("English"));
    // A program started later with these settings comes up in English.
    SettingsStore again(m_store->FileName());
    // A second store on the same file name plays the part of the later start. The locale passed is
    // Russian, so English can only come from the settings.
    EXPECT_EQ(Language::Chosen(again, QLocale(QLocale::Russian, QLocale::Russia)), TLanguage::English);
}

TEST_F(LanguageSwitch, HallOfFameShowsItsDefaultNameTranslatedButStoresItAsItIs)
{
    Language::Apply(TLanguage::English);
    TFormScore score(*m_store);
    score.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&score));
    auto* name = score.findChild<QLabel*>(QStringLiteral("LabelName0"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Unknown"));
    // Translation happens on display only: the label reads "Unknown" while the settings keep the
    // Russian default. The stored value therefore does not depend on the language in use when it
    // was written.
    EXPECT_EQ(m_store->ReadString(QStringLiteral("TopList/Winner/WinName0")), QStringLiteral("Неизвестен"));
    EXPECT_EQ(score.findChild<QLabel*>(QStringLiteral("LabelName1"))->text(), QStringLiteral("Unknown"));
}

} // namespace
} // namespace languagetest
