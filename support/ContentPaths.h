#pragma once
// Paths that come from content or from saved games name files inside the data folder only.
#include <string>

namespace tarvo::game::lib {

// False, with a log record, for a path that leaves the data folder (os::path_stays_inside);
// everything else is left to the file layer to resolve.
bool is_content_path_allowed(const std::string& path);

} // namespace tarvo::game::lib
