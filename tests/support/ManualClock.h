// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A pace clock that ticks only when the test says so.
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "forms/UnitPaceClock.h"

namespace testsupport {

class ManualClock : public TPaceClock
{
public:
    void Start(std::function<void()> tick) override { m_tick = std::move(tick); }
    void Stop() override { m_tick = nullptr; }
    bool Running() const { return static_cast<bool>(m_tick); }
    void Tick()
    {
        ASSERT_TRUE(m_tick) << "the clock was not started";
        const std::function<void()> tick = m_tick;
        tick();
    }

private:
    std::function<void()> m_tick;
};

} // namespace testsupport
