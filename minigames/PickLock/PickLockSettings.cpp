/*
 * Fills the lock game's settings from XML: the key's start and limits, the door handle's motions,
 * the hint, the lock plane and the list of pick iterations. The base class reads its part first,
 * then each value is read by a key built from path. The plane takes its origin from the keyhole
 * position, so that position has to be read before it.
 */
#include "minigames/PickLock/PickLock.h"

#include "base/xml/XmlValues.h"
#include "support/SettingsReaders.h"

namespace tarvo::pick_lock {

namespace {

using game::lib::get_string;

// Far beyond any angle, depth or distance of a lock on the screen.
constexpr float any_value = 1e6f;

} // namespace

void PickLockSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const game::lib::SettingsReader read(values);
    // Reads a number between -1e6 and 1e6, with 0 as the fallback, for values the game can do
    // without.
    const auto optional = [&read](const std::string& key) {
        return read.number<float>(key, -any_value, any_value, 0);
    };
    graphics_dir = get_string(values, path + "/@graphics_dir", "", false);
    lang_xml_path = get_string(values, path + "/@lang_xml_path", "", false);
    keyhole_pos = read.point(path + "/@keyhole_pos");
    key_angle_initial = optional(path + "/@key_angle_initial");
    key_depth_initial = optional(path + "/@key_depth_initial");
    key_angle_interval = read.point(path + "/@key_angle_interval", {}, any_value);
    // A key that can never be caught leaves the lock unopenable.
    key_catch_dist = read.required_number<float>(path + "/@key_catch_dist", 0.001f, any_value);
    background_1_pos = read.point_i(path + "/@background_1_pos");
    foul_angle_return_params = read.logged_motion(path + "/key/foul_angle_return_params");
    foul_depth_return_params = read.logged_motion(path + "/key/foul_depth_return_params");

    const std::string h = path + "/door_handle";
    DoorHandleParams& d = door_handle_params;
    d.position = read.point_i(h + "/@position");
    d.success_click_frames = read.number<int>(h + "/@success_click_frames", 0, 10000, 0);
    d.warning_click_frames = read.number<int>(h + "/@warning_click_frames", 0, 10000, 0);
    d.warning_click_movement_0 = read.logged_motion(h + "/warning_click_movement_0");
    d.warning_click_movement_1 = read.logged_motion(h + "/warning_click_movement_1");
    d.success_click_movement = read.logged_motion(h + "/success_click_movement");
    d.foul_movement_params = read.logged_motion(h + "/foul_movement_params");

    action_hint_image_pos = read.point_i(path + "/action_hint/image/@position");
    action_hint_text.read(values, path + "/action_hint/text");
    pick_lock_plane.load(values, path + "/pick_lock_plane");
    // The plane's own load leaves the origin alone, so it is set here from the keyhole read above.
    pick_lock_plane.set_origin(keyhole_pos);

    // The thresholds are stored once and not per iteration; an iteration holds just an angle and a
    // depth.
    const std::string it = path + "/PickIterations";
    angle_valid_threshold = optional(it + "/@angle_valid_threshold");
    angle_warning_threshold = optional(it + "/@angle_warning_threshold");
    angle_foul_threshold = optional(it + "/@angle_foul_threshold");
    depth_valid_threshold = optional(it + "/@depth_valid_threshold");
    depth_warning_threshold = optional(it + "/@depth_warning_threshold");
    depth_foul_threshold = optional(it + "/@depth_foul_threshold");
    // Emptied first so that a second load does not append to the old list.
    pick_iterations.clear();
    // Numbering starts at 0 and must have no gaps: if depth_1 is missing, the list ends after
    // iteration 0 even when angle_xoy_2 and depth_2 exist.
    for (int n = 0;; ++n) {
        const std::string angle_key = it + "/@angle_xoy_" + std::to_string(n);
        const std::string depth_key = it + "/@depth_" + std::to_string(n);
        if (!values.exists(angle_key) || !values.exists(depth_key))
            break;
        pick_iterations.push_back({optional(angle_key), optional(depth_key)});
    }
    // The starting depth must not be below the foul depth; equal values pass.
    if (depth_foul_threshold > key_depth_initial)
        game::lib::soft_check("key_depth_initial >= depth_foul_threshold");
}

} // namespace tarvo::pick_lock
