#pragma once
// A program folder in a temporary folder with its own findwell and demo data, and a run of its
// driver script under xvfb-run; with the file, X window dump and leak report helpers the
// whole-program window runs share.
#include "Core/CampaignKinds.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/ProfilesManager.h"
#include "Core/ResultsManager.h"
#include "Core/Session.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/support/TimeScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <elf.h>
#include <stdlib.h>
#include <sys/wait.h>

namespace tarvo::test::window {

namespace fs = std::filesystem;

inline std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// The lines of a program's log written at error level, one a line; empty when there are none.
inline std::string error_lines(const std::string& log) {
    std::istringstream lines(log);
    std::string line, found;
    while (std::getline(lines, line))
        if (line.find("] error: ") != std::string::npos)
            found += line + "\n";
    return found;
}

inline std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return v;
}

// An X window dump (four bytes a pixel, as Xvfb's 24-bit screen gives) as ARGB pixels; empty
// when the dump is not of that kind.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

inline Picture decode_xwd(const std::string& xwd) {
    Picture p;
    if (xwd.size() < 100)
        return p;
    const std::uint32_t header = big_endian(xwd, 0);
    const std::uint32_t width = big_endian(xwd, 16), height = big_endian(xwd, 20);
    const std::uint32_t byte_order = big_endian(xwd, 28);
    const std::uint32_t line = big_endian(xwd, 48);
    const std::uint32_t colors = big_endian(xwd, 76);
    const std::size_t data = header + colors * 12;
    if (width == 0 || line != width * 4 || xwd.size() < data + std::size_t(line) * height)
        return p;
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(height);
    p.argb.reserve(std::size_t(width) * height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = data + std::size_t(y) * line + x * 4;
            const auto b = [&](int i) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(xwd[at + i]));
            };
            // LSBFirst: B G R X; MSBFirst: X R G B.
            const std::uint32_t r = byte_order == 0 ? b(2) : b(1), g = b(byte_order == 0 ? 1 : 2),
                                bl = byte_order == 0 ? b(0) : b(3);
            p.argb.push_back(0xFF000000u | r << 16 | g << 8 | bl);
        }
    return p;
}

// The pixels of a picture that pass a test of red, green and blue.
inline std::size_t count(const Picture& p, const std::function<bool(int, int, int)>& test) {
    std::size_t n = 0;
    for (std::uint32_t c : p.argb)
        if (test(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF))
            ++n;
    return n;
}

// Pixels inside the rectangle of a screenshot whose red, green and blue pass the test.
inline int pixels_where(const ImageLib::Image& shot, int left, int top, int right, int bottom,
                        const std::function<bool(int, int, int)>& test) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t c = shot.GetBits()[y * shot.GetWidth() + x];
            n += test(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255)) ? 1 : 0;
        }
    return n;
}

// The pixels of the rectangle in which two shots of one size differ by more than 24 in any
// channel.
inline int changed_pixels(const ImageLib::Image& a, const ImageLib::Image& b, int left, int top,
                          int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t p = a.GetBits()[y * a.GetWidth() + x];
            const std::uint32_t q = b.GetBits()[y * b.GetWidth() + x];
            for (int shift : {0, 8, 16})
                if (std::abs(int(p >> shift & 255) - int(q >> shift & 255)) > 24) {
                    ++n;
                    break;
                }
        }
    return n;
}

// The pixels whose red, green and blue are all above 200: the overlay's white text.
inline int white_pixels(const std::string& xwd) {
    const Picture p = decode_xwd(xwd);
    if (p.argb.empty())
        return -1;
    return static_cast<int>(
        count(p, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }));
}

// The end of the program's loaded segments, as an offset from its load address; 0 when the file
// is no 64-bit ELF program.
inline std::uint64_t loaded_image_end(const fs::path& program) {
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

inline bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

struct Mode {
    bool is3d;
    bool fullscreen;
};

// After an F11: a loaded machine may take seconds to write the picture, and a close or the
// next step before it would lose it or change it. Waits for screenshot `number` (any when
// 0), then a moment for its end.
inline std::string wait_for_screenshot(int number = 0) {
    const std::string file = number > 0 ? "image" + std::to_string(number) + ".png" : "*.png";
    return "n=0\n"
           "until ls home/Tarvo77/Findwell/_screenshots/" +
           file +
           " > /dev/null 2>&1; do\n"
           "  n=$((n + 1)); [ $n -ge 60 ] && break; sleep 0.5\n"
           "done\n"
           "sleep 1.5\n";
}

// The shell steps a driver uses once the program runs as $pid: the log in $log; `wait_for
// PATTERN [COUNT]` waits until the log holds COUNT such lines (once by default), else writes
// "no PATTERN" to "status" and ends the program; `shot` presses F11 and waits until its picture
// (the next number) is written: late on a loaded machine, and the next step would change what
// it shows.
inline std::string driver_steps() {
    return "log=home/Tarvo77/Findwell/Demo/findwell.log\n"
           "wait_for() {\n"
           "  n=0\n"
           "  until [ \"$(cat $log 2> /dev/null | grep -c \"$1\")\" -ge \"${2:-1}\" ]; do\n"
           "    n=$((n + 1)); [ $n -ge 240 ] && { echo \"no $1\" > status; kill -9 $pid; exit; }\n"
           "    sleep 0.5\n"
           "  done\n"
           "  sleep 1.5\n"
           "}\n"
           "shots=0\n"
           "shot() {\n"
           "  shots=$((shots + 1)); xdotool key F11; n=0\n"
           "  until [ -f home/Tarvo77/Findwell/_screenshots/image$shots.png ]; do\n"
           "    n=$((n + 1)); [ $n -ge 60 ] && break; sleep 0.5\n"
           "  done\n"
           "  sleep 0.5\n"
           "}\n";
}

// A program folder in a temporary folder, with its per-user folder inside, and a run of its
// driver script under xvfb-run.
class ProgramRun : public ::testing::Test {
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

    // A program folder with its own findwell (a link, or a copy) and the demo data folder.
    void make_program_folder(const Mode& mode) {
        // A link where the file system allows one: the sanitized program is large, and a few
        // runs at once each holding a copy can fill a small disk.
        std::error_code no_link;
        fs::create_hard_link(TARVO_FINDWELL, root / "findwell", no_link);
        if (no_link)
            fs::copy_file(TARVO_FINDWELL, root / "findwell");
        ASSERT_EQ(std::system(
                      ("'" + std::string(TARVO_DEMOCONTENT) + "' '" + root.string() + "'").c_str()),
                  0);
        write(root / "findwell.log.ini", "[!] =*\n[*] e=* w=* i=*\n");
        // The menu plays its night animation from 20:00 to 05:59 when the file exists: without
        // it every run sees the day one, so the pictures the runs check do not follow the clock.
        fs::remove(root / "Data/Gui/Screens/MainMenu/animation_night.a3d");
        // The demo level opens with its story dialog; runs about something else play it without.
        if (!keep_start_dialog) {
            const fs::path level = root / "Data/Logic/Levels/demo.xml";
            std::string text = read(level);
            const std::string dialog = " start_dialog_id=\"demo_start\"";
            const std::size_t at = text.find(dialog);
            ASSERT_NE(at, std::string::npos) << "the demo level has no start dialog";
            write(level, text.erase(at, dialog.size()));
        }
        // The logos take a quarter of a minute and only the runs about them need them.
        if (!keep_logos)
            write(root / "config/config.cfg.xml",
                  "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
                  "  <debug skip_logo=\"true\"/>\r\n</root>\r\n");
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
              // The frame loop runs once the main menu is shown; a loaded machine may take
              // long to get there, so the driver waits for it rather than for a time.
              "log=home/Tarvo77/Findwell/Demo/findwell.log\n"
              "n=0\n"
              "until grep -q 'skin_path = \"menu/main\"' $log 2> /dev/null; do\n"
              "  n=$((n + 1)); [ $n -ge 180 ] && break; sleep 0.5\n"
              "done\n"
              "sleep 2\n"
              "wid=$(xdotool search --name 'Findwell' | head -1)\n" +
                  type_first_player() +
                  "sleep 1\n"
                  "xdotool mousemove --window \"$wid\" 200 150\n"
                  "sleep 0.5\n"
                  "xdotool key F3\n"
                  "sleep 1.5\n"
                  "xdotool key F11\n" +
                  wait_for_screenshot() +
                  "xwd -root -silent > screen.xwd\n"
                  "kill -TERM $pid\n"
                  "wait $pid\n");
        fs::permissions(root / "drive.sh", fs::perms::owner_all, fs::perm_options::add);
    }

    // The first run's new-player question answered with the name (the window's id in $wid, the
    // program's log in $log): typed once the question is up and its show effect, which takes
    // no keys, is over; late on a slow display.
    static std::string type_first_player(const std::string& name = "Player") {
        return "n=0\n"
               "until grep -q 'show effect over on \"menu/dialogs/message\"' $log "
               "2> /dev/null; do\n"
               "  n=$((n + 1)); [ $n -ge 240 ] && break; sleep 0.5\n"
               "done\n"
               "sleep 0.5\n"
               // Typed again, over what a slow first try left, until the question goes.
               "n=0\n"
               "until grep -q 'on_deactivated(), skin_path = \"menu/dialogs/message\"' $log; do\n"
               "  n=$((n + 1)); [ $n -ge 10 ] && break\n"
               "  xdotool key --delay 50 --repeat 12 BackSpace\n"
               "  xdotool type --delay 100 " +
               name +
               "; sleep 0.5; xdotool key Return; sleep 3\n"
               "done\n";
    }
    // Shell lines that switch on the development start in the program's configuration, which
    // a test may have written already: once a player is logged in, the menu opens the campaign
    // and plays its first open level's game at once, without the level's story actions.
    static std::string start_first_level_at_once() {
        return "cfg=config/config.cfg.xml\n"
               "if [ ! -f $cfg ]; then mkdir -p config; printf '<?xml version=\"1.0\" "
               "encoding=\"windows-1251\"?>\\r\\n<root>\\r\\n</root>\\r\\n' > $cfg; fi\n"
               "if grep -q '<debug' $cfg; then\n"
               "  sed -i '0,/<debug/s//<debug play_all_game_actions=\"true\"/' $cfg\n"
               "else\n"
               "  sed -i 's|</root>|  <debug play_all_game_actions=\"true\"/>\\r\\n</root>|' $cfg\n"
               "fi\n";
    }

    // A driver that starts the program, names the first player, plays its first level, runs
    // the shell steps in the level (the window's id in $wid; with the steps of driver_steps),
    // writes the F11 screenshot and ends the program, leaving
    // its exit status in "status" ("no ..." when a step never came).
    void write_level_driver(const std::string& in_level) {
        write(root / "drive.sh", "#!/bin/sh\n"
                                 "cd \"$(dirname \"$0\")\"\n" +
                                     start_first_level_at_once() +
                                     "./findwell 2> findwell.err & pid=$!\n" + driver_steps() +
                                     "wait_for 'skin_path = \"menu/main\"'\n"
                                     "wid=$(xdotool search --name 'Findwell' | head -1)\n" +
                                     type_first_player() + "wait_for 'GameScreen::on_activated'\n" +
                                     in_level + "xdotool key F11\n" + wait_for_screenshot() +
                                     "kill -TERM $pid\n"
                                     "wait $pid; echo $? > status\n");
        fs::permissions(root / "drive.sh", fs::perms::owner_all, fs::perm_options::add);
    }

    // The steps of a chest won in the mini-games room, for write_level_driver: a screenshot of
    // the room, a click on the chest's middle, its lesson's OK until the game is back on top,
    // then the game's winning steps, a click once "Well done!" shows and the pointer away for
    // the closing screenshot of the room. The game's screen is the mini-game screen unless its
    // settings name another skin; a game without a lesson of its own starts with its screen.
    static std::string win_chest(int x, int y, const std::string& winning,
                                 const std::string& screen = "MiniGameScreen", bool lesson = true) {
        const std::string at = "xdotool mousemove --window \"$wid\" ";
        const std::string open = at + "40 700\nsleep 1\nshot\n" + at + std::to_string(x) + " " +
                                 std::to_string(y) + " click 1\n";
        const std::string leave = at +
                                  "512 700 click 1\n"
                                  "wait_for 'GameScreen::on_activated' 2\n" +
                                  at + "40 700\nsleep 2\n";
        if (!lesson)
            return open + "wait_for 'on_activated(), skin_path = \"menu/" + screen + "\"'\n" +
                   winning + leave;
        return open +
               "wait_for 'skin_path = \"menu/empty_screen\"'\n"
               "n=0\n"
               "until [ \"$(grep -c 'on_activated(), skin_path = \"menu/" +
               screen +
               "\"' $log)\" -ge 2 ]; do\n"
               "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no close' > status; kill -9 $pid; "
               "exit; }\n  " +
               at +
               "511 418 click 1\n"
               "  sleep 0.5\n"
               "done\n" +
               winning + leave;
    }
    // After a run of win_chest: the room's two screenshots kept under the stem's names, and
    // the chest in that rectangle changed between them (its lid open).
    void expect_chest_opened(const std::string& stem, int left, int top, int right, int bottom) {
        const fs::path before = kept_screenshot(stem + "_shut.png", 1);
        const fs::path after = kept_screenshot(stem + "_won.png", 2);
        ASSERT_FALSE(before.empty() || after.empty()) << "a screenshot is missing";
        auto shut = ImageLib::GetImage(before.string(), false);
        auto open = ImageLib::GetImage(after.string(), false);
        ASSERT_TRUE(shut && open);
        ASSERT_EQ(shut->GetWidth(), 1024);
        EXPECT_GT(changed_pixels(*shut, *open, left, top, right, bottom), 500)
            << "the chest opened";
    }

    // The campaign's first level played from another level file of the demo.
    void make_first_level(const std::string& level_file) {
        const fs::path campaign = root / "Data/Logic/Levels/campaign.xml";
        std::string text = read(campaign);
        const std::string first = "fname=\"demo\"/>";
        ASSERT_NE(text.find(first), std::string::npos);
        text.replace(text.find(first), first.size(), "fname=\"" + level_file + "\"/>");
        write(campaign, text);
    }
    // The run's F11 screenshot of that number (the first one unless told), copied into the
    // build folder under that name for a look; empty when the run wrote none.
    fs::path kept_screenshot(const std::string& name, int number = 1) {
        const fs::path shot =
            root / ("home/Tarvo77/Findwell/_screenshots/image" + std::to_string(number) + ".png");
        if (!fs::exists(shot))
            return fs::path();
        fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
        const fs::path kept = fs::path(TARVO_TEST_OUTPUT) / name;
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
        return kept;
    }

    // Under ctest many runs share the machine with other tests: llvmpipe's rendering threads,
    // one a processor in each run, would only contend, and a frame waits for its slowest
    // thread (a stall of two seconds reads as a hurried click). The driver draws on the
    // program's own thread, as the gl tests have it.
    // The drivers' waits are counted in sleeps: a "sleep" ahead of the system's on the run's
    // path sleeps each time TARVO_TIME_SCALE times as long, which stretches every wait, limit
    // and pause of a driver alike. The whole run's limit, for a driver that hangs, stays under
    // the window runs' per-test one (1,800 seconds, scaled alike), so that such a run still
    // fails with its own output.
    int run(int seconds = 540) {
        write(root / "bin/sleep", "#!/bin/sh\n"
                                  "i=0\n"
                                  "while [ $i -lt \"${TARVO_TIME_SCALE:-1}\" ]; do\n"
                                  "  /bin/sleep \"$@\" || exit\n"
                                  "  i=$((i + 1))\n"
                                  "done\n");
        fs::permissions(root / "bin/sleep", fs::perms::owner_all, fs::perm_options::add);
        const std::string command =
            "cd '" + root.string() + "' && env PATH='" + (root / "bin").string() +
            ":'\"$PATH\" XDG_DATA_HOME='" + (root / "home").string() +
            "' LP_NUM_THREADS=0 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=1:log_path='" +
            (root / "asan").string() + "' LSAN_OPTIONS=exitcode=0 " +
            tarvo::test::time_scale_variable() + " timeout " +
            tarvo::test::scaled_seconds(seconds) +
            " xvfb-run -a -s '-screen 0 1280x1024x24' "
            "./drive.sh";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The run's log has no line at error level; a failure names those lines.
    void expect_no_error_in_log() {
        const std::string errors =
            error_lines(read(root / "home/Tarvo77/Findwell/Demo/findwell.log"));
        EXPECT_TRUE(errors.empty()) << "lines at error level:\n" << errors;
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

    // The per-user folder's only profile, of that name, read back; its progress and the demo
    // campaign (not yet attached to each other) go to the check.
    void expect_only_player(const fs::path& user, const std::string& name,
                            const std::function<void(game::core::CampaignProgressBase&,
                                                     game::core::CampaignBase*)>& check) {
        using namespace tarvo::game::core;
        tarvo::popcap::app_config_values().set("levels/@dir",
                                               (root / "data/logic/levels").string());
        testing_reset_campaign_xml();
        const std::unique_ptr<CampaignBase> campaign = create_campaign(campaign_type());
        [&] {
            ProfilesManager profiles;
            profiles.set_path((user / "saves/profiles.dat").string());
            ASSERT_EQ(profiles.count(), 1u);
            EXPECT_EQ(profiles.profile_at(0)->name(), name);
            const auto player = profiles.profile_at(0)->property<CampaignPlayer>();
            ASSERT_TRUE(player && player->progress());
            check(*player->progress(), campaign.get());
        }();
        testing_reset_campaign_xml();
    }

    // A first run logs in a new player "Player" at the start of the demo campaign and fills
    // the best results with the skin's ten names.
    void expect_first_player_and_default_results(const fs::path& user) {
        using namespace tarvo::game::core;
        expect_only_player(user, "Player",
                           [](CampaignProgressBase& progress, CampaignBase* campaign) {
                               EXPECT_EQ(progress.score(game::logic::score_kind_money), 100)
                                   << "the money to start with";
                               progress.attach(campaign, nullptr);
                               const std::vector<LevelId> active = progress.levels_active();
                               ASSERT_EQ(active.size(), 1u);
                               EXPECT_EQ(active[0].str(), std::string("0;0"));
                           });
        ResultsManager results((user / "saves/results.bin").string(), 10);
        EXPECT_EQ(results.top(best_results_key, 100).size(), 10u);
    }

    fs::path root;
    // Set before make_program_folder: the demo level keeps its opening dialog.
    bool keep_start_dialog = false;
    // Runs that look at the logos set it before make_program_folder.
    bool keep_logos = false;
};

} // namespace tarvo::test::window
