#pragma once
// The game's sound effects over the framework's sound manager: sounds loaded by name with a
// reference count per loaded sound and a memory of names that failed, playing instances named
// by small integers, their control, and the sound-effect and music volumes in percent.
//
// load_sound and unload_sound take the sound lock and may run on loader threads; everything
// else belongs to the main thread.
#include <cstdint>
#include <string>

namespace tarvo::popcap {

int incorrect_loaded_sound_id();
std::uint32_t incorrect_sound_instance_id();

// Loads "dir\name" (any extension given is dropped; the framework tries its own). A name that
// failed before answers -1 at once unless create_empty_wav is set; then it is tried again and a
// failure is logged. Missing sounds play nothing: no placeholder file is written unless the
// developer switch "debug/@create_empty_sounds" is on, and then only inside the data folder.
int load_sound(const std::string& fname, bool create_empty_wav);
// Drops one reference; the sound is released at zero.
void unload_sound(int loaded_sound_id);

// A new playing instance (auto-release off); 0 when there is none. Finished instances are
// released first.
std::uint32_t play_sound(int loaded_sound_id, bool looping);
// load_sound, then play; the sound stays loaded.
std::uint32_t play_sound(const std::string& fname, bool looping, bool create_empty_wav);
// One of "name_0", "name_1", ... (the first missing number ends the list) chosen at random;
// the name itself when there is none.
std::uint32_t play_random_sound_variant(const std::string& fname, bool looping);
void release_non_playing();
void release_sound_instance(std::uint32_t id);

// Instance ids that are not held are ignored: nothing happens, and queries answer 0 or false.
bool is_sound_instance_playing(std::uint32_t id);
double sound_instance_volume(std::uint32_t id);
// Rounded.
int sound_instance_volume_percent(std::uint32_t id);
void set_sound_instance_volume(std::uint32_t id, double volume);
void set_sound_instance_volume_percent(std::uint32_t id, int percent);
// From silence, rising by speed on each sound update.
void fade_in_sound_instance(std::uint32_t id, double speed);
// Falling by speed on each sound update; the instance no longer releases itself.
void fade_out_sound_instance(std::uint32_t id, bool stop_at_silence, double speed);
void set_sound_instance_auto_release(std::uint32_t id, bool auto_release);
void set_sound_instance_position(std::uint32_t id, float seconds);
double sound_instance_length(std::uint32_t id);
float loaded_sound_length(int loaded_sound_id);

// Told of every instance the layer starts and releases, on the main thread: what a run played
// (the file a loaded sound came from, as the framework found it), without listening to the
// output. One recorder at a time; null removes it.
class SoundRecorder {
public:
    virtual ~SoundRecorder() = default;
    virtual void on_play(const std::string& file, bool looping, std::uint32_t instance) = 0;
    virtual void on_release(std::uint32_t instance) = 0;
};
void set_sound_recorder(SoundRecorder* recorder);

// The application's volumes; the getters truncate toward zero.
void set_sounds_volume_percent(int percent);
int sounds_volume_percent();
void set_music_volume_percent(int percent);
int music_volume_percent();

// The silent 50-byte placeholder, written when the path does not exist yet.
void create_empty_wav(const std::string& path);
// The file names of the loaded sounds, one a line, in id order.
void dump_loaded_sounds(const std::string& fname);

} // namespace tarvo::popcap
