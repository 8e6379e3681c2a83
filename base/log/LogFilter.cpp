#include "base/log/LogFilter.h"

#include <algorithm>

namespace tarvo {

void LogFilter::raise(unsigned levels, std::int32_t n) {
    for (int level = 0; level < 3; ++level)
        if (levels & (1u << level))
            m_bounds[level] = std::max(m_bounds[level], n);
}

void LogFilter::lower(unsigned levels, std::int32_t n) {
    const auto bound = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t(n) - 1, INT32_MIN, INT32_MAX));
    for (int level = 0; level < 3; ++level)
        if (levels & (1u << level))
            m_bounds[level] = std::min(m_bounds[level], bound);
}

} // namespace tarvo
