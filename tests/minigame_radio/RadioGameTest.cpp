// The radio's tuning: the player's steps within the ranges, the match with where the target is
// heading, the target's changes and drift, the lock-in effect with its spring and fades, and
// the way on to keying.
#include "tests/minigame_radio/RadioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tarvo::test {
namespace {

using radio::Radio;

// Drives the radio frame by frame with chosen time steps and reads back its state, waves and
// timers, with no panel involved. A test edits the node's attributes first, because open() builds
// the settings from them, and then advances the radio by hand. The expected values follow from the
// node's speeds and times multiplied by the seconds passed, so changing a frame length changes the
// results. Where a match is needed at once the debug switch forces it, and the fixture's TearDown
// turns it off again for the next test.
class RadioGameTest : public RadioFixture {};

TEST_F(RadioGameTest, TheDebugSwitchMatchesTheWavesInTheFirstFrame) {
    set_switch("debug/@radio_match_wave", true);
    open();
    frame();
    EXPECT_EQ(radio.state(), Radio::wave_matched);
    EXPECT_EQ(tutor_dones, 1) << "the tuning lesson is over";
    EXPECT_EQ(played().size(), 1u) << "the matched sound";
    EXPECT_EQ(radio.tutor_lesson_path("TutorLesson_MiniGame"), "");
}

TEST_F(RadioGameTest, StepsLeavingTheRangeAreRefusedAndStillPostponeTheTutor) {
    open();
    EXPECT_EQ(radio.tutor_lesson_path("TutorLesson_MiniGame"), "menu/tutor/TutorLesson_MiniGame");
    for (int n = 0; n < 3; ++n)
        radio.dec_wave_user_length();
    EXPECT_EQ(radio.wave_user().length, 40) << "60, 50, 40, then 30 refused";
    for (int n = 0; n < 6; ++n)
        radio.inc_wave_user_amplitude();
    EXPECT_EQ(radio.wave_user().amplitude, 70) << "20 up to 70, then 80 refused";
    radio.dec_wave_user_amplitude();
    radio.inc_wave_user_length();
    EXPECT_EQ(radio.wave_user().amplitude, 60);
    EXPECT_EQ(radio.wave_user().length, 50);
    // The calls are 3 + 6 + 1 + 1 = 11, so the two refused steps are counted too.
    EXPECT_EQ(tutor_postpones, 11);
}

TEST_F(RadioGameTest, ThePlayerMatchesWithinHalfAStepOfTheTarget) {
    struct Case {
        const char* length;
        const char* amplitude;
        bool matches;
    };
    // The target: length 100, amplitude 40, steps of 10.
    for (const Case& c : {Case{"95", "35", true}, Case{"105", "45", true},
                          Case{"94.8", "40", false}, Case{"100", "45.2", false}}) {
        // Half a step is 5: 95 is exactly 5 short of 100 and still matches, while 94.8 is 5.2
        // short and does not. Each failing case has its other value right on the target, so one
        // value out of reach is enough to prevent the match.
        attr("wave_user_params", "length", c.length);
        attr("wave_user_params", "amplitude", c.amplitude);
        open();
        radio.set_state(Radio::matching_wave);
        frame();
        EXPECT_EQ(radio.state() == Radio::wave_matched, c.matches)
            << c.length << " " << c.amplitude;
    }
}

TEST_F(RadioGameTest, TheTargetStandsStillUntilItsFirstChangeThenDrifts) {
    open();
    play(4.9f);
    EXPECT_EQ(radio.wave_dst().length, 100);
    EXPECT_EQ(radio.wave_dst().amplitude, 40);
    play(0.2f);
    // Both ends of the interval are 5, so the second change is due at 10 s whatever is drawn
    // between them.
    EXPECT_GT(radio.next_change_time(), 9.9f) << "the next change 5 s on";
    const float target = radio.target_length();
    const float before = radio.wave_dst().length;
    frame(0.5f);
    // Half a second at 20 per second covers at most 10. A target nearer than that is reached and
    // not overshot, hence the smaller of the two distances.
    EXPECT_NEAR(std::fabs(radio.wave_dst().length - before),
                std::min(10.0f, std::fabs(target - before)), 1e-3f)
        << "20 per second toward the target";
}

TEST_F(RadioGameTest, ANewTargetIsAlwaysMoreThanAStepFromThePlayer) {
    attr("radio", "wave_dst_change_time_interval", "0;0");
    open();
    for (int n = 0; n < 200; ++n) {
        frame();
        ASSERT_GT(std::fabs(radio.target_length() - radio.wave_user().length), 10) << n;
        ASSERT_GT(std::fabs(radio.target_amplitude() - radio.wave_user().amplitude), 10) << n;
        // The steps at n = 0, 20, ... 180 are ten, taking the length from 60 to exactly 160, the
        // top of its range, so none is refused and the choice is also tried with the player at the
        // edge.
        if (n % 20 == 0)
            radio.inc_wave_user_length();
    }
    // The player's amplitude stays more than 10 from the target throughout, and a match needs both
    // values within 5.
    EXPECT_EQ(radio.state(), Radio::matching_wave);

    // A range no wider than two steps has no such target: the choice ends with its last try.
    attr("changing_length", "value_min", "50");
    attr("changing_length", "value_max", "70");
    open();
    frame();
    // With the player at 60, both ends of 50..70 are just 10 away and not more, so only the range
    // can be expected here.
    EXPECT_GE(radio.target_length(), 50);
    EXPECT_LE(radio.target_length(), 70);
}

TEST_F(RadioGameTest, TheLockInFadesTheTargetOutAndTheSecondBackgroundIn) {
    set_switch("debug/@radio_match_wave", true);
    open();
    frame(0.25f);
    ASSERT_EQ(radio.state(), Radio::wave_matched);
    // The frame that found the match did not advance the effect: 0.25 s of 0.5 s is counted now.
    // Half of 255 is cut to 127, and blue has gone halfway to green.
    frame(0.25f);
    EXPECT_FLOAT_EQ(radio.matched_progress(), 0.5f);
    EXPECT_EQ(radio.wave_dst().color.m_alpha, 127);
    EXPECT_EQ(radio.wave_user().color, Sexy::Color(0, 127, 127, 255));
    EXPECT_EQ(radio.wave_user().speed, 60) << "the player's wave takes the target's speed";
    EXPECT_NE(radio.spring_offset(), 0) << "and vibrates";
    // The frame that completes the effect also gives its 0.25 s to the background, whose alpha
    // reaches 255 * 0.25 / 0.5 = 127.5.
    frame(0.25f);
    EXPECT_EQ(radio.wave_user().amplitude, radio.wave_dst().amplitude);
    EXPECT_EQ(radio.wave_user().color, Sexy::Color(0, 255, 0, 255));
    EXPECT_EQ(radio.background_1_alpha(), 127.5f);
    EXPECT_EQ(radio.state(), Radio::wave_matched);
    frame(0.25f);
    EXPECT_EQ(radio.background_1_alpha(), 255);
    EXPECT_EQ(radio.state(), Radio::transmitting);
    EXPECT_EQ(radio.tutor_lesson_path("TutorLesson_MiniGame"),
              "menu/tutor/TutorLesson_RadioTransmitting");
}

TEST_F(RadioGameTest, EqualSpeedsAndZeroTimesLockInAtOnceWithoutVibration) {
    set_switch("debug/@radio_match_wave", true);
    attr("wave_user_params", "speed", "60");
    attr("radio", "wave_matched_effect_time", "0");
    attr("radio", "background_1_appearing_time", "0");
    open();
    frame();
    ASSERT_EQ(radio.state(), Radio::wave_matched);
    // Equal speeds give the spring no push, and zero times must count as finished: the effect, the
    // background and the change of state all fit in this one frame.
    frame();
    EXPECT_EQ(radio.spring_offset(), 0);
    EXPECT_EQ(radio.spring_velocity(), 0);
    EXPECT_EQ(radio.matched_progress(), 1);
    EXPECT_EQ(radio.background_1_alpha(), 255);
    EXPECT_EQ(radio.state(), Radio::transmitting) << "in the first frame of the lock-in";
}

} // namespace
} // namespace tarvo::test
