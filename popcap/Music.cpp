/*
 * Passes track operations to the application's music interface, fetched anew through music() each
 * time. Without an application or interface the operations do nothing, is_music_playing answers
 * false and load_music fails. Callers therefore need no check of their own, but a track that
 * cannot play looks like one that has ended.
 */
#include "popcap/Music.h"

#include "platform/sexy/app/SexyAppBase.h"

namespace tarvo::popcap {

namespace {

int next_music_id = 0;

Sexy::MusicInterface* music() {
    return Sexy::gSexyAppBase ? Sexy::gSexyAppBase->mMusicInterface : nullptr;
}

} // namespace

int incorrect_loaded_music_id() {
    return -1;
}

int load_music(const std::string& fname) {
    Sexy::MusicInterface* m = music();
    if (!m || !m->LoadMusic(next_music_id, fname))
        return -1;
    // The counter moves on only after a successful load and is not turned back, so unloading a
    // track does not free its id for another.
    return next_music_id++;
}

void unload_music(int id) {
    if (Sexy::MusicInterface* m = music())
        m->UnloadMusic(id);
}

void play_music(int id, int offset, bool play_once) {
    if (Sexy::MusicInterface* m = music())
        m->PlayMusic(id, offset, play_once);
}

void stop_music(int id) {
    if (Sexy::MusicInterface* m = music())
        m->StopMusic(id);
}

void pause_all_music() {
    if (Sexy::MusicInterface* m = music())
        m->PauseAllMusic();
}

void resume_all_music() {
    if (Sexy::MusicInterface* m = music())
        m->ResumeAllMusic();
}

bool is_music_playing(int id) {
    Sexy::MusicInterface* m = music();
    return m && m->IsPlaying(id);
}

void fade_in_music(int id, int offset, double speed, bool play_once) {
    if (Sexy::MusicInterface* m = music())
        m->FadeIn(id, offset, speed, play_once);
}

void fade_out_music(int id, bool stop_when_faded, double speed) {
    if (Sexy::MusicInterface* m = music())
        m->FadeOut(id, stop_when_faded, speed);
}

void set_music_volume(int id, int percent) {
    // Dividing by 100.0 keeps the fraction: 50 gives 0.5, where integer division would give 0. The
    // percentage is not clamped here.
    if (Sexy::MusicInterface* m = music())
        m->SetSongVolume(id, percent / 100.0);
}

void set_music_max_volume(int id, int percent) {
    if (Sexy::MusicInterface* m = music())
        m->SetSongMaxVolume(id, percent / 100.0);
}

} // namespace tarvo::popcap
