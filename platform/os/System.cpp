/*
 * Reads page size and memory use from the system, and passes a link to SDL only after checking its
 * scheme and bytes.
 */
#include "platform/os/System.h"

#include <SDL.h>
#include <cstdio>
#include <strings.h>
#include <unistd.h>

namespace tarvo::os {

std::size_t page_size() {
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

bool process_memory(ProcessMemory* out) {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return false;
    unsigned long long size = 0, resident = 0;
    const bool read = std::fscanf(f, "%llu %llu", &size, &resident) == 2;
    std::fclose(f);
    if (!read)
        return false;
    // statm counts pages, not bytes: 1000 resident pages of 4096 bytes become 4096000.
    out->virtual_bytes = size * page_size();
    out->resident_bytes = resident * page_size();
    return true;
}

bool is_web_link(const std::string& link) {
    const auto starts = [&](const char* prefix) {
        return ::strncasecmp(link.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
    };
    if (!starts("http://") && !starts("https://"))
        return false;
    // The byte is taken as unsigned because UTF-8 bytes above 0x7F could be negative as plain char
    // and would be refused as control characters.
    for (unsigned char c : link)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool open_web_link(const std::string& link) {
    return is_web_link(link) && SDL_OpenURL(link.c_str()) == 0;
}

} // namespace tarvo::os
