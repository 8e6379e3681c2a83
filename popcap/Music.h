#pragma once
// The music track operations over the framework's music interface: every loaded file gets a
// track id from one counter for the run (0, 1, 2, ...; a failed load uses none), -1 is no
// track, and volumes are given in percent. Main thread only.
#include <string>

namespace tarvo::popcap {

int incorrect_loaded_music_id();
// -1 without an application or music interface, or when the file does not load.
int load_music(const std::string& fname);
void unload_music(int id);
void play_music(int id, int offset, bool play_once);
void stop_music(int id);
void pause_all_music();
void resume_all_music();
bool is_music_playing(int id);
void fade_in_music(int id, int offset, double speed, bool play_once);
void fade_out_music(int id, bool stop_when_faded, double speed);
void set_music_volume(int id, int percent);
void set_music_max_volume(int id, int percent);

} // namespace tarvo::popcap
