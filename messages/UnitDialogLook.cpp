// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitDialogLook.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace DialogLook {

namespace {
// Kept on the application, so the network module's boxes read the same.
constexpr char kDrawnProperty[] = "shtormalDrawnDialogs";

// A flat button rises while it holds the focus, as it does under the mouse,
// so the focus shows in every style.
class RiseOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (auto* button = qobject_cast<QToolButton*>(watched); button && button->property(kFlat).toBool())
                button->setAutoRaise(event->type() == QEvent::FocusOut);
        }
        return QObject::eventFilter(watched, event);
    }

public:
    static constexpr char kFlat[] = "shtormalFlatButton";
};
} // namespace

bool Drawn()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(kDrawnProperty).toBool();
}

void SetDrawn(bool drawn)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kDrawnProperty, drawn);
}

QPalette Palette()
{
    const QColor text(11, 37, 69);
    const QColor window(232, 240, 247);
    QPalette palette(QColor(211, 227, 240), window); // the buttons' face, the window
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(242, 247, 251));
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(31, 103, 168));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(20, 84, 160));
    palette.setColor(QPalette::PlaceholderText, QColor(96, 112, 130));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(112, 128, 146));
    return palette;
}

void Apply(QWidget* dialog)
{
    if (!Drawn() || !dialog)
        return;
    const Qt::WindowFlags flags = dialog->windowFlags();
    if (flags & Qt::FramelessWindowHint)
        dialog->setWindowFlags(flags & ~Qt::FramelessWindowHint);
    dialog->clearMask();
    dialog->setStyleSheet(QString());
    for (QWidget* part : dialog->findChildren<QWidget*>()) {
        if (!part->styleSheet().isEmpty())
            part->setStyleSheet(QString());
    }
    dialog->setPalette(Palette());
    dialog->setAutoFillBackground(true);
    // Plain words on the standard buttons, as on the look's own.
    for (const QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons())
            button->setIcon(QIcon());
    }
}

QDialogButtonBox* ButtonBox(QWidget* dialog, const QRect& where,
                            std::initializer_list<std::pair<QAbstractButton*, QDialogButtonBox::ButtonRole>> buttons)
{
    if (!Drawn())
        return nullptr;
    auto* box = new QDialogButtonBox(dialog);
    box->setObjectName(QStringLiteral("DialogButtons"));
    for (const auto& [button, role] : buttons) {
        if (auto* tool = qobject_cast<QToolButton*>(button)) {
            tool->setProperty(RiseOnFocus::kFlat, false);
            tool->setAutoRaise(false);
        }
        button->setCursor(Qt::ArrowCursor);
        box->addButton(button, role);
    }
    box->setGeometry(where);
    return box;
}

void Focusable(std::initializer_list<QAbstractButton*> buttons)
{
    for (QAbstractButton* button : buttons) {
        button->setFocusPolicy(Qt::StrongFocus);
        auto* tool = qobject_cast<QToolButton*>(button);
        if (tool && tool->autoRaise()) {
            tool->setProperty(RiseOnFocus::kFlat, true);
            tool->installEventFilter(new RiseOnFocus(tool));
        }
    }
}

void PlainButtons(QMessageBox* box)
{
    if (!Drawn() || !box)
        return;
    for (QAbstractButton* button : box->buttons())
        button->setIcon(QIcon());
}

QMessageBox::Icon NoticeIcon()
{
    return Drawn() ? QMessageBox::Information : QMessageBox::NoIcon;
}

QMessageBox::Icon QuestionIcon()
{
    return Drawn() ? QMessageBox::Question : QMessageBox::NoIcon;
}

} // namespace DialogLook
