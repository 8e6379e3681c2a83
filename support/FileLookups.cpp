/*
 * Runs wildcard searches through FileFinder, one to learn whether a name matches at least one file
 * and one, repeated per folder, to collect a whole tree.
 */
#include "support/FileLookups.h"

#include "base/log/Log.h"
#include "base/util/Path.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Files.h"
#include "platform/sexy/pak/PakInterface.h"

namespace tarvo::game::lib {

// A path without an extension becomes a pattern: "ui/logo" is searched as "ui/logo.*", while
// "ui/logo.png" is searched as it stands.
bool file_with_any_ext_exists(const std::string& path) {
    ProfileScope scope("file_with_any_ext_exists()");
    // No packed archive is ever open, so the disk decides.
    const FileFinder finder(path_ext(path).empty() ? path + ".*" : path, FileFinder::files);
    return finder.begin() != finder.end();
}

std::vector<FileFinder::Entry> list_files_recursive(const std::string& folder) {
    if (Sexy::GetPakPtr())
        TARVO_EXPECT(Sexy::GetPakPtr() == NULL);
    std::vector<FileFinder::Entry> entries;
    const std::string pattern = folder + "/*.*";
    for (const FileFinder::Entry& e : FileFinder(pattern, FileFinder::files))
        entries.push_back(e);
    for (const FileFinder::Entry& e : FileFinder(pattern, FileFinder::directories)) {
        // Entering "." or ".." would recurse without end.
        if (e.name == "." || e.name == ".." || (e.attributes & os::attr_link))
            continue;
        const std::vector<FileFinder::Entry> below = list_files_recursive(e.path());
        entries.insert(entries.end(), below.begin(), below.end());
    }
    return entries;
}

} // namespace tarvo::game::lib
