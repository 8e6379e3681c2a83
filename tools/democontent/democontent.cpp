// Writes the demo data folder into a program folder: the application description, the
// publisher and the language. Files that exist are left alone, so they can be edited.
//   democontent <program folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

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

// Whole or not at all: a file left half written would be kept as it is by every later run.
bool write_file(const fs::path& path, const char* content) {
    const fs::path temp = path.string() + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out)
        return false;
    const std::size_t size = std::strlen(content);
    bool ok = std::fwrite(content, 1, size, out) == size && std::fflush(out) == 0 &&
              ::fsync(::fileno(out)) == 0;
    ok = std::fclose(out) == 0 && ok;
    std::error_code error;
    if (ok)
        fs::rename(temp, path, error);
    if (!ok || error) {
        fs::remove(temp, error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: democontent <program folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    for (const DemoFile& f : demo_files) {
        const fs::path path = root / f.name;
        std::error_code error;
        if (fs::exists(path, error))
            continue;
        fs::create_directories(path.parent_path(), error);
        if (!write_file(path, f.content)) {
            std::fprintf(stderr, "democontent: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
