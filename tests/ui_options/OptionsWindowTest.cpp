// SPDX-License-Identifier: GPL-3.0-or-later
// The options window driven through its real controls: the variant table,
// the spin edits, OK, Cancel and the two values it keeps in the settings.
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "DialogKeys.h"
#include "ModalAnswer.h"
#include "StoreFixture.h"
#include "WaitFor.h"
#include "forms/UnitOptionsGame.h"
#include "game/UnitGameConfig.h"
#include "platform/NetGame.h"
#include "platform/Preferences.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

class OptionsWindow : public testsupport::StoreFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StoreFixture::SetUp());
        m_newGame.setObjectName(QStringLiteral("NewGame"));
        QObject::connect(&m_newGame, &QAction::triggered, [this] { ++m_newGames; });
    }

    // Opens the window on the fixture's settings, shown but not modal.
    std::unique_ptr<TFormOptionsGame> Open()
    {
        auto form = std::make_unique<TFormOptionsGame>(m_config, m_preferences, *m_store, &m_newGame);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // Looks a control up by object name and type at any depth in the window. A miss is reported
    // with the name, so a renamed control can be told from a wrong value.
    template <typename T>
    static T* Find(QWidget* form, const char* name)
    {
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Radio buttons are named by variant number: kind 3 is looked up as "RadioGroup1Item3".
    static QRadioButton* Item(QWidget* form, int kind)
    {
        return form->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(kind));
    }

    // Sends a real press and release to the middle of the button, so a disabled button would not
    // react.
    static void Click(QWidget* form, const char* button)
    {
        QTest::mouseClick(Find<QPushButton>(form, button), Qt::LeftButton);
    }

    // The settings file as a new run of the program would read it.
    QVariant Stored(const QString& key) const
    {
        QSettings fresh(m_file, QSettings::IniFormat);
        return fresh.value(key);
    }
    bool StoredHas(const QString& key) const
    {
        QSettings fresh(m_file, QSettings::IniFormat);
        return fresh.contains(key);
    }

    TGameConfig m_config;
    TPreferences m_preferences;
    QAction m_newGame;
    int m_newGames = 0;
};

// One row of the variant table: what is chosen and entered, then what the config must hold after
// OK. For kinds 0 to 3 the entered sizes must be ignored: kind 0 with 12 and 27 still gives 5x5.
struct VariantCase
{
    int kind;
    int spinX, spinY; // set in the spin edits before OK
    int sizeX, sizeY;
    TFleetPlan plan;
};

// GoogleTest picks this up by argument lookup and prints the text in failure messages in place of
// raw bytes.
void PrintTo(const VariantCase& c, std::ostream* os)
{
    *os << "variant " << c.kind << " with spin edits " << c.spinX << "x" << c.spinY;
}

class OptionsVariant : public OptionsWindow, public ::testing::WithParamInterface<VariantCase>
{
};

TEST_P(OptionsVariant, OkAppliesTheVariantAndStartsANewGame)
{
    const VariantCase c = GetParam();
    // Starts from a variant other than the one under test, so the checks below cannot pass on
    // values that were there already.
    m_config.ApplyVariant(c.kind == Variant::Botsman ? Variant::Kapitan : Variant::Botsman);
    auto form = Open();
    // The point near the left edge lies on the button's indicator. A radio button reacts only on
    // its indicator and label, and the default click at the widget's centre could miss both.
    QTest::mouseClick(Item(form.get(), c.kind), Qt::LeftButton, {}, QPoint(4, 8));
    ASSERT_TRUE(Item(form.get(), c.kind)->isChecked());
    // setValue works on a disabled spin edit too, so the fixed variants also meet OK with foreign
    // sizes in these fields.
    Find<QSpinBox>(form.get(), "SpinEditX")->setValue(c.spinX);
    Find<QSpinBox>(form.get(), "SpinEditY")->setValue(c.spinY);
    Click(form.get(), "SpeedButton2");

    EXPECT_EQ(m_config.GameKind, c.kind);
    EXPECT_EQ(m_config.BoardSizeX, c.sizeX);
    EXPECT_EQ(m_config.BoardSizeY, c.sizeY);
    EXPECT_EQ(m_config.FleetPlan, c.plan);
    EXPECT_EQ(m_newGames, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(
    AllVariants, OptionsVariant,
    ::testing::Values(VariantCase{0, 12, 27, 5, 5, {2, 1}}, VariantCase{1, 12, 27, 10, 10, {4, 3, 2, 1}},
                      VariantCase{2, 12, 27, 15, 15, {7, 6, 5, 4}}, VariantCase{3, 12, 27, 20, 20, {12, 11, 10, 9}},
                      VariantCase{4, 12, 27, 12, 27, {4, 3, 2, 1}}, VariantCase{4, 28, 10, 28, 10, {4, 3, 2, 1}}),
    [](const auto& info) {
        const VariantCase& c = info.param;
        return "Kind" + std::to_string(c.kind) + "_" + std::to_string(c.sizeX) + "x" + std::to_string(c.sizeY);
    });

TEST_F(OptionsWindow, ShowsTheExactItemTextsAndPages)
{
    auto form = Open();
    // The runs of spaces are part of the expected texts. The literals hold Cyrillic, so they are
    // converted with fromUtf8 and not with fromLatin1 as the object names are.
    const char* const texts[] = {"Юнга       (5*5)", "Боцман   (10*10)", "Капитан  (15*15)", "Адмирал (20*20)",
                                 "Пират      (...*...)"};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(Item(form.get(), kind)->text(), QString::fromUtf8(texts[kind]));
    auto* pages = Find<QTabWidget>(form.get(), "PageControl1");
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Игра"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Разное"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Сетевая Игра"));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(pages->isTabEnabled(2));
    EXPECT_FALSE(Find<QCheckBox>(form.get(), "CheckBoxNet")->isEnabled());
    EXPECT_EQ(Find<QLabel>(form.get(), "StaticText1")->font().pixelSize(), 24);
    EXPECT_EQ(form->size(), QSize(207, 222));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    // An unset mask is an empty region, which contains no point. Without this check the corner
    // test on the next line would pass even if the window had no shape at all.
    EXPECT_FALSE(form->mask().isEmpty());
    EXPECT_FALSE(form->mask().contains(QPoint(1, 1))); // the corner is cut away
}

TEST_F(OptionsWindow, SpinEditsFollowTheCustomVariantOnly)
{
    m_config.ApplyVariant(Variant::Yunga);
    auto form = Open();
    auto* spinX = Find<QSpinBox>(form.get(), "SpinEditX");
    auto* spinY = Find<QSpinBox>(form.get(), "SpinEditY");
    EXPECT_TRUE(Item(form.get(), 0)->isChecked());
    EXPECT_EQ(spinX->value(), 10); // 5 is held to the lower bound
    EXPECT_EQ(spinY->value(), 10);
    EXPECT_EQ(spinX->minimum(), 10);
    EXPECT_EQ(spinX->maximum(), 28);

    // After one pass through all the variants, the order returns to 4 from 2 and leaves it again
    // for 0, so enabling and disabling are each seen more than once.
    for (int kind : {0, 1, 2, 3, 4, 2, 4, 0}) {
        QTest::mouseClick(Item(form.get(), kind), Qt::LeftButton, {}, QPoint(4, 8));
        EXPECT_EQ(spinX->isEnabled(), kind == 4) << kind;
        EXPECT_EQ(spinY->isEnabled(), kind == 4) << kind;
    }
}

TEST_F(OptionsWindow, OpensOnTheCustomSizes)
{
    // Sides that differ from each other and from the default 10 show that each spin edit is filled
    // from its own side.
    m_config.ApplyVariant(Variant::Pirat, 12, 27);
    auto form = Open();
    EXPECT_TRUE(Item(form.get(), 4)->isChecked());
    EXPECT_TRUE(Find<QSpinBox>(form.get(), "SpinEditX")->isEnabled());
    EXPECT_EQ(Find<QSpinBox>(form.get(), "SpinEditX")->value(), 12);
    EXPECT_EQ(Find<QSpinBox>(form.get(), "SpinEditY")->value(), 27);
}

// Text typed into both spin edits and the side the board must then get.
struct TypedCase
{
    const char* typed;
    int expected;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << "typed \"" << c.typed << "\"";
}

class OptionsTyped : public OptionsWindow, public ::testing::WithParamInterface<TypedCase>
{
};

// Whatever is typed, the board never gets a side outside 10..28.
TEST_P(OptionsTyped, TypedSizeIsHeldToTheBounds)
{
    const TypedCase c = GetParam();
    auto form = Open();
    QTest::mouseClick(Item(form.get(), 4), Qt::LeftButton, {}, QPoint(4, 8));
    for (const char* name : {"SpinEditX", "SpinEditY"}) {
        auto* spin = Find<QSpinBox>(form.get(), name);
        spin->setFocus();
        // Select all and delete first, so the typed text replaces the old number and is not added
        // to it. For the case "" the field stays empty.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
    }
    // SpinEditX lost the focus when the loop moved on, but SpinEditY is still being edited here.
    // OK must therefore also take in a value that no change of focus has settled.
    Click(form.get(), "SpeedButton2");
    EXPECT_EQ(m_config.GameKind, Variant::Pirat);
    EXPECT_EQ(m_config.BoardSizeX, c.expected);
    EXPECT_EQ(m_config.BoardSizeY, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Typed, OptionsTyped,
                         ::testing::Values(TypedCase{"5", 10}, TypedCase{"9", 10}, TypedCase{"99", 28},
                                           TypedCase{"2000", 28}, TypedCase{"29", 28}, TypedCase{"", 10},
                                           TypedCase{"x", 10}, TypedCase{"17", 17}, TypedCase{"28", 28}),
                         [](const auto& info) {
                             const std::string typed = info.param.typed;
                             return "Typed_" + (typed.empty() ? std::string("empty") : typed) + "_gives_" +
                                 std::to_string(info.param.expected);
                         });

TEST_F(OptionsWindow, LeavingATypedValueBringsItToTheNearerBound)
{
    auto form = Open();
    QTest::mouseClick(Item(form.get(), 4), Qt::LeftButton, {}, QPoint(4, 8));
    auto* spin = Find<QSpinBox>(form.get(), "SpinEditX");
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QStringLiteral("99"));
    // Moving the focus away ends the editing, with no OK involved.
    Find<QSpinBox>(form.get(), "SpinEditY")->setFocus();
    EXPECT_EQ(spin->value(), 28);
    // The text is checked besides the value, since the field must show the corrected number and
    // not the typed 99.
    EXPECT_EQ(spin->text(), QStringLiteral("28"));
}

TEST_F(OptionsWindow, OkWhileNewGameIsDisabledChangesSettingsOnly)
{
    m_newGame.setEnabled(false); // the map editor is open
    auto form = Open();
    QTest::mouseClick(Item(form.get(), 3), Qt::LeftButton, {}, QPoint(4, 8));
    Find<QCheckBox>(form.get(), "CheckBoxSound")->setChecked(false);
    Click(form.get(), "SpeedButton2");
    EXPECT_EQ(m_config.GameKind, Variant::Admiral);
    EXPECT_EQ(m_config.BoardSizeX, 20);
    EXPECT_FALSE(m_preferences.SoundOn);
    EXPECT_EQ(m_newGames, 0);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(OptionsWindow, OkWithNothingChangedStartsTheSameVariantAgain)
{
    auto form = Open();
    Click(form.get(), "SpeedButton2");
    EXPECT_EQ(m_config.GameKind, Variant::Botsman);
    EXPECT_EQ(m_config.FleetPlan, (TFleetPlan{4, 3, 2, 1}));
    EXPECT_TRUE(m_preferences.SoundOn);
    EXPECT_EQ(m_newGames, 1);
}

TEST_F(OptionsWindow, CancelChangesNothingAndEnterNeitherAppliesNorCloses)
{
    const TGameConfig before = m_config;
    auto form = Open();
    QTest::mouseClick(Item(form.get(), 4), Qt::LeftButton, {}, QPoint(4, 8));
    Find<QCheckBox>(form.get(), "CheckBoxSound")->setChecked(false);
    Find<QCheckBox>(form.get(), "CheckBoxStartTwo")->setChecked(true);
    // It has no default button: Enter, on the window or in a spin edit,
    // neither applies nor closes, so no new game starts over the one in play.
    QSpinBox* spin = Find<QSpinBox>(form.get(), "SpinEditX");
    for (QWidget* target : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(spin)})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(target, key);
            EXPECT_TRUE(form->isVisible()) << key;
            EXPECT_EQ(m_newGames, 0) << key;
        }
    Click(form.get(), "SpeedButton1");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(m_config.GameKind, before.GameKind);
    EXPECT_EQ(m_config.BoardSizeX, before.BoardSizeX);
    EXPECT_EQ(m_config.FleetPlan, before.FleetPlan);
    EXPECT_TRUE(m_preferences.SoundOn);
    EXPECT_FALSE(StoredHas(QStringLiteral("StartTwo")));
    EXPECT_EQ(m_newGames, 0);
}

// Without a mouse: Tab reaches every control of the page and both buttons,
// each showing its focus; Space on "OK" applies; Escape is "Отмена".
TEST_F(OptionsWindow, TheKeyboardAloneReachesAppliesAndCancels)
{
    const TGameConfig before = m_config;
    for (const bool apply : {false, true}) {
        auto form = Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        auto* ok = Find<QPushButton>(form.get(), "SpeedButton2");
        auto* cancel = Find<QPushButton>(form.get(), "SpeedButton1");
        Item(form.get(), 0)->setFocus(Qt::TabFocusReason);
        const std::vector<QWidget*> round = testsupport::TabRound();
        EXPECT_TRUE(testsupport::Reached(round, ok));
        EXPECT_TRUE(testsupport::Reached(round, cancel));
        EXPECT_TRUE(testsupport::Reached(round, Find<QTabWidget>(form.get(), "PageControl1")->tabBar()));
        EXPECT_GE(round.size(), 4U) << "the variant, the tab bar and the two buttons at least";
        EXPECT_TRUE(testsupport::ShowsFocus(ok));
        EXPECT_TRUE(testsupport::ShowsFocus(cancel));
        // The level, on the second page, by keys too.
        auto* pages = Find<QTabWidget>(form.get(), "PageControl1");
        pages->tabBar()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pages->tabBar(), Qt::Key_Right);
        EXPECT_EQ(pages->currentIndex(), 1);
        const std::vector<QWidget*> misc = testsupport::TabRound();
        EXPECT_TRUE(testsupport::Reached(misc, Find<QWidget>(form.get(), "ComboBoxLevel")));
        EXPECT_TRUE(testsupport::Reached(misc, Find<QWidget>(form.get(), "CheckBoxSound")));
        if (apply) {
            Item(form.get(), 0)->setChecked(true);
            ok->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ok, Qt::Key_Space);
            EXPECT_EQ(form->result(), QDialog::Accepted);
            EXPECT_EQ(m_newGames, 1);
            EXPECT_EQ(m_config.GameKind, 0);
        } else {
            Item(form.get(), 0)->setChecked(true);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(form->isVisible()) << "Escape is Отмена";
            EXPECT_EQ(form->result(), QDialog::Rejected);
            EXPECT_EQ(m_newGames, 0);
            EXPECT_EQ(m_config.GameKind, before.GameKind);
        }
    }
}

TEST_F(OptionsWindow, SoundFollowsItsCheckBox)
{
    m_preferences.SoundOn = false;
    auto form = Open();
    auto* sound = Find<QCheckBox>(form.get(), "CheckBoxSound");
    EXPECT_FALSE(sound->isChecked());
    sound->setChecked(true);
    Click(form.get(), "SpeedButton2");
    EXPECT_TRUE(m_preferences.SoundOn);
}

// Whether StartTwo is in the file before, how the box is left, and whether it must be there after
// OK.
struct StartTwoCase
{
    bool presentBefore;
    bool checked;
    bool presentAfter;
};

void PrintTo(const StartTwoCase& c, std::ostream* os)
{
    *os << (c.presentBefore ? "present" : "absent") << ", box " << (c.checked ? "checked" : "clear");
}

class OptionsStartTwo : public OptionsWindow, public ::testing::WithParamInterface<StartTwoCase>
{
};

TEST_P(OptionsStartTwo, OkWritesKeepsOrRemovesStartTwo)
{
    const StartTwoCase c = GetParam();
    if (c.presentBefore)
        Preset(QStringLiteral("StartTwo"), 7); // an odd value shows whether it was rewritten
    auto form = Open();
    auto* box = Find<QCheckBox>(form.get(), "CheckBoxStartTwo");
    // The box shows that the key is present, not that its value is 1: a stored 7 also opens it
    // checked.
    EXPECT_EQ(box->isChecked(), c.presentBefore);
    box->setChecked(c.checked);
    Click(form.get(), "SpeedButton2");
    EXPECT_EQ(StoredHas(QStringLiteral("StartTwo")), c.presentAfter);
    // Guarded because an absent key would read as 0, which matches neither expected number.
    if (c.presentAfter) {
        // A key that was there keeps its 7, while a newly written one gets 1. A 1 in place of 7
        // would mean that OK rewrote it.
        EXPECT_EQ(Stored(QStringLiteral("StartTwo")).toInt(), c.presentBefore ? 7 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(StartTwo, OptionsStartTwo,
                         ::testing::Values(StartTwoCase{false, true, true}, StartTwoCase{true, true, true},
                                           StartTwoCase{true, false, false}, StartTwoCase{false, false, false}),
                         [](const auto& info) {
                             const StartTwoCase& c = info.param;
                             return std::string(c.presentBefore ? "Present" : "Absent") +
                                 (c.checked ? "Checked" : "Clear");
                         });

// The settings file became a link to a FIFO while the window was open: OK
// says why StartTwo was not written, writes nothing, and still applies the rest.
TEST_F(OptionsWindow, OkThatCannotWriteStartTwoSaysWhyAndWritesNothing)
{
    // The window has to open before the swap: its opening creates the settings file, which the
    // removal below relies on.
    auto form = Open();
    const QString pipe = m_dir.filePath(QStringLiteral("pipe"));
    // Nothing reads from this pipe, so a plain open for writing would block and hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::remove(m_file));
    ASSERT_TRUE(QFile::link(pipe, m_file));
    Find<QCheckBox>(form.get(), "CheckBoxStartTwo")->setChecked(true);
    QString text;
    // Set up before the click, because the message box holds up the click until it is answered.
    // The box's message is left in text.
    testsupport::AnswerMessageBox(QMessageBox::Ok, &text);
    Click(form.get(), "SpeedButton2");

    EXPECT_TRUE(text.contains(m_file)) << text.toStdString();
    EXPECT_FALSE(m_store->StartTwo());
    // Still a link: the failed write must not have put an ordinary file in its place.
    EXPECT_TRUE(QFileInfo(m_file).isSymLink());
    // A failure to store StartTwo does not hold back the new game.
    EXPECT_EQ(m_newGames, 1);
}

TEST_F(OptionsWindow, FirstOpeningCreatesNotStartTwoAndLaterOnesKeepIt)
{
    EXPECT_FALSE(StoredHas(QStringLiteral("NotStartTwo")));
    // The window is closed by reject, so it is the opening and not OK that creates the key. The
    // temporary pointer destroys the window at the end of the statement, before Preset replaces
    // the store.
    Open()->reject();
    EXPECT_EQ(Stored(QStringLiteral("NotStartTwo")).toInt(), 1);
    EXPECT_FALSE(StoredHas(QStringLiteral("StartTwo"))); // creating it does not allow two copies

    // Zero differs from the 1 written at first opening, so a second write would show.
    Preset(QStringLiteral("NotStartTwo"), 0);
    Open()->reject();
    EXPECT_EQ(Stored(QStringLiteral("NotStartTwo")).toInt(), 0);
}

// A network game that keeps the page's choices, with a page that does nothing.
class TKeptChoices : public INetPlay
{
public:
    class TPage : public QObject, public INetPage
    {
    public:
        void SetLooking(bool looking) override { m_looking = looking; }
        bool Looking() const override { return m_looking; }
        QString PlayerName() const override { return m_name; }
        void SetPlayerName(const QString& name) override { m_name = name; }

    private:
        bool m_looking = false;
        QString m_name;
    };

    bool Playing() const override { return playing; }
    TNetChoice Choice() const override { return choice; }
    void SetChoice(const TNetChoice& kept) override { choice = kept; }
    void Leave() override { }
    void Abandon() override { }
    QString PeerName() const override { return {}; }
    INetPage* CreatePage(QWidget*, QLineEdit*, QObject* parent, std::function<void()>) override
    {
        auto* page = new TPage;
        page->setParent(parent);
        return page;
    }

    bool playing = false;
    TNetChoice choice;
};

// The network page shows what the network game kept, and OK gives it back
// whatever the player changed; Cancel gives nothing back.
TEST_F(OptionsWindow, NetworkChoicesComeFromTheNetworkGameAndGoBackOnOk)
{
    TKeptChoices net;
    net.choice = {false, QStringLiteral("shore.example")};
    {
        auto form = Open();
        form->SetNetPlay(&net);
        EXPECT_FALSE(Find<QCheckBox>(form.get(), "CheckBoxNet")->isChecked()); // no network game on the boards
        EXPECT_FALSE(Find<QWidget>(form.get(), "PanelNet")->isEnabled());
        EXPECT_EQ(Find<QLineEdit>(form.get(), "EditHost")->text(), QStringLiteral("shore.example"));
        EXPECT_FALSE(Find<QCheckBox>(form.get(), "CheckBoxLocalServer")->isChecked());
        Click(form.get(), "SpeedButton2");
    }
    EXPECT_FALSE(net.choice.LocalServer);
    EXPECT_EQ(net.choice.Host, QStringLiteral("shore.example"));

    net.playing = true;
    {
        auto form = Open();
        form->SetNetPlay(&net);
        EXPECT_TRUE(Find<QCheckBox>(form.get(), "CheckBoxNet")->isChecked()); // the network game is on the boards
        EXPECT_TRUE(Find<QWidget>(form.get(), "PanelNet")->isEnabled());
        Find<QLineEdit>(form.get(), "EditHost")->setText(QStringLiteral("reef.example"));
        Find<QCheckBox>(form.get(), "CheckBoxLocalServer")->click();
        Click(form.get(), "SpeedButton1");
    }
    EXPECT_FALSE(net.choice.LocalServer);
    EXPECT_EQ(net.choice.Host, QStringLiteral("shore.example"));
    {
        auto form = Open();
        form->SetNetPlay(&net);
        Find<QLineEdit>(form.get(), "EditHost")->setText(QStringLiteral("reef.example"));
        Find<QCheckBox>(form.get(), "CheckBoxLocalServer")->click();
        Click(form.get(), "SpeedButton2");
    }
    EXPECT_TRUE(net.choice.LocalServer);
    EXPECT_EQ(net.choice.Host, QStringLiteral("reef.example"));
}

TEST_F(OptionsWindow, NetworkHandlersEnableThePanelAndTheHost)
{
    auto form = Open();
    auto* pages = Find<QTabWidget>(form.get(), "PageControl1");
    // A disabled tab disables the controls on its page as well, and click() does nothing on a
    // disabled box.
    pages->setTabEnabled(2, true); // as if network play were offered
    pages->setCurrentIndex(2);
    auto* net = Find<QCheckBox>(form.get(), "CheckBoxNet");
    auto* panel = Find<QWidget>(form.get(), "PanelNet");
    auto* server = Find<QCheckBox>(form.get(), "CheckBoxLocalServer");
    auto* host = Find<QLineEdit>(form.get(), "EditHost");
    EXPECT_FALSE(panel->isEnabled());
    net->click();
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(server->isChecked());
    // The host is editable only while the local server box is clear. That box starts checked, so
    // switching the network on enables the panel but not yet the host.
    EXPECT_FALSE(host->isEnabled());
    server->click();
    EXPECT_TRUE(host->isEnabled());
    net->click();
    EXPECT_FALSE(panel->isEnabled());
}

TEST_F(OptionsWindow, ShowGameOptionsRunsModallyCentredOnTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 640, 480);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

    QString title;
    QPoint centre;
    bool found = false;
    testsupport::WhenModalAppears([&](QWidget* modal) {
        auto* form = qobject_cast<TFormOptionsGame*>(modal);
        found = form != nullptr;
        if (!form) {
            modal->close();
            return;
        }
        title = form->windowTitle();
        centre = form->geometry().center();
        QTest::mouseClick(Item(form, 2), Qt::LeftButton, {}, QPoint(4, 8));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    });
    ShowGameOptions(&mainWindow, m_config, m_preferences, *m_store, &m_newGame);

    ASSERT_TRUE(found);
    EXPECT_EQ(title, QStringLiteral("Параметры игры"));
    EXPECT_LE((centre - mainWindow.geometry().center()).manhattanLength(), 4);
    EXPECT_EQ(m_config.GameKind, Variant::Kapitan);
    EXPECT_EQ(m_newGames, 1);
    EXPECT_TRUE(mainWindow.findChildren<TFormOptionsGame*>().isEmpty()); // freed after closing
}

TEST_F(OptionsWindow, ClosesWhenAnotherWindowOfTheProgramIsActivated)
{
    auto form = Open();
    form->activateWindow();
    // Activation comes from the window system with a delay. The window must really have been
    // active first, or showing the other one would not deactivate it.
    ASSERT_EVENTUALLY(form->isActiveWindow());
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_EVENTUALLY(!form->isVisible());
    // Losing activation acts like Cancel: no new game is asked for and the variant stays.
    EXPECT_EQ(m_newGames, 0);
    EXPECT_EQ(m_config.GameKind, Variant::Botsman);
}

// The grids' options open centred over the options window, and closing them
// returns to it with every choice made there still in place.
TEST_F(OptionsWindow, BoardOptionsOpenOverTheWindowAndKeepItsChoices)
{
    auto form = Open();
    form->activateWindow();
    ASSERT_EVENTUALLY(form->isActiveWindow());
    QTest::mouseClick(Item(form.get(), Variant::Yunga), Qt::LeftButton, {}, QPoint(4, 8));
    ASSERT_TRUE(Item(form.get(), Variant::Yunga)->isChecked());

    QPoint boardCentre;
    bool boardShown = false;
    bool optionsShownMeanwhile = false;
    testsupport::WhenModalAppears([&](QWidget* modal) {
        boardShown = modal->objectName() == QStringLiteral("FormBoardOptions");
        boardCentre = modal->frameGeometry().center();
        QTest::qWait(50); // the options window would have lost the focus by now
        optionsShownMeanwhile = form->isVisible();
        if (auto* buttons = modal->findChild<QDialogButtonBox*>(QStringLiteral("BoardOptionsButtons")))
            buttons->button(QDialogButtonBox::Ok)->click();
        else
            modal->close();
    });
    form->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    Click(form.get(), "ButtonBoardOptions");

    ASSERT_TRUE(boardShown);
    EXPECT_TRUE(optionsShownMeanwhile);
    EXPECT_LE((boardCentre - form->frameGeometry().center()).manhattanLength(), 4)
        << boardCentre.x() << "," << boardCentre.y();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Item(form.get(), Variant::Yunga)->isChecked());
    Click(form.get(), "SpeedButton2");
    EXPECT_EQ(m_config.GameKind, Variant::Yunga);
    EXPECT_EQ(m_newGames, 1);
}

TEST_F(OptionsWindow, DraggedByFreePoints)
{
    // Free points of every kind: pages, the group's frame, the framed labels
    // and, greyed out, the size boxes and the network page's label.
    auto form = Open();
    auto* pages = Find<QTabWidget>(form.get(), "PageControl1");
    const struct
    {
        int page;
        const char* name;
        QPoint at;
    } cases[] = {{0, "TabSheetGame", {2, 2}},     {0, "RadioGroup1", {2, 50}}, {0, "StaticText1", {2, 2}},
                 {0, "StaticText2", {80, 30}},    {0, "SpinEditX", {4, 4}},    {0, "SpinEditY", {20, 12}},
                 {1, "TabSheetMisc", {100, 100}}, {2, "Label1", {3, 3}},       {2, "TabSheetNet", {150, 140}}};
    for (const auto& c : cases) {
        pages->setCurrentIndex(c.page);
        QWidget* handle = Find<QWidget>(form.get(), c.name);
        ASSERT_TRUE(handle->isVisible()) << c.name;
        QWidget* target = handle->childAt(c.at) ? handle->childAt(c.at) : handle;
        const QPoint at = target->mapFrom(handle, c.at);
        const QPoint before = form->pos();
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseMove(target, at + QPoint(30, 20));
        QTest::mouseRelease(target, Qt::LeftButton, {}, at + QPoint(30, 20));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the drag ends
        EXPECT_EQ(form->pos(), before + QPoint(30, 20)) << c.name << (handle->isEnabled() ? "" : " (greyed)");
    }
}

} // namespace
