#pragma once
// Path helpers. Separators are read as both "\" and "/"; paths handed back by the system
// folders use "/" (the form Linux accepts). Results go into fixed path buffers; an answer that
// does not fit is refused (length 0, false) rather than cut.
#include "base/util/FixedString.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

template <class Char> struct PathParts {
    std::basic_string_view<Char> folder;    // before the last separator; empty when none
    std::basic_string_view<Char> name;      // after it, without the extension
    std::basic_string_view<Char> extension; // from the name's last full stop; empty when none
};

// a\b.c.d gives a, b.c and .d; ".cfg" is all extension; "name." has the extension ".".
template <class Char> PathParts<Char> split_path(std::basic_string_view<Char> path) {
    PathParts<Char> parts;
    const Char separators[] = {Char('\\'), Char('/'), Char()};
    const std::size_t slash = path.find_last_of(separators);
    std::basic_string_view<Char> name = path;
    if (slash != path.npos) {
        parts.folder = path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    const std::size_t dot = name.find_last_of(Char('.'));
    if (dot != name.npos) {
        parts.extension = name.substr(dot);
        name = name.substr(0, dot);
    }
    parts.name = name;
    return parts;
}
inline PathParts<char> split_path(std::string_view path) {
    return split_path<char>(path);
}
inline PathParts<char> split_path(const char* begin, const char* end) {
    return split_path<char>(std::string_view(begin, end - begin));
}

// The parts of a path as strings, by split_path: "data/Gui/x.png" gives "data/Gui/", "x.png",
// "x" and ".png". The folder keeps its last separator and is empty for a bare file name; the
// extension keeps its full stop and is empty when there is none ("data.old/x").
std::string path_dir(std::string_view path);
std::string path_name(std::string_view path); // with the extension
std::string path_stem(std::string_view path); // without it
std::string path_ext(std::string_view path);

// The folder, a "/" unless the folder is empty or already ends in a separator, the name and
// the extension.
std::string join_path(std::string_view folder, std::string_view name,
                      std::string_view extension = {});
// The same into a path buffer; false (buffer unchanged) when the result does not fit.
bool join_path(std::string_view folder, std::string_view name, std::string_view extension,
               PathBuffer& out);

// The last position at or before start (-1: the whole path) holding a character of set; -1
// when there is none.
int find_last_of(std::string_view path, std::string_view set, int start = -1);

// These answer the length put into the buffer, 0 when the system has no answer or it does
// not fit.
//
// The program's own file. Linux has no short (8.3) names and its file names are bytes in the
// file system's encoding, which is what the system gives, so the path is taken as it stands.
std::size_t module_file_name(PathBuffer& out);
// The "short form" of a wide path: with no short names on Linux, the path itself in the file
// system's encoding (UTF-8), so that the answer still names the same file.
std::size_t short_path_name(std::wstring_view path, PathBuffer& out);

// Shell folder identifiers (the values of the Windows CSIDL constants).
enum SpecialFolder : int {
    folder_appdata = 0x1A, // the per-user application-data folder
};
// The special folder (not made when missing); empty for a folder Linux has no counterpart of.
std::size_t special_folder_path(int folder, PathBuffer& out);
// The per-user application-data folder: $XDG_DATA_HOME or ~/.local/share.
std::size_t appdata_directory(PathBuffer& out);
// The system's temporary folder, with a trailing "/".
std::size_t temp_directory(PathBuffer& out);
std::size_t current_directory(PathBuffer& out);

// Forgets the application-data sub-folder and the cached folder (tests only).
void reset_app_data_folder_for_tests();

} // namespace tarvo

// The game's application-data sub-folder, given with a leading and a trailing backslash
// ("\Maker\Product\Publisher\").
void SetAppDataSubFolder(const std::string& text);
// The per-user folder followed by the sub-folder (as a "/" path ending in "/"), computed once
// and then fixed; empty while no sub-folder is set or the system has no per-user folder.
// The original also waited for the application object; nothing here asks for the folder
// before the application has set the sub-folder, so the sub-folder alone decides.
std::string GetAppDataFolder();
