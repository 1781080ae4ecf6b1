// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drags a window by a point of one of its parts and tells how far the window
// moved. The test platform has no window manager, so the program follows the
// pointer itself.
#include <QCoreApplication>
#include <QEvent>
#include <QPoint>
#include <QTest>
#include <QWidget>

namespace testsupport {

inline QPoint DragDistance(QWidget* part, QPoint at, QPoint by)
{
    QWidget* window = part->window();
    const QPoint before = window->pos();
    QTest::mousePress(part, Qt::LeftButton, {}, at);
    QTest::mouseMove(part, at + by);
    QTest::mouseRelease(part, Qt::LeftButton, {}, at + by);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the drag ends
    return window->pos() - before;
}

} // namespace testsupport
