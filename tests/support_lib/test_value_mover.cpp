// The value mover's motion law: acceleration, top speed, braking by the step length in use and
// the exact landing; its stream forms.
#include "support/ValueMover.h"

#include "tests/support/LogFixture.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tarvo::test {
namespace {

namespace lib = game::lib;

using Mover = LogFixture;

// Runs until complete (or a step limit) and gives the steps taken; the value never passes to.
int run(lib::ValueMover& m, float dt, float from, float to, bool& stayed_inside, float& top) {
    // One step outside the range makes the flag false for good, and top is kept as a magnitude, so
    // both results also serve a downward run.
    stayed_inside = true;
    top = 0;
    int steps = 0;
    while (!m.m_complete && steps < 10000) {
        m.update(dt);
        ++steps;
        top = std::max(top, std::fabs(m.m_speed));
        const float lo = std::min(from, to), hi = std::max(from, to);
        stayed_inside = stayed_inside && m.m_value >= lo && m.m_value <= hi;
    }
    return steps;
}

// The start takes acceleration, top speed and braking as magnitudes. Going from 1 down to 0 turns
// both accelerations to -2, while m_speed_max stays positive.
TEST_F(Mover, DownwardsBrakesAndLandsExactly) {
    lib::ValueMover m;
    m.start(1, 0, {2, 1, 2});
    EXPECT_FLOAT_EQ(m.m_accel, -2);
    EXPECT_FLOAT_EQ(m.m_back_accel, -2);
    EXPECT_FLOAT_EQ(m.m_speed_max, 1);
    EXPECT_TRUE(m.m_started);
    EXPECT_FALSE(m.m_complete);

    // Watch the speed: it reaches the maximum, then falls before the landing.
    bool braked = false;
    // Downward speeds are negative, so the fastest one is the minimum.
    float fastest = 0;
    int steps = 0;
    while (!m.m_complete && steps < 1000) {
        const float before = m.m_speed;
        m.update(0.032f);
        ++steps;
        ASSERT_GE(m.m_value, 0.0f);
        fastest = std::min(fastest, m.m_speed);
        // A rising speed means braking on the way down. The completing step is left out because
        // landing sets the speed to 0, which would look like braking in a mover that has none.
        if (!m.m_complete && m.m_speed > before)
            braked = true;
    }
    EXPECT_TRUE(m.m_complete);
    EXPECT_EQ(m.m_value, 0.0f);
    EXPECT_EQ(m.m_speed, 0.0f);
    EXPECT_FLOAT_EQ(fastest, -1);
    EXPECT_TRUE(braked);
    // Speeding up takes 0.5 s, cruising 0.5 s and braking 0.5 s, which is about 47 steps of 0.032.
    EXPECT_LT(steps, 100);
}

// A braking value of 0 turns braking off. The first step would reach 100 * 0.1 = 10 and is cut to
// 3, and the last one is cut at the target.
TEST_F(Mover, WithoutBrakingRunsAtTopSpeedAndSnaps) {
    lib::ValueMover m;
    m.start(0, 1, {100, 3, 0});
    bool inside = false;
    float top = 0;
    run(m, 0.1f, 0, 1, inside, top);
    EXPECT_TRUE(inside);
    EXPECT_FLOAT_EQ(top, 3);
    EXPECT_EQ(m.m_value, 1.0f);
    EXPECT_EQ(m.m_speed, 0.0f);
}

TEST_F(Mover, StepThatLandsOnTheTargetCompletes) {
    lib::ValueMover m;
    m.start(0, 1, {10, 10, 0});
    m.update(0.5f); // far past the target
    EXPECT_TRUE(m.m_complete);
    // The position moves by the speed already raised in the same step: 2 * 0.5 gives speed 1, and
    // 1 * 0.5 gives 0.5. Using the average speed would stop at 0.25.
    m.start(0, 0.5f, {2, 10, 0});
    m.update(0.5f); // lands exactly on 0.5
    EXPECT_TRUE(m.m_complete);
    EXPECT_EQ(m.m_value, 0.5f);
}

TEST_F(Mover, IdleCasesChangeNothing) {
    lib::ValueMover m;
    // With start and target equal, the mover is complete at once.
    m.start(5, 5, {1, 1, 1});
    EXPECT_TRUE(m.m_complete);
    m.update(1);
    EXPECT_EQ(m.m_value, 5.0f);

    m.start(0, 1, {1, 1, 1});
    m.update(0);
    EXPECT_EQ(m.m_value, 0.0f);
    EXPECT_EQ(m.m_speed, 0.0f);

    // No top speed: never arrives, never divides by zero.
    m.start(0, 1, {1, 0, 1});
    for (int i = 0; i < 10; ++i)
        m.update(0.1f);
    EXPECT_EQ(m.m_value, 0.0f);
    EXPECT_FALSE(m.m_complete);
}

// Five steps bring the speed to 5 and the value to about 1.5. The new target flips the
// accelerations but keeps the speed, so the mover first slows to a stop and then comes back.
TEST_F(Mover, SetTargetBehindTurnsRound) {
    lib::ValueMover m;
    m.start(0, 10, {10, 5, 10});
    for (int i = 0; i < 5; ++i)
        m.update(0.1f);
    ASSERT_GT(m.m_speed, 0);
    m.set_target(-1);
    EXPECT_FLOAT_EQ(m.m_accel, -10);
    EXPECT_FLOAT_EQ(m.m_back_accel, -10);
    EXPECT_GT(m.m_speed, 0); // kept
    for (int i = 0; i < 1000 && !m.m_complete; ++i)
        m.update(0.1f);
    EXPECT_EQ(m.m_value, -1.0f);
    m.set_target(-1);
    EXPECT_TRUE(m.m_complete);
}

// Only the second set_value is reported, as the first follows a start that completes at once. The
// reported call still sets the value, and the mover stays under way.
TEST_F(Mover, SetValueOnAMovingMoverIsReported) {
    start_logging("[!] =* [*] e=*");
    lib::ValueMover m;
    m.start(0, 0, {1, 1, 1});
    m.set_value(3);
    m.start(0, 1, {1, 1, 1});
    m.set_value(0.5f);
    EXPECT_EQ(m.m_value, 0.5f);
    EXPECT_FALSE(m.m_complete);
    EXPECT_EQ(log_text(), "[] error: EXPECT: m_complete\n");
}

TEST_F(Mover, StreamForms) {
    lib::ValueMover m;
    m.start(1, 2, {3, 4, 5});
    m.update(0.1f);
    MemoryStreams s;
    lib::write(*s.out, m);
    lib::write(*s.out, lib::ValueMoverParams(6, 7, 8));
    std::string expected = u8(1) + u8(1);
    // The stream puts braking before top speed, so {3, 4, 5} is written as 3, 5, 4. Changing this
    // order would misread stored movers.
    for (float v : {m.m_value, 2.0f, m.m_speed, 3.0f, 5.0f, 4.0f})
        expected += f32(v);
    expected += u8(0) + u8(0) + f32(6) + f32(7) + f32(8);
    EXPECT_EQ(s.bytes(), expected);

    lib::ValueMover back;
    lib::ValueMoverParams params;
    lib::read(s.reader(), back);
    lib::read(*s.in, params);
    EXPECT_TRUE(back.m_started);
    EXPECT_EQ(back.m_value, m.m_value);
    EXPECT_EQ(back.m_speed, m.m_speed);
    EXPECT_FALSE(back.m_complete);
    // The params follow the mover in the same bytes, so a mover read of the wrong length would
    // spoil this value.
    EXPECT_EQ(params.back_accel_abs, 8.0f);

    // Version 0: no started flag.
    ByteStream old(u8(0) + f32(1) + f32(2) + f32(0) + f32(1) + f32(1) + f32(1) + u8(1));
    lib::ValueMover v0;
    lib::read(*old, v0);
    EXPECT_FALSE(v0.m_started);
    EXPECT_EQ(v0.m_target, 2.0f);
    EXPECT_TRUE(v0.m_complete);
    EXPECT_TRUE(old->good());
}

TEST_F(Mover, ParamsFromXmlReportMissingValues) {
    start_logging("[!] =* [*] e=*");
    dir.write("m.xml", "<root><scroll accel_abs=\"2\" back_accel_abs=\"4\"/></root>");
    popcap::XmlValues values(dir / "m.xml");
    ASSERT_TRUE(values.loaded());
    const lib::ValueMoverParams p = lib::read_mover_params(values, "scroll");
    EXPECT_FLOAT_EQ(p.accel_abs, 2);
    // The missing top speed reads as 0, with which a mover never arrives.
    EXPECT_FLOAT_EQ(p.speed_max_abs, 0);
    EXPECT_FLOAT_EQ(p.back_accel_abs, 4);
    EXPECT_EQ(log_text(), "[] error: EXPECT: Not exists value for: scroll/@speed_max_abs\n");
}

} // namespace
} // namespace tarvo::test
