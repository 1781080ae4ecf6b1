// SPDX-License-Identifier: GPL-3.0-or-later
#include "About.h"

#include <QDesktopServices>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QUrl>

#include "FontFamilies.h"
#include "messages/UnitDialogLook.h"
#include "messages/UnitMessages.h"
#include "platform/WindowBehaviour.h"

// Contact texts come from the build (see packaging/CMakeLists.txt); a build
// given none shows none.
#ifndef SHTORMAL_AUTHOR_EMAIL
#define SHTORMAL_AUTHOR_EMAIL ""
#endif
#ifndef SHTORMAL_HOMEPAGE
#define SHTORMAL_HOMEPAGE ""
#endif
#ifndef SHTORMAL_VERSION
#define SHTORMAL_VERSION "0"
#endif
#ifndef SHTORMAL_CREDIT
#define SHTORMAL_CREDIT "Штормаль — команда разработчиков"
#endif

namespace {

const QColor kInfoBackground(255, 255, 225); // the colour of a tooltip
const QSize kPortraitSize(75, 97);
const int kTextLeft = 96; // the title and the links stay right of the portrait
const int kTextRight = 236;

// The window's small sans font, MS Sans Serif; where it is missing, a narrow
// sans keeps the texts inside the window's fixed layout.
QFont FormFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setFamilies(InstalledFamilies(SmallSansFamilies() << QStringLiteral("DejaVu Sans")));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

// A label of a fixed box, its text centred in it; a text wider than the box
// widens it about the same centre, kept between the columns left and right.
void CentreInBox(QLabel* label, QRect box, int left, int right)
{
    label->setAlignment(Qt::AlignCenter);
    const int width = qMin(qMax(box.width(), label->sizeHint().width()), right - left);
    const int x = qBound(left, box.center().x() + 1 - width / 2, right - width);
    label->setGeometry(x, box.y(), width, box.height());
}

// A memory figure at its column, moved left where a long number would run
// past the window's right margin.
void PlaceFigure(QLabel* label, QPoint at)
{
    label->adjustSize();
    label->move(qMin(at.x(), 236 - label->width()), at.y());
}

// Drawn by Qt's SVG image plugin, which is loaded only when the box first
// opens: the program itself does not link the SVG module.
QPixmap Portrait(qreal ratio)
{
    QImageReader reader(QStringLiteral(":/about/portrait.svg"));
    reader.setScaledSize(kPortraitSize * ratio);
    QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull()) {
        picture = QPixmap(kPortraitSize * ratio);
        picture.fill(Qt::transparent);
    }
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QString WithoutScheme(const QString& address)
{
    const QUrl url(address);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        return url.toString(QUrl::RemoveScheme).mid(2);
    return address;
}

} // namespace

TAboutBox::TContacts TAboutBox::BuiltContacts()
{
    return {QString::fromUtf8(SHTORMAL_AUTHOR_EMAIL), QString::fromUtf8(SHTORMAL_HOMEPAGE)};
}

// The program's own credit line speaks the interface language; one given
// at build time is shown as given.
QString TAboutBox::CreditLine()
{
    static const char* const ownCredit = QT_TR_NOOP("Штормаль — команда разработчиков");
    const QString credit = QString::fromUtf8(SHTORMAL_CREDIT);
    return credit == QString::fromUtf8(ownCredit) ? tr(ownCredit) : credit;
}

TAboutBox::TAboutBox(QWidget* parent, const TMemoryStatus& memory, const TContacts& contacts)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_contacts(contacts)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(Messages::Title());
    setFixedSize(241, 197);
    setFont(FormFont(11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kInfoBackground);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(17, 9), kPortraitSize));
    Image1->setPixmap(Portrait(devicePixelRatioF()));

    ProgramName = MakeLabel(this, QStringLiteral("ProgramName"), QString(), {92, 8});
    ProgramName->setFont(FormFont(16, true));
    Label2 = MakeLabel(this, QStringLiteral("Label2"), m_contacts.Email, {128, 44});
    Label5 = MakeLabel(this, QStringLiteral("Label5"), WithoutScheme(m_contacts.HomePage), {104, 68});
    Label2->setVisible(!m_contacts.Email.isEmpty());
    Label5->setVisible(!m_contacts.HomePage.isEmpty());
    m_version = MakeLabel(this, QStringLiteral("Version"), tr("Версия %1").arg(QStringLiteral(SHTORMAL_VERSION)),
                          {104, 90});
    Copyright = MakeLabel(this, QStringLiteral("Copyright"), QString(), {5, 112});
    Label3 = MakeLabel(this, QStringLiteral("Label3"), tr("Всего физической памяти"), {5, 128});
    PhysMem = MakeLabel(this, QStringLiteral("PhysMem"), QString(), {165, 126});
    Label1 = MakeLabel(this, QStringLiteral("Label1"), tr("Свободно физической памяти"), {5, 144});
    AvailPhys = MakeLabel(this, QStringLiteral("AvailPhys"), QString(), {165, 144});

    QFont linkFont = FormFont(13);
    Label2->setFont(linkFont);
    linkFont.setUnderline(true);
    Label5->setFont(linkFont);
    QPalette link = Label2->palette();
    link.setColor(QPalette::WindowText, Qt::blue);
    for (QLabel* label : {Label2, Label5}) {
        label->setPalette(link);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    Label2->setToolTip(tr("Написать автору"));
    Label5->setToolTip(tr("Страница игры"));
    CentreInBox(Label2, {128, 44, 99, 16}, kTextLeft, kTextRight);
    CentreInBox(Label5, {104, 68, 130, 16}, kTextLeft, kTextRight);
    CentreInBox(m_version, {104, 90, 130, 14}, kTextLeft, kTextRight);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(tr("Ok"));
    SpeedButton1->setAutoRaise(true);
    DialogLook::Focusable({SpeedButton1});
    SpeedButton1->setGeometry(88, 168, 49, 22);
    connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::accept); // SpeedButton1Click

    for (QWidget* part :
         {static_cast<QWidget*>(Image1), static_cast<QWidget*>(ProgramName), static_cast<QWidget*>(m_version),
          static_cast<QWidget*>(Copyright), static_cast<QWidget*>(Label3), static_cast<QWidget*>(PhysMem),
          static_cast<QWidget*>(Label1), static_cast<QWidget*>(AvailPhys)})
        WindowBehaviour::DragBy(this, part);

    FormCreate(memory);
}

void TAboutBox::FormCreate(const TMemoryStatus& memory)
{
    WindowBehaviour::SetRoundedShape(this, 60, 60);
    WindowBehaviour::CloseWhenAppWindowActivates(this); // FormDeactivate
    DialogLook::Apply(this);
    DialogLook::ButtonBox(this, QRect(8, 164, 225, 30), {{SpeedButton1, QDialogButtonBox::AcceptRole}});

    const QLocale locale;
    PhysMem->setText(TMemoryStatus::FormatKilobytes(memory.TotalPhys(), locale));
    PlaceFigure(PhysMem, {165, 126});
    AvailPhys->setText(TMemoryStatus::FormatKilobytes(memory.AvailPhys(), locale));
    PlaceFigure(AvailPhys, {165, 144});

    ProgramName->setText(Messages::Title());
    CentreInBox(ProgramName, {92, 8, 141, 25}, kTextLeft, kTextRight);
    Copyright->setText(CreditLine());
    CentreInBox(Copyright, {5, 112, 228, 13}, 5, 236);
}

void TAboutBox::Label2Click()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + m_contacts.Email));
}

void TAboutBox::Label5Click()
{
    QDesktopServices::openUrl(QUrl(m_contacts.HomePage));
}

void TAboutBox::mousePressEvent(QMouseEvent* event)
{
    WindowBehaviour::StartDrag(this, event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // Enter presses nothing; the window closes by "Ok" (Space when it has the
    // focus), by Escape or by losing the focus to another window of the program.
    if (!WindowBehaviour::SwallowEnterKey(event))
        QDialog::keyPressEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // The links do not drag the window: their press stops here.
    if (event->type() == QEvent::MouseButtonPress && (watched == Label2 || watched == Label5))
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && release->button() == Qt::LeftButton && label->rect().contains(release->position().toPoint())) {
            if (label == Label2)
                Label2Click();
            else if (label == Label5)
                Label5Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAboutBox(QWidget* parent)
{
    TAboutBox box(parent);
    WindowBehaviour::CentreOnOwner(&box, parent);
    box.exec();
}
