// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitLink.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "FontFamilies.h"
#include "forms/About.h"
#include "messages/UnitDialogLook.h"
#include "messages/UnitMessages.h"
#include "platform/SettingsStore.h"
#include "platform/WindowBehaviour.h"

namespace {

const QColor kMoneyGreen(192, 220, 192);

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, QPoint at)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(QRect(at, QSize(17, 17)));
    return box;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at.x(), at.y() + 1); // level with the box beside it
    return label;
}

QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& text, QRect at)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    DialogLook::Focusable({button});
    button->setGeometry(at);
    return button;
}

} // namespace

QString TFormLink::QuickLaunchCaption()
{
#ifdef Q_OS_WIN
    return tr("Панель быстрого запуска");
#else
    return tr("Меню приложений");
#endif
}

TFormLink::TFormLink(const TShellPaths& paths, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_paths(paths)
{
    setObjectName(QStringLiteral("FormLink"));
    setWindowTitle(tr("Ярлыки"));
    setFixedSize(168, 107);
    // The small sans of the windows, else a narrow one that keeps the labels inside
    // the group box.
    QFont font;
    font.setFamilies(InstalledFamilies(SmallSansFamilies() << QStringLiteral("DejaVu Sans")));
    font.setPixelSize(11);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kMoneyGreen);
    setPalette(colours);
    setAutoFillBackground(true);

    GroupBox1 = new QGroupBox(tr(" Ярлыки "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(2, 15, 163, 68);
    // The caption sits in the frame's top line, leaving the rows their room.
    GroupBox1->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid #8fa38f; border-radius: 3px; margin-top: 6px; }"
                       "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                       " left: 6px; padding: 0px; }"));
    CheckBoxQuickLaunch = MakeCheckBox(GroupBox1, QStringLiteral("CheckBoxQuickLaunch"), {8, 14});
    Label1 = MakeLabel(GroupBox1, QStringLiteral("Label1"), QuickLaunchCaption(), {26, 14});
    CheckBoxStartup = MakeCheckBox(GroupBox1, QStringLiteral("CheckBoxStartup"), {8, 30});
    Label2 = MakeLabel(GroupBox1, QStringLiteral("Label2"), tr("Автозагрузка"), {26, 30});
    CheckBoxDesktop = MakeCheckBox(GroupBox1, QStringLiteral("CheckBoxDesktop"), {8, 46});
    Label3 = MakeLabel(GroupBox1, QStringLiteral("Label3"), tr("Рабочий стол"), {26, 46});
    ProgramIcon = new QLabel(GroupBox1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(120, 29, 33, 33);

    // A style sheet keeps its widgets from inheriting the window's font.
    for (QWidget* part : {static_cast<QWidget*>(CheckBoxQuickLaunch), static_cast<QWidget*>(CheckBoxStartup),
                          static_cast<QWidget*>(CheckBoxDesktop)})
        part->setFont(font);
    for (QLabel* label : {Label1, Label2, Label3}) {
        label->setFont(font);
        label->adjustSize();
    }

    QWidget::setTabOrder(CheckBoxDesktop, CheckBoxQuickLaunch);
    QWidget::setTabOrder(CheckBoxQuickLaunch, CheckBoxStartup);

    SpeedButton2 = MakeButton(this, QStringLiteral("SpeedButton2"), tr("ОК"), {48, 85, 25, 17});
    SpeedButton1 = MakeButton(this, QStringLiteral("SpeedButton1"), tr("Отмена"), {80, 85, 49, 17});
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormLink::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormLink::SpeedButton1Click);
    QWidget::setTabOrder(CheckBoxStartup, SpeedButton2);
    QWidget::setTabOrder(SpeedButton2, SpeedButton1);

    for (QWidget* part :
         {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
          static_cast<QWidget*>(Label3), static_cast<QWidget*>(ProgramIcon)})
        WindowBehaviour::DragBy(this, part);

    FormCreate();
}

void TFormLink::FormCreate()
{
    WindowBehaviour::SetRoundedShape(this, 60, 60);
    WindowBehaviour::CloseWhenAppWindowActivates(this); // FormDeactivate
    DialogLook::Apply(this);
    DialogLook::ButtonBox(this, QRect(4, 82, 160, 24),
                          {{SpeedButton2, QDialogButtonBox::AcceptRole}, {SpeedButton1, QDialogButtonBox::RejectRole}});
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon(QStringLiteral(":/icons/shtormal.svg"));
    ProgramIcon->setPixmap(icon.pixmap(QSize(33, 33), devicePixelRatioF()));
}

void TFormLink::showEvent(QShowEvent* event)
{
    // The boxes tell what is on disk now, not what was chosen last time.
    CheckBoxQuickLaunch->setChecked(QFileInfo::exists(m_paths.QuickLaunchLinkPath));
    CheckBoxDesktop->setChecked(QFileInfo::exists(m_paths.DesktopLinkPath));
    CheckBoxStartup->setChecked(QFileInfo::exists(m_paths.StartupLinkPath));
    QDialog::showEvent(event);
    CheckBoxDesktop->setFocus(Qt::OtherFocusReason);
}

void TFormLink::SpeedButton1Click()
{
    reject();
}

void TFormLink::SpeedButton2Click()
{
    const QString program = QCoreApplication::applicationFilePath();
    const std::pair<QCheckBox*, QString> places[] = {
        {CheckBoxQuickLaunch, m_paths.QuickLaunchLinkPath},
        {CheckBoxDesktop, m_paths.DesktopLinkPath},
        {CheckBoxStartup, m_paths.StartupLinkPath},
    };
    QStringList failed; // "path: reason" of each launcher that could not be changed
    // A checked box rewrites its launcher too, so that it starts the program
    // from where it is now.
    for (const auto& [box, path] : places) {
        QString error;
        if (box->isChecked() && !CreateShortcut(path, program, &error))
            failed << tr("%1: %2").arg(QDir::toNativeSeparators(path), error);
    }
    for (const auto& [box, path] : places) {
        QFile file(path);
        if (!box->isChecked() && QFileInfo::exists(path) && !file.remove())
            failed << tr("%1: не удается удалить").arg(QDir::toNativeSeparators(path));
    }
    accept();
    if (!failed.isEmpty()) {
        Messages::Notice(parentWidget(),
                         tr("Не удалось изменить ярлык:\n%1\nПрежний ярлык, если он был, не изменен.")
                             .arg(failed.join(QLatin1Char('\n'))));
    }
}

void TFormLink::mousePressEvent(QMouseEvent* event)
{
    WindowBehaviour::StartDrag(this, event);
}

void TFormLink::keyPressEvent(QKeyEvent* event)
{
    // Enter presses nothing; the window closes by its buttons, by Escape
    // ("Отмена") or when another window of the program takes the focus.
    if (!WindowBehaviour::SwallowEnterKey(event))
        QDialog::keyPressEvent(event);
}

// The form is made anew for each call, so its captions are in the language of the moment. exec()
// returns only when it is closed, which lets it live on the stack.
void ShowShortcutsDialog(QWidget* parent, const TShellPaths& paths)
{
    TFormLink form(paths, parent);
    WindowBehaviour::CentreOnOwner(&form, parent);
    form.exec();
}

void FirstRunStep(QWidget* parent, SettingsStore& store, const TShellPaths& paths,
                  const std::function<void(QWidget*)>& showAbout)
{
    if (store.KeyExists(QStringLiteral("Instal")))
        return;
    if (showAbout)
        showAbout(parent);
    else
        ShowAboutBox(parent);
    // An executable file on the desktop is the player's choice, asked once;
    // without a desktop folder there is nothing to ask.
    const QString desktop = paths.DesktopLinkPath.isEmpty() ? QString()
                                                            : QFileInfo(paths.DesktopLinkPath).absolutePath();
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir() &&
        Messages::Question(
            parent, QCoreApplication::translate("FirstRun", "Поместить на рабочий стол ярлык для запуска игры?")))
        CreateShortcut(paths.DesktopLinkPath, QCoreApplication::applicationFilePath());
    store.CreateKey(QStringLiteral("Instal"));
}
