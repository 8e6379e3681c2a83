/*
 * Fills a WalkSettings from one XML node and gives the walk's configuration keys plain accessor
 * functions. load() lets the base class read its part first, then takes the speeds, positions and
 * keyframes through small helpers that build every attribute path from the node's own path. An
 * empty keyframe list is reported through soft_check and loading goes on, so code that plays these
 * animations has to cope with a list without keys. The accessors ask their configuration value on
 * each call and keep no copy here.
 */
#include "minigames/Walk/WalkSettings.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "base/xml/XmlValues.h"
#include "support/ValueParsers.h"

#include <cstdlib>

namespace tarvo::walk {

namespace {

// The double underscore belongs to the key; respelling it would leave values already stored under
// this name unread.
popcap::ConfigValueReadOnly<bool> config_draw_hero_vision("debug/@walk__draw_hero_vision", false);
popcap::ConfigValueReadOnly<bool> config_draw_person_circle("debug/@walk_draw_person_circle",
                                                            false);
popcap::ConfigValueReadOnly<bool>
    config_hero_disable_moving_by_mouse("debug/@walk_hero_disable_moving_by_mouse", false);
using popcap::config_place_radius;
using popcap::config_screen_lx;
using popcap::config_screen_ly;

void read_speed_params(const popcap::XmlValues& values, const std::string& node,
                       SpeedParams& params) {
    // The hero's and the enemies' nodes share this layout, so an attribute added here is read for
    // both.
    params.speed_max_abs = game::lib::read_float(values, node + "/@speed_max_abs", 0, false);
    params.acceleration_abs = game::lib::read_float(values, node + "/@acceleration_abs", 0, false);
    params.back_acceleration_abs =
        game::lib::read_float(values, node + "/@back_acceleration_abs", 0, false);
    params.rotation_speed_abs =
        game::lib::read_float(values, node + "/@rotation_speed_abs", 0, false);
}

// key_0, key_1, ... up to the first number missing its time or its value.
void read_keys(const popcap::XmlValues& values, const std::string& node, WalkKeyframes& frames) {
    // Emptied first, so that loading into the same settings again replaces the old keys instead of
    // appending to them.
    frames.keys.clear();
    for (int n = 0;; ++n) {
        const std::string key = node + "/key_" + std::to_string(n);
        const popcap::ConfigAttribute* time = values.find(key + "/@time");
        const popcap::ConfigAttribute* value = values.find(key + "/@value");
        // With key_0, key_1 and key_3 in the file the result has two entries, because the absent
        // key_2 ends the loop before key_3 is looked up.
        if (!time || !value)
            return;
        // Entries follow the numbers in the key names; nothing here sorts them by time or checks
        // that the times increase.
        frames.keys.emplace_back(float(*time), float(*value));
    }
}

} // namespace

math::Point2<float> parse_walk_position(const std::string& text) {
    math::Point2<float> p;
    // atof stops at the first character that cannot continue a number, so "120;45.5" gives x = 120
    // without cutting the text; y is then read from just behind the semicolon as 45.5. Text that
    // is not a number gives 0.
    p.x = float(std::atof(text.c_str()));
    const std::size_t semicolon = text.find(';');
    if (semicolon != std::string::npos)
        p.y = float(std::atof(text.c_str() + semicolon + 1));
    return p;
}

void WalkSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    graphics_dir = game::lib::get_string(values, path + "/@graphics_dir", "", true);
    read_speed_params(values, path + "/hero_speed_params", hero_speed_params);
    read_speed_params(values, path + "/enemy_speed_params", enemy_speed_params);
    enemy.turn_to_hero_radius =
        game::lib::read_float(values, path + "/enemy/@turn_to_hero_radius", 0, true);
    enemy.turn_to_hero_speed =
        game::lib::read_float(values, path + "/enemy/@turn_to_hero_speed", 0, true);

    hero_start.position = parse_walk_position(
        game::lib::get_string(values, path + "/hero_start/@position", "", true));
    hero_start.angle = game::lib::read_float(values, path + "/hero_start/@angle", 0, false);

    hero_finish.position = parse_walk_position(
        game::lib::get_string(values, path + "/hero_finish/@position", "", true));
    hero_finish.radius = game::lib::read_float(values, path + "/hero_finish/@radius", 0, true);
    hero_finish.animation_play_time =
        game::lib::read_float(values, path + "/hero_finish/@animation_play_time", 0, false);

    read_keys(values, path + "/enemy/vision_detection_animation", enemy_vision_detection_animation);
    if (enemy_vision_detection_animation.keys.empty())
        soft_check("!enemy_vision_detection_animation.keys.empty()");
    read_keys(values, path + "/win_effect/hero_scaling_animation",
              win_effect_hero_scaling_animation);
    if (win_effect_hero_scaling_animation.keys.empty())
        soft_check("!win_effect_hero_scaling_animation.keys.empty()");
}

bool walk_cheating() {
    return popcap::config_debug_cheating.value();
}
bool walk_draw_hero_vision() {
    return config_draw_hero_vision.value();
}
bool walk_draw_person_circle() {
    return config_draw_person_circle.value();
}
bool walk_hero_disable_moving_by_mouse() {
    return config_hero_disable_moving_by_mouse.value();
}
float walk_place_radius() {
    return config_place_radius.value();
}
int walk_screen_lx() {
    return config_screen_lx.value();
}
int walk_screen_ly() {
    return config_screen_ly.value();
}

} // namespace tarvo::walk
