#pragma once
// Replacing a file the player would miss: the new content goes to "<path>.tmp" in the same
// folder, is synced to the device and renamed over the live file, so a crash at any moment
// leaves either the old or the new file. With a backup path, the previous file becomes the
// backup once the new one is in place, so a failed save leaves the old backup too; the live file
// is never deleted. Failures write one record on the error channel.
#include <string>

namespace tarvo {

bool save_file_safely(const std::string& path, const std::string& bytes,
                      const std::string& backup_path = std::string());

} // namespace tarvo
