// findwell in a real window under xvfb-run: opens, runs its loop for a few seconds in 3D and in
// 2D mode, writes a screenshot on F11 (sent with xdotool) and exits 0 when asked to close.
#include "platform/sexy/graphics/ImageLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <elf.h>

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return v;
}

// Counts the pixels of an X window dump (four bytes a pixel, as Xvfb's 24-bit screen gives)
// whose red, green and blue are all above 200: the overlay's white text.
int white_pixels(const std::string& xwd) {
    if (xwd.size() < 100)
        return -1;
    const std::uint32_t header = big_endian(xwd, 0);
    const std::uint32_t width = big_endian(xwd, 16), height = big_endian(xwd, 20);
    const std::uint32_t byte_order = big_endian(xwd, 28);
    const std::uint32_t line = big_endian(xwd, 48);
    const std::uint32_t colors = big_endian(xwd, 76);
    const std::size_t data = header + colors * 12;
    if (width == 0 || line != width * 4 || xwd.size() < data + std::size_t(line) * height)
        return -1;
    int count = 0;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = data + std::size_t(y) * line + x * 4;
            const auto b = [&](int i) { return static_cast<unsigned char>(xwd[at + i]); };
            // LSBFirst: B G R X; MSBFirst: X R G B.
            const int r = byte_order == 0 ? b(2) : b(1), g = b(byte_order == 0 ? 1 : 2),
                      bl = byte_order == 0 ? b(0) : b(3);
            if (r > 200 && g > 200 && bl > 200)
                ++count;
        }
    return count;
}

// The end of the program's loaded segments, as an offset from its load address; 0 when the file
// is no 64-bit ELF program.
std::uint64_t loaded_image_end(const fs::path& program) {
    std::ifstream in(program, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return 0;
    std::uint64_t end = 0;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        in.seekg(static_cast<std::streamoff>(header.e_phoff + i * header.e_phentsize));
        if (!in.read(reinterpret_cast<char*>(&segment), sizeof segment))
            return 0;
        if (segment.p_type == PT_LOAD)
            end = std::max<std::uint64_t>(end, segment.p_vaddr + segment.p_memsz);
    }
    return end;
}

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

struct Mode {
    bool is3d;
    bool fullscreen;
};

class WindowRun : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        std::string pattern = fs::temp_directory_path().string() + "/tarvo-window-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!HasFailure())
            fs::remove_all(root, ignored);
    }

    // A program folder with its own copy of findwell and the demo data folder.
    void make_program_folder(const Mode& mode) {
        fs::copy_file(TARVO_FINDWELL, root / "findwell");
        ASSERT_EQ(std::system(
                      ("'" + std::string(TARVO_DEMOCONTENT) + "' '" + root.string() + "'").c_str()),
                  0);
        write(root / "findwell.log.ini", "[!] =*\n[*] e=* w=* i=*\n");
        // The player's display choice.
        write(root / "home/Tarvo77/Findwell/Demo/config/config_user.cfg.xml",
              std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
                          "  <screen\r\n    full_screen=\"") +
                  (mode.fullscreen ? "true" : "false") + "\"\r\n    acceleration_3d=\"" +
                  (mode.is3d ? "true" : "false") + "\"/>\r\n</root>\r\n");
        write(root / "drive.sh",
              "#!/bin/sh\n"
              "cd \"$(dirname \"$0\")\"\n"
              "./findwell 2> findwell.err & pid=$!\n"
              // xdotool gives up on a window that goes while it walks the tree (the window is
              // made again during start-up): it asks again instead of waiting once.
              "n=0\n"
              "until xdotool search --name 'Findwell' > /dev/null 2>&1; do\n"
              "  n=$((n + 1)); [ $n -ge 60 ] && { kill -9 $pid; exit 90; }; sleep 0.5\n"
              "done\n"
              "sleep 2\n"
              "wid=$(xdotool search --name 'Findwell' | head -1)\n"
              "xdotool mousemove --window \"$wid\" 200 150\n"
              "sleep 0.5\n"
              "xdotool key F3\n"
              "sleep 1.5\n"
              "xdotool key F11\n"
              "sleep 1\n"
              "xwd -root -silent > screen.xwd\n"
              "kill -TERM $pid\n"
              "wait $pid\n");
        fs::permissions(root / "drive.sh", fs::perms::owner_all, fs::perm_options::add);
    }

    int run() {
        const std::string command =
            "cd '" + root.string() + "' && env XDG_DATA_HOME='" + (root / "home").string() +
            "' SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=1:log_path='" +
            (root / "asan").string() +
            "' LSAN_OPTIONS=exitcode=0 timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' "
            "./drive.sh";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Leaks that the display libraries keep are theirs; a leak reached through our own code
    // names a frame inside findwell.
    void expect_no_leak_of_ours() {
        // The sanitizer names a frame in memory it cannot place (code a library made at run
        // time) after the module mapped below it, which may be findwell: such a frame lies
        // beyond the program's loaded image.
        const std::uint64_t end = loaded_image_end(root / "findwell");
        ASSERT_GT(end, 0u);
        for (const auto& entry : fs::directory_iterator(root)) {
            if (entry.path().filename().string().rfind("asan.", 0) != 0)
                continue;
            const std::string report = read(entry.path());
            EXPECT_EQ(report.find("AddressSanitizer: heap"), std::string::npos) << report;
            std::istringstream lines(report);
            std::string line;
            while (std::getline(lines, line)) {
                if (line.find(" #") == std::string::npos)
                    continue;
                EXPECT_EQ(line.find(TARVO_SOURCE_DIR), std::string::npos) << report;
                const std::size_t at = line.find("/findwell+0x");
                if (at != std::string::npos) {
                    EXPECT_GE(std::stoull(line.substr(at + 12), nullptr, 16), end) << report;
                }
            }
        }
    }

    fs::path root;
};

} // namespace

TEST_P(WindowRun, OpensRunsTakesAScreenshotAndClosesCleanly) {
    ASSERT_TRUE(have("xvfb-run")) << "xvfb-run is needed (scripts/deps.sh test)";
    ASSERT_TRUE(have("xdotool")) << "xdotool is needed (scripts/deps.sh test)";
    ASSERT_TRUE(have("xwd")) << "xwd is needed (scripts/deps.sh test)";
    const Mode mode = GetParam();
    const bool is3d = mode.is3d;
    make_program_folder(mode);
    EXPECT_EQ(run(), 0) << read(root / "findwell.err");

    // The log is in the per-user folder, not beside the program.
    const fs::path user = root / "home/Tarvo77/Findwell";
    EXPECT_FALSE(fs::exists(root / "findwell.log"));
    const std::string log = read(user / "Demo/findwell.log");
    EXPECT_NE(log.find(std::string("[] findwell: ") + (is3d ? "3D" : "2D") + " mode, 1024 x 768" +
                       (mode.fullscreen ? ", full screen" : ", windowed")),
              std::string::npos)
        << log;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("main loop ended after (\\d+) updates")))
        << log;
    // The loop ran; how many updates a loaded machine fits into these seconds is no measure of it.
    EXPECT_GT(std::stoi(m[1].str()), 0);
    // The demo data's start-up resources loaded, and no soft check complained on the way.
    EXPECT_NE(log.find("[] Resource group Init: 2 images, 0 sounds, 1 fonts"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("EXPECT: "), std::string::npos) << log;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
        EXPECT_EQ(line.rfind("[", 0), 0u) << line;

    // The frame reached the screen: black with the frame-rate overlay's white text. Without a
    // window manager under xvfb a full-screen window keeps its size while SDL draws for the
    // whole screen, so only windowed runs can be looked at.
    if (!mode.fullscreen) {
        EXPECT_GT(white_pixels(read(root / "screen.xwd")), 100);
    }

    EXPECT_TRUE(fs::exists(user / "Demo/config/config_user.cfg.xml"));
    EXPECT_TRUE(fs::exists(user / "Demo/saves/stats.dat"));
    const fs::path shot = user / "_screenshots/image1.png";
    ASSERT_TRUE(fs::exists(shot));
    auto image = ImageLib::GetImage(shot.string(), false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 1024);
    EXPECT_EQ(image->GetHeight(), 768);
    expect_no_leak_of_ours();
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowRun,
                         ::testing::Values(Mode{true, false}, Mode{false, false}, Mode{false, true},
                                           Mode{true, true}),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return std::string(info.param.is3d ? "Mode3D" : "Mode2D") +
                                    (info.param.fullscreen ? "FullScreen" : "Windowed");
                         });
