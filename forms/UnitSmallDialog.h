// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <initializer_list>

class QPushButton;
class QWidget;

// SmallDialog: what the options window and the hall of fame share, two small
// frameless dialogs of a fixed size with push buttons of their own.
namespace SmallDialog {

// The 11-pixel small sans of the program's windows and, in the cell looks,
// `cellLookStyle` as the dialog's style sheet (in the drawn look a style sheet
// once set would leave its colours behind, so none is set).
void ApplyLook(QWidget* dialog, const QString& cellLookStyle);

// The style sheet's rules for the push buttons in the cell looks, with
// `sidePadding` pixels left and right of the words.
QString PushButtonStyle(int sidePadding);

// Push buttons pressed by a click, or by Space once Tab has reached them,
// never by Enter; the pointing hand shows over them.
void ClickOnlyButtons(std::initializer_list<QPushButton*> buttons);

} // namespace SmallDialog
