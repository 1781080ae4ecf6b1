// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitSmallDialog.h"

#include <QFont>
#include <QPushButton>
#include <QWidget>

#include "FontFamilies.h"
#include "messages/UnitDialogLook.h"

namespace SmallDialog {

void ApplyLook(QWidget* dialog, const QString& cellLookStyle)
{
    QFont small = dialog->font();
    small.setFamilies(InstalledFamilies(SmallSansFamilies()));
    small.setPixelSize(11);
    dialog->setFont(small);
    if (!DialogLook::Drawn())
        dialog->setStyleSheet(cellLookStyle);
}

QString PushButtonStyle(int sidePadding)
{
    return QStringLiteral(R"(QPushButton {
    background: #DCE9F7; color: #15365C;
    border: 1px solid #5D8CC2; border-radius: 5px; padding: 0 %1px;
}
QPushButton:hover { background: #F0F6FD; border-color: #2F6DB2; }
QPushButton:pressed { background: #A9C8EA; }
QPushButton:focus { border: 2px solid #0B2545; }
)")
        .arg(sidePadding);
}

void ClickOnlyButtons(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        DialogLook::Focusable({button});
    }
}

} // namespace SmallDialog
