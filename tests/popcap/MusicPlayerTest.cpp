// The playlist player and the music track functions over the framework's music interface on
// OpenAL's null device. Tracks are long; a test ends one by stopping it.
#include "popcap/MusicPlayer.h"
#include "popcap/Music.h"

#include "platform/os/Folders.h"
#include "platform/os/Random.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <vector>

namespace {

using namespace tarvo::popcap;
using tarvo::test::make_wav;

// Entries name music files from the current folder, the program's folder.
class Music : public tarvo::test::LogFixture {
protected:
    // The current folder changes only after the tracks are written. The initializer of m_cwd has
    // run by then, so it still holds the folder to return to.
    Music() {
        app.InitSoundManager();
        for (const char* name : {"t0.wav", "t1.wav", "t2.wav"})
            dir.write(name, make_wav(20.0));
        tarvo::os::set_current_directory(dir.path());
    }
    // The current folder belongs to the whole process, so a test that left it changed would affect
    // the ones after it.
    ~Music() override { tarvo::os::set_current_directory(m_cwd); }
    // The line ending follows each line, the last one too. An empty string thus writes a blank
    // line, and an empty list writes an empty file.
    void write_playlist(const std::string& name, const std::vector<std::string>& lines,
                        const char* eol = "\r\n") {
        std::string text;
        for (const std::string& line : lines)
            text += line + eol;
        dir.write(name, text);
    }
    // Ends the current track the way its end would, and lets the player notice.
    void end_current(MusicPlayer& player) {
        // The stop goes to the music interface and not to the player, so the player learns of it
        // only when update() finds its track silent.
        app.mMusicInterface->StopMusic(player.current_track());
        player.update();
    }
    // Notes the index before ending each track, so on return the player has already moved one
    // track past the last one noted.
    std::vector<int> indices(MusicPlayer& player, int count) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            seen.push_back(player.current_index());
            end_current(player);
        }
        return seen;
    }
    const std::string m_cwd = tarvo::os::current_directory();
    Sexy::SexyAppBase app;
};

TEST_F(Music, APlaylistOfCrLfLinesPlaysInOrderAndStartsOverAfterStop) {
    write_playlist("list.txt", {"t0.wav", "t1.wav", "t2.wav"});
    MusicPlayer player;
    ASSERT_TRUE(player.load_playlist(dir / "list.txt"));
    EXPECT_EQ(player.playlist_file(), dir / "list.txt");
    ASSERT_EQ(player.playlist_size(), 3u);
    EXPECT_EQ(player.playlist_entry(0), "t0.wav"); // no carriage return left
    player.start();
    EXPECT_TRUE(player.is_playing());
    EXPECT_EQ(indices(player, 5), (std::vector<int>{0, 1, 2, 0, 1}));
    player.stop();
    EXPECT_EQ(player.current_track(), -1);
    // The player had moved on to index 2 when it was stopped, so index 0 here shows that stop()
    // gives up the position.
    player.start();
    EXPECT_EQ(player.current_index(), 0);
}

TEST_F(Music, EmptyAndUnloadableEntriesArePassedOver) {
    write_playlist("list.txt", {"t0.wav", "", "missing.ogg", "t1.wav"}, "\n");
    MusicPlayer player;
    ASSERT_TRUE(player.load_playlist(dir / "list.txt"));
    EXPECT_EQ(player.playlist_size(), 3u); // the empty line is no entry
    player.start();
    // The missing file keeps its index 1 although it cannot play, so t1.wav is 2 and the sequence
    // skips from 0 to 2 before wrapping.
    EXPECT_EQ(indices(player, 3), (std::vector<int>{0, 2, 0}));

    write_playlist("bad.txt", {"missing.ogg", ""});
    ASSERT_TRUE(player.load_playlist(dir / "bad.txt"));
    // With no entry that loads, the search has to give up after trying the list instead of going
    // round forever.
    player.play_next();
    EXPECT_EQ(player.current_track(), -1);
    EXPECT_FALSE(player.load_playlist(dir / "nothing.txt"));
    // A failed load leaves the name of the previous playlist in place.
    EXPECT_EQ(player.playlist_file(), dir / "bad.txt");
}

TEST_F(Music, EntriesThatLeaveTheProgramFolderAreRefusedWithARecord) {
    // Logging has to run before the playlist is loaded, because refused entries are recorded
    // during the load.
    start_logging("[!] =*\n[*] e=* w=* i=*\n");
    dir.write("game/t1.wav", make_wav(20.0));
    dir.write("game/Data/Music/t0.wav", make_wav(20.0));
    dir.write("outside.wav", make_wav(20.0)); // beside the program's folder
    // The program's folder is now one level below the test folder. The file outside really exists,
    // so its entry is refused for where it lies and not for being absent.
    tarvo::os::set_current_directory(dir / "game");
    const std::string outside = dir / "outside.wav";
    // Links: one out of the program's folder, one that stays in it.
    std::filesystem::create_directory_symlink(dir.path(), dir / "game/Data/Music/lnk");
    std::filesystem::create_directory_symlink(dir / "game/Data", dir / "game/Data/Music/here");
    // Six of the eight entries are refused. Data/Music/../../t1.wav climbs two levels but ends at
    // game/t1.wav, and the link "here" leads back to game/Data, so those two stay. A path through
    // the outward link is refused even where its target does not exist.
    write_playlist("game/list.txt", {"../outside.wav", outside, "Data/Music/../../t1.wav",
                                     "..\\outside.wav", "C:\\x.wav", "Data/Music/lnk/outside.wav",
                                     "Data/Music/lnk/new/x.wav", "Data/Music/here/Music/t0.wav"});
    MusicPlayer player;
    ASSERT_TRUE(player.load_playlist("list.txt"));
    ASSERT_EQ(player.playlist_size(), 2u);
    EXPECT_EQ(player.playlist_entry(0), "Data/Music/../../t1.wav");
    EXPECT_EQ(player.playlist_entry(1), "Data/Music/here/Music/t0.wav");
    for (const std::string& entry :
         {std::string("../outside.wav"), outside, std::string("Data/Music/lnk/outside.wav"),
          std::string("Data/Music/lnk/new/x.wav")})
        EXPECT_EQ(log_count("list.txt: the entry " + entry + " leaves the program's folder"), 1u)
            << log_text();
    player.start();
    EXPECT_EQ(player.current_index(), 0);
    EXPECT_NE(player.current_track(), -1);
}

TEST_F(Music, RandomOrderUsesTheRuntimeGenerator) {
    write_playlist("list.txt", {"t0.wav", "t1.wav", "t2.wav"});
    // The expected order takes one number per track, modulo the three entries, and seeding again
    // replays the same numbers for the player. The match holds only if loading and setting the
    // mode draw none and each pick draws exactly one. The same track may come twice in a row.
    tarvo::os::srand(12345);
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back(tarvo::os::rand() % 3);
    tarvo::os::srand(12345);
    MusicPlayer player;
    player.set_play_mode(1);
    ASSERT_TRUE(player.load_playlist(dir / "list.txt"));
    player.start();
    EXPECT_EQ(indices(player, 6), expected);

    player.set_play_mode(2); // plays nothing new
    // The current track plays to its end in this mode, and then nothing follows.
    end_current(player);
    EXPECT_EQ(player.current_track(), -1);
}

TEST_F(Music, ANewPlaylistCrossFadesWithTheOldTrack) {
    write_playlist("a.txt", {"t0.wav"});
    write_playlist("b.txt", {"t1.wav"});
    MusicPlayer player;
    // Speeds are volume per application update: a fade-in takes 1 / 0.25 = 4 updates and a
    // fade-out 1 / 0.5 = 2.
    player.set_fade_in_speed(0.25);
    player.set_fade_out_speed(0.5);
    ASSERT_TRUE(player.load_playlist(dir / "a.txt"));
    player.start();
    const int old_track = player.current_track();
    for (int i = 0; i < 4; ++i)
        app.UpdateApp();
    EXPECT_DOUBLE_EQ(app.mMusicInterface->GetSongVolume(old_track), 1.0);

    // What the game application does to change playlists.
    player.stop();
    ASSERT_TRUE(player.load_playlist(dir / "b.txt"));
    player.start();
    const int new_track = player.current_track();
    ASSERT_NE(new_track, old_track);
    app.UpdateApp();
    player.update();
    // After one shared update the old track is at 1 - 0.5 and the new one at 0 + 0.25. The
    // player's own update must not unload a track that is still fading.
    EXPECT_DOUBLE_EQ(app.mMusicInterface->GetSongVolume(old_track), 0.5);
    EXPECT_DOUBLE_EQ(app.mMusicInterface->GetSongVolume(new_track), 0.25);
    EXPECT_TRUE(app.mMusicInterface->IsLoaded(old_track));
    app.UpdateApp();
    EXPECT_FALSE(is_music_playing(old_track));
    // The fade has ended by now, and the player's update is what releases the silent track.
    player.update();
    EXPECT_FALSE(app.mMusicInterface->IsLoaded(old_track));
    EXPECT_DOUBLE_EQ(app.mMusicInterface->GetSongVolume(new_track), 0.5);
    EXPECT_EQ(player.current_track(), new_track);

    // An empty playlist still fades the current track out.
    write_playlist("empty.txt", {});
    ASSERT_TRUE(player.load_playlist(dir / "empty.txt"));
    player.play_next();
    EXPECT_EQ(player.current_track(), -1);
    app.UpdateApp();
    // The track had reached 0.5, so a single update brings it to 0.
    EXPECT_DOUBLE_EQ(app.mMusicInterface->GetSongVolume(new_track), 0.0);
}

TEST_F(Music, PauseHoldsTheMusicAndTheTrack) {
    write_playlist("list.txt", {"t0.wav", "t1.wav"});
    MusicPlayer player;
    ASSERT_TRUE(player.load_playlist(dir / "list.txt"));
    player.start();
    player.pause();
    EXPECT_TRUE(player.is_paused());
    end_current(player); // the player does not look while paused
    EXPECT_EQ(player.current_index(), 0);
    player.resume();
    // The first update after resuming notices the track that ended during the pause.
    player.update();
    EXPECT_EQ(player.current_index(), 1);
}

TEST_F(Music, TrackIdsComeFromOneCounterAndNothingPlaysWithoutADevice) {
    const int first = load_music(dir / "t0.wav");
    ASSERT_NE(first, incorrect_loaded_music_id());
    EXPECT_EQ(load_music(dir / "missing.wav"), -1);
    // The failed load used up no id, so the next track directly follows the first.
    EXPECT_EQ(load_music(dir / "t1.wav"), first + 1);
    // Volume is given here in percent, while the interface keeps a fraction of 1.
    set_music_volume(first, 50);
    EXPECT_DOUBLE_EQ(app.mMusicInterface->GetSongVolume(first), 0.5);
    unload_music(first);
    unload_music(first + 1);

    write_playlist("list.txt", {"t0.wav"});
    Sexy::SexyAppBase silent;
    silent.mSoundManager = new Sexy::DSoundManager("no such device");
    silent.mMusicInterface = new Sexy::MusicInterface(silent.mSoundManager);
    MusicPlayer player;
    ASSERT_TRUE(player.load_playlist(dir / "list.txt"));
    player.start();
    // Without a device the player ends up with no track, although load_music below still hands out
    // an id.
    EXPECT_EQ(player.current_track(), -1);
    // Ids are not reused after unloading, the count goes on across a second application object,
    // and the player's attempt has taken none.
    EXPECT_EQ(load_music(dir / "t0.wav"), first + 2);
    silent.mMusicInterface->UnloadAllMusic();
}

} // namespace
