#include "minigames/PickLock/PickLock.h"

#include "base/xml/XmlValues.h"

namespace tarvo::pick_lock {

namespace {

using game::lib::get_string;
using game::lib::read_float;

math::Point2<float> point_f(const popcap::XmlAttributesReader& values, const std::string& key) {
    const math::Vector2<float> v =
        game::lib::string_to_vector2f(get_string(values, key, "", false), false);
    return {v.x, v.y};
}

math::Point2<int> point_i(const popcap::XmlAttributesReader& values, const std::string& key) {
    return game::lib::string_to_point2i(get_string(values, key, "", false), false);
}

float optional_float(const popcap::XmlAttributesReader& values, const std::string& key) {
    return read_float(values, key, 0, false);
}

} // namespace

void PickLockSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    graphics_dir = get_string(values, path + "/@graphics_dir", "", false);
    lang_xml_path = get_string(values, path + "/@lang_xml_path", "", false);
    keyhole_pos = point_f(values, path + "/@keyhole_pos");
    key_angle_initial = optional_float(values, path + "/@key_angle_initial");
    key_depth_initial = optional_float(values, path + "/@key_depth_initial");
    key_angle_interval = point_f(values, path + "/@key_angle_interval");
    key_catch_dist = optional_float(values, path + "/@key_catch_dist");
    background_1_pos = point_i(values, path + "/@background_1_pos");
    foul_angle_return_params =
        game::lib::read_mover_params(values, path + "/key/foul_angle_return_params");
    foul_depth_return_params =
        game::lib::read_mover_params(values, path + "/key/foul_depth_return_params");

    const std::string h = path + "/door_handle";
    DoorHandleParams& d = door_handle_params;
    d.position = point_i(values, h + "/@position");
    d.success_click_frames = game::lib::attr_int(values, h + "/@success_click_frames");
    d.warning_click_frames = game::lib::attr_int(values, h + "/@warning_click_frames");
    d.warning_click_movement_0 =
        game::lib::read_mover_params(values, h + "/warning_click_movement_0");
    d.warning_click_movement_1 =
        game::lib::read_mover_params(values, h + "/warning_click_movement_1");
    d.success_click_movement = game::lib::read_mover_params(values, h + "/success_click_movement");
    d.foul_movement_params = game::lib::read_mover_params(values, h + "/foul_movement_params");

    action_hint_image_pos = point_i(values, path + "/action_hint/image/@position");
    action_hint_text.read(values, path + "/action_hint/text");
    pick_lock_plane.load(values, path + "/pick_lock_plane");
    pick_lock_plane.set_origin(keyhole_pos);

    const std::string it = path + "/PickIterations";
    angle_valid_threshold = optional_float(values, it + "/@angle_valid_threshold");
    angle_warning_threshold = optional_float(values, it + "/@angle_warning_threshold");
    angle_foul_threshold = optional_float(values, it + "/@angle_foul_threshold");
    depth_valid_threshold = optional_float(values, it + "/@depth_valid_threshold");
    depth_warning_threshold = optional_float(values, it + "/@depth_warning_threshold");
    depth_foul_threshold = optional_float(values, it + "/@depth_foul_threshold");
    pick_iterations.clear();
    for (int n = 0;; ++n) {
        const std::string angle_key = it + "/@angle_xoy_" + std::to_string(n);
        const std::string depth_key = it + "/@depth_" + std::to_string(n);
        if (!values.exists(angle_key) || !values.exists(depth_key))
            break;
        pick_iterations.push_back(
            {optional_float(values, angle_key), optional_float(values, depth_key)});
    }
    if (depth_foul_threshold > key_depth_initial)
        game::lib::soft_check("key_depth_initial >= depth_foul_threshold");
}

} // namespace tarvo::pick_lock
