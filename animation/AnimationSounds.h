#pragma once
// What an animation needs of the sound layer: loading its sound files, and starting, fading,
// moving and stopping instances for a playback. The application installs the real one; until
// then a silent one answers the invalid id for every load and the null instance for every
// start.
#include <cstdint>
#include <string>

namespace tarvo::popcap::a3d {

class SoundService {
public:
    static constexpr std::int32_t invalid_sound_id = -1;
    static constexpr std::int32_t null_instance = 0;

    virtual ~SoundService();
    // base_path: without extension. placeholder: a sound that cannot load is first written as
    // an empty placeholder file beside the path.
    virtual std::int32_t load_sound(const std::string& base_path, bool placeholder) = 0;
    virtual void unload_sound(std::int32_t id) = 0;
    virtual double sound_length(std::int32_t id) = 0;
    // A new instance of a loaded sound, or the null instance.
    virtual std::int32_t play_sound(std::int32_t id, bool looping) = 0;
    virtual void release_sound_instance(std::int32_t instance) = 0;
    virtual void fade_in_sound_instance(std::int32_t instance, double step) = 0;
    virtual void fade_out_sound_instance(std::int32_t instance, bool release, double step) = 0;
    virtual void set_sound_instance_position(std::int32_t instance, float seconds) = 0;
    // False once the instance has ended or been released (the null instance never plays).
    virtual bool is_sound_instance_playing(std::int32_t instance) = 0;
};

// The installed service, or the silent one.
SoundService& sound_service();
// Not owned; null puts the silent one back. Set before animations load and unset after the
// last one is gone.
void set_sound_service(SoundService* service);

} // namespace tarvo::popcap::a3d
