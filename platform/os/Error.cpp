/*
 * Keeps one error code per thread, so threads do not overwrite each other's, and turns codes into
 * text.
 */
#include "platform/os/Error.h"

#include <cerrno>
#include <cstring>

namespace tarvo::os {

namespace {
thread_local std::uint32_t t_last_error = 0;
}

std::uint32_t last_error() {
    return t_last_error;
}

void set_last_error(std::uint32_t code) {
    t_last_error = code;
}

std::uint32_t set_last_error_from_errno() {
    // Any library call in between may change errno, so this must directly follow the failed call.
    t_last_error = static_cast<std::uint32_t>(errno);
    return t_last_error;
}

std::string error_text(std::uint32_t code) {
    if (code == error_sharing_violation)
        return "The process cannot access the file because it is being used by another process.";
    // Larger codes would not fit the int the calls below take.
    if (code > 0x7FFFFFFFu)
        return {};
    // Like the system message table, an unknown code has no text.
    const char* name = strerrorname_np(static_cast<int>(code));
    if (!name)
        return {};
    char buffer[256];
    // The GNU strerror_r returns the text, which need not lie in buffer.
    std::string text = strerror_r(static_cast<int>(code), buffer, sizeof buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace tarvo::os
