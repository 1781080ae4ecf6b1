// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame: recording a victory through the real input box, the
// window that shows the records, clearing, and values of the wrong type.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "DialogKeys.h"
#include "SmallFileSystem.h"
#include "StoreFixture.h"
#include "WaitFor.h"
#include "forms/UnitScore.h"
#include "platform/HallOfFame.h"
#include "platform/SettingsStore.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <sys/mount.h>

namespace {

// The name these tests expect in a slot that has no champion yet, both in the file and on the
// board.
const QString kUnknown = QStringLiteral("Неизвестен");

// Answers every modal box that opens while it lives, and remembers each one.
class ModalAnswerer
{
public:
    // A snapshot taken while the box is still open, because tests check it after the call that
    // opened the box has returned and the widget may be gone. Fields that do not apply to the kind
    // of box keep their empty or zero defaults.
    struct Seen
    {
        QString className;
        QString caption;
        QString text;      // the message, or the input box's prompt
        QString value;     // the input box's text as offered
        QString selected;  // the part of it that was selected
        int maxLength = 0; // of the input box's edit
    };

    // The answerer must exist before the call that opens a box, since that call blocks until the
    // box is closed. The box's own event loop keeps this timer running, and that is how Poll gets
    // to answer it.
    explicit ModalAnswerer(std::function<void(QWidget*)> answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    const std::vector<Seen>& seen() const { return m_seen; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // The same box stays active over several ticks, so a box already handled is skipped;
        // otherwise it would be recorded and answered again every 5 ms.
        if (!modal || modal == m_last)
            return;
        // Set before the answer runs: typing or clicking may process events and let the timer fire
        // again while this box is still open.
        m_last = modal;
        Seen seen;
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.caption = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen.text = box->text();
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            seen.text = input->labelText();
            if (auto* edit = input->findChild<QLineEdit*>()) {
                seen.value = edit->text();
                seen.selected = edit->selectedText();
                seen.maxLength = edit->maxLength();
            }
        }
        // Recorded before the answer is given, because the answer usually closes the box and may
        // change the text in it.
        m_seen.push_back(seen);
        m_answer(modal);
    }

    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
    // A QPointer turns null when its box is destroyed, so a later box allocated at the same
    // address still counts as a new one.
    QPointer<QWidget> m_last;
    std::vector<Seen> m_seen;
};

// Types text key by key, Cyrillic included (keyClicks takes Latin letters only).
void TypeText(QWidget* widget, const QString& text)
{
    // The edit inserts the text carried by the event, not the key code, so Key_unknown is enough
    // for characters that have no Latin key.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types `name` into the input box and presses OK; any other box is closed.
std::function<void(QWidget*)> EnterName(const QString& name)
{
    // The name is captured by value because the returned function runs later, from the timer, when
    // the caller's temporary string no longer exists.
    return [name](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        // An unexpected box, such as an error message, is closed so that the blocked call can
        // return; the test then finds it in seen().
        if (!input) {
            modal->close();
            return;
        }
        auto* edit = input->findChild<QLineEdit*>();
        // Select all and delete first, so that the result does not depend on what was offered or
        // selected. With an empty name nothing is typed afterwards, and Return accepts a truly
        // empty edit.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        TypeText(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

void CancelIt(QWidget* modal)
{
    // reject() gives a dialog the same result as its Cancel button; a modal widget that is not a
    // dialog can just be closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

class HallOfFame : public testsupport::StoreFixture
{
protected:
    // The records as a new run of the program would read them.
    std::map<QString, QString> Stored() const
    {
        // A separate QSettings object reads the file, so what is compared does not come from
        // m_store. Inside the group the keys are short, like "WinName1", and allKeys() also
        // returns stray ones, so comparing whole maps catches leftovers as well as missing values.
        QSettings fresh(m_file, QSettings::IniFormat);
        fresh.beginGroup(THallOfFame::Key());
        std::map<QString, QString> values;
        for (const QString& key : fresh.allKeys())
            values[key] = fresh.value(key).toString();
        return values;
    }

    // Writes raw values behind the store's back, as an edited file would hold them.
    void Preset(const std::map<QString, QString>& values)
    {
        {
            QSettings raw(m_file, QSettings::IniFormat);
            raw.beginGroup(THallOfFame::Key());
            for (const auto& [key, value] : values)
                raw.setValue(key, value);
        }
        Restart();
    }

    static std::map<QString, QString> Defaults()
    {
        // The default counts are 25 times the square of slot + 1: 25, 100, 225, 400. A first
        // victory therefore has to beat these to be recorded.
        return {{"WinName0", kUnknown}, {"WinShot0", "25"},  {"WinName1", kUnknown}, {"WinShot1", "100"},
                {"WinName2", kUnknown}, {"WinShot2", "225"}, {"WinName3", kUnknown}, {"WinShot3", "400"}};
    }

    static std::map<QString, QString> Champions()
    {
        return {{"WinName0", "Ася"},  {"WinShot0", "11"},  {"WinName1", "Борис"}, {"WinShot1", "57"},
                {"WinName2", "Вера"}, {"WinShot2", "130"}, {"WinName3", "Гоша"},  {"WinShot3", "290"}};
    }
};

// --- recording a victory

TEST_F(HallOfFame, FirstVictoryWritesTheDefaultsAndOffersTheUnknownChampion)
{
    ModalAnswerer answerer(EnterName(QStringLiteral("Анна")));
    // 57 beats the default 100 of slot 1, so the name is asked for even though the file held no
    // records before.
    NewWin(nullptr, *m_store, 1, 57);

    ASSERT_EQ(answerer.seen().size(), 1u);
    const auto& box = answerer.seen()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Ваше имя, победитель!"));
    EXPECT_EQ(box.text, QStringLiteral("Имя нового чемпиона."));
    EXPECT_EQ(box.value, kUnknown);
    // The whole offered name is selected, so the first key the player types replaces it.
    EXPECT_EQ(box.selected, kUnknown);
    EXPECT_EQ(box.maxLength, 255);

    // The other three slots must hold defaults too: one victory fills in all the missing records,
    // not just its own.
    auto expected = Defaults();
    expected["WinName1"] = QStringLiteral("Анна");
    expected["WinShot1"] = QStringLiteral("57");
    EXPECT_EQ(Stored(), expected);
}

struct RecordCase
{
    // Also used as the test's name suffix, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    int gameKind;
    int shots;
    bool asks;
};

// GoogleTest finds this by argument type and uses it to describe the parameter in its output,
// instead of dumping the bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name << " (variant " << c.gameKind << ", " << c.shots << " shots)";
}

class HallOfFameRecord : public HallOfFame, public ::testing::WithParamInterface<RecordCase>
{
};

// Against the champions' counts 11, 57, 130 and 290 only a strictly smaller count asks.
TEST_P(HallOfFameRecord, OnlyAStrictlyBetterCountAsksForAName)
{
    const RecordCase c = GetParam();
    Preset(Champions());
    ModalAnswerer answerer(EnterName(QStringLiteral("Новый")));
    NewWin(nullptr, *m_store, c.gameKind, c.shots);

    auto expected = Champions();
    // The value names are built just for the cases that ask, so the variants without a slot, 4 and
    // -1, never reach NameValue or ShotValue.
    if (c.asks) {
        expected[THallOfFame::NameValue(c.gameKind)] = QStringLiteral("Новый");
        expected[THallOfFame::ShotValue(c.gameKind)] = QString::number(c.shots);
    }
    EXPECT_EQ(answerer.seen().size(), c.asks ? 1u : 0u);
    EXPECT_EQ(Stored(), expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, HallOfFameRecord,
                         ::testing::Values(RecordCase{"EqualDoesNotQualify", 1, 57, false},
                                           RecordCase{"WorseDoesNotQualify", 2, 131, false},
                                           RecordCase{"OneBetterQualifies", 2, 129, true},
                                           RecordCase{"FirstSlot", 0, 4, true}, RecordCase{"LastSlot", 3, 100, true},
                                           RecordCase{"CustomVariantHasNoSlot", 4, 1, false},
                                           RecordCase{"UnknownVariantHasNoSlot", -1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HallOfFame, NegativeStoredCountIsNeverBeaten)
{
    Preset({{"WinShot1", "-5"}});
    ModalAnswerer answerer(CancelIt);
    // Even 0 shots, the lowest count a game could report, is not less than -5, and the stored
    // value is left as it is, not replaced by the default.
    NewWin(nullptr, *m_store, 1, 0);
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_EQ(Stored()["WinShot1"], QStringLiteral("-5"));
}

TEST_F(HallOfFame, CancelChangesNothingAndTheSameGameAsksAgain)
{
    {
        // Each step has its own block so that one answerer is gone before the next starts; two
        // alive together would both answer the same box.
        ModalAnswerer answerer(CancelIt);
        NewWin(nullptr, *m_store, 2, 80);
        EXPECT_EQ(answerer.seen().size(), 1u);
        // The defaults are written before the question is asked, so cancelling leaves a full set
        // of defaults and not an empty file.
        EXPECT_EQ(Stored(), Defaults());
    }
    {
        ModalAnswerer answerer(EnterName(QStringLiteral("Мария")));
        // The same 80 shots qualify again because the cancelled attempt left the record at 225.
        NewWin(nullptr, *m_store, 2, 80);
        EXPECT_EQ(answerer.seen().size(), 1u);
    }
    {
        ModalAnswerer answerer(EnterName(QStringLiteral("Снова")));
        NewWin(nullptr, *m_store, 2, 80); // the count now equals the record
        EXPECT_TRUE(answerer.seen().empty());
    }
    EXPECT_EQ(Stored()["WinName2"], QStringLiteral("Мария"));
    EXPECT_EQ(Stored()["WinShot2"], QStringLiteral("80"));
}

TEST_F(HallOfFame, EmptyNameIsStoredWithTheCountAndShown)
{
    Preset(Champions());
    {
        ModalAnswerer answerer(EnterName(QString()));
        NewWin(nullptr, *m_store, 3, 200);
        ASSERT_EQ(answerer.seen().size(), 1u);
        // The box offers the name of the champion being replaced, here the holder of slot 3, whose
        // 290 is beaten by 200.
        EXPECT_EQ(answerer.seen()[0].value, QStringLiteral("Гоша"));
    }
    EXPECT_EQ(Stored()["WinName3"], QString());
    EXPECT_EQ(Stored()["WinShot3"], QStringLiteral("200"));

    // The form fills its labels while it is being constructed, so they can be checked without
    // showing it.
    TFormScore form(*m_store);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelName3"))->text(), QString());
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelShot3"))->text(), QStringLiteral("200"));
}

TEST_F(HallOfFame, NameIsStoredExactlyAsTyped)
{
    // Spaces at the ends and a comma are the risky parts: in an INI file unquoted outer spaces are
    // trimmed and an unquoted comma separates list items.
    const QString name = QStringLiteral("  капитан Немо, 2-й  ");
    ModalAnswerer answerer(EnterName(name));
    NewWin(nullptr, *m_store, 0, 9);
    THallOfFame fame(*m_store);
    EXPECT_EQ(fame.ReadName(0), name);
}

TEST_F(HallOfFame, OnlyAMissingValueIsWrittenAgain)
{
    auto values = Champions();
    values.erase("WinShot2");
    Preset(values);
    ModalAnswerer answerer(CancelIt);
    NewWin(nullptr, *m_store, 4, 1); // the custom variant writes defaults and asks nothing

    auto expected = Champions();
    // The missing count comes back as the default 225 next to the champion's name, which is kept:
    // each value is checked by itself, not each record as a pair.
    expected["WinShot2"] = QStringLiteral("225");
    EXPECT_EQ(Stored(), expected);
    EXPECT_TRUE(answerer.seen().empty());
}

TEST_F(HallOfFame, CustomVariantOnAnEmptyStoreWritesTheDefaultsOnly)
{
    ModalAnswerer answerer(CancelIt);
    NewWin(nullptr, *m_store, 4, 1);
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_EQ(Stored(), Defaults());
}

// --- values of the wrong type

TEST_F(HallOfFame, WrongTypedCountIsReportedAndTheOtherRecordsKept)
{
    auto values = Champions();
    values["WinShot1"] = QStringLiteral("сорок");
    // One value is removed as well, to show how far the call gets before it stops at the bad
    // count.
    values.erase("WinName3");
    Preset(values);
    {
        ModalAnswerer answerer(CancelIt);
        NewWin(nullptr, *m_store, 1, 3);
        // One box in total: after the error no name is asked for, although 3 shots would beat any
        // of the champions.
        ASSERT_EQ(answerer.seen().size(), 1u);
        const auto& box = answerer.seen()[0];
        EXPECT_EQ(box.className, QStringLiteral("QMessageBox"));
        EXPECT_EQ(box.caption, QStringLiteral("Штормаль"));
        EXPECT_TRUE(box.text.contains(QStringLiteral("WinShot1"))) << box.text.toStdString();
    }
    // The unreadable text itself stays in the file; it is reported but neither repaired nor
    // overwritten.
    auto expected = values;
    expected["WinName3"] = kUnknown; // the defaults step ran before the bad value was read
    EXPECT_EQ(Stored(), expected);

    // A victory in another variant does not read the bad value at all.
    ModalAnswerer answerer(EnterName(QStringLiteral("Дина")));
    NewWin(nullptr, *m_store, 2, 100);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].className, QStringLiteral("QInputDialog"));
    EXPECT_EQ(Stored()["WinShot2"], QStringLiteral("100"));
}

TEST_F(HallOfFame, WrongTypedCountStillOpensTheWindowWithWhatWasFilled)
{
    auto values = Champions();
    values["WinShot2"] = QStringLiteral("12x");
    Preset(values);

    QString error;
    QStringList shots;
    bool windowSeen = false;
    // This call opens two modal windows, the message and the board, and the answerer is called
    // once for each. The locals captured by reference are declared before the answerer, so they
    // outlive it.
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            error = box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* form = qobject_cast<TFormScore*>(modal)) {
            windowSeen = true;
            // The labels have to be read here, while the board is open; it no longer exists once
            // ShowHallOfFame returns.
            for (int slot = 0; slot < 4; ++slot)
                shots << form->findChild<QLabel*>(QStringLiteral("LabelShot%1").arg(slot))->text();
            QTest::keyClick(form, Qt::Key_Escape);
        } else {
            modal->close();
        }
    });
    ShowHallOfFame(nullptr, *m_store);

    EXPECT_TRUE(error.contains(QStringLiteral("WinShot2"))) << error.toStdString();
    EXPECT_TRUE(windowSeen);
    // Slots 0 and 1 show their records. Reading stops at slot 2, so slots 2 and 3 show the
    // defaults 225 and 400, although the file holds a good 290 for slot 3.
    EXPECT_EQ(shots, (QStringList{"11", "57", "225", "400"})); // filled up to the bad value
    EXPECT_EQ(Stored(), values);
}

// --- the window

TEST_F(HallOfFame, WindowShowsTheRecordsAtTheirPlaces)
{
    Preset(Champions());
    TFormScore form(*m_store);
    EXPECT_FALSE(form.LoadError());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Доска почета"));
    EXPECT_EQ(form.size(), QSize(203, 132));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(form.mask().contains(QPoint(2, 2))); // rounded corners

    auto* group = form.findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral(" Победители по категориям "));
    const char* const slotTitles[] = {"Юнга", "Боцман", "Капитан", "Адмирал"};
    const char* const names[] = {"Ася", "Борис", "Вера", "Гоша"};
    const char* const counts[] = {"11", "57", "130", "290"};
    for (int slot = 0; slot < 4; ++slot) {
        auto* title = form.findChild<QLabel*>(QStringLiteral("Label%1").arg(slot + 1));
        auto* shot = form.findChild<QLabel*>(QStringLiteral("LabelShot%1").arg(slot));
        auto* name = form.findChild<QLabel*>(QStringLiteral("LabelName%1").arg(slot));
        ASSERT_TRUE(title && shot && name) << slot;
        EXPECT_EQ(title->text(), QString::fromUtf8(slotTitles[slot]));
        EXPECT_EQ(shot->text(), QString::fromUtf8(counts[slot]));
        EXPECT_EQ(name->text(), QString::fromUtf8(names[slot]));
        EXPECT_EQ(title->parentWidget(), group);
        EXPECT_EQ(title->y(), 16 + 16 * slot);
        EXPECT_EQ(title->x(), 8);
        EXPECT_EQ(shot->x(), 72);
        EXPECT_TRUE(shot->alignment() & Qt::AlignLeft);
        EXPECT_EQ(name->x(), 104);
    }
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->text(), QStringLiteral("Очистить доску"));
}

TEST_F(HallOfFame, LongNameIsShortenedOnTheBoardWithTheWholeNameAtHand)
{
    // 255 characters is the limit of the input box, so this is the longest name a player can
    // enter, in a wide letter.
    const QString name(255, QLatin1Char('W'));
    Preset({{"WinName0", name}});
    TFormScore form(*m_store);
    auto* label = form.findChild<QLabel*>(QStringLiteral("LabelName0"));
    EXPECT_LT(label->text().size(), name.size());
    EXPECT_EQ(label->toolTip(), name);
}

TEST_F(HallOfFame, ClearingShowsAndStoresExactlyTheDefaults)
{
    auto values = Champions();
    // A value that belongs to no slot, and below it a count that is no number: clearing has to
    // remove the first and replace the second, which the comparison with the exact defaults at the
    // end proves.
    values["Stray"] = QStringLiteral("left over");
    values["WinShot1"] = QStringLiteral("not a number");
    Preset(values);
    TFormScore form(*m_store);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Created after the form, so it watches the click alone; any box the button opened would be
    // seen here and make the test fail.
    ModalAnswerer answerer(CancelIt);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SpeedButton2")), Qt::LeftButton);

    EXPECT_TRUE(answerer.seen().empty()); // no confirmation, no error
    EXPECT_TRUE(form.isVisible());
    for (int slot = 0; slot < 4; ++slot) {
        // The open window has to show the new values at once, without being built again.
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelShot%1").arg(slot))->text(),
                  QString::number(THallOfFame::DefaultShots(slot)));
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelName%1").arg(slot))->text(), kUnknown);
    }
    EXPECT_EQ(Stored(), Defaults());
}

TEST_F(HallOfFame, EscapeAndOkCloseOtherKeysDoNot)
{
    for (const char* how : {"Escape", "OK"}) {
        // A new form for each way of closing, since the first pass ends with its form closed.
        TFormScore form(*m_store);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Return and Space are the keys that normally press a button in a dialog; here they must
        // neither close the board nor clear it.
        QTest::keyClick(&form, Qt::Key_Return);
        QTest::keyClick(&form, Qt::Key_Space);
        QTest::keyClick(&form, Qt::Key_X);
        EXPECT_TRUE(form.isVisible()) << how;
        if (std::string(how) == "Escape")
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << how;
    }
}

// By keys alone: "OK" holds the focus first, Tab reaches both buttons, each
// showing its focus, and Space presses the focused one.
TEST_F(HallOfFame, TheKeyboardReachesBothButtonsAndSpacePressesThem)
{
    TFormScore form(*m_store);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
    auto* clear = form.findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
    EXPECT_EQ(QApplication::focusWidget(), ok);
    const std::vector<QWidget*> round = testsupport::TabRound();
    EXPECT_TRUE(testsupport::Reached(round, ok));
    EXPECT_TRUE(testsupport::Reached(round, clear));
    EXPECT_TRUE(testsupport::ShowsFocus(clear));
    EXPECT_TRUE(testsupport::ShowsFocus(ok));
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(HallOfFame, ShowHallOfFameRunsModallyCentredOnTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setGeometry(60, 40, 700, 500);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    QPoint centre;
    ModalAnswerer answerer([&](QWidget* modal) {
        // Measured while the window is open, because it is destroyed before ShowHallOfFame
        // returns.
        centre = modal->geometry().center();
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    });
    ShowHallOfFame(&mainWindow, *m_store);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].className, QStringLiteral("TFormScore"));
    // The main window's centre is (409, 289). A few pixels are allowed for rounding, counted as
    // the horizontal and vertical distances added together.
    EXPECT_LE((centre - mainWindow.geometry().center()).manhattanLength(), 4);
    EXPECT_EQ(Stored(), Defaults()); // opening fills in the defaults
    // The board must not stay behind as a hidden child of the main window, or each opening would
    // add one more.
    EXPECT_TRUE(mainWindow.findChildren<TFormScore*>().isEmpty());
}

TEST_F(HallOfFame, ClosesWhenAnotherWindowOfTheProgramIsActivated)
{
    TFormScore form(*m_store);
    form.show();
    form.activateWindow();
    // Activation comes from the window system with a delay, so the test waits for it. The form has
    // to be active first, otherwise opening the other window would take nothing away from it.
    ASSERT_EVENTUALLY(form.isActiveWindow());
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_EVENTUALLY(!form.isVisible());
}

TEST_F(HallOfFame, DraggedByTheLabelsAndTheGroupBox)
{
    TFormScore form(*m_store);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* name : {"LabelName2", "Label4", "LabelShot0", "GroupBox1"}) {
        QWidget* handle = form.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(handle, nullptr) << name;
        // Read again on each pass, because the previous drag has already moved the form.
        const QPoint before = form.pos();
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 3));
        // The points are relative to the pressed widget: from (3, 3) to (13, 28) is a move by (10,
        // 25), and the form must move by just as much.
        QTest::mouseMove(handle, QPoint(13, 28));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(13, 28));
        // Deferred deletions normally wait for the event loop, which does not run here. Without
        // this call the drag of one handle would still be active when the next is pressed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the drag ends
        EXPECT_EQ(form.pos(), before + QPoint(10, 25)) << name;
    }
}

// --- a settings file with an irregular line, or one that cannot be written

struct IrregularCase
{
    const char* name;
    const char* prefix; // what comes before the records in the file
};

void PrintTo(const IrregularCase& c, std::ostream* os)
{
    *os << c.name;
}

class HallOfFameIrregular : public HallOfFame, public ::testing::WithParamInterface<IrregularCase>
{
};

// One odd line read once must not make every later write look failed: the
// new champion is stored whole, name and count, and nothing is reported.
TEST_P(HallOfFameIrregular, NewChampionIsRecordedWholeWithoutAFalseError)
{
    {
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().prefix);
        file.write("[TopList]\nWinner\\WinName1=\xd0\x91\xd0\xbe\xd1\x80\xd0\xb8\xd1\x81\nWinner\\WinShot1=57\n");
    }
    Restart();
    {
        ModalAnswerer answerer(EnterName(QStringLiteral("Новый")));
        NewWin(nullptr, *m_store, 1, 40);
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].className, QStringLiteral("QInputDialog"));
        EXPECT_EQ(answerer.seen()[0].value, QStringLiteral("Борис"));
    }
    EXPECT_EQ(Stored()["WinName1"], QStringLiteral("Новый"));
    EXPECT_EQ(Stored()["WinShot1"], QStringLiteral("40"));

    ModalAnswerer answerer(EnterName(QStringLiteral("Третий")));
    NewWin(nullptr, *m_store, 2, 100); // a later record, and another slot
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].className, QStringLiteral("QInputDialog"));
    EXPECT_EQ(Stored()["WinName2"], QStringLiteral("Третий"));
    EXPECT_EQ(Stored()["WinShot2"], QStringLiteral("100"));
}

// Each prefix ends with a line break, so the [TopList] header still starts on a line of its own.
INSTANTIATE_TEST_SUITE_P(Lines, HallOfFameIrregular,
                         ::testing::Values(IrregularCase{"ByteOrderMark", "\xef\xbb\xbf[General]\nNotStartTwo=1\n"},
                                           IrregularCase{"LineWithoutEquals", "[General]\njust some words\n"},
                                           IrregularCase{"UnclosedSection", "[Other\nA=1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is swapped for a link to a folder while the input box is open: the
// write is refused, the message says why, and the old record stays whole.
TEST_F(HallOfFame, RecordThatCannotBeWrittenKeepsTheOldRecordWholeAndSaysWhy)
{
    Preset(Champions());
    const QString aside = m_dir.filePath(QStringLiteral("kept.conf"));
    const QString folder = m_dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    bool swapped = false;
    ModalAnswerer answerer([&](QWidget* modal) {
        if (qobject_cast<QInputDialog*>(modal)) {
            // The rename has to come first, since a link cannot be created where a file still
            // exists. The result is checked after NewWin, because a failed ASSERT in here would
            // leave just the lambda.
            swapped = QFile::rename(m_file, aside) && QFile::link(folder, m_file);
            EnterName(QStringLiteral("Новый"))(modal);
        } else {
            modal->close();
        }
    });
    NewWin(nullptr, *m_store, 1, 40);
    ASSERT_TRUE(swapped);
    // First the input box, then the message about the failed write.
    ASSERT_EQ(answerer.seen().size(), 2u);
    const QString error = answerer.seen()[1].text;
    // The message names WinName1, the player's name, and the checks below show that the count was
    // not changed without it.
    EXPECT_TRUE(error.contains(QStringLiteral("WinName1"))) << error.toStdString();
    EXPECT_TRUE(error.contains(m_file)) << error.toStdString(); // and why
    EXPECT_TRUE(QFileInfo(m_file).isSymLink());
    EXPECT_TRUE(QDir(folder).isEmpty());
    // The store too must go back to the old values, not keep the new name in memory after the
    // write was refused.
    EXPECT_EQ(m_store->ReadString(QStringLiteral("TopList/Winner/WinName1")), QStringLiteral("Борис"));
    EXPECT_EQ(m_store->ReadInt(QStringLiteral("TopList/Winner/WinShot1")), 57);

    // This removes the link and not the folder it points to; the real file can then take its old
    // place and be compared.
    ASSERT_TRUE(QFile::remove(m_file) && QFile::rename(aside, m_file));
    EXPECT_EQ(Stored(), Champions());
}

// A full disk: the record is not written, the file keeps its old bytes, the
// message says so, and once there is room again the next record goes in whole.
TEST_F(HallOfFame, FullDiskKeepsTheOldRecordWholeAndSaysSo)
{
    const QString disk = m_dir.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    if (!testsupport::MountSmallFileSystem(disk))
        GTEST_SKIP() << "cannot mount a small file system here";
    auto unmount = qScopeGuard([&]() { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    m_file = disk + QStringLiteral("/Tarvik/Tarvik.conf");
    Preset(Champions());
    const QString fillerPath = disk + QStringLiteral("/filler");
    {
        QFile filler(fillerPath);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) { }
    }
    QFile file(m_file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    {
        ModalAnswerer answerer(EnterName(QStringLiteral("Новый")));
        NewWin(nullptr, *m_store, 1, 40);
        ASSERT_EQ(answerer.seen().size(), 2u);
        EXPECT_TRUE(answerer.seen()[1].text.contains(QStringLiteral("WinName1")))
            << answerer.seen()[1].text.toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    EXPECT_EQ(m_store->ReadString(QStringLiteral("TopList/Winner/WinName1")), QStringLiteral("Борис"));
    EXPECT_EQ(m_store->ReadInt(QStringLiteral("TopList/Winner/WinShot1")), 57);

    ASSERT_TRUE(QFile::remove(fillerPath));
    {
        ModalAnswerer answerer(EnterName(QStringLiteral("Снова")));
        NewWin(nullptr, *m_store, 1, 40);
        ASSERT_EQ(answerer.seen().size(), 1u);
    }
    auto expected = Champions();
    expected["WinName1"] = QStringLiteral("Снова");
    expected["WinShot1"] = QStringLiteral("40");
    EXPECT_EQ(Stored(), expected);
}

// --- a store that cannot be written

TEST_F(HallOfFame, UnwritableStoreRecordsNothingAndShowsNothing)
{
    // /dev/null is a device and not a folder, so no file can be created below it, not even by
    // root.
    SettingsStore readOnly(QStringLiteral("/dev/null/Tarvik/Tarvik.conf"));
    ASSERT_FALSE(readOnly.Writable());
    {
        ModalAnswerer answerer(CancelIt);
        // 3 shots would beat the default 100, so it is the unwritable store that keeps the name
        // from being asked.
        NewWin(nullptr, readOnly, 1, 3);
        EXPECT_TRUE(answerer.seen().empty());
    }
    TFormScore form(readOnly);
    EXPECT_FALSE(form.LoadError());
    // With nothing stored, the board falls back to the defaults and does not treat this as a
    // loading error.
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelShot1"))->text(), QStringLiteral("100"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelName1"))->text(), kUnknown);
}

} // namespace
