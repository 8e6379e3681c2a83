#include "popcap/FrameClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using tarvo::popcap::FrameClock;

namespace {

struct Clock {
    FrameClock clock;
    std::vector<float> steps;
    int tick(std::uint64_t now) {
        return clock.tick(now, [this](float dt) { steps.push_back(dt); });
    }
};

} // namespace

TEST(FrameClock, TenMillisecondTicksRunA32MsStepEveryThirdOrFourthTick) {
    Clock run;
    run.clock.configure(0.032f, true);
    ASSERT_EQ(run.clock.fixed_step_ms(), 32u);
    std::vector<int> ran;
    for (int i = 1; i <= 16; ++i)
        ran.push_back(run.tick(static_cast<std::uint64_t>(i) * 10));
    // Steps fall due at 40, 70, 100, 130, 160 ms: gaps of three or four ticks.
    const std::vector<int> expected = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(run.clock.accumulator_ms(), 160u - 5 * 32);
    for (float dt : run.steps)
        EXPECT_FLOAT_EQ(dt, 0.032f);
}

TEST(FrameClock, A200MsStallRunsThreeStepsAndDropsTheRest) {
    Clock run;
    run.clock.configure(0.032f, true);
    run.tick(10);
    EXPECT_EQ(run.tick(210), 3);
    EXPECT_EQ(run.clock.accumulator_ms(), 0u);
    // Nothing was carried: the next 10 ms tick runs nothing.
    EXPECT_EQ(run.tick(220), 0);
}

TEST(FrameClock, VariableModeRunsOneStepOfTheWholeAccumulator) {
    Clock run;
    run.clock.configure(0.032f, false);
    EXPECT_EQ(run.tick(20), 0); // 20 ms stays in the accumulator
    EXPECT_EQ(run.clock.accumulator_ms(), 20u);
    EXPECT_EQ(run.tick(45), 1); // 45 ms >= 32 ms: one step of 45 ms
    ASSERT_EQ(run.steps.size(), 1u);
    EXPECT_FLOAT_EQ(run.steps[0], 0.045f);
    EXPECT_EQ(run.clock.step_ms(), 45u);
    EXPECT_EQ(run.clock.accumulator_ms(), 0u);
    // Variable steps are not capped at three fixed steps.
    EXPECT_EQ(run.tick(545), 1);
    EXPECT_FLOAT_EQ(run.steps[1], 0.5f);
}

TEST(FrameClock, StepRounding) {
    struct Case {
        float dt;
        bool fixed;
        std::uint64_t step;
    };
    const Case cases[] = {{0.0004f, true, 1},
                          {0.0004f, false, 1},
                          {0.0f, true, 1},
                          {0.0015f, true, 2},
                          {0.032f, true, 32},
                          {0.0316f, false, 32},
                          {-1.0f, true, 1},
                          {1e30f, true, 1000},
                          {1.5f, false, 1000},
                          {std::numeric_limits<float>::infinity(), true, 1000},
                          {std::numeric_limits<float>::quiet_NaN(), true, 1}};
    for (const Case& c : cases) {
        FrameClock clock;
        clock.configure(c.dt, c.fixed);
        EXPECT_EQ(clock.fixed_step_ms(), c.step) << c.dt;
        EXPECT_EQ(clock.step_ms(), c.step) << c.dt;
    }
}

TEST(FrameClock, SmallestStepRunsEveryMillisecondUpToThreePerTick) {
    Clock run;
    run.clock.configure(0.0004f, true);
    EXPECT_EQ(run.tick(1), 1);
    EXPECT_EQ(run.tick(3), 2);
    EXPECT_EQ(run.tick(13), 3);
    EXPECT_EQ(run.clock.accumulator_ms(), 0u);
    EXPECT_FLOAT_EQ(run.steps.back(), 0.001f);
}

// The loop waits for the next step: the time left counts the carried accumulator and the time
// since the last tick, in both modes, and a clock read before its last tick waits a whole rest.
TEST(FrameClock, TimeUntilTheNextStep) {
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed);
        Clock run;
        run.clock.configure(0.032f, fixed);
        run.tick(20);
        EXPECT_EQ(run.clock.until_next_step(20), 12u);
        EXPECT_EQ(run.clock.until_next_step(25), 7u);
        EXPECT_EQ(run.clock.until_next_step(32), 0u);
        EXPECT_EQ(run.clock.until_next_step(90), 0u);
        EXPECT_EQ(run.clock.until_next_step(10), 12u);
        ASSERT_EQ(run.tick(40), 1);
        EXPECT_EQ(run.clock.until_next_step(40), fixed ? 24u : 32u);
    }
}
