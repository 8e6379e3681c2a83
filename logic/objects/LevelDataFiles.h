#pragma once
// The files of one level beside its marking: the catalogue reader loads the level's own
// object, shadow and light-source files from them.
#include <string>

namespace tarvo::game::logic {

struct LevelDataFiles {
    std::string level_marking_file_path;
    std::string objs_data_file_path;
    std::string shadows_data_file_path;
    std::string light_sources_data_file_path;
};

} // namespace tarvo::game::logic
