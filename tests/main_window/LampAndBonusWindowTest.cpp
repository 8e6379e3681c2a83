// findwell on the demo levels "demo_lamp" and "demo_bonus" under xvfb-run: the panel of the
// lamp's missing key stands above the lamp, and the bonus task box at the top left, in the
// screenshot F11 writes.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class LampAndBonusRun : public ProgramRun {
protected:
    // The level as the campaign's first, played for a few seconds with the pointer at rest
    // away from what the shot looks at; the shot kept in the build folder as name.
    std::unique_ptr<ImageLib::Image> shot_of(const std::string& level, const std::string& name) {
        make_program_folder(Mode{false, false});
        const fs::path campaign = root / "Data/Logic/Levels/campaign.xml";
        std::string text = read(campaign);
        const std::string first = "fname=\"demo\"/>";
        if (text.find(first) == std::string::npos)
            return nullptr;
        text.replace(text.find(first), first.size(), "fname=\"" + level + "\"/>");
        write(campaign, text);
        // The shots are of the panels, not of the lessons that teach them.
        write(root / "config/config.cfg.xml",
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
              "  <debug\r\n    skip_logo=\"true\"\r\n    tutor_disable=\"true\"/>\r\n</root>\r\n");
        write_level_driver("xdotool mousemove --window \"$wid\" 900 600\n"
                           "sleep 3\n");
        run();
        EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
        const fs::path shot_file = root / "home/Tarvo77/Findwell/_screenshots/image1.png";
        if (!fs::exists(shot_file))
            return nullptr;
        fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
        fs::copy_file(shot_file, fs::path(TARVO_TEST_OUTPUT) / name,
                      fs::copy_options::overwrite_existing);
        return ImageLib::GetImage(shot_file.string(), false);
    }
};

} // namespace

TEST_F(LampAndBonusRun, TheLampsPanelShowsItsMissingKeyAboveTheLamp) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    const auto shot = shot_of("demo_lamp", "lamp_panel_run.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    // The active item's gold frame (230; 190; 70 in the demo items) and the key's own gold.
    const auto gold = [](int r, int g, int b) { return r > 180 && g > 140 && b < 110; };
    EXPECT_GT(pixels_where(*shot, 440, 180, 540, 290, gold), 60);
    EXPECT_EQ(pixels_where(*shot, 16, 16, 200, 200, gold), 0);
}

TEST_F(LampAndBonusRun, TheBonusBoxStandsAtTheTopLeft) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    const auto shot = shot_of("demo_bonus", "bonus_box_run.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    // The box's plum inside (70; 52; 96 to 40; 30; 60 in the demo picture).
    const auto plum = [](int r, int g, int b) { return b > g + 20 && r > g && r < 110; };
    EXPECT_GT(pixels_where(*shot, 30, 30, 230, 150, plum), 4000);
}
