// findwell's first level under xvfb-run with bonus fairies called every half second: once the
// fairy lesson is answered, the break menu (Esc) dims the whole level on the X screen, the
// fairies with it, in software and in 3D.
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class FairyMenuRun : public ProgramRun, public ::testing::WithParamInterface<bool> {
protected:
    // Pixels of the demo fairy's dress, at full brightness or under the menu's half-black veil.
    static int dress_pixels(const Picture& picture, int r, int g, int b) {
        int count = 0;
        for (const std::uint32_t c : picture.argb)
            count += std::abs(int(c >> 16 & 255) - r) <= 12 &&
                     std::abs(int(c >> 8 & 255) - g) <= 12 && std::abs(int(c & 255) - b) <= 12;
        return count;
    }
};

} // namespace

TEST_P(FairyMenuRun, TheBreakMenuDimsTheFairiesWithTheLevel) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool") && have("xwd"))
        << "xvfb-run, xdotool and xwd are needed (scripts/deps.sh test)";
    make_program_folder(Mode{GetParam(), false});
    write(root / "config/config.cfg.xml",
          "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
          "  <debug\r\n    skip_logo=\"true\"\r\n    play_mode_prefer=\"by_title\"/>\r\n"
          "  <fairy\r\n    appear_interval_min=\"0.5\"\r\n    appear_interval_max=\"0.5\"\r\n"
          "    disappear_interval_min=\"600\"\r\n    disappear_interval_max=\"600\"/>\r\n"
          "</root>\r\n");
    // A hint empties the meter, so fairies come; the first brings its lesson, answered by its
    // OK (the demo's tooltip at the top); then the menu, and the X screen as the player sees it.
    write_level_driver("xdotool mousemove --window \"$wid\" 500 300\n"
                       "sleep 2\n"
                       "xdotool mousemove --window \"$wid\" 950 665 click 1\n"
                       "sleep 1\n"
                       "xdotool mousemove --window \"$wid\" 30 30\n"
                       "sleep 6\n"
                       "xdotool mousemove --window \"$wid\" 463 120 click 1\n"
                       "sleep 2\n"
                       "xdotool mousemove --window \"$wid\" 30 30\n"
                       "xdotool key Escape\n"
                       "sleep 2\n"
                       "xwd -root -silent > screen.xwd\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const Picture screen = decode_xwd(read(root / "screen.xwd"));
    ASSERT_GT(screen.width, 0);
    EXPECT_GT(dress_pixels(screen, 122, 46, 87), 50) << "dimmed fairies fly under the menu";
    EXPECT_EQ(dress_pixels(screen, 245, 93, 175), 0) << "no fairy outshines the menu's veil";
}

INSTANTIATE_TEST_SUITE_P(Modes, FairyMenuRun, ::testing::Values(false, true));
