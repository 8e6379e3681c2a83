// findwell on the place-objects demo level under xvfb-run: the golden outline of the vase stands
// on the shelf where the vase belongs, in the screenshot F11 writes.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

using PlaceOutlineRun = ProgramRun;

// Pixels of the outline's gold (255; 210; 90 in the demo skin) inside the rectangle.
int golden_pixels(const ImageLib::Image& shot, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t c = shot.GetBits()[y * shot.GetWidth() + x];
            const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
            n += r > 150 && g > 110 && b < r / 2 ? 1 : 0;
        }
    return n;
}

} // namespace

TEST_F(PlaceOutlineRun, TheVasesPlaceShowsItsOutlineOnTheShelf) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    const fs::path campaign = root / "Data/Logic/Levels/campaign.xml";
    std::string text = read(campaign);
    const std::string first = "fname=\"demo\"/>";
    ASSERT_NE(text.find(first), std::string::npos);
    text.replace(text.find(first), first.size(), "fname=\"demo_place\"/>");
    write(campaign, text);
    // The pointer rests away from the shelf while the task list shows its lines.
    write_level_driver("xdotool mousemove --window \"$wid\" 150 450\n"
                       "sleep 3\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    const fs::path shot_file = root / "home/Tarvo77/Findwell/_screenshots/image1.png";
    ASSERT_TRUE(fs::exists(shot_file));
    fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
    const fs::path kept = fs::path(TARVO_TEST_OUTPUT) / "place_outline_run.png";
    fs::copy_file(shot_file, kept, fs::copy_options::overwrite_existing);
    auto shot = ImageLib::GetImage(shot_file.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    SCOPED_TRACE(kept.string());
    // The ring around the vase's place on the shelf, and none elsewhere: not in the room's top
    // left corner, nor by the gardener's book near the panel.
    EXPECT_GT(golden_pixels(*shot, 750, 226, 810, 300), 40);
    EXPECT_EQ(golden_pixels(*shot, 16, 16, 200, 200), 0);
    EXPECT_EQ(golden_pixels(*shot, 840, 540, 1010, 636), 0);
}
