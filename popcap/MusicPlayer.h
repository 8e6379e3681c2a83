#pragma once
// The background music: a playlist file names one music file a line; the tracks play one after
// another (in order, wrapping around, or at random), each new one fading in while the previous
// one fades out, and tracks whose fade has ended are unloaded. Entries that are empty or do not
// load are passed over; entries that leave the program's folder are refused with a record. Main
// thread only; update runs on every application update.
#include <memory>
#include <string>

namespace tarvo::popcap {

class MusicPlayer {
public:
    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // False (and nothing changes) when the file cannot be opened; the current track plays on.
    bool load_playlist(const std::string& fname);
    void start();
    void stop();
    void play_next();
    void update();
    void pause();
    void resume();
    bool is_playing() const;
    bool is_paused() const;
    // 0 in order, 1 random; any other plays nothing new.
    int play_mode() const;
    void set_play_mode(int mode);
    void set_fade_in_speed(double speed);
    void set_fade_out_speed(double speed);
    const std::string& playlist_file() const;
    // The music id now playing or fading in (-1 for none) and its playlist index.
    int current_track() const;
    int current_index() const;
    // The entries as read.
    std::size_t playlist_size() const;
    const std::string& playlist_entry(std::size_t index) const;

    void fade_out_current();
    void stop_current();
    void remove_finished_fades();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
