// SPDX-License-Identifier: GPL-3.0-or-later
// The victory text's angle and colour as a function of the time since opening.
#include "victory/GameOverView.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct TTurnCase
{
    qint64 Ms;
    float Angle;
    float Red, Green; // blue always equals green
};

void PrintTo(const TTurnCase& c, std::ostream* os)
{
    *os << c.Ms << " ms";
}

class GameOverTurn : public ::testing::TestWithParam<TTurnCase>
{
};

TEST_P(GameOverTurn, AngleAndColourFollowTheClock)
{
    const TTurnCase c = GetParam();
    const TGameOverTurn turn = GameOverTurnAt(c.Ms);
    EXPECT_NEAR(turn.Angle, c.Angle, 1e-3);
    EXPECT_NEAR(turn.TextColor[0], c.Red, 1e-5);
    EXPECT_NEAR(turn.TextColor[1], c.Green, 1e-5);
    EXPECT_NEAR(turn.TextColor[2], c.Green, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cycle, GameOverTurn,
                         ::testing::Values(TTurnCase{0, 0, 1, 0}, // opens red, face on
                                           TTurnCase{5, 1, 719.0f / 720, 1.0f / 720},
                                           TTurnCase{1000, 200, 520.0f / 720, 200.0f / 720},
                                           TTurnCase{1800, 360, 0.5f, 0.5f}, // one full turn, half way to cyan
                                           TTurnCase{3599, 719.8f, 0.2f / 720, 719.8f / 720}, // nearly cyan
                                           TTurnCase{3600, 0, 1, 0},                          // jumps back to red
                                           TTurnCase{5400, 360, 0.5f, 0.5f},
                                           TTurnCase{36'000'000 + 900, 180, 0.75f, 0.25f}, // ten hours open: no drift
                                           TTurnCase{-40, 0, 1, 0}), // a clock before the start counts as the start
                         [](const ::testing::TestParamInfo<TTurnCase>& info) {
                             const qint64 ms = info.param.Ms;
                             return (ms < 0 ? "Minus" + std::to_string(-ms) : std::to_string(ms)) + "ms";
                         });

TEST(GameOverTurnSpeed, TwoHundredDegreesEverySecondAtAnyMoment)
{
    for (qint64 ms = 0; ms < 7200; ms += 37) {
        const float before = GameOverTurnAt(ms).Angle;
        const float after = GameOverTurnAt(ms + 1000).Angle;
        float step = after - before;
        if (step < 0)
            step += 720;
        EXPECT_NEAR(step, 200, 1e-3) << "at " << ms << " ms";
        EXPECT_GE(before, 0);
        EXPECT_LT(before, 720);
    }
}

} // namespace
