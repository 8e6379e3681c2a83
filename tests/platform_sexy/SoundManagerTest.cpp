// The sound manager, its instances and the music interface on OpenAL's null device (the test
// main sets ALSOFT_DRIVERS=null) and without any device.
#include "platform/os/Thread.h"
#include "platform/sexy/sound/AudioFile.h"
#include "platform/sexy/sound/DSoundManager.h"
#include "platform/sexy/sound/MusicInterface.h"
#include "platform/sexy/sound/SoundInstance.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {

using tarvo::test::make_wav;
using tarvo::test::TempFolder;

// The first request leaves out the extension, the second swaps slashes and letter case, and the
// third is spelled in full; all three must give slot 0 and a count of 1. The stored name is the
// file's own spelling with its extension, not the text of the request.
TEST(SoundManager, OneSlotPerFileHoweverTheNameIsSpelled) {
    TempFolder dir;
    dir.write("Sounds/Door.wav", make_wav(0.5));
    Sexy::DSoundManager sm;
    ASSERT_TRUE(sm.Initialized());
    const int id = sm.LoadSound(dir.path() + "/Sounds/Door");
    ASSERT_EQ(id, 0);
    EXPECT_EQ(sm.LoadSound(dir.path() + "\\sounds\\DOOR"), id);
    EXPECT_EQ(sm.LoadSound(dir.path() + "/Sounds/Door.wav"), id);
    EXPECT_EQ(sm.GetNumSounds(), 1);
    EXPECT_NEAR(sm.GetSoundLength(id), 0.5, 1e-3);
    EXPECT_EQ(sm.GetSoundFileName(id), dir.path() + "/Sounds/Door.wav");
    sm.ReleaseSound(id);
    EXPECT_EQ(sm.GetNumSounds(), 0);
    EXPECT_EQ(sm.GetSoundFileName(id), "");
}

// The threads of a process, with the processors each may run on.
std::map<std::string, std::string> thread_processors() {
    std::map<std::string, std::string> out;
    // Linux lists one folder per thread of the process here, named by its thread id.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        // A line such as "Cpus_allowed_list:\t0-3" is stored as "0-3", the text after the last
        // blank. A thread that ends before its status file is opened gives an unreadable stream,
        // so it is left out of the map.
        for (std::string line; std::getline(status, line);)
            if (line.rfind("Cpus_allowed_list:", 0) == 0)
                out[task.path().filename().string()] = line.substr(line.find_last_of(" \t") + 1);
    }
    return out;
}

TEST(SoundManager, TheMixerThreadsLeaveTheMainThreadsProcessor) {
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one processor: nothing to leave";
    // On Linux a new thread inherits the processors of the thread that starts it. Pinning first
    // means that a mixer thread left as it was started would report "0", which the loop below
    // rejects.
    ASSERT_TRUE(tarvo::os::pin_current_thread(0));
    // Taken before the manager exists, so that threads already running are not mistaken for mixer
    // threads.
    const auto before = thread_processors();
    {
        Sexy::DSoundManager sm;
        ASSERT_TRUE(sm.Initialized());
        int started = 0;
        for (const auto& [tid, processors] : thread_processors())
            if (!before.count(tid)) {
                ++started;
                EXPECT_NE(processors, "0") << "thread " << tid;
            }
        // Without this count the test would also pass if no new thread had been seen at all.
        EXPECT_GT(started, 0);
    }
    // The pin belongs to the thread and outlasts the manager, so it is undone for the tests that
    // follow in this process.
    tarvo::os::unpin_current_thread();
}

TEST(SoundManager, MissingDamagedAndTooManySoundsFail) {
    TempFolder dir;
    dir.write("bad.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
    dir.write("text.wav", "not a sound at all");
    Sexy::DSoundManager sm;
    EXPECT_EQ(sm.LoadSound(dir / "missing"), -1);
    EXPECT_EQ(sm.LoadSound(dir / "bad"), -1);
    EXPECT_EQ(sm.LoadSound(dir / "text"), -1);
    EXPECT_EQ(sm.LoadSound(dir.path()), -1); // a folder is no sound
    // The loop runs to MAX_SOURCE_SOUNDS inclusive and so writes one file more than there are
    // slots. The extra file, s256, exists, so its refusal below can only come from the full table.
    for (int i = 0; i <= Sexy::DSoundManager::MAX_SOURCE_SOUNDS; ++i)
        dir.write("s" + std::to_string(i) + ".wav", make_wav(0.01));
    // Slots are handed out in order from 0, which also shows that the four failed loads above used
    // none up.
    for (int i = 0; i < Sexy::DSoundManager::MAX_SOURCE_SOUNDS; ++i)
        ASSERT_EQ(sm.LoadSound(dir / ("s" + std::to_string(i))), i);
    EXPECT_EQ(sm.LoadSound(dir / "s256"), -1);
    // A released slot is the one given to the next new sound, so an id kept after ReleaseSound may
    // come to mean another file.
    sm.ReleaseSound(17);
    EXPECT_EQ(sm.LoadSound(dir / "s256"), 17);
}

TEST(SoundManager, InstancesPlayFadeAndAreLimitedToThirtyTwo) {
    TempFolder dir;
    dir.write("long.wav", make_wav(5.0));
    Sexy::DSoundManager sm;
    const int id = sm.LoadSound(dir / "long");
    ASSERT_GE(id, 0);
    // Only slot id holds a sound, and an empty slot gives no instance.
    EXPECT_EQ(sm.GetSoundInstance(id + 1), nullptr);
    Sexy::SoundInstance* s = sm.GetSoundInstance(id);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->IsPlaying());
    // The first argument asks for looping, the second for the instance to release itself once it
    // has finished.
    EXPECT_TRUE(s->Play(false, false));
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetSoundLength(), 5.0, 1e-3);

    // The argument is the volume step per Update, not a time. The volume drops to 0 at once, then
    // climbs 0.25, 0.5, 0.75, 1.0 and stays at 1.0.
    s->FadeIn(0.25);
    EXPECT_EQ(s->GetVolume(), 0.0);
    for (double expected : {0.25, 0.5, 0.75, 1.0, 1.0}) {
        sm.Update();
        EXPECT_DOUBLE_EQ(s->GetVolume(), expected);
    }
    // Going down by 0.5 per Update takes two updates from 1.0. The true makes the instance stop
    // when it reaches 0, not before, so it still plays at 0.5.
    s->FadeOut(0.5, true);
    sm.Update();
    EXPECT_DOUBLE_EQ(s->GetVolume(), 0.5);
    EXPECT_TRUE(s->IsPlaying());
    sm.Update();
    EXPECT_EQ(s->GetVolume(), 0.0);
    EXPECT_FALSE(s->IsPlaying()); // stopped at silence

    // Although stopped, s was not released and still holds its channel, so it counts as one of the
    // 32 and the loop can add 31.
    std::vector<Sexy::SoundInstance*> all = {s};
    while (Sexy::SoundInstance* more = sm.GetSoundInstance(id))
        all.push_back(more);
    EXPECT_EQ(all.size(), 32u);
    // Releasing one makes room for exactly the instance asked for next, so all 32 channels are
    // taken again before the last step.
    all[3]->Release();
    EXPECT_NE(sm.GetSoundInstance(id), nullptr);
    // A finished instance that releases itself frees its channel.
    all[4]->Play(false, true);
    all[4]->Stop();
    // The channel of an instance that releases itself is counted as free after an Update: 32 less
    // this one leaves 31.
    sm.Update();
    EXPECT_EQ(sm.GetNumChannelsInUse(), 31);
}

TEST(SoundManager, ReleasingASoundSilencesItsInstances) {
    TempFolder dir;
    dir.write("a.wav", make_wav(5.0));
    Sexy::DSoundManager sm;
    const int id = sm.LoadSound(dir / "a");
    Sexy::SoundInstance* s = sm.GetSoundInstance(id);
    ASSERT_NE(s, nullptr);
    s->Play(true, false);
    // The instance outlives its sound: the pointer stays usable, but Play now returns false. Its
    // holder still has to call Release to give the channel back.
    sm.ReleaseSound(id);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->Play(false, false));
    s->Release();
    sm.Update();
    EXPECT_EQ(sm.GetNumChannelsInUse(), 0);
}

TEST(SoundManager, WithoutADeviceSoundsLoadAndPlaySilentlyForTheirLength) {
    TempFolder dir;
    dir.write("short.wav", make_wav(0.05));
    // A device name that cannot be opened leaves the manager uninitialized, yet loading, lengths
    // and instances go on working.
    Sexy::DSoundManager sm("no such device");
    EXPECT_FALSE(sm.Initialized());
    const int id = sm.LoadSound(dir / "short");
    ASSERT_EQ(id, 0);
    EXPECT_NEAR(sm.GetSoundLength(id), 0.05, 1e-3);
    Sexy::SoundInstance* s = sm.GetSoundInstance(id);
    ASSERT_NE(s, nullptr);
    s->Play(false, false);
    EXPECT_TRUE(s->IsPlaying());
    // The sound lasts 50 ms, so it is over well within 120 ms. No Update runs in between, so
    // IsPlaying has to notice the end by itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_FALSE(s->IsPlaying());
    s->Play(true, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_TRUE(s->IsPlaying()); // looping
}

TEST(MusicInterface, TracksFadeInAndOutPerUpdateAndPause) {
    TempFolder dir;
    dir.write("a.wav", make_wav(5.0));
    dir.write("b.wav", make_wav(5.0, 8000, 22050, 2));
    Sexy::DSoundManager sm;
    Sexy::MusicInterface mi(&sm);
    EXPECT_FALSE(mi.LoadMusic(0, dir / "missing.ogg"));
    ASSERT_TRUE(mi.LoadMusic(0, dir / "a.wav"));
    ASSERT_TRUE(mi.LoadMusic(1, dir / "b.wav"));
    // The last argument asks for no looping, so true plays the track once.
    mi.PlayMusic(0, 0, true);
    // Both fades run side by side, one step per Update: song 0 goes 1.0, 0.5, 0 and stops there,
    // while song 1 goes 0, 0.25, 0.5.
    mi.FadeIn(1, 0, 0.25, true);
    mi.FadeOut(0, true, 0.5);
    EXPECT_EQ(mi.GetSongVolume(1), 0.0);
    mi.Update();
    EXPECT_DOUBLE_EQ(mi.GetSongVolume(0), 0.5);
    EXPECT_DOUBLE_EQ(mi.GetSongVolume(1), 0.25);
    mi.Update();
    EXPECT_FALSE(mi.IsPlaying(0));
    EXPECT_TRUE(mi.IsPlaying(1));
    // Song 1 stands at 0.5 here. Its next step would give 0.75, but the maximum holds it at 0.6,
    // and a further Update leaves it there.
    mi.SetSongMaxVolume(1, 0.6);
    mi.Update();
    mi.Update();
    EXPECT_DOUBLE_EQ(mi.GetSongVolume(1), 0.6);

    mi.PauseAllMusic();
    // A paused song still counts as playing, and an Update during the pause must not take the
    // silence for the end of the track.
    mi.Update();
    EXPECT_TRUE(mi.IsPlaying(1));
    mi.ResumeAllMusic();
    EXPECT_TRUE(mi.IsPlaying(1));
    mi.StopMusic(1);
    EXPECT_FALSE(mi.IsPlaying(1));
    mi.UnloadMusic(1);
    EXPECT_FALSE(mi.IsLoaded(1));
    // An index outside the range of songs is answered with false.
    EXPECT_FALSE(mi.IsPlaying(-1));
}

TEST(MusicInterface, AShortTrackEndsAndALoopingOneGoesOn) {
    TempFolder dir;
    dir.write("short.wav", make_wav(0.1, 8000, 44100));
    // The cast gives both list items the type const char*; a bare nullptr beside a string literal
    // would not compile here. The null pointer selects the default device, the name one that
    // cannot be opened.
    for (const char* device : {static_cast<const char*>(nullptr), "no such device"}) {
        SCOPED_TRACE(device ? device : "null device");
        Sexy::DSoundManager sm(device);
        Sexy::MusicInterface mi(&sm);
        ASSERT_TRUE(mi.LoadMusic(3, dir / "short.wav"));
        ASSERT_TRUE(mi.LoadMusic(4, dir / "short.wav"));
        mi.PlayMusic(3, 0, true);
        mi.PlayMusic(4, 0, false);
        // Waits at most about a second for a track of 0.1 s and leaves as soon as it ends. The
        // looping track started with it has then passed its own end too.
        for (int i = 0; i < 100 && mi.IsPlaying(3); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            mi.Update();
        }
        EXPECT_FALSE(mi.IsPlaying(3));
        EXPECT_TRUE(mi.IsPlaying(4));
    }
}

// The Ogg fixture made by the build's encoder program; empty without one.
std::string test_ogg() {
#ifdef TARVO_TEST_OGG
    std::ifstream in(TARVO_TEST_OGG, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened adds nothing to the stream, so the result is empty and the Ogg
    // tests skip themselves.
    bytes << in.rdbuf();
    return bytes.str();
#else
    return std::string();
#endif
}

TEST(SoundManager, OggVorbisSoundsDecodeAndWavComesFirst) {
    const std::string ogg = test_ogg();
    if (ogg.empty())
        GTEST_SKIP() << "no Ogg Vorbis encoder at build time (libvorbis-dev): Ogg not tested";
    TempFolder dir;
    dir.write("Tone.ogg", ogg);
    std::vector<std::int16_t> samples;
    int channels = 0, rate = 0;
    ASSERT_TRUE(Sexy::decode_audio_file(dir / "Tone.ogg", &samples, &channels, &rate));
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 22050);
    // Samples of both channels are interleaved, so the size is halved to get frames, and frames
    // divided by the rate give seconds.
    EXPECT_NEAR(samples.size() / 2 / 22050.0, 0.5, 0.01);
    // Half scale peaks near 16383 in 16 bits; 10000 leaves room for the losses of the encoding.
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 10000); // a half-scale tone

    Sexy::DSoundManager sm;
    const int id = sm.LoadSound(dir / "tone");
    ASSERT_GE(id, 0);
    EXPECT_NEAR(sm.GetSoundLength(id), 0.5, 0.01);
    // With tone.wav beside Tone.ogg the same request must now pick the WAV. The lengths tell them
    // apart: 0.25 s against 0.5 s. The slot is released first, so that the name is looked up
    // afresh.
    dir.write("tone.wav", make_wav(0.25));
    sm.ReleaseSound(id);
    EXPECT_NEAR(sm.GetSoundLength(sm.LoadSound(dir / "tone")), 0.25, 1e-3);

    // A damaged stream does not load.
    dir.write("cut.ogg", ogg.substr(0, 60));
    EXPECT_EQ(sm.LoadSound(dir / "cut"), -1);
}

TEST(MusicInterface, AnOggTrackStreamsToItsEndFromAnOffset) {
    const std::string ogg = test_ogg();
    if (ogg.empty())
        GTEST_SKIP() << "no Ogg Vorbis encoder at build time (libvorbis-dev): Ogg not tested";
    TempFolder dir;
    dir.write("tone.ogg", ogg);
    Sexy::DSoundManager sm;
    Sexy::MusicInterface mi(&sm);
    ASSERT_TRUE(mi.LoadMusic(0, dir / "tone.ogg"));
    // The second argument is the starting offset in milliseconds: 300 skips 0.3 s of the track.
    mi.PlayMusic(0, 300, true);
    int updates = 0;
    for (; updates < 200 && mi.IsPlaying(0); ++updates) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mi.Update();
    }
    EXPECT_FALSE(mi.IsPlaying(0));
    // Each update takes at least 10 ms, so a track played from its beginning would need about 50
    // of them; fewer than 45 shows that the offset was used.
    EXPECT_LT(updates, 45); // 0.2 s of the 0.5 s were left
}

} // namespace
