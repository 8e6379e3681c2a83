#pragma once
// A level's ambient sounds: a list file of sounds that loop while the level is played and
// sounds that recur at random gaps of level time; all fall silent while the level is not
// played (paused, covered, blocked) and come back when it is. The list file has two forms, read
// one after the other: numbered elements "sounds/sound0", "sounds/sound1", ... and the
// "sound" children of "root/sounds".
#include "base/util/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvo::game::lib {
class ImagesCache;
}

namespace tarvo::game::gui {

struct AmbientSoundDesc {
    // Under "data/Sound/Game/Amb/", without extension.
    std::string fname;
    bool looped = false;
    // Seconds between the starts of two playings of a recurring sound, {min, max}.
    math::Vector2<float> time_interval{60.0f, 60.0f};
    // Seconds from a (re)start of the list to the first playing, {min, max}.
    math::Vector2<float> start_time{60.0f, 60.0f};
};

struct AmbientSound : AmbientSoundDesc {
    // The level time at which a recurring sound plays next.
    float next_time = 0.0f;
    // The sound layer's instance; 0 for none.
    std::uint32_t instance = 0;
};

enum AmbientSoundsState : std::int32_t {
    ambient_idle = 0,
    ambient_playing = 1,
    ambient_silenced = 2,
};

class AmbientSounds {
public:
    // clock: the level's time in seconds, which stands still while the level is paused.
    explicit AmbientSounds(std::function<float()> clock);
    ~AmbientSounds();
    AmbientSounds(const AmbientSounds&) = delete;
    AmbientSounds& operator=(const AmbientSounds&) = delete;

    // The list of a starting level. A list already playing is silenced first, so that every
    // entry, old or new, starts with a fresh instance and schedule.
    void load(const std::string& path);
    // Every frame; playing: the level is played now.
    void update(bool playing);
    void resume();
    void stop_all();
    void play_sound(AmbientSound& entry);

    std::int32_t state() const { return m_state; }
    const std::vector<AmbientSound>& sounds() const { return m_sounds; }

private:
    float now() const { return m_clock ? m_clock() : 0.0f; }
    // min + (max - min) r, r a draw of 0..32767 over 32767.
    float random_duration(const math::Vector2<float>& range);

    std::function<float()> m_clock;
    // The game's generator formula on a sequence of its own: what the sounds draw never moves
    // the level's random scene (its ghosts, fairy and rain) away from its seed.
    std::uint32_t m_random_state;
    std::int32_t m_state = ambient_idle;
    std::vector<AmbientSound> m_sounds;
};

// Both forms, the numbered entries first; a file that does not open gives none.
std::vector<AmbientSoundDesc> read_ambient_sounds(const std::string& path);
std::vector<AmbientSoundDesc> read_numbered_ambient_sounds(const std::string& path);
// Loads every sound of the list into the cache, reporting the ones that fail; for the level's
// preparation off the main thread.
void preload_ambient_sounds(lib::ImagesCache& cache, const std::string& path);
std::string ambient_sound_path(const std::string& fname);

} // namespace tarvo::game::gui
