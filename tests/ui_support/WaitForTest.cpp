// SPDX-License-Identifier: GPL-3.0-or-later
// The wait helper of the window tests: a condition that never holds fails the
// GoogleTest test (Qt Test's QTRY_* macros would pass it silently), and one
// that an event makes true passes as soon as the event has been delivered.
#include "WaitFor.h"

#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

bool s_never = false; // the spi macros take no local variables

TEST(WaitFor, ConditionThatNeverHoldsFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_MS(s_never, 50), "never became true: s_never");
    EXPECT_FATAL_FAILURE(ASSERT_EVENTUALLY_MS(s_never, 50), "never became true: s_never");
    EXPECT_FALSE(testsupport::WaitFor([] { return s_never; }, 50));
}

TEST(WaitFor, ConditionMadeTrueByAnEventPasses)
{
    // Only the wait's own event processing can deliver the timer.
    bool fired = false;
    QTimer::singleShot(20, [&fired] { fired = true; });
    ASSERT_FALSE(fired);
    EXPECT_EVENTUALLY(fired);

    bool again = false;
    QTimer::singleShot(0, [&again] { again = true; });
    EXPECT_TRUE(testsupport::WaitFor([&again] { return again; }));
}

} // namespace
