// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The program's title and its message and question boxes, built here only:
// modal, without an icon (the platform's in the drawn look), OK for notices
// and Yes/No ("Да"/"Нет") for questions.
namespace Messages {

// The application title, "Штормаль": the main window's caption and that of its boxes.
QString Title();

// A notice with an OK button; `caption` is the title unless given. The box
// carries `objectName` when one is given, for those that look for it.
void Notice(QWidget* parent, const QString& text, const QString& caption = Title(), const QString& objectName = {});

// A question with Yes and No; true on Yes. Yes, the first button, is the default.
bool Question(QWidget* parent, const QString& text);

// What a box of `window` stands over: the window while it is shown; none
// while it is hidden (in the tray, or not shown yet), so the box shows alone.
QWidget* Over(QWidget& window);

} // namespace Messages
