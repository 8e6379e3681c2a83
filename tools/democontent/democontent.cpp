// Writes the demo data folder into a program folder: the application description, the
// publisher and the language. Files that exist are left alone, so they can be edited.
//   democontent <program folder>
#include "platform/os/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

// Writes a file unless it exists; false when it cannot be written.
bool write_demo_file(const std::string& path, const std::string& content) {
    if (tarvo::os::path_exists(path))
        return true;
    const std::string folder = path.substr(0, path.rfind('/'));
    return tarvo::os::create_folders(folder) &&
           tarvo::os::write_file_safely(path, content.data(), content.size());
}

// Sound: generated tones as 16-bit mono WAV files (no Ogg: that would need an encoder), and the
// music playlist the game starts with.
std::string demo_wav(const std::vector<double>& notes_hz, double note_seconds, double loudness) {
    const int rate = 22050;
    const std::size_t note_frames = static_cast<std::size_t>(note_seconds * rate);
    std::string samples;
    for (double hz : notes_hz)
        for (std::size_t i = 0; i < note_frames; ++i) {
            // A soft attack and a decay, so that the notes do not click.
            const double t = static_cast<double>(i) / rate;
            const double envelope = std::min(1.0, t * 50.0) * std::exp(-3.0 * t / note_seconds);
            const auto v = static_cast<std::int16_t>(loudness * 32767.0 * envelope *
                                                     std::sin(2.0 * M_PI * hz * t));
            samples += static_cast<char>(v & 0xFF);
            samples += static_cast<char>((v >> 8) & 0xFF);
        }
    std::string wav = "RIFF";
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            wav += static_cast<char>((value >> (8 * b)) & 0xFF);
    };
    put(static_cast<std::uint32_t>(36 + samples.size()), 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

bool write_demo_sounds(const std::string& root) {
    const std::vector<double> theme = {261.63, 329.63, 392.00, 523.25, 392.00, 329.63,
                                       293.66, 349.23, 440.00, 587.33, 440.00, 349.23};
    return write_demo_file(root + "/Data/Music/theme.wav", demo_wav(theme, 0.3, 0.2)) &&
           write_demo_file(root + "/Data/Sounds/click.wav", demo_wav({880.0}, 0.06, 0.3)) &&
           // Entries are relative to the program's folder; lines end as on Windows.
           write_demo_file(root + "/Data/Music/playlist.txt", "Data/Music/theme.wav\r\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: democontent <program folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    for (const DemoFile& f : demo_files) {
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
    if (!write_demo_sounds(root)) {
        std::fprintf(stderr, "democontent: cannot write the demo sounds\n");
        return 1;
    }
    return 0;
}
