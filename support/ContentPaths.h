#pragma once
// Paths that come from content or from saved games name files inside the data folder only.
#include <string>

namespace tarvo::game::lib {

// False, with a log record, for an absolute path (a leading separator or a drive) and for
// a path with a ".." component; everything else is left to the file layer to resolve.
bool is_content_path_allowed(const std::string& path);

} // namespace tarvo::game::lib
