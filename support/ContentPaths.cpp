#include "support/ContentPaths.h"

#include "base/log/Log.h"
#include "platform/os/Files.h"

namespace tarvo::game::lib {

bool is_content_path_allowed(const std::string& path) {
    const std::string p = os::normalize_path(path);
    bool allowed = !(p.size() >= 1 && p[0] == '/') && !(p.size() >= 2 && p[1] == ':');
    for (std::size_t begin = 0; allowed && begin <= p.size();) {
        std::size_t end = p.find('/', begin);
        if (end == std::string::npos)
            end = p.size();
        if (p.compare(begin, end - begin, "..") == 0)
            allowed = false;
        begin = end + 1;
    }
    if (!allowed)
        log_error_channel.record()
            << "EXPECT: content path outside the data folder refused: " << path << std::endl;
    return allowed;
}

} // namespace tarvo::game::lib
