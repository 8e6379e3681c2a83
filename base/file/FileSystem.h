#pragma once
// File and folder helpers over the OS layer. Paths may use "\" or "/" and any case.
#include <string>

namespace tarvo {

// Flags of copy_file.
enum CopyFlags : unsigned { copy_replace = 1 };

bool delete_file(const std::string& path);
// True for folders too.
bool file_exists(const std::string& path);
// Makes the target's folders first; fails when the target exists.
bool move_file(const std::string& from, const std::string& to);
// Makes the target's folders first; replaces an existing target only with copy_replace.
bool copy_file(const std::string& from, const std::string& to, unsigned flags);
// Makes every missing folder of the path's folder part: "a/b/c/" makes a, b and c,
// "a/b/c.txt" makes a and b.
bool create_directories(const std::string& path);
// Deletes the folder with everything in it, read-only files included. A link inside is
// removed as a link: what it points to is not touched.
bool delete_directory_tree(const std::string& path);

} // namespace tarvo
