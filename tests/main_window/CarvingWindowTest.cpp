// findwell on the mini-games demo level under xvfb-run: a click on the carving chest opens the
// carving over the level with its lesson; past the lesson, the chisel's button and a click on the
// plank cut a mark, and with the pointer over the plank the screenshot F11 writes shows the cut
// and the chisel in place of the pointer; and the chest is won by clicks alone.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

using CarvingRun = ProgramRun;

// Pixels near the colour, each channel within the tolerance.
int pixels_like(const ImageLib::Image& shot, int left, int top, int right, int bottom, int r, int g,
                int b, int tolerance) {
    return pixels_where(shot, left, top, right, bottom, [=](int pr, int pg, int pb) {
        return std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance &&
               std::abs(pb - b) <= tolerance;
    });
}

} // namespace

TEST_F(CarvingRun, TheChiselCutsThePlankAndStandsInForThePointerOverIt) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    // The carving chest's middle; the lesson's OK until the game is back on top; the chisel's
    // button; a cut at the plank's point (218, 120) of the pattern (the plank at 572; 210); then
    // the pointer over a bare part of the plank.
    write_level_driver(
        "xdotool mousemove --window \"$wid\" 310 102 click 1\n"
        "wait_for 'skin_path = \"menu/empty_screen\"'\n"
        "n=0\n"
        "until [ \"$(grep -c 'on_activated(), skin_path = \"menu/MiniGameScreen\"' $log)\" -ge "
        "2 ]; do\n"
        "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no close' > status; kill -9 $pid; exit; }\n"
        "  xdotool mousemove --window \"$wid\" 511 418 click 1\n"
        "  sleep 0.5\n"
        "done\n"
        "xdotool mousemove --window \"$wid\" 597 538 click 1\n"
        "sleep 0.5\n"
        "xdotool mousemove --window \"$wid\" 790 330 click 1\n"
        "sleep 0.5\n"
        "xdotool mousemove --window \"$wid\" 640 420\n"
        "sleep 1\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    const fs::path kept = kept_screenshot("carving_run.png");
    ASSERT_FALSE(kept.empty()) << "no screenshot";
    auto shot = ImageLib::GetImage(kept.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    SCOPED_TRACE(kept.string());
    // The cut: the 7 x 21 slit shows the dark heartwood, darkened further by its shadow.
    EXPECT_GT(pixels_where(*shot, 787, 321, 794, 340,
                           [](int r, int g, int b) { return r < 100 && g < 60 && b < 40; }),
              60)
        << "the cut";
    // The chisel's steel blade above the pointer (its edge at the pointer), its handle higher.
    EXPECT_GT(pixels_like(*shot, 636, 395, 645, 418, 195, 200, 212, 25), 30) << "the blade";
    // Beside them the plank is still whole.
    EXPECT_GT(pixels_where(*shot, 580, 400, 620, 440,
                           [](int r, int g, int b) { return r > 180 && g > 150 && b > 100; }),
              1400)
        << "the bare plank";
}

// The carving chest won by clicks at what the screen shows: the gouge's button below the planks
// and a cut at each of the pattern's eight ring holes, then the chisel's and its four slits round
// the middle (the pattern's plank point (x, y) is the screen's (572 + x, 210 + y)); a click once
// "Well done!" shows goes back to the room, where the chest stands open.
TEST_F(CarvingRun, TheCarvingChestIsWonByClicksAtWhatTheScreenShows) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    const std::string at = "xdotool mousemove --window \"$wid\" ";
    const auto cut = [&at](int count, int radius) {
        std::string steps;
        for (int k = 0; k < count; ++k) {
            const double a = 2 * 3.14159265 * k / count;
            steps += at + std::to_string(572 + 180 + int(std::lround(radius * std::cos(a)))) + " " +
                     std::to_string(210 + 120 + int(std::lround(radius * std::sin(a)))) +
                     " click 1\nsleep 0.4\n";
        }
        return steps;
    };
    write_level_driver(win_chest(310, 102,
                                 at + "427 538 click 1\nsleep 0.5\n" + cut(8, 85) + at +
                                     "597 538 click 1\nsleep 0.5\n" + cut(4, 38) + "sleep 3\n"));
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    expect_chest_opened("carving_chest", 250, 40, 370, 160);
}
