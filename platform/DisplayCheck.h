// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Without a display the toolkit would abort the program. MissingDisplay
// finds the plain cases before the toolkit starts: it returns the reason
// when no display is set or the local X server's socket is not there, and an
// empty string when there is a display to try.
QString MissingDisplay();

// The message the player reads then: "Штормаль: нет графического дисплея
// (reason); программе нужен рабочий стол."
QString NoDisplayMessage(const QString& reason);

// TDisplayGuard: while it lives (around the making of the application), a
// display that is set but does not answer (a dead X server, a Wayland
// socket without its compositor) ends the program with `message` on stderr
// and exit code 2, instead of the toolkit's abort. What the toolkit says
// meanwhile is held back, and passed on when the display answered.
class TDisplayGuard
{
public:
    explicit TDisplayGuard(const QString& message);
    ~TDisplayGuard();
    TDisplayGuard(const TDisplayGuard&) = delete;
    TDisplayGuard& operator=(const TDisplayGuard&) = delete;

    // The reason to give when the toolkit failed: names the display set.
    static QString UnansweredReason();

private:
    QtMessageHandler m_previous;
};
