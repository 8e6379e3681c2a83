#include "minigames/Carving/Carving.h"

#include "base/xml/XmlValues.h"
#include "support/ValueParsers.h"

namespace tarvo::carving {

namespace {

// x at the start, y after the first ";". A missing key or a text without the ";" is reported
// and gives 0 for what it lacks.
math::Point2<int> read_point(const popcap::XmlValues& values, const std::string& key) {
    const bool present = values.exists(key);
    return game::lib::string_to_point2i(game::lib::get_string(values, key, "", true), present);
}

} // namespace

void CarvingSettings::set_owner_screen(popcap::BasicScreen* screen) {
    owner_screen = screen;
}

void CarvingSettings::set_cursor_functions(const CursorVisible& visible,
                                           const SetCursorVisible& set_visible) {
    cursor_visible = visible;
    set_cursor_visible = set_visible;
}

void CarvingSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    graphics_dir = popcap::config_get_string(values, path + "/@graphics_dir");
    layer_upper_relative_path =
        popcap::config_get_string(values, path + "/@layer_upper_relative_path");
    layer_lower_relative_path =
        popcap::config_get_string(values, path + "/@layer_lower_relative_path");
    layers_pos = read_point(values, path + "/@layers_pos");
    original_pos = read_point(values, path + "/@original_pos");
    error_dist_max = game::lib::attr_float(values, path + "/@error_dist_max");
    instruments.clear();
    for (int n = 0;; ++n) {
        const std::string key =
            path + "/instruments/instrument_" + std::to_string(n) + "/@cursor_shift";
        if (!values.exists(key))
            break;
        instruments.push_back(read_point(values, key));
    }
}

} // namespace tarvo::carving
