/*
 * Plays a playlist one track at a time and cleans up after the ones it leaves. start and update
 * lead to play_next, which loads a single entry and fades it in to play once; update sees that it
 * has ended and calls play_next again. A track being left moves from m_current to m_fading, where
 * its id waits until remove_finished_fades finds it silent and unloads it. The playlist moves on
 * only through update, which must be called regularly while music plays.
 */
#include "popcap/MusicPlayer.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Files.h"
#include "platform/os/Random.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/pak/PakInterface.h"
#include "popcap/Music.h"

#include <list>
#include <vector>

namespace tarvo::popcap {

class MusicPlayer::Impl {
public:
    bool m_playing = false;
    bool m_paused = false;
    int m_mode = 0;
    std::vector<std::string> m_playlist;
    // A track id from load_music, not a place in the playlist; -1 when no track is current.
    int m_current = -1;
    // The playlist entry last tried, loaded or not; -1 makes ordered play begin at the first.
    int m_index = -1;
    std::list<int> m_fading;
    double m_fade_in = 0.002;
    double m_fade_out = 0.002;
    std::string m_file;
};

MusicPlayer::MusicPlayer() : m_impl(std::make_unique<Impl>()) {}

// Stopping puts the current id into m_fading, so the clean-up must come second to unload it.
MusicPlayer::~MusicPlayer() {
    stop_current();
    remove_finished_fades();
}

bool MusicPlayer::load_playlist(const std::string& fname) {
    Sexy::PFILE* f = Sexy::p_fopen(fname.c_str(), "r");
    if (!f)
        return false;
    // Reached only once the file is open, so a file that cannot be opened leaves the old list and
    // name in place.
    m_impl->m_file = fname;
    m_impl->m_playlist.clear();
    std::string line;
    char buffer[1024];
    bool more = true;
    while (more) {
        more = Sexy::p_fgets(buffer, sizeof buffer, f) != nullptr;
        if (more)
            line += buffer;
        // Whole lines, however long: a long one is not cut into several entries.
        if (more && (line.empty() || line.back() != '\n'))
            continue;
        // A last line without a line feed is still handled: the failed read leaves its text in
        // line, and only an empty remainder ends the loop here.
        if (!more && line.empty())
            break;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        // Files written on Windows end their lines in CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // An empty line names no music; a line is content, and names a file inside the
        // program's folder (the current folder, which holds the data folder) or nothing.
        if (!os::resolved_path_stays_inside(line))
            log_error_channel.record() << "Music playlist " << fname << ": the entry " << line
                                       << " leaves the program's folder" << std::endl;
        else if (!line.empty())
            m_impl->m_playlist.push_back(line);
        line.clear();
    }
    Sexy::p_fclose(f);
    return true;
}

void MusicPlayer::start() {
    m_impl->m_playing = true;
    play_next();
}

void MusicPlayer::stop() {
    ProfileScope scope("MusicPlayer::stop()");
    m_impl->m_playing = false;
    fade_out_current();
    m_impl->m_index = -1;
}

void MusicPlayer::play_next() {
    Sexy::SexyAppBase* app = Sexy::gSexyAppBase;
    if (!app || !app->mSoundManager || !app->mSoundManager->Initialized())
        return;
    // The old track is faded before the list and mode are looked at, so an empty list or a mode
    // other than 0 and 1 leads to silence.
    fade_out_current();
    Impl& d = *m_impl;
    const int size = static_cast<int>(d.m_playlist.size());
    if (size == 0)
        return;
    int index = 0;
    // In order, with a wrap: of 3 entries, index 2 is followed by 0. The >= also covers a shorter
    // list loaded since.
    if (d.m_mode == 0)
        index = d.m_index == -1 || d.m_index >= size - 1 ? 0 : d.m_index + 1;
    else if (d.m_mode == 1)
        index = os::rand() % size;
    else
        return;
    // An entry that does not load is passed over for the next one, so one bad line does not
    // silence the music; when none loads the music stays off.
    for (int tries = 0; tries < size; ++tries, index = (index + 1) % size) {
        // Kept even when the load fails, so the next ordered call goes on after this entry.
        d.m_index = index;
        d.m_current = load_music(d.m_playlist[static_cast<std::size_t>(index)]);
        if (d.m_current != -1)
            break;
    }
    if (d.m_current != -1)
        fade_in_music(d.m_current, 0, d.m_fade_in, true);
}

void MusicPlayer::update() {
    ProfileScope scope("MusicPlayer::update()");
    Impl& d = *m_impl;
    // The pause test keeps a paused track from being taken for an ended one.
    if (!d.m_playing || d.m_paused || d.m_current == -1)
        return;
    remove_finished_fades();
    if (!is_music_playing(d.m_current))
        play_next();
}

void MusicPlayer::pause() {
    m_impl->m_paused = true;
    pause_all_music();
}

void MusicPlayer::resume() {
    m_impl->m_paused = false;
    resume_all_music();
}

bool MusicPlayer::is_playing() const {
    return m_impl->m_playing;
}

bool MusicPlayer::is_paused() const {
    return m_impl->m_paused;
}

int MusicPlayer::play_mode() const {
    return m_impl->m_mode;
}

void MusicPlayer::set_play_mode(int mode) {
    m_impl->m_mode = mode;
}

void MusicPlayer::set_fade_in_speed(double speed) {
    m_impl->m_fade_in = speed;
}

void MusicPlayer::set_fade_out_speed(double speed) {
    m_impl->m_fade_out = speed;
}

const std::string& MusicPlayer::playlist_file() const {
    return m_impl->m_file;
}

int MusicPlayer::current_track() const {
    return m_impl->m_current;
}

int MusicPlayer::current_index() const {
    return m_impl->m_index;
}

std::size_t MusicPlayer::playlist_size() const {
    return m_impl->m_playlist.size();
}

const std::string& MusicPlayer::playlist_entry(std::size_t index) const {
    // An index past the end throws std::out_of_range.
    return m_impl->m_playlist.at(index);
}

void MusicPlayer::fade_out_current() {
    Impl& d = *m_impl;
    if (d.m_current == -1)
        return;
    fade_out_music(d.m_current, true, d.m_fade_out);
    d.m_fading.push_back(d.m_current);
    d.m_current = -1;
}

void MusicPlayer::stop_current() {
    Impl& d = *m_impl;
    if (d.m_current == -1)
        return;
    stop_music(d.m_current);
    d.m_fading.push_back(d.m_current);
    d.m_current = -1;
}

void MusicPlayer::remove_finished_fades() {
    Impl& d = *m_impl;
    for (auto it = d.m_fading.begin(); it != d.m_fading.end();) {
        if (!is_music_playing(*it)) {
            unload_music(*it);
            // erase answers the next element, so the iterator is advanced by hand only for tracks
            // that stay.
            it = d.m_fading.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tarvo::popcap
