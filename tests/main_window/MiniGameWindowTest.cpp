// findwell on the mini-games demo level under xvfb-run: a click on the rotation chest opens the
// rotation puzzle's screen over the level with its lesson; past the lesson, its board in the
// screenshot F11 writes.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

using MiniGameRun = ProgramRun;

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

TEST_F(MiniGameRun, AClickOnTheRotationChestOpensItsPuzzleOverTheLevel) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    // The rotation chest's middle; once the game's lesson is up, its OK until the game is back
    // on top (a click in the lesson's first two seconds does nothing), then the pointer away
    // from the board.
    write_level_driver(
        "xdotool mousemove --window \"$wid\" 310 512 click 1\n"
        "wait_for 'skin_path = \"menu/empty_screen\"'\n"
        "n=0\n"
        "until [ \"$(grep -c 'on_activated(), skin_path = \"menu/MiniGameScreen\"' $log)\" -ge "
        "2 ]; do\n"
        "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no close' > status; kill -9 $pid; exit; }\n"
        "  xdotool mousemove --window \"$wid\" 511 418 click 1\n"
        "  sleep 0.5\n"
        "done\n"
        "xdotool mousemove --window \"$wid\" 40 700\n"
        "sleep 1\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    const fs::path kept = kept_screenshot("mini_game_run.png");
    ASSERT_FALSE(kept.empty()) << "no screenshot";
    auto shot = ImageLib::GetImage(kept.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    SCOPED_TRACE(kept.string());
    // The picture's sun lies on one of the tiles, however it is turned; the tiles stand on the
    // board's dark recess.
    EXPECT_GT(pixels_like(*shot, 352, 224, 672, 544, 255, 214, 70), 2000) << "the sun";
    EXPECT_GT(pixels_like(*shot, 508, 240, 516, 540, 45, 30, 18), 200) << "the gap between tiles";
}
