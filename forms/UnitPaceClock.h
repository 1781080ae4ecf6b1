// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include <functional>

// TPaceClock: what paces the Pirate's shots when they are shown one at a
// time. The program's own ticks every kPaceMs on a timer; a test drives its own.
class TPaceClock
{
public:
    static constexpr int kPaceMs = 250;

    virtual ~TPaceClock() = default;
    virtual void Start(std::function<void()> tick) = 0; // tick until Stop
    virtual void Stop() = 0;
};

class TTimerPaceClock : public TPaceClock
{
public:
    explicit TTimerPaceClock(int intervalMs = kPaceMs)
    {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            const std::function<void()> tick = m_tick; // Stop may come from inside it
            if (tick)
                tick();
        });
    }
    void Start(std::function<void()> tick) override
    {
        m_tick = std::move(tick);
        m_timer.start();
    }
    void Stop() override
    {
        m_timer.stop();
        m_tick = nullptr;
    }

private:
    QTimer m_timer;
    std::function<void()> m_tick;
};
