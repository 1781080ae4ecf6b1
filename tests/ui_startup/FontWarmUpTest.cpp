// SPDX-License-Identifier: GPL-3.0-or-later
// The font configuration read on a thread of its own while the program starts.
#include <QDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/FontWarmUp.h"

namespace {

TEST(FontWarmUp, WorkRunsOffTheCallingThreadAndWaitWaitsForIt)
{
    std::atomic<bool> release = false;
    std::atomic<bool> done = false;
    std::thread::id worker;
    TFontWarmUp warmUp([&] {
        worker = std::this_thread::get_id();
        // Held until released, or 5 s where the work ran on the caller's thread.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!release && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        done = true;
    });
    // The caller goes on while the work still runs.
    EXPECT_FALSE(done);
    release = true;
    warmUp.Wait();
    EXPECT_TRUE(done);
    EXPECT_NE(worker, std::this_thread::get_id());
    warmUp.Wait(); // a second wait returns at once
}

TEST(FontWarmUp, OwnerGoingWaitsForTheWork)
{
    std::atomic<bool> done = false;
    {
        TFontWarmUp warmUp([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = true;
        });
    }
    EXPECT_TRUE(done);
}

// The threads of this process now, as the system counts them.
int ThreadCount()
{
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST(FontWarmUp, NoWorkIsNoThread)
{
    if (ThreadCount() == 0)
        GTEST_SKIP() << "no /proc/self/task to count threads in";
    const int before = ThreadCount();
    {
        // The count sees a warm-up's thread: one with work that waits to be released.
        std::atomic<bool> release = false;
        TFontWarmUp working([&] {
            while (!release)
                std::this_thread::yield();
        });
        EXPECT_EQ(ThreadCount(), before + 1);
        release = true;
    }
    TFontWarmUp warmUp{TFontWarmUp::TWork{}};
    EXPECT_EQ(ThreadCount(), before);
    warmUp.Wait(); // returns at once
    EXPECT_EQ(ThreadCount(), before);
}

TEST(FontWarmUp, FindsTheFontLibraryTheToolkitLoaded)
{
    // This process links Qt's text library, which brings the font library with it.
    const TFontWarmUp::TWork init = TFontWarmUp::FontConfigInit();
    ASSERT_TRUE(init);
    TFontWarmUp warmUp(init);
    warmUp.Wait();
}

} // namespace
