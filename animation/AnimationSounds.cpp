/*
 * Holds the one sound service that playbacks reach through sound_service(), with a silent stand-by
 * behind it, so callers need no null check.
 */
#include "animation/AnimationSounds.h"

namespace tarvo::popcap::a3d {

SoundService::~SoundService() = default;

namespace {

class SilentSounds : public SoundService {
public:
    std::int32_t load_sound(const std::string&, bool) override { return invalid_sound_id; }
    void unload_sound(std::int32_t) override {}
    double sound_length(std::int32_t) override { return 0; }
    // The null instance never reports as playing, so a playback drops such an entry at its next
    // update.
    std::int32_t play_sound(std::int32_t, bool) override { return null_instance; }
    void release_sound_instance(std::int32_t) override {}
    void fade_in_sound_instance(std::int32_t, double) override {}
    void fade_out_sound_instance(std::int32_t, bool, double) override {}
    void set_sound_instance_position(std::int32_t, float) override {}
    bool is_sound_instance_playing(std::int32_t) override { return false; }
};

SilentSounds g_silent;
SoundService* g_service = nullptr;

} // namespace

SoundService& sound_service() {
    // Chosen anew at each call: a reference obtained earlier does not follow a later change of
    // service.
    return g_service ? *g_service : g_silent;
}

void set_sound_service(SoundService* service) {
    g_service = service;
}

} // namespace tarvo::popcap::a3d
