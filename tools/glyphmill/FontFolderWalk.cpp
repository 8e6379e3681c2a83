/*
 * Parses the command line and walks the font folder depth first, handing each descriptor to one
 * DescriptorConverter. That converter is passed by reference through the recursion because it
 * keeps image counts and rewritten lists for the whole run. In every folder, recovery comes before
 * conversion, and a failed descriptor is reported without stopping the walk.
 */
#include "tools/glyphmill/FontFolderWalk.h"

#include "platform/os/Files.h"

#include <algorithm>

namespace tarvo::glyphmill {

namespace {

bool is_help(const std::string& arg) {
    return arg == "-h" || arg == "-help" || arg == "-?";
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

void print_help(std::ostream& out) {
    out << "Commands: \n"
        << "-truncate Truncate font textures \n"
        << "-help -h -? Current help screen\n"
        << "\n";
    out.flush();
}

bool walk_font_folder(const std::string& folder, bool truncate, DescriptorConverter& converter,
                      std::ostream& out) {
    std::vector<os::DirEntry> entries;
    if (!os::list_directory(folder, "*.*", &entries))
        return true;
    // Fonts an interrupted run left half done are settled before any descriptor here reads
    // their images.
    std::vector<std::string> names;
    // Names are gathered unfiltered so that hidden journals reach recover_folder, although the
    // loop below skips names with a leading dot.
    for (const os::DirEntry& entry : entries)
        names.push_back(entry.name);
    converter.recover_folder(folder, names);
    for (const os::DirEntry& entry : entries) {
        const std::string& name = entry.name;
        // This also keeps the recursion out of "." and "..", should the listing hold them.
        if (name.empty() || name[0] == '.')
            continue;
        const std::string path = folder + "/" + name;
        const bool directory = (entry.attributes & os::attr_directory) != 0;
        if (directory && !contains(name, ".svn") && !contains(name, ".bak")) {
            walk_font_folder(path, truncate, converter, out);
            continue;
        }
        if (!contains(name, ".txt"))
            continue;
        out << name;
        out << (converter.convert_font_descriptor(path, truncate) ? " - OK!" : " - Error!") << "\n";
        out.flush();
    }
    return true;
}

int run_glyphmill(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty() || (args.size() == 1 && is_help(args[0]))) {
        print_help(out);
        return 0;
    }
    bool truncate = false;
    // Options count in any position, and help wins before a file is touched: "fonts -truncate -?"
    // only prints the help.
    for (const std::string& arg : args) {
        if (arg == "-truncate")
            truncate = true;
        if (is_help(arg)) {
            print_help(out);
            return 0;
        }
    }
    if (!args[0].empty()) {
        // The folder is also the converter's root, which bounds the files a conversion may use.
        DescriptorConverter converter(args[0]);
        walk_font_folder(args[0], truncate, converter, out);
    }
    return 0;
}

} // namespace tarvo::glyphmill
