#pragma once
// Resources named without an extension, found in the packed archive or on disk, and the files
// below a folder on disk.
#include "base/file/FileFinder.h"

#include <string>
#include <vector>

namespace tarvo::game::lib {

// True when the path names a file, with any extension when it has none.
bool file_with_any_ext_exists(const std::string& path);
// Every file below the folder, a folder's own before those of its sub-folders. Linked folders
// are not entered: a listing never leaves the folder it was asked for.
std::vector<FileFinder::Entry> list_files_recursive(const std::string& folder);

} // namespace tarvo::game::lib
