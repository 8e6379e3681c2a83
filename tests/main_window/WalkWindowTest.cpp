// findwell on the mini-games demo level under xvfb-run: a click on the walk's chest opens the
// walk over the level with its lesson; past the lesson, its courtyard and hero in the screenshot
// F11 writes.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

using WalkRun = ProgramRun;

// Pixels near the colour, each channel within 12.
int pixels_like(const ImageLib::Image& shot, int left, int top, int right, int bottom, int r, int g,
                int b) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t c = shot.GetBits()[y * shot.GetWidth() + x];
            n += std::abs(int(c >> 16 & 255) - r) <= 12 && std::abs(int(c >> 8 & 255) - g) <= 12 &&
                         std::abs(int(c & 255) - b) <= 12
                     ? 1
                     : 0;
        }
    return n;
}

} // namespace

TEST_F(WalkRun, AClickOnTheWalksChestOpensItsCourtyardOverTheLevel) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    // The walk chest's middle; then the lesson's OK until the game is back on top, then the
    // pointer into a corner of the courtyard.
    write_level_driver(
        "xdotool mousemove --window \"$wid\" 110 292 click 1\n"
        "wait_for 'skin_path = \"menu/empty_screen\"'\n"
        "n=0\n"
        "until [ \"$(grep -c 'on_activated(), skin_path = \"menu/MiniGameScreen\"' $log)\" -ge "
        "2 ]; do\n"
        "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no close' > status; kill -9 $pid; exit; }\n"
        "  xdotool mousemove --window \"$wid\" 511 418 click 1\n"
        "  sleep 0.5\n"
        "done\n"
        "xdotool mousemove --window \"$wid\" 600 700\n"
        "sleep 1\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    const fs::path kept = kept_screenshot("walk_run.png");
    ASSERT_FALSE(kept.empty()) << "no screenshot";
    auto shot = ImageLib::GetImage(kept.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    SCOPED_TRACE(kept.string());
    // The hero at its start in the courtyard's lower left, the dark outer wall along the bottom.
    EXPECT_GT(pixels_like(*shot, 100, 640, 140, 680, 60, 200, 90), 150) << "the hero";
    EXPECT_GT(pixels_like(*shot, 300, 722, 700, 734, 30, 25, 22), 200) << "the wall";
}
