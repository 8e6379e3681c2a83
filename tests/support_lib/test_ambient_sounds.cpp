// A level's ambient sounds: the list file's two forms, the schedule by level time, the silence
// while the level is not played, and the preload into a cache; played through the sound layer
// on OpenAL's null device with a recorder of what started and stopped.
#include "support/AmbientSounds.h"

#include "base/util/Text.h"
#include "platform/os/Random.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/sound/DSoundManager.h"
#include "support/ImagesCache.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Paths.h"
#include "tests/support/RecordingSounds.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::test {
namespace {

using game::gui::AmbientSoundDesc;
using game::gui::AmbientSounds;

struct Expected {
    std::string fname;
    bool looped;
    float interval_min, interval_max, start_min, start_max;
};

void expect_list(const std::vector<AmbientSoundDesc>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].fname);
        EXPECT_EQ(got[i].fname, want[i].fname);
        EXPECT_EQ(got[i].looped, want[i].looped);
        EXPECT_FLOAT_EQ(got[i].time_interval.x, want[i].interval_min);
        EXPECT_FLOAT_EQ(got[i].time_interval.y, want[i].interval_max);
        EXPECT_FLOAT_EQ(got[i].start_time.x, want[i].start_min);
        EXPECT_FLOAT_EQ(got[i].start_time.y, want[i].start_max);
    }
}

class AmbientList : public LogFixture {};

TEST_F(AmbientList, NumberedEntriesComeFirstAndDefaultsFollowTheInterval) {
    expect_list(game::gui::read_ambient_sounds(data_path("ambient/both_forms.xml")),
                {{"wind", true, 60, 60, 60, 60},
                 {"owl", false, 5, 10, 5, 10},
                 {"crickets", true, 60, 60, 60, 60},
                 {"bell", false, 3, 3, 1.5f, 2}});
    expect_list(game::gui::read_numbered_ambient_sounds(data_path("ambient/both_forms.xml")),
                {{"wind", true, 60, 60, 60, 60}, {"owl", false, 5, 10, 5, 10}});
}

TEST_F(AmbientList, GapsAndIncompleteEntriesEndOrSkip) {
    start_logging("[!] =* [*] e=*");
    // Index 2 is missing: 3 is never read. A "sound" without "looped" and other elements are
    // skipped; a looped text that is neither word reads as a number.
    expect_list(game::gui::read_ambient_sounds(data_path("ambient/gaps.xml")),
                {{"a", true, 60, 60, 60, 60},
                 {"b", false, 60, 60, 60, 60},
                 {"e", true, 60, 60, 60, 60},
                 {"f", false, 60, 60, 60, 60}});
    EXPECT_TRUE(game::gui::read_ambient_sounds(dir / "missing.xml").empty());
    EXPECT_EQ(log_text(), "");
}

TEST_F(AmbientList, MalformedVectorsAreReportedAndTheirValuesUsed) {
    start_logging("[!] =* [*] e=*");
    expect_list(game::gui::read_ambient_sounds(data_path("ambient/malformed.xml")),
                {{"rain", false, 0, 0, 7, 0}, {"drip", false, 4, 0, 4, 0}});
    // "a; b" has its separator and reads as zeros; a text without one is reported. The start
    // time defaulted from "4" goes through "4; 0" and is not reported again.
    EXPECT_EQ(log_text(), "[] error: EXPECT: incorrect string for Vector2F: 7\n"
                          "[] error: EXPECT: incorrect string for Vector2F: 4\n");
}

TEST(AmbientVectorText, FloatsKeepSixDigitsAndIntegersPrintWhole) {
    EXPECT_EQ(to_string_vector2(math::Vector2<float>(60, 60)), "60; 60");
    EXPECT_EQ(to_string_vector2(math::Vector2<float>(1.0f / 3, 2.5f)), "0.333333; 2.5");
    EXPECT_EQ(to_string_vector2(1234567, -8), "1234567; -8");
}

// A level clock the test moves, and the sound layer playing the list's files from a folder of
// the test's own (the list names sounds relative to the game's folder).
class AmbientPlay : public ::testing::Test {
protected:
    AmbientPlay() {
        app.InitSoundManager();
        // Long enough to be playing for the whole of a test.
        for (const char* name : {"wind", "owl", "bell"})
            folder.write(std::string("data/sound/game/amb/") + name + ".wav", make_wav(60.0));
    }

    // Frames of 0.1 s until the clock reads until, on whole tenths.
    void run(float until) {
        while (clock < until - 1e-4f) {
            clock = std::round(clock * 10.0f + 1.0f) / 10.0f;
            sounds.update(true);
        }
    }
    void write_list(const std::string& body) {
        folder.write("list.xml", "<root><sounds>" + body + "</sounds></root>");
    }

    ScopedCurrentFolder folder;
    Sexy::SexyAppBase app;
    float clock = 0.0f;
    RecordingSounds recorder{[this] { return clock; }};
    AmbientSounds sounds{[this] { return clock; }};
};

TEST_F(AmbientPlay, ALoopedSoundStartsOnLoadAndARecurringOneEveryFiveToTenSeconds) {
    write_list("<sound0 fname=\"wind\" looped=\"true\"/>"
               "<sound1 fname=\"owl\" looped=\"false\" time_interval=\"5; 10\"/>");
    sounds.load("list.xml");
    EXPECT_EQ(sounds.state(), game::gui::ambient_playing);
    ASSERT_EQ(recorder.play_times("wind"), std::vector<float>{0.0f});
    EXPECT_TRUE(recorder.events.front().looping);
    run(60.0f);
    const std::vector<float> owl = recorder.play_times("owl");
    ASSERT_GE(owl.size(), 5u);
    EXPECT_GE(owl[0], 5.0f - 1e-3f);
    EXPECT_LE(owl[0], 10.0f + 0.1f + 1e-3f);
    for (std::size_t i = 1; i < owl.size(); ++i) {
        EXPECT_GE(owl[i] - owl[i - 1], 5.0f - 0.1f);
        EXPECT_LE(owl[i] - owl[i - 1], 10.0f + 0.1f + 1e-3f);
    }
    EXPECT_EQ(recorder.play_times("wind").size(), 1u);
}

TEST_F(AmbientPlay, TheScheduleLeavesTheGamesGeneratorAlone) {
    write_list("<sound fname=\"owl\" looped=\"false\" time_interval=\"1; 2\"/>");
    os::srand(5);
    const int expected = os::rand();
    os::srand(5);
    sounds.load("list.xml");
    run(10.0f);
    ASSERT_GE(recorder.play_times("owl").size(), 4u);
    EXPECT_EQ(os::rand(), expected) << "the level's scene draws as its seed says";
}

TEST_F(AmbientPlay, EqualBoundsRepeatExactly) {
    write_list("<sound fname=\"bell\" looped=\"false\" time_interval=\"3; 3\"/>");
    sounds.load("list.xml");
    // The start time defaults to the interval: 3, 6, 9, ... of level time.
    for (float t = 0.0f; t < 10.0f; t += 0.5f) {
        clock = t;
        sounds.update(true);
    }
    EXPECT_EQ(recorder.play_times("bell"), (std::vector<float>{3.0f, 6.0f, 9.0f}));
    EXPECT_FLOAT_EQ(sounds.sounds()[0].next_time, 12.0f);
}

TEST_F(AmbientPlay, APauseSilencesAndTheResumeRestartsFromThatMoment) {
    write_list("<sound0 fname=\"wind\" looped=\"true\"/>"
               "<sound1 fname=\"owl\" looped=\"false\" time_interval=\"5; 10\" "
               "start_time=\"2; 2\"/>");
    sounds.load("list.xml");
    run(2.5f);
    ASSERT_EQ(recorder.play_times("owl").size(), 1u);
    const std::uint32_t wind = sounds.sounds()[0].instance, owl = sounds.sounds()[1].instance;
    ASSERT_TRUE(popcap::is_sound_instance_playing(wind));
    // The first paused frame stops both; the level clock stands still for a long pause.
    for (int frame = 0; frame < 200; ++frame)
        sounds.update(false);
    EXPECT_EQ(sounds.state(), game::gui::ambient_silenced);
    EXPECT_EQ(recorder.releases(), 2u);
    EXPECT_FALSE(popcap::is_sound_instance_playing(wind));
    EXPECT_FALSE(popcap::is_sound_instance_playing(owl));
    EXPECT_EQ(recorder.play_times("owl").size(), 1u);
    // Back: the loop at once, the owl by its start time from now.
    clock = 2.6f;
    sounds.update(true);
    EXPECT_EQ(recorder.play_times("wind"), (std::vector<float>{0.0f, 2.6f}));
    EXPECT_EQ(sounds.sounds()[1].instance, 0u);
    EXPECT_FLOAT_EQ(sounds.sounds()[1].next_time, 4.6f);
    run(4.6f);
    EXPECT_NEAR(recorder.play_times("owl").back(), 4.6f, 1e-4f);
}

TEST_F(AmbientPlay, ALoadWhilePlayingSchedulesEveryEntryAfresh) {
    write_list("<sound0 fname=\"wind\" looped=\"true\"/>");
    sounds.load("list.xml");
    run(1.0f);
    write_list("<sound0 fname=\"wind\" looped=\"true\"/>"
               "<sound1 fname=\"owl\" looped=\"false\" time_interval=\"3; 3\"/>");
    sounds.load("list.xml");
    // The old loop stopped and started again; the new entry has its schedule.
    EXPECT_EQ(recorder.releases(), 1u);
    EXPECT_EQ(recorder.play_times("wind").size(), 2u);
    EXPECT_FLOAT_EQ(sounds.sounds()[1].next_time, clock + 3.0f);
    run(clock + 3.0f);
    EXPECT_EQ(recorder.play_times("owl").size(), 1u);
}

TEST_F(AmbientPlay, AMissingSoundPlaysNothingAndKeepsItsSchedule) {
    write_list("<sound fname=\"absent\" looped=\"false\" time_interval=\"1; 1\"/>");
    sounds.load("list.xml");
    run(3.05f);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FLOAT_EQ(sounds.sounds()[0].next_time, 4.0f);
    EXPECT_EQ(sounds.sounds()[0].instance, 0u);
}

TEST_F(AmbientPlay, ThePreloadLoadsEveryListedSoundIntoTheCache) {
    write_list("<sound0 fname=\"wind\" looped=\"true\"/><sound fname=\"owl\" looped=\"false\"/>"
               "<sound fname=\"absent\" looped=\"false\"/>");
    game::lib::ImagesCache cache;
    game::gui::preload_ambient_sounds(cache, "list.xml");
    // A failure is not kept: a later load may find the file.
    ASSERT_EQ(cache.sounds().size(), 2u);
    EXPECT_NE(cache.sounds().at("data/Sound/Game/Amb/wind"), -1);
    EXPECT_NE(cache.sounds().at("data/Sound/Game/Amb/owl"), -1);
    EXPECT_EQ(app.mSoundManager->GetNumSounds(), 2);
}

} // namespace
} // namespace tarvo::test
