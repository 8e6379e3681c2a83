/*
 * Fills the lock's settings from its XML node, reading numbers with a range and a default. The
 * animations, the pulse keys and the roller positions are gathered by loops or a helper, and
 * problems the lock cannot live with are left for create_game to refuse.
 */
#include "minigames/CombinationLock/CombinationLock.h"

#include "animation/Keyframes.h"
#include "base/xml/XmlValues.h"
#include "support/SettingsReaders.h"
#include "support/ValueParsers.h"

namespace tarvo::combination_lock {

namespace {

// Far beyond any lock a player can read.
constexpr unsigned max_rows = 1000;
constexpr float max_size = 10000.0f;

LockAnimationSettings read_animation(const game::lib::SettingsReader& read,
                                     const std::string& node) {
    LockAnimationSettings a;
    a.image_path = read.logged_text(node + "/@image_path");
    a.play_time = read.number<float>(node + "/@play_time", 0, 3600, 0);
    a.position = read.point_i(node + "/@position");
    return a;
}

} // namespace

void CombinationLockSettings::set_test_button_set_visibility(const Visibility& function) {
    test_button_set_visibility = function;
}

void CombinationLockSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const game::lib::SettingsReader read(values);
    graphics_dir = read.logged_text(path + "/@graphics_dir");
    background = read.logged_text(path + "/@background");
    lang_xml_path = read.logged_text(path + "/@lang_xml_path");
    const std::string r = path + "/rollers";
    rollers_image = read.logged_text(r + "/@image_fname");
    // The default of 0 stands for no usable value; create_game refuses it.
    rollers_image_rows = read.logged_number<unsigned>(r + "/@image_num_rows", 0, max_rows, 0);
    rollers_font = read.logged_text(r + "/@font_id");
    rotation_time = read.logged_number<float>(r + "/@rotation_time", 0, 60, 0);
    radius = read.logged_number<float>(r + "/@radius", 0, max_size, 0);
    symbol_pitch = read.logged_number<float>(r + "/@symbol_ly_for_init_pos", 0, max_size, 0);
    drawing_rows = read.logged_number<unsigned>(r + "/@symbol_drawing_num_rows", 0, max_rows, 0);
    success = read_animation(read, path + "/submit_success_animation");
    failure = read_animation(read, path + "/submit_unsuccess_animation");
    hide_test_button = read.logged_flag(path + "/@hide_test_button_when_submit_animation", false);

    std::vector<g::Keyframe> keys;
    g::read_keyframes(values, path + "/complete_animation", keys);
    // Cleared, as the positions are below, so that loading again replaces the old list instead of
    // adding to it.
    complete_keys.clear();
    for (const g::Keyframe& k : keys)
        complete_keys.push_back({k.time, k.value});
    if (complete_keys.empty())
        game::lib::soft_check("!complete_animation.keys.empty()");
    complete_color =
        game::lib::string_to_color(read.logged_text(path + "/complete_animation/@color"));
    // The pulse blends opaque white with this colour, so a full alpha here keeps the characters
    // from turning transparent.
    complete_color.m_alpha = 255;

    roller_positions.clear();
    // Rollers are numbered from 0 without gaps and the first missing number ends the list: with
    // roller0, roller1 and roller3 the lock has two rollers.
    for (int n = 0;; ++n) {
        const std::string key = r + "/roller" + std::to_string(n) + "/@position";
        if (!values.exists(key))
            break;
        roller_positions.push_back(read.point_i(key));
    }
}

} // namespace tarvo::combination_lock
