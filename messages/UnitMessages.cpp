// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitMessages.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

#include "UnitDialogLook.h"

namespace Messages {

QString Title()
{
    return QCoreApplication::translate("Messages", "Штормаль");
}

void Notice(QWidget* parent, const QString& text, const QString& caption, const QString& objectName)
{
    QMessageBox box(DialogLook::NoticeIcon(), caption, text, QMessageBox::Ok, parent);
    DialogLook::Apply(&box);
    DialogLook::PlainButtons(&box);
    if (!objectName.isEmpty())
        box.setObjectName(objectName);
    box.exec();
}

bool Question(QWidget* parent, const QString& text)
{
    QMessageBox box(DialogLook::QuestionIcon(), Title(), text, QMessageBox::Yes | QMessageBox::No, parent);
    DialogLook::Apply(&box);
    DialogLook::PlainButtons(&box);
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("Messages", "Да"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("Messages", "Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QWidget* Over(QWidget& window)
{
    return window.isVisible() ? &window : nullptr;
}

} // namespace Messages
