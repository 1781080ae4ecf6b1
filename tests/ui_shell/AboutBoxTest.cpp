// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: its texts and memory figures, its links, and how it closes.
#include <QDesktopServices>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "DialogKeys.h"
#include "DragCheck.h"
#include "forms/About.h"
#include "platform/MemoryStatus.h"

namespace {

// Checks the about box in two layers. The MemoryText cases call TMemoryStatus::FormatKilobytes
// directly with a fixed byte count and locale, and the AboutBox cases build a real TAboutBox, show
// it and drive it with synthetic mouse and key events. Memory figures are injected through the
// constructor where the texts are compared, so the expected strings do not depend on the machine.
// Links are followed through QDesktopServices, whose handlers belong to the whole process, so the
// link test must take its handlers out again before its recorder dies.
constexpr quint64 kGiB = 1024ull * 1024 * 1024;
// Qt's Russian locale groups digits with a no-break space. It looks like a plain space in a
// failure message but does not compare equal to one, so the expected texts are put together from
// this constant.
const QString kNbsp = QString(QChar(0x00A0));

struct FormatCase
{
    quint64 bytes;
    QLocale::Language language;
    QLocale::Territory territory;
    QString expected;
};

// Catches the addresses that the about box asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> m_opened;

public slots:
    // QDesktopServices finds this slot by the name "Open" at run time. It therefore has to stay a
    // slot with a single QUrl argument, and the class needs Q_OBJECT and the moc include at the
    // end.
    void Open(const QUrl& url) { m_opened << url; }
};

} // namespace

TEST(MemoryText, WholeKilobytesGroupedByTheLocalesSeparator)
{
    // Bytes are divided by 1024 and the rest is dropped: 268435456 gives 262144, and 1023 bytes
    // more give the same text. Anything under 1024 bytes comes to zero, which is shown as the unit
    // with no digit before it. 999 and 1000 stand on either side of the first separator. 2048 GiB
    // is 2147483648 KB, one more than a signed 32-bit number holds. The unit stays Cyrillic in
    // each locale.
    const FormatCase cases[] = {
        {268435456, QLocale::Russian, QLocale::Russia, QStringLiteral("262") + kNbsp + QStringLiteral("144 КБ")},
        {268435456, QLocale::English, QLocale::UnitedStates, QStringLiteral("262,144 КБ")},
        {268435456, QLocale::German, QLocale::Germany, QStringLiteral("262.144 КБ")},
        {268435456 + 1023, QLocale::English, QLocale::UnitedStates, QStringLiteral("262,144 КБ")},
        {1024, QLocale::Russian, QLocale::Russia, QStringLiteral("1 КБ")},
        {1023, QLocale::Russian, QLocale::Russia, QStringLiteral(" КБ")},
        {0, QLocale::English, QLocale::UnitedStates, QStringLiteral(" КБ")},
        {999 * 1024, QLocale::English, QLocale::UnitedStates, QStringLiteral("999 КБ")},
        {1000 * 1024, QLocale::English, QLocale::UnitedStates, QStringLiteral("1,000 КБ")},
        // beyond what 32-bit counts could hold
        {4 * kGiB, QLocale::English, QLocale::UnitedStates, QStringLiteral("4,194,304 КБ")},
        {64 * kGiB, QLocale::English, QLocale::UnitedStates, QStringLiteral("67,108,864 КБ")},
        {2048 * kGiB, QLocale::Russian, QLocale::Russia,
         QStringLiteral("2") + kNbsp + QStringLiteral("147") + kNbsp + QStringLiteral("483") + kNbsp +
             QStringLiteral("648 КБ")},
    };
    for (const FormatCase& c : cases) {
        const QLocale locale(c.language, c.territory);
        EXPECT_EQ(TMemoryStatus::FormatKilobytes(c.bytes, locale), c.expected)
            << c.bytes << " in " << locale.name().toStdString();
    }
}

TEST(MemoryText, GroupsEvenWhereTheLocaleLeavesGroupingOut)
{
    QLocale plain = QLocale::c();
    // The C locale asks for no separators, and the case means nothing without that, so it is
    // asserted first. The text must still come out as 262,144, which shows that the formatter
    // overrides the option.
    ASSERT_TRUE(plain.numberOptions() & QLocale::OmitGroupSeparator);
    EXPECT_EQ(TMemoryStatus::FormatKilobytes(268435456, plain), QStringLiteral("262,144 КБ"));
}

TEST(MemoryStatus, ReadsThisMachinesMemory)
{
    const TMemoryStatus status = TMemoryStatus::Query();
    // The real figures differ between machines, so only loose bounds are possible: more than 16
    // MiB in total, something free, and no more free than there is.
    EXPECT_GT(status.TotalPhys(), 16ull * 1024 * 1024);
    EXPECT_GT(status.AvailPhys(), 0u);
    EXPECT_LE(status.AvailPhys(), status.TotalPhys());
}

const TAboutBox::TContacts kContacts{QStringLiteral("shtormal@mail.test"),
                                     QStringLiteral("https://shtormal.test/game")};

TEST(AboutBox, ShowsTheTitleTheVersionTheContactsAndTheGivenMemory)
{
    TAboutBox box(nullptr, TMemoryStatus(6 * kGiB, 1536ull * 1024 * 1024 + 512), kContacts);
    box.show();
    const QLocale locale;
    QLabel* const version = box.findChild<QLabel*>(QStringLiteral("Version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(box.size(), QSize(241, 197));
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(255, 255, 225));

    EXPECT_EQ(box.ProgramName->text(), QStringLiteral("Штормаль"));
    EXPECT_TRUE(box.ProgramName->font().bold());
    EXPECT_EQ(box.Label3->text(), QStringLiteral("Всего физической памяти"));
    EXPECT_EQ(box.Label1->text(), QStringLiteral("Свободно физической памяти"));
    EXPECT_EQ(box.PhysMem->text(), TMemoryStatus::FormatKilobytes(6 * kGiB, locale));
    EXPECT_EQ(box.AvailPhys->text(), TMemoryStatus::FormatKilobytes(1536ull * 1024 * 1024, locale));
    EXPECT_EQ(box.Copyright->text(), TAboutBox::CreditLine());
    EXPECT_FALSE(box.Copyright->text().isEmpty());
    EXPECT_EQ(version->text(), QStringLiteral("Версия " SHTORMAL_VERSION));
    EXPECT_EQ(box.Label2->text(), kContacts.Email);
    EXPECT_EQ(box.Label5->text(), QStringLiteral("shtormal.test/game"));
    EXPECT_TRUE(box.Label2->isVisible());
    EXPECT_TRUE(box.Label5->isVisible());
    EXPECT_EQ(box.Label2->toolTip(), QStringLiteral("Написать автору"));
    EXPECT_EQ(box.Label5->toolTip(), QStringLiteral("Страница игры"));
    EXPECT_TRUE(box.Label5->font().underline());

    // Every text fits inside the window.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        EXPECT_TRUE(box.rect().contains(label->geometry())) << label->objectName().toStdString();
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    }

    // No text runs into another or over the portrait.
    EXPECT_LT(box.Label3->geometry().right(), box.PhysMem->x());
    EXPECT_LT(box.Label1->geometry().right(), box.AvailPhys->x());
    for (QLabel* label : {box.ProgramName, box.Label2, box.Label5, version})
        EXPECT_GT(label->x(), box.Image1->geometry().right()) << label->objectName().toStdString();
    EXPECT_LT(box.Label5->geometry().bottom(), version->y());
    EXPECT_LT(version->geometry().bottom(), box.Copyright->y());

    // The portrait is drawn, not an empty picture.
    const QImage portrait = box.Image1->pixmap().toImage();
    ASSERT_FALSE(portrait.isNull());
    EXPECT_EQ(box.Image1->size(), QSize(75, 97));
    EXPECT_NE(portrait.pixelColor(portrait.width() / 2, portrait.height() / 2).alpha(), 0);
}

TEST(AboutBox, LinksOpenMailAndThePageAndTheBoxStaysOpen)
{
    UrlRecorder recorder;
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "Open");
    TAboutBox box(nullptr, TMemoryStatus::Query(), kContacts);
    box.show();
    QTest::mouseClick(box.Label2, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(box.Label5, Qt::LeftButton, {}, QPoint(3, 3));
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    ASSERT_EQ(recorder.m_opened.size(), 2);
    EXPECT_EQ(recorder.m_opened[0], QUrl(QStringLiteral("mailto:") + kContacts.Email));
    EXPECT_EQ(recorder.m_opened[1], QUrl(kContacts.HomePage));
    EXPECT_TRUE(box.isVisible());
}

// A build given no contacts shows no links, and never a placeholder address.
TEST(AboutBox, ContactsNotGivenAreLeftOut)
{
    TAboutBox box(nullptr, TMemoryStatus::Query(), {});
    box.show();
    QLabel* const version = box.findChild<QLabel*>(QStringLiteral("Version"));
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(box.Label2->isVisible());
    EXPECT_FALSE(box.Label5->isVisible());
    EXPECT_TRUE(version->isVisible());
    for (QLabel* label : box.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(QLatin1String("example"))) << label->objectName().toStdString();
}

// Enter presses nothing; Escape closes it, and so does Space on "Ok", which
// Tab reaches and which shows that it holds the focus.
TEST(AboutBox, EscapeOrSpaceOnOkClosesItEnterDoesNot)
{
    {
        TAboutBox box;
        box.show();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(&box, key);
            EXPECT_TRUE(box.isVisible()) << key;
        }
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
    }
    TAboutBox box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_TRUE(testsupport::ShowsFocus(box.SpeedButton1));
    box.SpeedButton1->clearFocus();
    QTest::keyClick(&box, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box.SpeedButton1) << "Tab reaches Ok";
    QTest::keyClick(box.SpeedButton1, Qt::Key_Space);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(AboutBox, DraggedByItsPictureAndTexts)
{
    TAboutBox box;
    box.show();
    // The two axes differ in size and sign, so a drag that swaps, drops or mirrors one of them
    // gives another distance.
    const QPoint by(-13, 21);
    // The casts give the list one element type; labels of differing pointer types could not be
    // deduced together.
    for (QWidget* part : {static_cast<QWidget*>(box.Image1), static_cast<QWidget*>(box.ProgramName),
                          static_cast<QWidget*>(box.Label1), static_cast<QWidget*>(box.AvailPhys)})
        EXPECT_EQ(testsupport::DragDistance(part, {2, 2}, by), by) << part->objectName().toStdString();
}

TEST(AboutBox, AnotherWindowOfTheProgramTakingTheFocusClosesIt)
{
    QWidget other;
    other.show();
    TAboutBox box;
    box.show();
    box.activateWindow();
    // The box has to be active first, since a window that never had the focus cannot lose it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    other.activateWindow();
    // The change of focus arrives as an event, so the test keeps the event loop turning until the
    // box has gone or the wait runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
}

#include "AboutBoxTest.moc"
