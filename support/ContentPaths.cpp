#include "support/ContentPaths.h"

#include "animation/TextureCache.h"
#include "base/log/Log.h"

namespace tarvo::game::lib {

bool is_content_path_allowed(const std::string& path) {
    const bool allowed = popcap::a3d::is_contained_name(path);
    if (!allowed)
        log_error_channel.record()
            << "EXPECT: content path outside the data folder refused: " << path << std::endl;
    return allowed;
}

} // namespace tarvo::game::lib
