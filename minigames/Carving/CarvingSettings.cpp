/*
 * Fills the carving game's settings: the host hands in its screen and cursor functions, and load()
 * reads the rest from the XML values under the given path.
 */
#include "minigames/Carving/Carving.h"

#include "base/xml/XmlValues.h"
#include "support/SettingsReaders.h"

namespace tarvo::carving {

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
    const game::lib::SettingsReader read(values);
    layers_pos = read.logged_point_i(path + "/@layers_pos");
    original_pos = read.logged_point_i(path + "/@original_pos");
    error_dist_max = read.number<float>(path + "/@error_dist_max", 0, 10000, 0);
    // Emptied first so that loading again replaces the list instead of adding to it.
    instruments.clear();
    for (int n = 0;; ++n) {
        const std::string key =
            path + "/instruments/instrument_" + std::to_string(n) + "/@cursor_shift";
        // The numbering must have no gaps: with instrument_0, instrument_1 and instrument_3
        // present, only the first two are read. The length of this list sets how many buttons,
        // mark lists and pattern pictures the game uses.
        if (!values.exists(key))
            break;
        instruments.push_back(read.logged_point_i(key));
    }
}

} // namespace tarvo::carving
