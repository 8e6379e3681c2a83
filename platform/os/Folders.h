#pragma once
// Well-known folders. Paths use "/" and folder answers end with "/" where noted.
#include <string>

namespace tarvo::os {

// $XDG_DATA_HOME, else $HOME/.local/share; the stand-in for the Windows application-data
// folder. Made when missing if create is set. No trailing separator. Empty when unknown.
std::string user_data_directory(bool create);
// $TMPDIR, else /tmp, with a trailing "/".
std::string temp_directory();
// The current folder, without a trailing separator.
std::string current_directory();
bool set_current_directory(const std::string& path);
// The program's own path (/proc/self/exe); empty when unknown.
std::string program_path();
// The program's folder with a trailing "/"; empty when unknown.
std::string program_directory();

} // namespace tarvo::os
