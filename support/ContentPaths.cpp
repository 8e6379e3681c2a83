/*
 * Asks os::path_stays_inside about a path and reports a refusal with the path's text; acting on it
 * is the caller's.
 */
#include "support/ContentPaths.h"

#include "base/log/Log.h"
#include "platform/os/Files.h"

namespace tarvo::game::lib {

bool is_content_path_allowed(const std::string& path) {
    const bool allowed = os::path_stays_inside(path);
    if (!allowed)
        soft_check("content path outside the data folder refused: ", path);
    return allowed;
}

} // namespace tarvo::game::lib
