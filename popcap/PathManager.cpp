/*
 * Works out the program, user and product folders in one pass and rewrites content paths into
 * their language form. The state sits in a single function-local object that the free functions
 * share, and the getters hand out references into it. The postfix has to be known before the first
 * pass, because the product folder is built from it there. product_path starts that pass by
 * itself, while the plain getters return whatever is stored so far.
 */
#include "popcap/PathManager.h"

#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "platform/os/Files.h"

#include <string_view>

namespace tarvo::popcap {

namespace {

LogChannel path_log("VuvUraDerezod.PathManager", log_bit_info);

struct Paths {
    std::string process;
    std::string user;
    std::string postfix;
    std::string product;
    std::string resource_folder;
    std::string language_id;
    std::string data = "data/";
    std::string game_data;
    std::string program_for_tests;
};

// Built on the first call, so it is ready whichever function is used first. A reset assigns over
// the same object, so references given out earlier stay valid and show the new texts.
Paths& paths() {
    static Paths p;
    return p;
}

std::string lower_ascii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The folder and a relative tail ("//gui//x.png") joined with one separator between parts.
std::string join_tail(std::string folder, std::string_view tail) {
    std::size_t start = 0;
    while (start < tail.size()) {
        std::size_t end = tail.find('/', start);
        if (end == std::string_view::npos)
            end = tail.size();
        // An empty part comes from a leading or doubled slash and is skipped: "res" with
        // "//gui//x.png" gives "res/gui/x.png".
        if (end > start) {
            folder += '/';
            folder += tail.substr(start, end - start);
        }
        start = end + 1;
    }
    // The loop drops a closing slash, so it is put back here and a folder path stays a folder
    // path.
    if (!tail.empty() && tail.back() == '/')
        folder += '/';
    return folder;
}

} // namespace

void init_paths() {
    Paths& p = paths();
    // A filled process path marks the pass as done. If it came out empty, the next call computes
    // everything again.
    if (!p.process.empty())
        return;
    PathBuffer buffer;
    if (!p.program_for_tests.empty() || module_file_name(buffer) > 0) {
        const std::string program =
            p.program_for_tests.empty() ? std::string(buffer.view()) : p.program_for_tests;
        const std::size_t slash = program.find_last_of("\\/");
        // The separator is kept, so a relative name can be appended directly; a program name
        // without any separator gives an empty path.
        p.process = slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
    }
    p.user.clear();
    if (special_folder_path(folder_appdata, buffer) > 0)
        p.user = std::string(buffer.view()) + "/";
    // Without a postfix the product path stays empty, and product_path then falls back to the
    // process path. Inside the branch the text cannot be empty, so back() is valid.
    if (!p.postfix.empty()) {
        p.product = p.user + p.postfix;
        if (p.product.back() != '/')
            p.product += '/';
        // A failure shows in the later file operations.
        create_directories(p.product);
    }
    path_log.record() << "Postfix: " << p.postfix << std::endl;
    path_log.record() << "Process path: " << p.process << std::endl;
    path_log.record() << "System's user path: " << p.user << std::endl;
    path_log.record() << "System's product path: " << p.product << std::endl;
}

void set_path_postfix(const std::string& postfix) {
    // Stored before the pass that reads it. Once the process path is filled, a later call changes
    // this text but not the product path.
    paths().postfix = postfix;
    init_paths();
}

std::string product_path(const std::string& relative) {
    init_paths();
    const Paths& p = paths();
    return (p.product.empty() ? p.process : p.product) + relative;
}

const std::string& process_path() {
    return paths().process;
}
const std::string& user_path() {
    return paths().user;
}
const std::string& path_postfix() {
    return paths().postfix;
}

std::string resource_local_path(const std::string& path) {
    const Paths& p = paths();
    static const std::string marker = "data";
    // Matching and the result both use the lowered, normalised text; the path as given is returned
    // only when no marker is found.
    const std::string lowered = lower_ascii(os::normalize_path(path));
    std::size_t found = lowered.find(marker);
    if (found != std::string::npos && found != 0) {
        // A "data" in the program folder's own name is not the data folder.
        const std::size_t c = p.process.rfind(marker);
        // Searches on from behind the marker in the program's folder. With "c:/mydata/game/" the
        // marker is at 5, so the search in "c:/mydata/game/data/gui/x.png" starts at 9 and finds
        // the data folder at 15.
        if (c != std::string::npos)
            found = lowered.find(marker, c + marker.size());
    }
    if (found == std::string::npos)
        return path;
    const std::string tail = lowered.substr(found + marker.size());
    // The tail ("/gui/x.png") is appended to the language's folder and must stay inside it.
    const std::size_t first = tail.find_first_not_of('/');
    // Leading slashes are taken off so that the check sees a relative path; a tail of slashes
    // alone is checked as an empty text.
    if (!os::path_stays_inside(first == std::string::npos ? std::string_view()
                                                          : std::string_view(tail).substr(first)))
        return std::string();
    if (!p.resource_folder.empty())
        return join_tail(p.resource_folder, tail);
    // The language id comes from a content file: it must name one folder.
    if (p.language_id.find_first_of("\\/") != std::string::npos || p.language_id == "..")
        return std::string();
    return join_tail(p.language_id.empty() ? marker : marker + "/" + p.language_id, tail);
}

const std::string& resource_folder() {
    return paths().resource_folder;
}

void set_resource_folder(const std::string& folder) {
    std::string f = folder;
    // join_tail writes its own slash before each part, so one kept here would be doubled.
    if (!f.empty() && (f.back() == '/' || f.back() == '\\'))
        f.pop_back();
    paths().resource_folder = f;
}

const std::string& language_id() {
    return paths().language_id;
}
void set_language_id(const std::string& id) {
    paths().language_id = id;
}

const std::string& data_path() {
    return paths().data;
}

void set_data_path(const std::string& path) {
    std::string d = path;
    // An empty text stays the current folder: "/" would put the data folder at the root.
    if (!d.empty() && d.back() != '/' && d.back() != '\\')
        d += '/';
    paths().data = d;
}

const std::string& game_data_path() {
    return paths().game_data;
}
void set_game_data_path(const std::string& path) {
    paths().game_data = path;
}

void reset_path_manager_for_tests(const std::string& program) {
    paths() = Paths();
    paths().program_for_tests = program;
}

} // namespace tarvo::popcap
