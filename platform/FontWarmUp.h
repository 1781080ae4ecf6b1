// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <thread>

// TFontWarmUp: reads the system's font configuration on a thread of its own
// while the toolkit connects to the display, so that the first window does
// not wait for it. It only warms what the toolkit is about to read anyway:
// where the font library is not part of the process, it does nothing.
class TFontWarmUp
{
public:
    using TWork = std::function<void()>;

    // Starts the font library's configuration on its own thread.
    TFontWarmUp();
    // Runs `work` on a thread of its own instead (tests).
    explicit TFontWarmUp(TWork work);
    // Waits for the work, which never runs on after its owner.
    ~TFontWarmUp();

    TFontWarmUp(const TFontWarmUp&) = delete;
    TFontWarmUp& operator=(const TFontWarmUp&) = delete;

    // Waits until the work is done; at once when it is, or when there was none.
    void Wait();

    // The font library's own set-up, found among the libraries already
    // loaded; empty where there is none.
    static TWork FontConfigInit();

private:
    std::thread m_thread;
};
