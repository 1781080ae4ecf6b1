// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving a dialog by the keyboard alone: the round Tab takes through its
// controls, and whether a control shows that it holds the focus.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace testsupport {

// The controls real Tab presses reach, from the one holding the focus, until
// the focus comes back to a control already met (at most `limit` presses).
inline std::vector<QWidget*> TabRound(int limit = 40)
{
    std::vector<QWidget*> round;
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || std::find(round.begin(), round.end(), focus) != round.end())
            break;
        round.push_back(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return round;
}

inline bool Reached(const std::vector<QWidget*>& round, const QWidget* control)
{
    return std::find(round.begin(), round.end(), control) != round.end();
}

// Whether `control` looks different while it holds the focus by Tab.
inline bool ShowsFocus(QWidget* control)
{
    control->clearFocus();
    QApplication::processEvents();
    const QImage without = control->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage with = control->grab().toImage();
    return control->hasFocus() && with != without;
}

} // namespace testsupport
