// The game application's sound services: the playlist switch (a new playlist starts, the loaded
// one only changes the order) and the table of loaded sounds behind the cheat key.
#include "base/config/ConfigValues.h"
#include "base/util/Path.h"
#include "main/GameApp.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/KeyCodes.h"
#include "popcap/Sounds.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

namespace {

TEST(GameMusic, OnlyANewPlaylistRestartsTheMusic) {
    tarvo::test::TempHome folder{"home", "tarvo-music"};
    const std::string old_cwd = tarvo::os::current_directory();
    tarvo::os::set_current_directory(folder.path());
    tarvo::game::forget_cached_values_for_tests();
    tarvo::reset_app_data_folder_for_tests();
    folder.write("Data/properties.xml",
                 "<properties><app ProdName=\"Music Test\" ProductVersion=\"1\"/></properties>");
    folder.write("Data/Music/a.wav", tarvo::test::make_wav(20.0));
    folder.write("Data/Music/a.txt", "Data/Music/a.wav\r\n");
    folder.write("Data/Music/b.txt", "Data/Music/a.wav\r\n");
    {
        tarvo::game::GameApp app;
        app.InitSoundManager();
        tarvo::popcap::MusicPlayer& player = app.music_player();
        app.play_music("Data/Music/a.txt", false);
        ASSERT_TRUE(player.is_playing());
        const int track = player.current_track();
        ASSERT_NE(track, -1);
        app.play_music("Data/Music/a.txt", true);
        EXPECT_EQ(player.play_mode(), 1);
        EXPECT_EQ(player.current_track(), track);
        player.stop();
        app.play_music("Data/Music/a.txt", false);
        EXPECT_EQ(player.play_mode(), 0);
        EXPECT_FALSE(player.is_playing()); // asking for the loaded playlist does not restart it
        app.play_music("Data/Music/b.txt", false);
        EXPECT_TRUE(player.is_playing());
        EXPECT_NE(player.current_track(), -1);
        // A playlist that cannot be read leaves the music off.
        app.play_music("Data/Music/none.txt", false);
        EXPECT_FALSE(player.is_playing());
        EXPECT_EQ(player.current_track(), -1);

        // With the cheat switch on, holding S writes the table of loaded sounds.
        ASSERT_NE(tarvo::popcap::load_sound("Data/Music/a", false), -1);
        app.UpdateApp();
        EXPECT_FALSE(tarvo::os::path_exists("sounds.txt"));
        tarvo::popcap::app_config_values().set("debug/@cheating", true);
        tarvo::popcap::app_config_values().sync_values();
        Sexy::set_key_down('S', true);
        app.UpdateApp();
        Sexy::set_key_down('S', false);
        tarvo::popcap::app_config_values().set("debug/@cheating", false);
        tarvo::popcap::app_config_values().sync_values();
        EXPECT_EQ(folder.read("sounds.txt"), tarvo::os::resolve_path("Data/Music/a.wav") + "\n");
    }
    tarvo::os::set_current_directory(old_cwd);
    tarvo::reset_app_data_folder_for_tests();
}

} // namespace
