// A sound effect and a music track played through the sound manager and the music interface
// reach the output: OpenAL Soft's wave-file writer records what the device would play.
#include "platform/sexy/sound/DSoundManager.h"
#include "platform/sexy/sound/MusicInterface.h"
#include "platform/sexy/sound/SoundInstance.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using tarvo::test::make_wav;
using tarvo::test::recorded_samples;

// Runs of at least min_frames consecutive samples louder than level.
int loud_stretches(const std::vector<std::int16_t>& s, int level, std::size_t min_frames) {
    int stretches = 0;
    std::size_t quiet = min_frames, loud = 0;
    for (std::int16_t v : s) {
        if (std::abs(v) > level) {
            if (quiet >= min_frames && loud == 0)
                ++stretches;
            loud++;
            quiet = 0;
        } else if (++quiet >= min_frames) {
            loud = 0;
        }
    }
    return stretches;
}

void wait_updating(Sexy::DSoundManager& sm, Sexy::MusicInterface& mi, int ms) {
    for (int t = 0; t < ms; t += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sm.Update();
        mi.Update();
    }
}

TEST(WaveOutput, APlayedSoundAndAPlayedTrackAreHeard) {
    tarvo::test::TempFolder dir;
    const std::string out = dir / "out.wav";
    dir.write("alsoft.conf", "[general]\nfrequency=22050\nchannels=mono\nsample-type=int16\n"
                             "[wave]\nfile=" +
                                 out + "\n");
    tarvo::test::ScopedEnv drivers("ALSOFT_DRIVERS", "wave");
    tarvo::test::ScopedEnv conf("ALSOFT_CONF", (dir / "alsoft.conf").c_str());
    dir.write("effect.wav", make_wav(0.2, 12000, 22050));
    dir.write("track.wav", make_wav(0.2, 12000, 22050, 2));
    {
        Sexy::DSoundManager sm;
        ASSERT_TRUE(sm.Initialized());
        Sexy::MusicInterface mi(&sm);
        const int id = sm.LoadSound(dir / "effect");
        ASSERT_GE(id, 0);
        ASSERT_TRUE(mi.LoadMusic(0, dir / "track.wav"));
        wait_updating(sm, mi, 200);
        Sexy::SoundInstance* s = sm.GetSoundInstance(id);
        ASSERT_NE(s, nullptr);
        s->Play(false, true);
        wait_updating(sm, mi, 600);
        mi.PlayMusic(0, 0, true);
        wait_updating(sm, mi, 600);
    }
    const std::vector<std::int16_t> samples = recorded_samples(dir.read("out.wav"));
    ASSERT_GT(samples.size(), 22050u); // over a second recorded
    // Silence before the effect, a stretch of the effect, silence, a stretch of the track.
    for (std::size_t i = 0; i < 22050 / 10; ++i)
        ASSERT_LT(std::abs(samples[i]), 100) << i;
    EXPECT_EQ(loud_stretches(samples, 2000, 22050 / 5), 2);
}

} // namespace
