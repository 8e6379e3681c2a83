// The playback object: its draw transform and box, and the sound schedule it plays against
// the sound layer (a fake here that records every request).
#include "tests/support/A3dFixture.h"

#include "animation/AnimationRender.h"
#include "platform/os/Random.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace popcap::a3d;

// An animation of the given duration (a held mesh's key range) with sounds.
AnimationPtr timed(float duration, bool sounds_looped) {
    AnimationPtr a(new Animation);
    a->m_meshes.push_back(quad_mesh(0, -10, 100, 0, 1, texture_image(4, 4, 0xFFFFFFFF)));
    a->m_meshes.back().transformation.set_to(duration);
    a->m_sounds_looped = sounds_looped;
    return a;
}

boost::shared_ptr<Animation::SoundInfo>
add_sound(Animation& a, const std::string& name, float start, bool looped = false, float stop = 0) {
    boost::shared_ptr<Animation::SoundInfo> s(new Animation::SoundInfo);
    s->name = name;
    s->start = start;
    s->looped = looped;
    s->stop = stop;
    s->loaded_sound_ids = {int(a.m_sounds.size()) + 10};
    a.m_sounds.push_back(s);
    return s;
}

TEST(A3dPlayback, ASoundAtZeroStartsOnTheFirstUpdateNotOnSetTime) {
    FakeSounds sounds;
    AnimationRender r;
    r.set_animation(timed(2, false));
    add_sound(*r.animation(), "bell", 0);
    r.set_time(0);
    EXPECT_TRUE(sounds.started.empty());
    r.update(0.032f);
    ASSERT_EQ(sounds.started.size(), 1u);
    EXPECT_EQ(sounds.started[0].first, 10);
    r.update(0.032f);
    EXPECT_EQ(sounds.started.size(), 1u);
}

TEST(A3dPlayback, ARepeatingScheduleIsReadInWrappedTime) {
    FakeSounds sounds;
    AnimationRender r;
    r.set_animation(timed(2, true));
    add_sound(*r.animation(), "drip", 0.1f);
    add_sound(*r.animation(), "hum", 0.1f, true);
    r.set_time(0.05f);
    r.update(0.1f); // [0.05, 0.15): both start
    EXPECT_EQ(sounds.started.size(), 2u);
    r.update(1.9f);
    // 2.05 to 2.15, wrapped [0.05, 0.15): the one-shot starts again, the looped hum still sounds.
    r.update(0.1f);
    std::vector<std::pair<std::int32_t, bool>> expected = {{10, false}, {11, true}, {10, false}};
    EXPECT_EQ(sounds.started, expected);
    // A jump restarts the hum only; a later pass leaves it alone.
    r.set_time(6.05f);
    r.update(0.1f);
    expected.push_back({11, true});
    expected.push_back({10, false});
    EXPECT_EQ(sounds.started, expected);
}

TEST(A3dPlayback, SetTimeRestartsWhatWouldBeSounding) {
    FakeSounds sounds;
    sounds.length = 3;
    AnimationRender r;
    r.set_animation(timed(10, false));
    add_sound(*r.animation(), "shot", 1);
    add_sound(*r.animation(), "wind", 1, true);
    add_sound(*r.animation(), "later", 5);
    r.update(0.5f);
    r.update(0.6f); // both at 1 start
    ASSERT_EQ(sounds.started.size(), 2u);
    sounds.started.clear();
    r.set_time(5);
    // The one-shot has played out (5 >= 1 + 3); the looped one restarts 4 s in, faded in; the
    // sound starting at 5 waits for the next update.
    ASSERT_EQ(sounds.started.size(), 1u);
    EXPECT_EQ(sounds.started[0], (std::pair<std::int32_t, bool>(11, true)));
    EXPECT_FLOAT_EQ(sounds.positions.rbegin()->second, 4);
    EXPECT_EQ(sounds.faded_in.size(), 1u);
    EXPECT_EQ(sounds.released.size(), 2u) << "the jump stopped what was playing";
    r.update(0.1f);
    EXPECT_EQ(sounds.started.size(), 2u);
}

TEST(A3dPlayback, StopTimesReleaseAndZeroNeverStops) {
    FakeSounds sounds;
    AnimationRender r;
    r.set_animation(timed(10, false));
    add_sound(*r.animation(), "alarm", 0.5f, true, 1.5f);
    add_sound(*r.animation(), "rain", 0.5f, true, 0);
    for (int i = 0; i < 100; ++i)
        r.update(0.1f);
    EXPECT_EQ(sounds.released, std::vector<std::int32_t>{1});
    EXPECT_EQ(r.started_sounds().size(), 1u);
    {
        AnimationRender other;
        other.set_animation(r.animation());
        other.update(1);
    }
    EXPECT_EQ(sounds.faded_out.size(), 2u) << "a playback fades its sounds out when it goes";
}

TEST(A3dPlayback, TheListOfStartedSoundsDoesNotGrowOverARun) {
    FakeSounds sounds;
    AnimationRender r;
    r.set_animation(timed(1, true));
    add_sound(*r.animation(), "tick", 0.5f);
    add_sound(*r.animation(), "loop", 0.2f, true);
    add_sound(*r.animation(), "stopped", 0.1f, false, 0.3f);
    for (int pass = 0; pass < 500; ++pass) {
        for (int step = 0; step < 10; ++step)
            r.update(0.1f);
        sounds.end_all_but_looped(r);
    }
    EXPECT_GE(sounds.started.size(), 1000u);
    EXPECT_LE(r.started_sounds().size(), 3u);
}

TEST(A3dPlayback, TransformBoxFinishAndNeutralAnswers) {
    AnimationRender none;
    none.update(1);
    EXPECT_EQ(none.time(), 1);
    EXPECT_TRUE(none.is_finished());
    EXPECT_EQ(none.duration(), 0);
    EXPECT_EQ(none.get_pixel({1, 1}), 0u);
    EXPECT_EQ(none.out_box().x1, 0);

    AnimationRender r;
    r.set_animation(timed(2, false));
    r.set_time(2);
    EXPECT_FALSE(r.is_finished());
    r.update(0.001f);
    EXPECT_TRUE(r.is_finished());
    // Covering x from -0.5 to 99.5; mirrored at 300 it covers 200.5 to 300.5.
    r.set_position(300, 0);
    r.set_mirror(true);
    const math::Rect box = r.out_box();
    EXPECT_FLOAT_EQ(box.x0, 200.5f);
    EXPECT_FLOAT_EQ(box.x1, 300.5f);
    EXPECT_EQ(r.get_pixel({-50, 5}), 0xFFFFFFFFu) << "the point is mirrored, not moved";
    EXPECT_EQ(r.get_pixel({50, 5}), 0u);
}

} // namespace
} // namespace tarvo::test
