/*
 * Carries the player's choices between the user configuration store, the settings object and the
 * systems that act on them. Loading fills the object key by key and hands both volumes to the
 * sound layer at once, but leaves the screen as it is. Saving applies the display choices first,
 * then writes all five values back to the store.
 */
#include "popcap/UserSettings.h"

#include "popcap/Sounds.h"

#include "popcap/ScreenSystem.h"

#include <algorithm>

namespace tarvo::game {

popcap::ConfigValueReadOnly<bool> config_default_full_screen("user_config_defaults/@full_screen",
                                                             true);
popcap::ConfigValueReadOnly<bool>
    config_default_acceleration_3d("user_config_defaults/@acceleration_3d", true);
popcap::ConfigValueReadOnly<bool>
    config_default_custom_cursors("user_config_defaults/@custom_cursors", true);
popcap::ConfigValueReadOnly<int> config_default_sound_volume("user_config_defaults/@sound_volume",
                                                             50);
popcap::ConfigValueReadOnly<int> config_default_music_volume("user_config_defaults/@music_volume",
                                                             50);

namespace {

const char* const key_full_screen = "screen/@full_screen";
const char* const key_acceleration_3d = "screen/@acceleration_3d";
const char* const key_custom_cursors = "screen/@custom_cursors";
const char* const key_sound_volume = "sound/@volume";
const char* const key_music_volume = "music/@volume";

// T comes from the default, so a key is read back as the type of its default. The default goes to
// get() as well, for a key that exists but whose text does not convert.
template <class T>
T read_setting(const char* key, const popcap::ConfigValueReadOnly<T>& default_value) {
    popcap::ConfigValues& store = popcap::user_config_values();
    if (!store.exists(key))
        store.set(key, default_value.value());
    return store.get<T>(key, default_value.value());
}

// A hand-edited volume outside 0 to 100 is taken at the nearest end, and so stored.
std::int32_t read_volume(const char* key, const popcap::ConfigValueReadOnly<int>& default_value) {
    const int read = read_setting(key, default_value);
    const int volume = std::clamp(read, 0, 100);
    // A stored 130 becomes 100 and is written back; 70 passes unchanged and causes no write.
    if (volume != read)
        popcap::user_config_values().set(key, volume);
    return volume;
}

} // namespace

void UserSettings::load(UserSettingsHolder& holder, popcap::ScreenSystem* system) {
    // Replaces any settings already in the holder, so pointers taken from it earlier dangle. The
    // private constructor rules out make_unique.
    holder.m_settings.reset(new UserSettings(&holder, system));
    UserSettings& s = *holder.m_settings;
    s.m_full_screen = read_setting(key_full_screen, config_default_full_screen);
    s.m_acceleration_3d = read_setting(key_acceleration_3d, config_default_acceleration_3d);
    s.m_custom_cursors = read_setting(key_custom_cursors, config_default_custom_cursors);
    s.m_sound_volume = read_volume(key_sound_volume, config_default_sound_volume);
    s.m_music_volume = read_volume(key_music_volume, config_default_music_volume);
    popcap::set_sounds_volume_percent(s.m_sound_volume);
    popcap::set_music_volume_percent(s.m_music_volume);
}

void UserSettings::save() {
    // Without a screen system the choices are still stored.
    if (m_screen_system) {
        // The two flags are opposites, so equal values mean a mismatch: full screen wanted (true)
        // while windowed (true) switches the mode.
        if (m_full_screen == m_screen_system->is_windowed() ||
            m_acceleration_3d != m_screen_system->is_3d())
            m_screen_system->set_screen_mode(!m_full_screen, m_acceleration_3d);
        m_screen_system->set_custom_cursors(m_custom_cursors);
    }
    popcap::ConfigValues& store = popcap::user_config_values();
    store.set(key_full_screen, m_full_screen);
    store.set(key_acceleration_3d, m_acceleration_3d);
    store.set(key_custom_cursors, m_custom_cursors);
    store.set(key_sound_volume, int(m_sound_volume));
    store.set(key_music_volume, int(m_music_volume));
}

} // namespace tarvo::game
