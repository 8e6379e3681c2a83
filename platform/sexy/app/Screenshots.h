#pragma once
// Screenshots and memory dumps: numbered files in the application's "_screenshots" folder,
// written through the OS layer's safe write, so a crash never leaves a truncated file behind
// nor a number taken by one.
#include <cstdint>
#include <string>

namespace Sexy {

// The number after the largest "<prefix><N><suffix>" in the folder (1 when none); other names
// are ignored.
int next_file_number(const std::string& folder, const std::string& prefix,
                     const std::string& suffix);
int next_screenshot_number(const std::string& folder);

// "_screenshots" in the application's data folder (the per-user folder + company + product;
// the current folder when the company is not known).
std::string screenshot_folder_of(const std::string& company, const std::string& product);

// Writes the pixels (ARGB rows from the top) as the folder's next "image<N>.png"; the path
// written, empty on failure.
std::string write_screenshot(const std::string& folder, int width, int height,
                             const std::uint32_t* bits);
// Writes the process's memory use as the folder's next "memdump<N>.txt"; the path written,
// empty on failure.
std::string write_memory_dump_file(const std::string& folder);

} // namespace Sexy
