// The game's sound functions over the framework's sound manager on OpenAL's null device.
#include "popcap/Sounds.h"

#include "base/config/ConfigValues.h"
#include "platform/os/Files.h"
#include "platform/os/Random.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "popcap/PathManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace tarvo::popcap;
using tarvo::test::make_wav;

// Members are destroyed in reverse order, so app and its sound manager go before dir removes the
// folder holding the loaded files. Each test gets a new pair, which is why counts and slot numbers
// start from zero.
class Sounds : public ::testing::Test {
protected:
    // Has to run before any test calls manager(), which dereferences the pointer unchecked.
    Sounds() { app.InitSoundManager(); }
    Sexy::DSoundManager& manager() { return *app.mSoundManager; }
    tarvo::test::TempFolder dir;
    Sexy::SexyAppBase app;
};

TEST_F(Sounds, OneFileNamedTwoWaysIsOneCountedSound) {
    dir.write("a/b.wav", make_wav(1.0));
    const int id = load_sound(dir / "a/b.wav", false);
    ASSERT_NE(id, incorrect_loaded_sound_id());
    // The framework is asked for "a\b" both times; the other extension and case do not matter.
    EXPECT_EQ(load_sound(dir.path() + "\\A\\b.ogg", false), id);
    EXPECT_EQ(manager().GetNumSounds(), 1);
    EXPECT_NEAR(loaded_sound_length(id), 1.0f, 1e-3);
    // Two loads gave one sound held twice, so the first unload only lowers the count and the
    // second one drops the sound.
    unload_sound(id);
    EXPECT_EQ(manager().GetNumSounds(), 1);
    unload_sound(id);
    EXPECT_EQ(manager().GetNumSounds(), 0);
    unload_sound(id); // no entry any more: released again, harmlessly
    unload_sound(-1);
    EXPECT_EQ(manager().GetNumSounds(), 0);
}

TEST_F(Sounds, AFailedNameIsRememberedAndNoPlaceholderIsWritten) {
    const std::string name = dir / "late";
    EXPECT_EQ(load_sound(name + ".wav", false), -1);
    dir.write("late.wav", make_wav(0.1));
    // Not tried again without the flag, even now that the file is there.
    EXPECT_EQ(load_sound(name + ".wav", false), -1);
    // Playing by name meets the same remembered failure; 0 is the instance id that means nothing
    // was started.
    EXPECT_EQ(play_sound(name + ".wav", false, false), 0u);
    EXPECT_NE(load_sound(name, false), -1); // another spelling is another name
    // The flag makes a name that failed before be tried again, and now the file is found.
    const int id = load_sound(name + ".wav", true);
    EXPECT_NE(id, -1);

    // With the developer switch off, even a load that insists leaves no file behind.
    EXPECT_EQ(load_sound(dir / "missing", true), -1);
    EXPECT_EQ(play_sound(dir / "missing", false, true), 0u);
    EXPECT_FALSE(tarvo::os::path_exists(dir / "missing.wav"));
}

TEST_F(Sounds, TheDeveloperSwitchWritesPlaceholdersInsideTheDataFolderOnly) {
    app_config_values().set("debug/@create_empty_sounds", true);
    app_config_values().sync_values();
    set_game_data_path(dir / "Data/");
    dir.write("Data/readme.txt", "");
    // Gives Other a real folder, so a missing placeholder there cannot be put down to a missing
    // directory.
    dir.write("Other/readme.txt", "");
    // The name asks for .ogg but the placeholder is written as .wav, in a Sounds folder made on
    // the way, and the load then succeeds with it.
    EXPECT_NE(load_sound(dir / "Data/Sounds/missing.ogg", true), -1);
    EXPECT_EQ(dir.read("Data/Sounds/missing.wav").size(), 50u);
    EXPECT_EQ(load_sound(dir / "Other/missing", true), -1);
    // This path begins with the text of the data folder yet resolves outside it, so comparing
    // prefixes without resolving ".." would let it through.
    EXPECT_EQ(load_sound(dir / "Data/../Other/up", true), -1);
    EXPECT_FALSE(tarvo::os::path_exists(dir / "Other/missing.wav"));
    EXPECT_FALSE(tarvo::os::path_exists(dir / "Other/up.wav"));
    // The path and the switch outlive the fixture, so they are put back for later tests. The
    // checks above are EXPECT rather than ASSERT so that a failed one still reaches these lines.
    set_game_data_path("");
    app_config_values().set("debug/@create_empty_sounds", false);
    app_config_values().sync_values();
}

TEST_F(Sounds, ThePlaceholderIsFiftyBytesAndNeverReplacesAFile) {
    create_empty_wav(dir / "sub/empty.wav");
    const std::string wav = dir.read("sub/empty.wav");
    ASSERT_EQ(wav.size(), 50u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The explicit length is needed because the literal starts with zero bytes. They end an
    // 18-byte format chunk: 12 + 8 + 18 puts "data" at offset 38.
    EXPECT_EQ(wav.substr(36, 6), std::string("\0\0data", 6));
    // A little-endian length of 4, then four zero bytes of samples: 42 + 8 = 50.
    EXPECT_EQ(wav.substr(42), std::string("\4\0\0\0\0\0\0\0", 8));
    dir.write("kept.wav", "mine");
    create_empty_wav(dir / "kept.wav");
    EXPECT_EQ(dir.read("kept.wav"), "mine");
}

TEST_F(Sounds, InstancesAreNumberedAndFinishedOnesReleased) {
    dir.write("long.wav", make_wav(5.0));
    dir.write("blip.wav", make_wav(0.01));
    const int id = load_sound(dir / "long", false);
    const std::uint32_t first = play_sound(id, false);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(play_sound(id, true), first + 1);
    EXPECT_EQ(play_sound(dir / "long", false, false), first + 2);
    EXPECT_TRUE(is_sound_instance_playing(first));
    release_sound_instance(first);
    EXPECT_FALSE(is_sound_instance_playing(first));

    const std::uint32_t blip = play_sound(dir / "blip", false, false);
    ASSERT_NE(blip, 0u);
    // Real time has to pass for the 0.01 s blip to end, while the 5 s sounds keep playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    app.UpdateApp();
    // The two remaining long instances and the blip, which has finished but still holds its
    // channel.
    EXPECT_EQ(manager().GetNumChannelsInUse(), 3);
    // Even a play that fails first releases what has finished.
    EXPECT_EQ(play_sound(-1, false), 0u);
    app.UpdateApp();
    EXPECT_EQ(manager().GetNumChannelsInUse(), 2);
    EXPECT_EQ(sound_instance_length(blip), 0.0);
    // The failed play released only the finished blip; an instance still playing keeps its id.
    EXPECT_NEAR(sound_instance_length(first + 1), 5.0, 1e-3);
}

TEST_F(Sounds, VolumePercentsRoundForInstancesAndTruncateForTheApplication) {
    dir.write("s.wav", make_wav(5.0));
    const std::uint32_t i = play_sound(dir / "s", false, false);
    // 99.9 percent: rounding gives 100 here, while truncation gives 99 for the application volume
    // below.
    set_sound_instance_volume(i, 0.999);
    EXPECT_EQ(sound_instance_volume_percent(i), 100);
    set_sound_instance_volume_percent(i, 29);
    EXPECT_DOUBLE_EQ(sound_instance_volume(i), 0.29);
    EXPECT_EQ(sound_instance_volume_percent(i), 29);
    app.SetSfxVolume(0.999);
    EXPECT_EQ(sounds_volume_percent(), 99);
    set_sounds_volume_percent(29);
    // 0.29 * 100 is 28.999... in binary floating point, so truncation reads back one less than was
    // set, although the stored volume is 0.29.
    EXPECT_EQ(sounds_volume_percent(), 28);
    EXPECT_DOUBLE_EQ(manager().GetVolume(), 0.29);
    set_music_volume_percent(29);
    EXPECT_EQ(music_volume_percent(), 28);
    EXPECT_DOUBLE_EQ(app.mMusicInterface->GetVolume(), 0.29);
    // Ids that are not held are ignored.
    set_sound_instance_volume(12345, 0.5);
    EXPECT_EQ(sound_instance_volume(12345), 0.0);
    EXPECT_FALSE(is_sound_instance_playing(0));
}

TEST_F(Sounds, FadesStepOnEachSoundUpdate) {
    dir.write("s.wav", make_wav(5.0));
    const std::uint32_t i = play_sound(dir / "s", false, false);
    // The fade starts from silence and adds 0.4 per update: 0.4, 0.8, then 1.2 held at 1.0. The
    // fourth pass shows it stays there.
    fade_in_sound_instance(i, 0.4);
    EXPECT_EQ(sound_instance_volume_percent(i), 0);
    for (int expected : {40, 80, 100, 100}) {
        app.UpdateApp();
        EXPECT_EQ(sound_instance_volume_percent(i), expected);
    }
    // Set before the fade so that there is a flag for the fade to clear.
    set_sound_instance_auto_release(i, true);
    // From full volume, steps of 0.5 give 50 percent and then silence, at which point the instance
    // stops.
    fade_out_sound_instance(i, true, 0.5);
    app.UpdateApp();
    EXPECT_EQ(sound_instance_volume_percent(i), 50);
    app.UpdateApp();
    EXPECT_FALSE(is_sound_instance_playing(i));
    // The fade cleared the auto-release flag: the instance is still the caller's to release.
    app.UpdateApp();
    EXPECT_EQ(manager().GetNumChannelsInUse(), 1);
    release_sound_instance(i);
}

TEST_F(Sounds, ARandomVariantIsOneOfTheNumberedFiles) {
    dir.write("boom_0.wav", make_wav(5.0, 1000));
    dir.write("boom_1.wav", make_wav(5.0, 2000));
    dir.write("bang.wav", make_wav(5.0, 3000));
    dir.write("bang_1.wav", make_wav(5.0, 4000));
    // The index is (count - 1) * rand() / 32767 + 0.5: a draw below the middle picks boom_0.
    auto seed_drawing = [](bool high) {
        // Tries seeds until the first draw falls in the wanted half. With two files, 16384 / 32767
        // + 0.5 is just over 1 and picks boom_1; 16383 gives just under 1 and picks boom_0.
        for (unsigned seed = 1;; ++seed) {
            tarvo::os::srand(seed);
            if ((tarvo::os::rand() >= 16384) == high)
                return seed;
        }
    };
    int slot = 0;
    for (bool high : {true, false}) {
        // Seeding again is needed because the search already used up the draw; the play below then
        // gets that same first number.
        tarvo::os::srand(seed_drawing(high));
        ASSERT_NE(play_random_sound_variant(dir / "boom", false), 0u);
        // Slots fill in load order, so the high draw puts boom_1 in slot 0 and the low one puts
        // boom_0 in slot 1.
        const std::string file = manager().GetSoundFileName(slot++);
        EXPECT_EQ(file, dir / (high ? "boom_1.wav" : "boom_0.wav"));
    }
    // Without bang_0 the numbered list is empty: bang itself plays.
    ASSERT_NE(play_random_sound_variant(dir / "bang", false), 0u);
    // Only the chosen files were loaded: boom_1, boom_0 and bang, but not bang_1.
    EXPECT_EQ(manager().GetNumSounds(), 3);
    // Loading bang again returns the slot it already has, the third.
    EXPECT_EQ(load_sound(dir / "bang", false), 2);

    dump_loaded_sounds(dir / "sounds.txt");
    const std::string dump = dir.read("sounds.txt");
    EXPECT_NE(dump.find("bang.wav\n"), std::string::npos);
    // One line for each loaded sound.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 3);
}

} // namespace
