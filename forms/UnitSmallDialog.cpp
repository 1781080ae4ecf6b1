// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnitSmallDialog.h"

#include <QFont>
#include <QPushButton>
#include <QWidget>

#include "FontFamilies.h"
#include "UnitDialogLook.h"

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

void ClickOnlyButtons(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        DialogLook::Focusable({button});
    }
}

} // namespace SmallDialog
