#pragma once
// The player's display and sound choices, kept in the user configuration store: full screen,
// 3D acceleration, custom cursors and the two volumes. Their defaults are configuration values
// of the application store, so the application file can change what a new player gets.
#include "base/config/ConfigValues.h"

#include <cstdint>
#include <memory>

namespace tarvo::popcap {
class ScreenSystem;
}

namespace tarvo::game {

class UserSettings;

// Callers keep the settings through a holder, which deletes them with itself.
class UserSettingsHolder {
public:
    UserSettings* settings() const { return m_settings.get(); }
    UserSettings* operator->() const { return m_settings.get(); }

private:
    friend class UserSettings;
    std::unique_ptr<UserSettings> m_settings;
};

extern popcap::ConfigValueReadOnly<bool> config_default_full_screen;
extern popcap::ConfigValueReadOnly<bool> config_default_acceleration_3d;
extern popcap::ConfigValueReadOnly<bool> config_default_custom_cursors;
extern popcap::ConfigValueReadOnly<int> config_default_sound_volume;
extern popcap::ConfigValueReadOnly<int> config_default_music_volume;

class UserSettings {
public:
    // Creates the settings in the holder and reads them: a key the user store lacks gets its
    // default first (a first run writes the defaults into the user file); a text that does not
    // convert reads as the default too and is repaired in the store, as is a volume outside 0
    // to 100, taken at the nearest end.
    static void load(UserSettingsHolder& holder, popcap::ScreenSystem* system);
    // Applies the screen mode and the custom cursors, then writes the five keys into the user
    // store (the shell writes the store to its file at exit).
    void save();

    bool full_screen() const { return m_full_screen; }
    void set_full_screen(bool full_screen) { m_full_screen = full_screen; }
    bool acceleration_3d() const { return m_acceleration_3d; }
    void set_acceleration_3d(bool on) { m_acceleration_3d = on; }
    bool custom_cursors() const { return m_custom_cursors; }
    void set_custom_cursors(bool on) { m_custom_cursors = on; }
    std::int32_t sound_volume() const { return m_sound_volume; }
    // The volumes as kept; the caller applies them to the sound layer.
    void set_sound_volume(std::int32_t volume) { m_sound_volume = volume; }
    std::int32_t music_volume() const { return m_music_volume; }
    void set_music_volume(std::int32_t volume) { m_music_volume = volume; }

private:
    UserSettings(UserSettingsHolder* holder, popcap::ScreenSystem* system)
        : m_holder(holder), m_screen_system(system) {}

    UserSettingsHolder* m_holder;
    popcap::ScreenSystem* m_screen_system;
    bool m_full_screen = true;
    bool m_acceleration_3d = true;
    bool m_custom_cursors = true;
    std::int32_t m_sound_volume = 50;
    std::int32_t m_music_volume = 50;
};

} // namespace tarvo::game
