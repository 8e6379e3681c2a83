// findwell on the mini-games demo level under xvfb-run: a click on the jigsaw chest opens the
// jigsaw over the level, its faded picture in place and its pieces scattered around it in the
// screenshot F11 writes.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

using JigsawRun = ProgramRun;

int pixels_where(const ImageLib::Image& shot, int left, int top, int right, int bottom,
                 const std::function<bool(int, int, int)>& test) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t c = shot.GetBits()[y * shot.GetWidth() + x];
            n += test(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255)) ? 1 : 0;
        }
    return n;
}

bool grey(int r, int g, int b) {
    return std::abs(r - g) <= 3 && std::abs(g - b) <= 3;
}

// The sunset sky and the sun of the demo picture, on the upper pieces.
bool sky(int r, int g, int b) {
    return r >= 200 && g >= 140 && g <= 230 && b <= 200 && r - b >= 40;
}

} // namespace

TEST_F(JigsawRun, AClickOnTheJigsawChestOpensTheJigsawOverTheLevel) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    // The jigsaw chest's middle; once the tutor's first word on the jigsaw is up, its OK until
    // the game is back on top, then the pointer on the picture, where no piece lies yet.
    write_level_driver(
        "xdotool mousemove --window \"$wid\" 710 512 click 1\n"
        "wait_for 'skin_path = \"menu/empty_screen\"'\n"
        "n=0\n"
        "until [ \"$(grep -c 'on_activated(), skin_path = \"menu/MiniGameScreen\"' $log)\" -ge "
        "2 ]; do\n"
        "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no close' > status; kill -9 $pid; exit; }\n"
        "  xdotool mousemove --window \"$wid\" 511 419 click 1\n"
        "  sleep 0.5\n"
        "done\n"
        "xdotool mousemove --window \"$wid\" 512 300\n"
        "sleep 1\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    const fs::path kept = kept_screenshot("jigsaw_run.png");
    ASSERT_FALSE(kept.empty()) << "no screenshot";
    auto shot = ImageLib::GetImage(kept.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    SCOPED_TRACE(kept.string());
    // The faded picture (360 x 270 at 332;249) is grey inside, no piece on it yet; the upper
    // pieces' sky lies around it.
    const int inside = pixels_where(*shot, 342, 259, 682, 509, grey);
    EXPECT_GT(inside, 340 * 250 * 9 / 10) << "the faded picture";
    EXPECT_EQ(pixels_where(*shot, 332, 249, 692, 519, sky), 0) << "a piece on the picture";
    EXPECT_GT(pixels_where(*shot, 0, 0, 1024, 768, sky), 2000) << "the upper pieces";
}
