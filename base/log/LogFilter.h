#pragma once
// A filter of log records: per level, the highest detail that passes, and a suspension count.
// The log keeps one per channel name; the rules file changes them.
#include <climits>
#include <cstdint>

namespace tarvo {

enum LogLevel : int { log_error = 0, log_warning = 1, log_info = 2 };
// Level bit masks of the rules and of set_log_filter_defaults.
enum LogLevelBits : unsigned { log_bit_error = 1, log_bit_warning = 2, log_bit_info = 4 };

struct LogFilter {
    std::int32_t m_suspended = 0;
    std::int32_t m_bounds[3] = {INT_MAX, INT_MAX, INT_MAX};

    // Each bound in the level bits becomes max(bound, n).
    void raise(unsigned levels, std::int32_t n);
    // Each bound in the level bits becomes min(bound, n - 1).
    void lower(unsigned levels, std::int32_t n);
    bool passes(int level, std::int32_t detail) const {
        return m_suspended <= 0 && m_bounds[level] >= detail;
    }
};

} // namespace tarvo
