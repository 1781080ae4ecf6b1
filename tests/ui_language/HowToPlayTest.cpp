// SPDX-License-Identifier: GPL-3.0-or-later
// "Как играть": the rules and the controls, opened from the "?" menu, in
// Russian and in English, the open window following a change of language.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocument>

#include "LanguageFixture.h"
#include "MainFixture.h"
#include "forms/UnitHowToPlay.h"
#include "platform/Language.h"

namespace languagetest {
namespace {

class HowToPlay : public mainwindowtest::MainWindowFixture
{
protected:
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        Language::Apply(Language::TLanguage::Russian);
    }

    TFormHowToPlay* Open()
    {
        Main().Action(TActionId::HowToPlay)->trigger();
        return Main().findChild<TFormHowToPlay*>();
    }

    static QString PlainText(const TFormHowToPlay* form)
    {
        QTextDocument document;
        document.setHtml(form->Text());
        return document.toPlainText();
    }
};

// What the player must learn there, by the words that say it.
struct TTopic
{
    const char* what;
    QString russian;
    QString english;
};
const TTopic kTopics[] = {
    {"ships never touch", QStringLiteral("не касаются"), QStringLiteral("never touch")},
    {"who starts", QStringLiteral("жребий"), QStringLiteral("coin")},
    {"a hit", QStringLiteral("Ранил!"), QStringLiteral("Hit!")},
    {"a sinking", QStringLiteral("Убил!"), QStringLiteral("Sunk!")},
    {"a mark", QStringLiteral("Пометка"), QStringLiteral("mark")},
    {"the mouse", QStringLiteral("Правая кнопка на поле Пирата"), QStringLiteral("Right button on the Pirate’s board")},
    {"the grid keys", QStringLiteral("Пробел или Enter"), QStringLiteral("Space or Enter")},
    {"the editor's turn key", QStringLiteral("повернуть корабль"), QStringLiteral("turn the ship")},
    {"the new game key", QStringLiteral("F2"), QStringLiteral("F2")},
};

TEST_F(HowToPlay, TheHelpMenuOpensTheRulesAndTheControls)
{
    QMenu* help = Main().menuBar()->actions().at(2)->menu();
    ASSERT_TRUE(help);
    ASSERT_TRUE(help->actions().contains(Main().Action(TActionId::HowToPlay)));
    EXPECT_EQ(Main().Action(TActionId::HowToPlay)->text(), QStringLiteral("Как играть"));

    TFormHowToPlay* form = Open();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal()) << "it stays open beside the board";
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Как играть"));
    const QString text = PlainText(form);
    for (const TTopic& topic : kTopics)
        EXPECT_TRUE(text.contains(topic.russian)) << topic.what;

    // Asked for again, the same window comes to the front; Escape closes it.
    EXPECT_EQ(Open(), form);
    EXPECT_EQ(Main().findChildren<TFormHowToPlay*>().size(), 1);
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(HowToPlay, TheOpenWindowTurnsEnglishWholeAndBack)
{
    TFormHowToPlay* form = Open();
    ASSERT_TRUE(form);
    Language::Apply(Language::TLanguage::English);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("How to play"));
    EXPECT_EQ(Main().Action(TActionId::HowToPlay)->text(), QStringLiteral("How to play"));
    const QString english = PlainText(form);
    for (const TTopic& topic : kTopics)
        EXPECT_TRUE(english.contains(topic.english)) << topic.what;
    // Not a word left in Russian.
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]+"));
    EXPECT_FALSE(english.contains(cyrillic)) << cyrillic.match(english).captured().toStdString();

    Language::Apply(Language::TLanguage::Russian);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(PlainText(form).contains(kTopics[0].russian));
}

} // namespace
} // namespace languagetest
