// Writes the demo data folder into a program folder: the application description, the
// publisher and the language. Files that exist are left alone, so they can be edited.
//   democontent <program folder>
#include "platform/os/Files.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct DemoFile {
    const char* name;
    const char* content;
};

const DemoFile demo_files[] = {
    {"Data/properties.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                            "<properties>\n"
                            "  <app\n"
                            "    ProdName=\"Findwell\"\n"
                            "    ProductVersion=\"0.1\"/>\n"
                            "</properties>\n"},
    {"Data/publisher.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                           "<publisher>\n"
                           "  <path\n"
                           "    folder=\"Demo\"/>\n"
                           "</publisher>\n"},
    {"Data/language_id.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                             "<language\n"
                             "  lang=\"en\"/>\n"},
};

// Skins: the English skin with its texts and the common skin, read at start-up. The layout of
// every screen lives here as the screens come.
std::vector<DemoFile> skin_demo_files() {
    return {
        {"Data/skin_en.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                             "<menu>\n"
                             "  <main\n"
                             "    position=\"0; 0\"\n"
                             "    dimensions=\"1024; 768\"/>\n"
                             "</menu>\n"},
        {"Data/en.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                        "<menu>\n"
                        "  <window_name>Findwell</window_name>\n"
                        "</menu>\n"},
        {"Data/common_skin.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                                 "<menu>\n"
                                 "  <textspotprop_path\n"
                                 "    value=\"menu/text_spots\"/>\n"
                                 "</menu>\n"},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: democontent <program folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    std::vector<DemoFile> files(std::begin(demo_files), std::end(demo_files));
    const std::vector<DemoFile> skins = skin_demo_files();
    files.insert(files.end(), skins.begin(), skins.end());
    for (const DemoFile& f : files) {
        const std::string path = root + "/" + f.name;
        // Looked up as the game reads it, without regard to case.
        if (tarvo::os::path_exists(path))
            continue;
        // Whole or not at all: a file left half written would be kept as it is by every later
        // run.
        const std::string folder = path.substr(0, path.rfind('/'));
        if (!tarvo::os::create_folders(folder) ||
            !tarvo::os::write_file_safely(path, f.content, std::strlen(f.content))) {
            std::fprintf(stderr, "democontent: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
