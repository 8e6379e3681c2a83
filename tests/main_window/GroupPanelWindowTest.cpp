// findwell on the group demo level under xvfb-run: the panel of the group's three things stands
// around the chest, its items' frames in the screenshot F11 writes.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

using GroupPanelRun = ProgramRun;

// Pixels of the item frames' gold (230; 190; 70) or green (90; 200; 110) inside the rectangle.
int frame_pixels(const ImageLib::Image& shot, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t c = shot.GetBits()[y * shot.GetWidth() + x];
            const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
            const bool gold = r > 180 && g > 150 && b < 110;
            const bool green = g > 170 && r < 130 && b < 150;
            n += gold || green ? 1 : 0;
        }
    return n;
}

} // namespace

TEST_F(GroupPanelRun, TheGroupsPanelStandsAroundTheChest) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    const fs::path campaign = root / "Data/Logic/Levels/campaign.xml";
    std::string text = read(campaign);
    const std::string first = "fname=\"demo\"/>";
    ASSERT_NE(text.find(first), std::string::npos);
    text.replace(text.find(first), first.size(), "fname=\"demo_group\"/>");
    write(campaign, text);
    // The pointer rests away from the chest while the panel comes out.
    write_level_driver("xdotool mousemove --window \"$wid\" 150 150\n"
                       "sleep 3\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    const fs::path shot_file = root / "home/Tarvo77/Findwell/_screenshots/image1.png";
    ASSERT_TRUE(fs::exists(shot_file));
    fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
    const fs::path kept = fs::path(TARVO_TEST_OUTPUT) / "group_panel_run.png";
    fs::copy_file(shot_file, kept, fs::copy_options::overwrite_existing);
    auto shot = ImageLib::GetImage(shot_file.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    SCOPED_TRACE(kept.string());
    // The items above, left and right of the chest; none in the room's top left corner.
    EXPECT_GT(frame_pixels(*shot, 495, 330, 560, 395), 40) << "the item above the chest";
    EXPECT_GT(frame_pixels(*shot, 425, 400, 490, 465), 40) << "the item left of it";
    EXPECT_GT(frame_pixels(*shot, 565, 400, 630, 465), 40) << "the item right of it";
    EXPECT_EQ(frame_pixels(*shot, 16, 16, 200, 200), 0);
}
