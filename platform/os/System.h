#pragma once
// Small questions to the system and one request of it: the memory page size, the process's
// memory use, and opening a web link in the player's browser.
#include <cstdint>
#include <string>

namespace tarvo::os {

// Bytes per memory page (4096 when the system does not say).
std::size_t page_size();

struct ProcessMemory {
    std::uint64_t virtual_bytes = 0;
    std::uint64_t resident_bytes = 0;
};
// The calling process's address space and resident set; false when unknown.
bool process_memory(ProcessMemory* out);

// Only http:// and https:// links (any case) without control characters.
bool is_web_link(const std::string& link);
// Opens a web link with the system's handler for it, never through a shell; false for any
// other text or when the system cannot open it.
bool open_web_link(const std::string& link);

} // namespace tarvo::os
