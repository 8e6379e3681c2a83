/*
 * Reads the name and mirroring flag of a level's darkening picture from XML and turns the name
 * into a path under data/Gui/Lightings/.
 */
#include "logic/scene/LevelDarkening.h"

#include "base/log/Log.h"
#include "base/xml/XmlValues.h"

namespace tarvo::game::logic {

void LevelDarkening::load(const std::string& xml_file_path) {
    popcap::XmlValues level_reader;
    if (!level_reader.load_content(xml_file_path)) {
        TARVO_EXPECT(level_reader.load(xml_file_path.c_str()));
        return;
    }
    file_name = level_reader.get_string("level/darkening/@file_name");
    // Without the attribute the picture is not mirrored.
    reflection_hor =
        popcap::config_get_bool(level_reader, "level/darkening/@reflection_hor", false);
}

std::string LevelDarkening::file_path() const {
    return file_name.empty() ? std::string() : "data/Gui/Lightings/" + file_name;
}

} // namespace tarvo::game::logic
