// findwell on the mini-games demo level under xvfb-run with the rotation puzzle's grid damaged in
// "mini_games.xml": a click on its chest shows the notice that the game cannot be opened, Enter
// takes its skip, and the level goes on with the chest open.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

using MiniGameRefusedRun = ProgramRun;

TEST_F(MiniGameRefusedRun, ADamagedMiniGameOffersItsSkipAndTheLevelGoesOnWithTheChestOpen) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    const fs::path settings = root / "Data/Logic/Levels/mini_games.xml";
    std::string text = read(settings);
    const std::string grid = "board_rows_cols=\"2;2\"";
    ASSERT_NE(text.find(grid), std::string::npos);
    text.replace(text.find(grid), grid.size(), "board_rows_cols=\"two;two\"");
    write(settings, text);
    // The room with the chest shut; a click on the rotation chest; the notice (a message
    // dialog), answered by Enter; the room again, with the pointer away from the chest.
    write_level_driver("xdotool mousemove --window \"$wid\" 40 700\n"
                       "sleep 1\n"
                       "shot\n"
                       "c=$(grep -c 'show effect over on \"menu/dialogs/message\"' $log)\n"
                       "xdotool mousemove --window \"$wid\" 310 512 click 1\n"
                       "wait_for 'show effect over on \"menu/dialogs/message\"' $((c + 1))\n"
                       "shot\n"
                       "xdotool key Return\n"
                       "wait_for 'GameScreen::on_activated' 2\n"
                       "xdotool mousemove --window \"$wid\" 40 700\n"
                       "sleep 2\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    EXPECT_NE(log.find("mini_games.xml: demo/rotation/@board_rows_cols: "), std::string::npos)
        << "the refusal names the file and the key";

    const fs::path before = kept_screenshot("refused_before.png", 1);
    const fs::path notice = kept_screenshot("refused_notice.png", 2);
    const fs::path after = kept_screenshot("refused_after.png", 3);
    ASSERT_FALSE(before.empty() || notice.empty() || after.empty()) << "a screenshot is missing";
    auto shut = ImageLib::GetImage(before.string(), false);
    auto asked = ImageLib::GetImage(notice.string(), false);
    auto open = ImageLib::GetImage(after.string(), false);
    ASSERT_TRUE(shut && asked && open);
    ASSERT_EQ(shut->GetWidth(), 1024);
    // The notice covers the middle of the room; afterwards the chest shows open.
    EXPECT_GT(changed_pixels(*shut, *asked, 312, 244, 712, 524), 20000) << "the notice";
    EXPECT_GT(changed_pixels(*shut, *open, 250, 452, 370, 572), 500) << "the chest opened";
}
