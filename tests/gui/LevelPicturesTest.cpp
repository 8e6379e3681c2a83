// The demo levels as the game screen draws them: the real session, screen stack and level, the
// level's random choices seeded here, a fixed number of frames played, then the desktop drawn by
// the software pipeline into a 1024 x 768 picture held against the one stored in
// tests/data/draw/level. TARVO_WRITE_DRAW_FIXTURE=1 rewrites the stored pictures.
#include "tests/gui/LevelPicturesFixture.h"

#include "platform/os/Files.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;

class LevelPictures : public test::LevelPicturesFixture {
protected:
    std::vector<std::uint32_t> draw(GameDesktop& level) {
        Sexy::MemoryImage image;
        image.Create(W, H);
        std::fill_n(image.GetBits(), W * H, 0xFF000000u);
        {
            Sexy::Graphics g(&image);
            level.on_draw(&g);
        }
        return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + W * H);
    }
};

// Scrolled to its left end the level shows its first window whole: the painted room, the vase
// with its shadow, the candle with its flame and the butterfly at the frame of that time.
TEST_F(LevelPictures, TheDemoLevelScrolledToItsLeftEnd) {
    test::expect_picture_as_stored(draw(demo_at_left_end()), W, H, "draw/level/demo_left.png",
                                   "level_demo_left.png");
}

// "debug/@create_task_list_contours" dumps the level's contour pictures into the user folder as
// the level starts; without it the folder gets none.
TEST_F(LevelPictures, TheContourSwitchDumpsTheLevelsTaskListContoursAtItsStart) {
    const std::filesystem::path dump = os::resolve_path(GetAppDataFolder() + "!contours");
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        popcap::app_config_values().set("debug/@create_task_list_contours", on);
        start_demo_level();
        desktop.reset();
        EXPECT_EQ(std::filesystem::exists(dump), on);
    }
    popcap::app_config_values().set("debug/@create_task_list_contours", false);
    // The vase's place is flagged and its object known: its pair is among the pictures.
    EXPECT_TRUE(std::filesystem::exists(dump / "vase.png"));
}

} // namespace
