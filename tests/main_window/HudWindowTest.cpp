// findwell's first level under xvfb-run as a new player sees it: the heads-up panel's band
// along the bottom of the window with the three titles of the task list in its cells, the
// clock, the score and the buttons' labels, in the screenshot F11 writes.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class HudRun : public ProgramRun {
protected:
    // Pixels of the rectangle whose colour passes the test.
    static int count_in(const ImageLib::Image& shot, int left, int top, int right, int bottom,
                        bool (*test)(int r, int g, int b)) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const std::uint32_t c = shot.GetBits()[y * shot.GetWidth() + x];
                n += test(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255));
            }
        return n;
    }
    // The demo's light title and clock colours, the score's gold.
    static bool light(int r, int g, int b) { return r > 200 && g > 200 && b > 180; }
    static bool gold(int r, int g, int b) { return r > 200 && g > 180 && b < 200 && b < r - 40; }
    // The upper layer's edge along the band's top and the insets' dark ground
    // (DemoInterface.cpp).
    static bool edge(int r, int g, int b) {
        return std::abs(r - 232) < 6 && std::abs(g - 200) < 6 && std::abs(b - 130) < 6;
    }
    static bool inset(int r, int g, int b) { return r < 40 && g < 30 && b < 25; }
};

} // namespace

TEST_F(HudRun, TheFirstLevelsPanelShowsItsTaskTitlesClockScoreAndButtons) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    // The demo level's by-title play of its two, with its three titles.
    write(
        root / "config/config.cfg.xml",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
        "  <debug\r\n    skip_logo=\"true\"\r\n    play_mode_prefer=\"by_title\"/>\r\n</root>\r\n");
    // Off the panel and off the scrolling edges, while the titles fade in.
    write_level_driver("xdotool mousemove --window \"$wid\" 500 300\n"
                       "sleep 3\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    // The panel is built, and its pictures are all there.
    EXPECT_EQ(log.find("heads-up interface"), std::string::npos) << log;
    EXPECT_EQ(log.find("Gui/backgrounds/"), std::string::npos) << log;

    const fs::path shot_file = root / "home/Tarvo77/Findwell/_screenshots/image1.png";
    ASSERT_TRUE(fs::exists(shot_file));
    fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
    const fs::path kept = fs::path(TARVO_TEST_OUTPUT) / "hud_run_demo.png";
    fs::copy_file(shot_file, kept, fs::copy_options::overwrite_existing);
    auto shot = ImageLib::GetImage(shot_file.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    ASSERT_EQ(shot->GetHeight(), 768);
    SCOPED_TRACE(kept.string());
    // The upper layer's edge along the band's top, the task list's inset under it.
    EXPECT_GT(count_in(*shot, 0, 638, 1024, 640, edge), 2000);
    EXPECT_GT(count_in(*shot, 150, 720, 750, 756, inset), 18000);
    // A title in each of the three columns' first row, the clock and the score beside them.
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        const int left = 150 + column * 200;
        EXPECT_GT(count_in(*shot, left + 2, 648, left + 198, 682, light), 40);
    }
    EXPECT_GT(count_in(*shot, 778, 648, 890, 674, light), 40) << "the clock";
    EXPECT_GT(count_in(*shot, 778, 674, 890, 702, gold), 40) << "the score";
    // The menu, map and restart buttons' labels.
    for (int top : {648, 686, 724})
        EXPECT_GT(count_in(*shot, 18, top + 4, 130, top + 28, light), 40) << top;
}
