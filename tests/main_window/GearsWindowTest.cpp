// findwell on the mini-games demo level under xvfb-run: a click on the gears chest opens the
// gears game over the level with its lesson; past the lesson and the sliding cover, the bay's
// frame, the driving gear and the column of loose gears in the screenshot F11 writes.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

using GearsRun = ProgramRun;

// Pixels near the colour, each channel within 12.
int pixels_near(const ImageLib::Image& shot, int left, int top, int right, int bottom, int r, int g,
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

TEST_F(GearsRun, AClickOnTheGearsChestOpensTheGameOverTheLevel) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    write_level_driver(
        "xdotool mousemove --window \"$wid\" 910 512 click 1\n"
        "wait_for 'skin_path = \"menu/empty_screen\"'\n"
        "n=0\n"
        "until [ \"$(grep -c 'on_activated(), skin_path = \"menu/MiniGameScreen\"' $log)\" -ge "
        "2 ]; do\n"
        "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no close' > status; kill -9 $pid; exit; }\n"
        "  xdotool mousemove --window \"$wid\" 511 418 click 1\n"
        "  sleep 0.5\n"
        "done\n"
        "xdotool mousemove --window \"$wid\" 40 700\n"
        "sleep 2\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    const fs::path kept = kept_screenshot("gears_run.png");
    ASSERT_FALSE(kept.empty()) << "no screenshot";
    auto shot = ImageLib::GetImage(kept.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    SCOPED_TRACE(kept.string());
    EXPECT_GT(pixels_near(*shot, 126, 236, 140, 614, 190, 150, 60), 3000) << "the bay's frame";
    EXPECT_GT(pixels_near(*shot, 190, 390, 270, 470, 230, 195, 90), 1000) << "the driving gear";
    EXPECT_GT(pixels_near(*shot, 860, 120, 960, 460, 215, 140, 80), 800) << "loose medium gears";
}
