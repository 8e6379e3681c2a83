#pragma once
// The calling thread's last error, the stand-in for GetLastError/SetLastError.
// Codes are errno values, plus the few Windows conditions POSIX has no errno for.
#include <cstdint>
#include <string>

namespace tarvo::os {

// Windows refuses to open, move or delete a file that another handle holds open for writing.
constexpr std::uint32_t error_sharing_violation = 0x10020;

std::uint32_t last_error();
void set_last_error(std::uint32_t code);
// Takes errno as the thread's last error; returns it.
std::uint32_t set_last_error_from_errno();

// The system's text for a code, without trailing line breaks; empty when there is none.
std::string error_text(std::uint32_t code);

} // namespace tarvo::os
