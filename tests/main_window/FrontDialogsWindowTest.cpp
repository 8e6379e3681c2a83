// findwell's first level under xvfb-run: the heads-up panel's menu button opens the break
// menu, its "Options" the options screen and their "Credits" the credits, whose first slide
// shows in the F11 screenshot; Esc then leaves the credits, and Esc on the options goes back to
// the level.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class FrontDialogsRun : public ProgramRun {};

} // namespace

TEST_F(FrontDialogsRun, TheLevelsMenuOpensTheOptionsAndTheirCredits) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    // The panel's "Menu"; the break menu's "Options" (a 480 by 340 panel in the middle of the
    // window); the options' "Credits" (480 by 440); two slides' time on the credits.
    write_level_driver("xdotool mousemove --window \"$wid\" 74 664 click 1\n"
                       "wait_for 'skin_path = \"menu/dialogs/message\"'\n"
                       "xdotool mousemove --window \"$wid\" 512 432 click 1\n"
                       "wait_for 'skin_path = \"menu/options-screen\"'\n"
                       "xdotool mousemove --window \"$wid\" 412 548 click 1\n"
                       "wait_for 'skin_path = \"menu/credits\"'\n"
                       "sleep 2\n"
                       "xdotool key F11\n"
                       "sleep 1\n"
                       "xdotool key F11\n"
                       "sleep 1\n"
                       "xdotool key F11\n"
                       "sleep 1\n"
                       "xdotool key Escape\n"
                       "sleep 1\n"
                       "xdotool key Escape\n"
                       "sleep 1\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    // A slow machine may still be fading the first slide in at the first shot: the last shot
    // that shows the slide's ground is looked at.
    const auto at = [](const ImageLib::Image& shot, int x, int y) {
        return shot.GetBits()[y * 1024 + x] & 0xFFFFFF;
    };
    fs::path shot_file;
    std::unique_ptr<ImageLib::Image> shot;
    for (int i = 1; i <= 3; ++i) {
        const fs::path file =
            root / ("home/Tarvo77/Findwell/_screenshots/image" + std::to_string(i) + ".png");
        if (!fs::exists(file))
            continue;
        auto image = ImageLib::GetImage(file.string(), false);
        ASSERT_TRUE(image) << file;
        ASSERT_EQ(image->GetWidth(), 1024);
        const bool slide_shown = at(*image, 330, 170) == 0x1E3C78u;
        if (!shot || slide_shown) {
            shot_file = file;
            shot = std::move(image);
        }
        if (slide_shown)
            break;
    }
    ASSERT_TRUE(shot) << log;
    fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
    const fs::path kept = fs::path(TARVO_TEST_OUTPUT) / "front_dialogs_run_credits.png";
    fs::copy_file(shot_file, kept, fs::copy_options::overwrite_existing);
    SCOPED_TRACE(kept.string());
    // The background's frame (DemoFrontDialogs.cpp) and the first slide's ground and lamp.
    EXPECT_EQ(at(*shot, 25, 400), 0x7887BEu);
    EXPECT_EQ(at(*shot, 330, 170), 0x1E3C78u);
    EXPECT_EQ(at(*shot, 512, 280), 0xF0B428u);
    // The two Escapes: the credits close, then the options, and the level is back on top.
    EXPECT_NE(log.find("GameScreen::on_activated", log.find("skin_path = \"menu/credits\"")),
              std::string::npos)
        << log;
}
