/*
 * Cuts and joins paths by way of split_path, and puts the OS layer's folder answers into fixed
 * buffers through answer(), which empties the buffer when it returns 0. The application-data
 * folder takes another route: SetAppDataSubFolder stores the sub-folder, and the first
 * GetAppDataFolder call with a non-empty result caches it. The two stored strings are shared
 * without a lock.
 */
#include "base/util/Path.h"

#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"

namespace tarvo {

namespace {

std::size_t answer(const std::string& text, PathBuffer& out) {
    if (text.empty() || !out.assign(text)) {
        out.clear();
        return 0;
    }
    return out.length();
}

// A function-local static is built on first use, so static initialisers elsewhere may already set
// it.
std::string& app_data_sub_folder() {
    static std::string text;
    return text;
}

std::string& app_data_folder() {
    static std::string folder;
    return folder;
}

} // namespace

std::string path_dir(std::string_view path) {
    const PathParts<char> parts = split_path(path);
    // Cutting from the end, rather than returning parts.folder, keeps the last separator:
    // "data/Gui/x.png" has 14 characters, and 14 - 1 - 4 leaves the 9 of "data/Gui/".
    return std::string(path.substr(0, path.size() - parts.name.size() - parts.extension.size()));
}

std::string path_name(std::string_view path) {
    const PathParts<char> parts = split_path(path);
    return std::string(path.substr(path.size() - parts.name.size() - parts.extension.size()));
}

std::string path_stem(std::string_view path) {
    return std::string(split_path(path).name);
}

std::string path_ext(std::string_view path) {
    return std::string(split_path(path).extension);
}

std::string join_path(std::string_view folder, std::string_view name, std::string_view extension) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '/';
    path.append(name);
    path.append(extension);
    return path;
}

bool join_path(std::string_view folder, std::string_view name, std::string_view extension,
               PathBuffer& out) {
    // The join is complete in its own string before out is written, so the parts may be views into
    // out.
    return out.assign(join_path(folder, name, extension));
}

int find_last_of(std::string_view path, std::string_view set, int start) {
    const std::size_t pos = path.find_last_of(set, start < 0 ? std::string_view::npos : start);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

std::size_t module_file_name(PathBuffer& out) {
    return answer(os::program_path(), out);
}

std::size_t short_path_name(std::wstring_view path, PathBuffer& out) {
    return answer(os::wide_to_utf8(path), out);
}

std::size_t special_folder_path(int folder, PathBuffer& out) {
    if (folder == folder_appdata)
        return answer(os::user_data_directory(false), out);
    out.clear();
    return 0;
}

std::size_t appdata_directory(PathBuffer& out) {
    return special_folder_path(folder_appdata, out);
}

std::size_t temp_directory(PathBuffer& out) {
    return answer(os::temp_directory(), out);
}

std::size_t current_directory(PathBuffer& out) {
    return answer(os::current_directory(), out);
}

void reset_app_data_folder_for_tests() {
    app_data_sub_folder().clear();
    // With the cache left filled, GetAppDataFolder would go on answering the old folder.
    app_data_folder().clear();
}

} // namespace tarvo

void SetAppDataSubFolder(const std::string& text) {
    // Has no effect on GetAppDataFolder once that has cached a folder.
    tarvo::app_data_sub_folder() = text;
}

std::string GetAppDataFolder() {
    std::string& folder = tarvo::app_data_folder();
    const std::string& sub_folder = tarvo::app_data_sub_folder();
    if (folder.empty() && !sub_folder.empty()) {
        // The base folder is made when missing, as the shell does for this folder.
        const std::string base = tarvo::os::user_data_directory(true);
        // An empty base leaves the cache empty, so the next call asks the system again.
        if (!base.empty())
            folder = base + tarvo::os::normalize_path(sub_folder);
    }
    return folder;
}
