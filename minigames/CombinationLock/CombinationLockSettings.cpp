#include "minigames/CombinationLock/CombinationLock.h"

#include "animation/Keyframes.h"
#include "base/xml/XmlValues.h"
#include "support/ValueParsers.h"

#include <cstdlib>
#include <cstring>

namespace tarvo::combination_lock {

namespace {

void report_missing(const std::string& key) {
    game::lib::soft_check("Not exists value for: " + key);
}

std::string required_string(const popcap::XmlValues& values, const std::string& key) {
    return game::lib::get_string(values, key, "", true);
}

unsigned required_unsigned(const popcap::XmlValues& values, const std::string& key) {
    if (!values.exists(key)) {
        report_missing(key);
        return 0;
    }
    return popcap::config_get_unsigned(values, key, 0);
}

bool required_bool(const popcap::XmlValues& values, const std::string& key) {
    if (!values.exists(key)) {
        report_missing(key);
        return false;
    }
    return popcap::config_get_bool(values, key, false);
}

// x from the start, y after the first ";" (0 without one).
math::Point2<float> point_f(const std::string& text) {
    const char* s = text.c_str();
    const char* y = std::strchr(s, ';');
    return {float(std::atof(s)), y ? float(std::atof(y + 1)) : 0.0f};
}

math::Point2<int> point_i(const std::string& text) {
    const char* s = text.c_str();
    const char* y = std::strchr(s, ';');
    return {std::atoi(s), y ? std::atoi(y + 1) : 0};
}

LockAnimationSettings read_animation(const popcap::XmlValues& values, const std::string& node) {
    LockAnimationSettings a;
    a.image_path = required_string(values, node + "/@image_path");
    a.play_time = game::lib::attr_float(values, node + "/@play_time", 0);
    a.position = point_i(game::lib::get_string(values, node + "/@position", "0;0", false));
    return a;
}

} // namespace

void CombinationLockSettings::set_test_button_set_visibility(const Visibility& function) {
    test_button_set_visibility = function;
}

void CombinationLockSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    graphics_dir = required_string(values, path + "/@graphics_dir");
    background = required_string(values, path + "/@background");
    lang_xml_path = required_string(values, path + "/@lang_xml_path");
    const std::string r = path + "/rollers";
    rollers_image = required_string(values, r + "/@image_fname");
    rollers_image_rows = required_unsigned(values, r + "/@image_num_rows");
    rollers_font = required_string(values, r + "/@font_id");
    rotation_time = game::lib::read_float(values, r + "/@rotation_time", 0, true);
    radius = game::lib::read_float(values, r + "/@radius", 0, true);
    symbol_pitch = game::lib::read_float(values, r + "/@symbol_ly_for_init_pos", 0, true);
    drawing_rows = required_unsigned(values, r + "/@symbol_drawing_num_rows");
    success = read_animation(values, path + "/submit_success_animation");
    failure = read_animation(values, path + "/submit_unsuccess_animation");
    hide_test_button = required_bool(values, path + "/@hide_test_button_when_submit_animation");

    std::vector<g::Keyframe> keys;
    g::read_keyframes(values, path + "/complete_animation", keys);
    complete_keys.clear();
    for (const g::Keyframe& k : keys)
        complete_keys.push_back({k.time, k.value});
    if (complete_keys.empty())
        game::lib::soft_check("!complete_animation.keys.empty()");
    complete_color =
        game::lib::string_to_color(required_string(values, path + "/complete_animation/@color"));
    complete_color.m_alpha = 255;

    roller_positions.clear();
    for (int n = 0;; ++n) {
        const std::string key = r + "/roller" + std::to_string(n) + "/@position";
        if (!values.exists(key))
            break;
        const math::Point2<float> p = point_f(popcap::config_get_string(values, key));
        roller_positions.emplace_back(int(p.x), int(p.y));
    }
}

} // namespace tarvo::combination_lock
