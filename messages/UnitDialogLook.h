// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPalette>
#include <QRect>

#include <initializer_list>
#include <utility>

class QAbstractButton;
class QWidget;

// DialogLook: how the program's dialogs look. With the board's plain or shape cells
// each keeps its own frameless, rounded, coloured form; with the drawn look
// "Морской" they all share one: the window manager's frame, the platform's
// message-box icons, standard buttons in the platform's order and one sea
// palette. In either look every button takes the focus by Tab and shows it.
namespace DialogLook {

// Whether the dialogs take the drawn look; set with the board's look, read
// by each dialog as it is made.
bool Drawn();
void SetDrawn(bool drawn);

// The one palette of the drawn look: dark blue text on light sea-grey.
QPalette Palette();

// A dialog in the drawn look: framed by the window manager, no rounded
// mask, no style sheets of its own, the sea palette. Nothing in the cell
// looks. Called once its controls are made.
void Apply(QWidget* dialog);

// In the drawn look, the dialog's buttons moved into a standard button box
// at `where` (laid out in the platform's order, each a raised button);
// nothing in the cell looks. The box, or nullptr.
QDialogButtonBox* ButtonBox(QWidget* dialog, const QRect& where,
                            std::initializer_list<std::pair<QAbstractButton*, QDialogButtonBox::ButtonRole>> buttons);

// Buttons that take the focus by Tab and by click, so that Space presses them.
void Focusable(std::initializer_list<QAbstractButton*> buttons);

// In the drawn look, a box's buttons carry their words only, no pictures.
void PlainButtons(QMessageBox* box);

// The icon of a notice and of a question: the platform's in the drawn look, none in the cell looks.
QMessageBox::Icon NoticeIcon();
QMessageBox::Icon QuestionIcon();

} // namespace DialogLook
