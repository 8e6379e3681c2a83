// findwell in a real window under xvfb-run: opens, runs its loop for a few seconds in 3D and in
// 2D mode, writes a screenshot on F11 (sent with xdotool) and exits 0 when asked to close.
#include "Core/CampaignKinds.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/ProfilesManager.h"
#include "Core/ResultsManager.h"
#include "Core/Session.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class WindowRun : public ProgramRun, public ::testing::WithParamInterface<Mode> {};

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
    // Xvfb has no window manager to grant a full screen: the game falls back to a window.
    EXPECT_NE(log.find(std::string("[] findwell: ") + (is3d ? "3D" : "2D") +
                       " mode, 1024 x 768, windowed"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Full screen was not granted") != std::string::npos, mode.fullscreen) << log;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("main loop ended after (\\d+) updates")))
        << log;
    // The loop ran; how many updates a loaded machine fits into these seconds is no measure of it.
    EXPECT_GT(std::stoi(m[1].str()), 0);
    // The demo data's start-up resources loaded, and no soft check complained on the way.
    EXPECT_NE(log.find("[] Resource group Init: 22 images, 0 sounds, 12 fonts"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("EXPECT: "), std::string::npos) << log;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
        EXPECT_EQ(line.rfind("[", 0), 0u) << line;

    // The frame reached the screen: black with the frame-rate overlay's white text.
    EXPECT_GT(white_pixels(read(root / "screen.xwd")), 100);

    EXPECT_TRUE(fs::exists(user / "Demo/config/config_user.cfg.xml"));
    EXPECT_TRUE(fs::exists(user / "Demo/saves/stats.dat"));
    expect_first_player_and_default_results(user / "Demo");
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

namespace {

class FirstRun : public ProgramRun {};

} // namespace

// A first run asks for full screen; Xvfb, without a window manager, does not grant it. The game
// plays in a window of its own size, and the menu's buttons answer clicks where they are drawn.
// The demo's clean start, logos included, logs no error.
TEST_F(FirstRun, WithoutAWindowManagerPlaysInAWindowWhoseButtonsAnswerWhereDrawn) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool") && have("xwininfo"))
        << "xvfb-run, xdotool and xwininfo are needed (scripts/deps.sh test)";
    keep_logos = true;
    make_program_folder(Mode{false, true});
    fs::remove(root / "home/Tarvo77/Findwell/Demo/config/config_user.cfg.xml");
    write(root / "drive.sh", "#!/bin/sh\n"
                             "cd \"$(dirname \"$0\")\"\n"
                             "./findwell 2> findwell.err & pid=$!\n" +
                                 driver_steps() +
                                 "wait_for 'skin_path = \"menu/main\"'\n"
                                 "wid=$(xdotool search --name 'Findwell' | head -1)\n" +
                                 type_first_player() +
                                 "wait_for 'on_activated(), skin_path = \"menu/main\"'\n"
                                 "xwininfo -id \"$wid\" > window.txt\n"
                                 // "Options", the right column's top button (DemoMainMenu.cpp).
                                 "xdotool mousemove --window \"$wid\" 872 228 click 1\n"
                                 "wait_for 'skin_path = \"menu/options-screen\"'\n"
                                 "kill -TERM $pid\n"
                                 "wait $pid; echo $? > status\n");
    fs::permissions(root / "drive.sh", fs::perms::owner_all, fs::perm_options::add);
    run();
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err") << log;
    EXPECT_NE(log.find("Full screen was not granted"), std::string::npos) << log;
    EXPECT_EQ(log.find("] error:"), std::string::npos) << log;
    const std::string window = read(root / "window.txt");
    EXPECT_NE(window.find("Width: 1024"), std::string::npos) << window;
    EXPECT_NE(window.find("Height: 768"), std::string::npos) << window;
    expect_no_leak_of_ours();
}

namespace {

// The window's picture as a PNG file.
bool write_png(const Picture& p, const fs::path& path) {
    std::vector<unsigned char> png;
    std::string error;
    if (p.argb.empty() ||
        !ImageLib::codec::encode_png(p.argb.data(), p.width, p.height, &png, &error))
        return false;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

class StartupRun : public ProgramRun {};

} // namespace

// The start of a run on the demo data: the logos, the start-up loading screen (kept on screen
// by "loading_screen/@close_auto" off until its continue button is clicked) and the main menu,
// the first screen of the session controller. The driver dumps the window again and again; the
// test tells the screens apart by their colours, keeps the first picture of each as a PNG in the
// build folder, asks for a click on the logos (which skips them) and on the loading screen, and
// for the end on the menu.
TEST_F(StartupRun, ShowsTheLogosTheLoadingScreenAndTheFirstMenu) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool") && have("xwd"))
        << "xvfb-run, xdotool and xwd are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    write(root / "config/config.cfg.xml",
          "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
          "  <loading_screen\r\n    close_auto=\"false\"/>\r\n</root>\r\n");
    write(root / "drive.sh",
          "#!/bin/sh\n"
          "cd \"$(dirname \"$0\")\"\n"
          "./findwell 2> findwell.err & pid=$!\n"
          "n=0\n"
          "until [ -e quit ]; do\n"
          "  n=$((n + 1)); [ $n -ge 400 ] && { kill -9 $pid; exit 91; }\n"
          // The window is made again during the start-up: it is looked up every time.
          "  wid=$(xdotool search --name 'Findwell' 2> /dev/null | head -1)\n"
          "  if [ -n \"$wid\" ]; then\n"
          "    xwd -id \"$wid\" -silent > probe.tmp 2> /dev/null && mv probe.tmp probe.xwd\n"
          // The continue button of the demo skin.
          "    if [ -e click ]; then\n"
          "      rm -f click\n"
          "      xdotool mousemove --window \"$wid\" 512 684 click 1\n"
          "    fi\n"
          "  fi\n"
          "  sleep 0.25\n"
          "done\n"
          "kill -TERM $pid\n"
          "wait $pid\n");
    int status = -1;
    std::thread driver([&] { status = run(); });

    struct Screen {
        const char* png;
        // What most of the picture shows, and how much of it at least.
        std::function<bool(int, int, int)> looks;
        double least_share;
        bool seen = false;
    };
    Screen screens[] = {
        // The publisher's logo over the window: deep blue with an amber disc.
        {"logos.png", [](int r, int, int b) { return b > r + 30; }, 0.5},
        // The loading screen's violet backdrop.
        {"loading.png", [](int r, int g, int b) { return r > 30 && g < 40 && b > 50; }, 0.8},
        // The main menu's sky and grass, dimmed under the first player's question (which,
        // with the painting board and the buttons, covers a third of the window).
        {"main_menu.png",
         [](int r, int g, int b) {
             return (r < 90 && g > 70 && b > 100) || (g > r + 20 && g > b + 20);
         },
         0.6},
    };
    const fs::path kept = fs::path(TARVO_TEST_OUTPUT) / "startup_screenshots";
    Picture loading;
    for (int i = 0; i < 1000 * tarvo::test::time_scale() && !screens[2].seen; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const Picture picture = decode_xwd(read(root / "probe.xwd"));
        if (picture.width != 1024 || picture.height != 768)
            continue;
        for (Screen& screen : screens) {
            const double part = static_cast<double>(count(picture, screen.looks)) /
                                static_cast<double>(picture.argb.size());
            if (part < screen.least_share)
                continue;
            // One click skips the logos; clicks go on from the loading once it has finished.
            // The loading screen is kept as it was last seen, with its bar grown.
            if (!screen.seen || &screen == &screens[1]) {
                EXPECT_TRUE(write_png(picture, kept / screen.png)) << (kept / screen.png);
                if (!screen.seen && &screen == &screens[0])
                    write(root / "click", "");
            }
            screen.seen = true;
            if (&screen == &screens[1]) {
                loading = picture;
                write(root / "click", "");
            }
        }
    }
    // The menu settled: the game's own pointer (custom cursors are on by default) stands at
    // the last click, its tip on the hot spot, white inside its dark outline.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500 * tarvo::test::time_scale()));
    const Picture settled = decode_xwd(read(root / "probe.xwd"));
    write(root / "quit", "");
    driver.join();
    EXPECT_EQ(status, 0) << read(root / "findwell.err");
    for (const Screen& screen : screens)
        EXPECT_TRUE(screen.seen) << screen.png << " never showed";
    ASSERT_EQ(settled.width, 1024);
    const auto rgb_at = [&settled](int x, int y) { return settled.argb[y * 1024 + x] & 0xFFFFFFu; };
    EXPECT_EQ(rgb_at(514, 692), 0xFAFAFAu) << "the pointer's fill";
    EXPECT_EQ(rgb_at(512, 686), 0x141414u) << "its outline";
    // The last loading picture, under the click that ended it: the progress bar at full width.
    EXPECT_GT(count(loading, [](int r, int g, int b) { return r > 200 && g > 100 && b < 60; }),
              300u * 20u);
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    const std::size_t logos = log.find("LogoScreen: 3 logos");
    const std::size_t loading_on = log.find("skin_path = \"menu/loading\"");
    const std::size_t menu = log.find("skin_path = \"menu/main\"");
    EXPECT_LT(logos, loading_on) << log;
    EXPECT_LT(loading_on, menu) << log;
    EXPECT_NE(menu, std::string::npos) << log;
    EXPECT_EQ(log.find("EXPECT: "), std::string::npos) << log;
    expect_no_leak_of_ours();
}

namespace {

class LevelRun : public ProgramRun {};

} // namespace

// The first player named, the development start opens the campaign map and its first level;
// Space shows the pause screen over it, any key closes it, Esc opens the in-level menu and its
// Exit leaves the level with its saved game and its restart point in the player's folder; the
// map's button of the level finds it where it was left.
TEST_F(LevelRun, PlayPausesLeavesWithTheSavedGameAndComesBack) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    write(root / "drive.sh",
          "#!/bin/sh\n"
          "cd \"$(dirname \"$0\")\"\n" +
              start_first_level_at_once() + "./findwell 2> findwell.err & pid=$!\n" +
              driver_steps() +
              "wait_for 'skin_path = \"menu/main\"' 1\n"
              "wid=$(xdotool search --name 'Findwell' | head -1)\n" +
              // The first player named, then the level through the trophy room.
              type_first_player() +
              "wait_for 'GameScreen::on_activated' 1\n"
              "xdotool key space\n"
              "wait_for 'skin_path = \"menu/dialogs/question\"' 1\n"
              "xdotool key space\n"
              "wait_for 'GameScreen::on_activated' 2\n"
              "xdotool key Escape\n"
              "wait_for 'skin_path = \"menu/dialogs/message\"' 1\n"
              // The menu's Exit, back to the campaign map the level was played from.
              "xdotool mousemove --window \"$wid\" 512 492 click 1\n"
              "wait_for 'on_activated(), skin_path = \"menu/campaign\"' 2\n"
              // The saved game is written as the level's screen goes, which a busy machine may
              // finish after the menu shows.
              "n=0; until ls -R home/Tarvo77/Findwell/Demo/saves/autosave | grep -q 'level_0;0' "
              "|| [ $n -ge 20 ]; do n=$((n + 1)); sleep 0.5; done\n"
              "ls -R home/Tarvo77/Findwell/Demo/saves/autosave > saves.txt\n"
              // The map's button of the demo level (DemoCampaignMap.cpp's layout).
              "xdotool mousemove --window \"$wid\" 200 220 click 1\n"
              "wait_for 'GameScreen::on_activated' 3\n"
              "kill -TERM $pid\n"
              "wait $pid; echo $? > status\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string saves = read(root / "saves.txt");
    EXPECT_NE(saves.find("level_0;0"), std::string::npos) << saves;
    EXPECT_NE(saves.find("restart_for_0;0"), std::string::npos) << saves;
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    // The level found again has its objects' renderers before their shapes are asked for.
    EXPECT_EQ(log.find("EXPECT: renderer"), std::string::npos) << log;
    expect_no_leak_of_ours();
}

// A level left through its menu, then the program started again several times, every second
// start late: each time the menu's "Play" asks about the saved game and "Saved game" brings the
// player back into it, drawn on the screen (not only activated in the log).
TEST_F(LevelRun, SavedGameFromTheMenuComesBackEveryTime) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    const int tries = 4;
    write(root / "drive.sh",
          "#!/bin/sh\n"
          "cd \"$(dirname \"$0\")\"\n" +
              start_first_level_at_once() + driver_steps() +
              "./findwell 2> findwell.err & pid=$!\n"
              "wait_for 'skin_path = \"menu/main\"'\n"
              "wid=$(xdotool search --name 'Findwell' | head -1)\n" +
              type_first_player() +
              "wait_for 'GameScreen::on_activated'\n"
              "xdotool key Escape\n"
              "wait_for 'skin_path = \"menu/dialogs/message\"'\n"
              "xdotool mousemove --window \"$wid\" 512 492 click 1\n"
              "wait_for 'on_activated(), skin_path = \"menu/campaign\"' 2\n"
              "kill -TERM $pid; wait $pid\n"
              "sed -i 's/ play_all_game_actions=\"true\"//' config/config.cfg.xml\n"
              "try=0\n"
              "while [ $try -lt " +
              std::to_string(tries) +
              " ]; do\n"
              "  try=$((try + 1))\n"
              // The last run's log would answer this run's waits before this run has a log
              // and a window of its own: its clicks would then go to no window.
              "  rm -f $log\n"
              // Every second start is late, as on a loaded machine.
              "  if [ $((try % 2)) = 0 ]; then\n"
              "    (sleep 4; exec ./findwell 2> findwell.err) & pid=$!\n"
              "  else\n"
              "    ./findwell 2> findwell.err & pid=$!\n"
              "  fi\n"
              "  wait_for 'on_activated(), skin_path = \"menu/main\"'\n"
              "  wid=$(xdotool search --name 'Findwell' | head -1)\n"
              "  [ -n \"$wid\" ] || { echo \"no window in try $try\" > status; kill -9 $pid; exit; "
              "}\n"
              "  xwd -root -silent > menu$try.xwd\n"
              // "Play", then the question's "Saved game".
              "  n=0\n"
              "  until grep -q 'skin_path = \"menu/dialogs/message\"' $log || [ $n -ge 10 ]; do\n"
              "    n=$((n + 1)); xdotool mousemove --window \"$wid\" 512 548; sleep 1\n"
              "    xdotool click 1; sleep 2\n"
              "  done\n"
              "  wait_for 'show effect over on \"menu/dialogs/message\"'\n"
              "  xdotool mousemove --window \"$wid\" 512 372; sleep 1; xdotool click 1\n"
              "  n=0\n"
              "  until grep -q 'GameScreen::on_activated' $log || [ $n -ge 60 ]; do\n"
              "    n=$((n + 1)); sleep 0.5\n"
              "  done\n"
              "  sleep 4\n"
              "  xwd -root -silent > screen$try.xwd\n"
              "  cp $log log$try.txt\n"
              "  kill -TERM $pid; wait $pid\n"
              "done\n"
              "echo 0 > status\n");
    fs::permissions(root / "drive.sh", fs::perms::owner_all, fs::perm_options::add);
    run(900);
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    for (int t = 1; t <= tries; ++t) {
        SCOPED_TRACE("try " + std::to_string(t));
        const std::string log = read(root / ("log" + std::to_string(t) + ".txt"));
        EXPECT_NE(log.find("GameScreen::on_activated"), std::string::npos) << log;
        const Picture menu = decode_xwd(read(root / ("menu" + std::to_string(t) + ".xwd")));
        const Picture shot = decode_xwd(read(root / ("screen" + std::to_string(t) + ".xwd")));
        ASSERT_FALSE(shot.argb.empty());
        ASSERT_EQ(shot.argb.size(), menu.argb.size());
        // The level's room is on the screen: few of the pictured pixels (those not black in
        // both, the screen around the window) are still the menu's.
        std::size_t pictured = 0, as_menu = 0;
        for (std::size_t i = 0; i < shot.argb.size(); ++i) {
            if (shot.argb[i] == 0xFF000000u && menu.argb[i] == 0xFF000000u)
                continue;
            ++pictured;
            as_menu += shot.argb[i] == menu.argb[i];
        }
        EXPECT_LT(as_menu * 4, pictured) << as_menu << " of " << pictured << " as the menu's";
    }
}

namespace {

class BadDataRun : public WindowRun {};

// A run ended from outside once the main menu shows: what the driver does then, and what the
// log must name.
struct Ending {
    const char* name;
    Mode mode;
    const char* action;
    const char* cause;
};

void PrintTo(const Ending& e, std::ostream* out) {
    *out << e.name;
}

class EndedFromOutsideRun : public ProgramRun, public ::testing::WithParamInterface<Ending> {};

} // namespace

// A start that cannot have its pictures and fonts stops with the error box (on standard error
// under the dummy video driver) and exit code -1, rather than running a black game.
TEST_F(BadDataRun, CutShortResourceManifestStopsTheStartWithTheErrorBox) {
    make_program_folder(Mode{false, false});
    const std::string manifest = read(root / "Data/resources.xml");
    const std::size_t common = manifest.find("<Group id=\"Common\">");
    ASSERT_NE(common, std::string::npos) << manifest;
    write(root / "Data/resources.xml", manifest.substr(0, common));
    const std::string command = "cd '" + root.string() + "' && env XDG_DATA_HOME='" +
                                (root / "home").string() +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "
                                "ASAN_OPTIONS=detect_leaks=0 timeout " +
                                tarvo::test::scaled_seconds(60) + " ./findwell 2> findwell.err";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string err = read(root / "findwell.err");
    EXPECT_EQ(WEXITSTATUS(status), 255) << err;
    EXPECT_NE(err.find("[std::runtime_error]\nData/resources.xml("), std::string::npos) << err;
}

// The display server goes (the desktop session ends), a signal comes, or both: the run ends
// within seconds as a confirmed close does, with the statistics (written only on the way out)
// and the settings saved.
TEST_P(EndedFromOutsideRun, ClosesAndSaves) {
    ASSERT_TRUE(have("xvfb-run")) << "xvfb-run is needed (scripts/deps.sh test)";
    const Ending& e = GetParam();
    make_program_folder(e.mode);
    write(root / "drive.sh",
          std::string(
              "#!/bin/sh\n"
              "cd \"$(dirname \"$0\")\"\n"
              "./findwell 2> findwell.err & pid=$!\n"
              "log=home/Tarvo77/Findwell/Demo/findwell.log\n"
              "n=0\n"
              "until grep -q 'skin_path = \"menu/main\"' $log 2> /dev/null; do\n"
              "  n=$((n + 1)); [ $n -ge 240 ] && { kill -9 $pid; echo menu > status; exit; }\n"
              "  sleep 0.5\n"
              "done\n"
              "sleep 1\n"
              // The server's lock file names its process.
              "server=$(tr -d ' ' < /tmp/.X${DISPLAY#:}-lock)\n") +
              e.action +
              "\n"
              // Thirty seconds: the sanitized program's leak check on its way out takes
              // several of them on a loaded machine.
              "n=0\n"
              "while kill -0 $pid 2> /dev/null; do\n"
              "  n=$((n + 1)); [ $n -ge 300 ] && { kill -9 $pid; echo hangs > status; exit; }\n"
              "  sleep 0.1\n"
              "done\n"
              "wait $pid; echo $? > status\n");
    // xvfb-run itself fails once its server is gone: the driver tells how the program ended.
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const fs::path user = root / "home/Tarvo77/Findwell/Demo";
    const std::string log = read(user / "findwell.log");
    EXPECT_NE(log.find(std::string("Closing: ") + e.cause), std::string::npos) << log;
    EXPECT_NE(log.find("[] GameApp::do_exit()"), std::string::npos) << log;
    EXPECT_NE(log.find("main loop ended"), std::string::npos) << log;
    EXPECT_EQ(log.find("EXPECT: "), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(user / "saves/stats.dat"));
    EXPECT_NE(read(user / "config/config_user.cfg.xml").find("full_screen=\"false\""),
              std::string::npos);
    expect_no_leak_of_ours();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndedFromOutsideRun,
    ::testing::Values(Ending{"DisplayLost", Mode{true, false}, "kill -TERM $server",
                             "the connection to the display was lost"},
                      Ending{"TerminateThenDisplayLost", Mode{false, false},
                             "kill -TERM $pid; kill -TERM $server", "SIGTERM received"},
                      Ending{"Hangup", Mode{true, false}, "kill -HUP $pid", "SIGHUP received"}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

namespace {

struct Area {
    int x, y, width, height;
};

// The pixels of an area of a picture that pass a test of red, green and blue.
std::size_t count_in(const Picture& p, const Area& a,
                     const std::function<bool(int, int, int)>& test) {
    std::size_t n = 0;
    for (int y = std::max(a.y, 0); y < std::min(a.y + a.height, p.height); ++y)
        for (int x = std::max(a.x, 0); x < std::min(a.x + a.width, p.width); ++x) {
            const std::uint32_t c = p.argb[static_cast<std::size_t>(y) * p.width + x];
            if (test(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF))
                ++n;
        }
    return n;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The demo skin's layout in the window: the close question (480 by 240, centred) with its
// title, its text and its "Yes" and "No" buttons, and the main menu's "Exit" button.
const Area question{272, 264, 480, 240}, title{272, 270, 480, 60}, text{302, 348, 420, 64},
    yes{332, 430, 160, 44}, no{532, 430, 160, 44};
const int yes_x = 412, no_x = 612, buttons_y = 452, exit_x = 512, exit_y = 628;

bool white(int r, int g, int b) {
    return r > 200 && g > 200 && b > 200;
}

// The menu's teal stripes, bright while nothing covers them.
bool teal(int r, int g, int b) {
    return r < 60 && g > 90 && b > 100;
}

// The game driven through its window: the test hands the driver one shell line at a time
// ("do", run with the window's id in $wid) and reads the window's picture (probe.xwd) and the
// log between them.
class CloseQuestionRun : public WindowRun {
protected:
    void start() {
        // The run clicks its way past the logos.
        keep_logos = true;
        make_program_folder(Mode{false, false});
        // The menu's plain background, without the animation drawn over it.
        for (const char* file : {"animation.a3d", "animation_night.a3d"})
            fs::remove(root / "Data/Gui/Screens/MainMenu" / file);
        write(root / "drive.sh",
              "#!/bin/sh\n"
              "cd \"$(dirname \"$0\")\"\n"
              "./findwell 2> findwell.err & pid=$!\n"
              "began=$(date +%s)\n"
              "while kill -0 $pid 2> /dev/null && [ ! -e quit ]; do\n"
              // Ends before the run's time limit, which would leave the program running.
              "  [ $(($(date +%s) - began)) -ge $((100 * TARVO_TIME_SCALE)) ] && { kill -9 $pid; "
              "exit 91; }\n"
              "  wid=$(xdotool search --name 'Findwell' 2> /dev/null | head -1)\n"
              "  if [ -n \"$wid\" ]; then\n"
              "    xwd -id \"$wid\" -silent > probe.tmp 2> /dev/null && mv probe.tmp probe.xwd\n"
              "    if [ -e do ]; then mv do do.now; . ./do.now; rm -f do.now; fi\n"
              "  fi\n"
              "  sleep 0.2\n"
              "done\n"
              "[ -e quit ] && kill -TERM $pid\n"
              "wait $pid\n");
        driver = std::thread([this] { status = run(); });
    }
    void TearDown() override {
        finish();
        WindowRun::TearDown();
    }
    // Ends the driver (the program too, should it still run) and keeps its exit status.
    void finish() {
        if (!driver.joinable())
            return;
        write(root / "quit", "");
        driver.join();
    }

    // Waits until the driver has taken the line.
    void act(const std::string& line) {
        write(root / "do.tmp", line + "\n");
        fs::rename(root / "do.tmp", root / "do");
        for (int i = 0; i < 100 * tarvo::test::time_scale() && fs::exists(root / "do"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_FALSE(fs::exists(root / "do")) << "the driver did not take: " << line;
    }
    void key(const std::string& name) { act("xdotool key --window \"$wid\" " + name); }
    void click(int x, int y) {
        act("xdotool mousemove --window \"$wid\" " + std::to_string(x) + " " + std::to_string(y) +
            " click 1");
    }

    // The first picture within half a minute that passes the test; empty when none did.
    Picture wait_for(const std::function<bool(const Picture&)>& test) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::seconds(30 * tarvo::test::time_scale());
        while (std::chrono::steady_clock::now() < end) {
            const Picture p = decode_xwd(read(root / "probe.xwd"));
            if (p.width == 1024 && p.height == 768 && test(p))
                return p;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return Picture();
    }
    // The stripes between the menu's buttons, board and logos.
    static bool menu_shown(const Picture& p) { return count(p, teal) > p.argb.size() * 6 / 10; }
    // The question over the dimmed menu: its panel, a title and a text, and both labels.
    static bool question_shown(const Picture& p) {
        return count(p, teal) < p.argb.size() / 10 &&
               count_in(p, question, [](int r, int, int b) { return b > r + 20; }) >
                   480u * 240u / 2 &&
               count_in(p, title,
                        [](int r, int g, int b) { return r > 200 && g > 190 && b < 190; }) > 150 &&
               count_in(p, text, white) > 150 && count_in(p, yes, white) > 40 &&
               count_in(p, no, white) > 40;
    }

    // Past the logos (a click skips them) to the main menu.
    void reach_the_menu() {
        start();
        ASSERT_FALSE(wait_for([](const Picture& p) {
                         return count(p, [](int r, int, int b) { return b > r + 30; }) >
                                p.argb.size() / 2;
                     }).argb.empty())
            << "no logos";
        click(500, 500);
        // The first player's question, answered.
        for (int i = 0; i < 300 * tarvo::test::time_scale() &&
                        log().find("skin_path = \"menu/dialogs/message\"") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Typed once its show effect is over, and again over what a slow try left until the
        // question goes.
        for (int i = 0;
             i < 300 * tarvo::test::time_scale() &&
             log().find("show effect over on \"menu/dialogs/message\"") == std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (int n = 0; n < 10 * tarvo::test::time_scale() &&
                        log().find("on_deactivated(), skin_path = \"menu/dialogs/"
                                   "message\"") == std::string::npos;
             ++n) {
            act("xdotool key --delay 50 --repeat 12 BackSpace");
            act("xdotool type --delay 100 Player");
            key("Return");
            std::this_thread::sleep_for(std::chrono::seconds(3));
        }
        ASSERT_FALSE(wait_for(menu_shown).argb.empty()) << "no main menu";
    }
    std::string log() const { return read(root / "home/Tarvo77/Findwell/Demo/findwell.log"); }

    std::thread driver;
    int status = -1;
};

} // namespace

// The close question over the main menu: a close request asks it (once, however often the
// request comes), Esc and "No" take it back, the menu's "Exit" asks it too, and Enter ends the
// game. The first picture of the question is kept in the build folder.
TEST_F(CloseQuestionRun, AsksOnceAndAnswersEscNoAndEnter) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool") && have("xwd"))
        << "xvfb-run, xdotool and xwd are needed (scripts/deps.sh test)";
    reach_the_menu();
    key("alt+F4");
    const Picture asked = wait_for(question_shown);
    ASSERT_FALSE(asked.argb.empty()) << "no question after a close request";
    EXPECT_TRUE(write_png(asked, fs::path(TARVO_TEST_OUTPUT) / "close_question.png"));
    key("alt+F4");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(wait_for(question_shown).argb.empty());
    const std::string question_on = "skin_path = \"menu/dialogs/question\"";
    EXPECT_EQ(occurrences(log(), "on_activated(), " + question_on), 1u) << "one question";

    key("Escape");
    ASSERT_FALSE(wait_for(menu_shown).argb.empty()) << "Esc kept the question";
    click(exit_x, exit_y);
    ASSERT_FALSE(wait_for(question_shown).argb.empty()) << "\"Exit\" did not ask";
    click(no_x, buttons_y);
    ASSERT_FALSE(wait_for(menu_shown).argb.empty()) << "\"No\" kept the question";
    EXPECT_EQ(log().find("GameApp::do_exit()"), std::string::npos) << log();

    key("alt+F4");
    ASSERT_FALSE(wait_for(question_shown).argb.empty());
    key("Return");
    driver.join();
    EXPECT_EQ(status, 0) << read(root / "findwell.err");
    const std::string ended = log();
    EXPECT_EQ(occurrences(ended, "on_activated(), " + question_on), 3u) << ended;
    EXPECT_EQ(occurrences(ended, "on_deactivated(), " + question_on), 3u) << ended;
    const std::size_t confirmed = ended.find("ConfirmCloseGameScreen::on_forward() -> m_notify()");
    EXPECT_LT(confirmed, ended.find("GameApp::do_exit()")) << ended;
    EXPECT_NE(ended.find("GameApp::do_exit()"), std::string::npos) << ended;
    EXPECT_EQ(ended.find("EXPECT: "), std::string::npos) << ended;
    expect_no_leak_of_ours();
}

TEST_F(CloseQuestionRun, YesFromTheMenusExitEndsTheGame) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool") && have("xwd"))
        << "xvfb-run, xdotool and xwd are needed (scripts/deps.sh test)";
    reach_the_menu();
    click(exit_x, exit_y);
    ASSERT_FALSE(wait_for(question_shown).argb.empty()) << "\"Exit\" did not ask";
    click(yes_x, buttons_y);
    driver.join();
    EXPECT_EQ(status, 0) << read(root / "findwell.err");
    EXPECT_NE(log().find("GameApp::do_exit()"), std::string::npos) << log();
}

// Play shows the demo level; with the mouse at its left edge the camera scrolls to the first
// window's end, and the F11 screenshot holds the vase's picture where its place puts it (its
// position less its junction point).
TEST_F(LevelRun, TheDemoLevelShowsAndItsScreenshotHoldsTheVaseAtItsPlace) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    // A fast camera keeps the run short.
    write(root / "config/config.cfg.xml",
          "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
          "  <debug\r\n    skip_logo=\"true\"/>\r\n"
          "  <game\r\n    camera_speed=\"4000\"/>\r\n</root>\r\n");
    write_level_driver("xdotool mousemove --window \"$wid\" 5 100\n"
                       "sleep 1.5\n"
                       "xdotool mousemove --window \"$wid\" 600 100\n"
                       "sleep 0.5\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    EXPECT_NE(log.find("GameScreen::on_activated(), level_name() = \"demo\""), std::string::npos)
        << log;
    EXPECT_EQ(log.find("EXPECT: renderer"), std::string::npos) << log;

    const fs::path shot = root / "home/Tarvo77/Findwell/_screenshots/image1.png";
    ASSERT_TRUE(fs::exists(shot));
    fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
    fs::copy_file(shot, fs::path(TARVO_TEST_OUTPUT) / "level_run_demo.png",
                  fs::copy_options::overwrite_existing);
    auto screen = ImageLib::GetImage(shot.string(), false);
    auto vase = ImageLib::GetImage((root / "Data/Gui/Objects/vase.png").string(), false);
    ASSERT_TRUE(screen && vase);
    ASSERT_EQ(screen->GetWidth(), 1024);
    // The vase's place (200, 520) less its junction point (16, 30), the camera at the left end.
    const int left = 200 - 16, top = 520 - 30;
    int compared = 0, off = 0;
    for (int y = 0; y < vase->GetHeight(); ++y)
        for (int x = 0; x < vase->GetWidth(); ++x) {
            const std::uint32_t v = vase->GetBits()[y * vase->GetWidth() + x];
            if (v >> 24 != 255)
                continue;
            const std::uint32_t s = screen->GetBits()[(top + y) * screen->GetWidth() + left + x];
            ++compared;
            for (int c = 0; c < 24; c += 8)
                if (std::abs(int(v >> c & 255) - int(s >> c & 255)) > 8) {
                    ++off;
                    break;
                }
        }
    EXPECT_GT(compared, 500);
    EXPECT_EQ(off, 0) << "of " << compared << " opaque vase pixels; the screenshot: "
                      << (fs::path(TARVO_TEST_OUTPUT) / "level_run_demo.png");
}
