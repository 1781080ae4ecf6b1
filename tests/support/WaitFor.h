// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Waiting in window tests. Qt Test's QTRY_* macros report to Qt Test's own
// logger, which GoogleTest never reads, so a failed QTRY_VERIFY passes here;
// these helpers fail the GoogleTest test instead.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Processes events until `condition` holds or `timeoutMs` has passed; the
// condition's last value.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace testsupport

// EXPECT_EVENTUALLY(cond) / ASSERT_EVENTUALLY(cond): cond becomes true within
// the timeout (5 s, or the second argument in ms) while events are processed.
#define SHTORMAL_WAIT_IMPL(cond, ms) ::testsupport::WaitFor([&]() -> bool { return static_cast<bool>(cond); }, (ms))
#define EXPECT_EVENTUALLY_MS(cond, ms) EXPECT_TRUE(SHTORMAL_WAIT_IMPL(cond, ms)) << "never became true: " #cond
#define ASSERT_EVENTUALLY_MS(cond, ms) ASSERT_TRUE(SHTORMAL_WAIT_IMPL(cond, ms)) << "never became true: " #cond
#define EXPECT_EVENTUALLY(cond) EXPECT_EVENTUALLY_MS(cond, 5000)
#define ASSERT_EVENTUALLY(cond) ASSERT_EVENTUALLY_MS(cond, 5000)
