#include "base/file/FileSystem.h"

#include "base/util/Path.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <vector>

namespace tarvo {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

bool delete_file(const std::string& path) {
    return os::delete_file(path);
}

bool file_exists(const std::string& path) {
    return os::path_exists(path);
}

bool move_file(const std::string& from, const std::string& to) {
    create_directories(to);
    return os::move_file(from, to);
}

bool copy_file(const std::string& from, const std::string& to, unsigned flags) {
    create_directories(to);
    return os::copy_file(from, to, (flags & copy_replace) != 0);
}

bool create_directories(const std::string& path) {
    return os::create_folders(split_path(path).folder);
}

bool delete_directory_tree(const std::string& path) {
    if (path.empty())
        return false;
    std::string folder = path;
    if (is_separator(folder.back()))
        folder.pop_back();
    std::vector<os::DirEntry> entries;
    if (!os::list_directory(folder, "*.*", &entries))
        return false;
    bool files_deleted = true;
    for (const os::DirEntry& entry : entries) {
        if (entry.name == "." || entry.name == "..")
            continue;
        const std::string entry_path = join_path(folder, entry.name);
        if (entry.attributes & os::attr_directory) {
            // A link to a folder is deleted as a file; only a real folder is entered. A link
            // that cannot be removed is a failure, never a way out of the tree.
            if (os::delete_file(entry_path))
                continue;
            if (os::last_error() != EISDIR) {
                files_deleted = false;
                continue;
            }
            // A read-only folder would keep its entries on Linux; Windows ignores that bit.
            if (entry.attributes & os::attr_readonly)
                os::set_readonly(entry_path, false);
            delete_directory_tree(entry_path);
            continue;
        }
        // Linux lets a read-only file go; clearing the bit is the fallback, and only then, so
        // a link's target keeps its permissions.
        if (os::delete_file(entry_path))
            continue;
        if (!(entry.attributes & os::attr_readonly) || !os::set_readonly(entry_path, false) ||
            !os::delete_file(entry_path))
            files_deleted = false;
    }
    return files_deleted && os::remove_directory(folder);
}

} // namespace tarvo
