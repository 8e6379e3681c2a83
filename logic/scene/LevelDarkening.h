#pragma once
// The level's darkening: which picture the lighting lays over the scene and whether it is
// mirrored, read from the level's XML file.
#include <string>

namespace tarvo::game::logic {

struct LevelDarkening {
    // Reads "level/darkening" of the file; a file that cannot be read leaves the fields alone.
    void load(const std::string& xml_file_path);
    // "data/Gui/Lightings/" + file_name; empty for none.
    std::string file_path() const;

    std::string file_name;
    bool reflection_hor = false;
};

} // namespace tarvo::game::logic
