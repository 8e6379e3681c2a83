// findwell on the dark demo level under xvfb-run: the night lies over the room, and the
// candle's light gives it back around the candle, in the screenshot F11 writes.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class DarkLevelRun : public ProgramRun {
protected:
    // The mean of red, green and blue over the rectangle.
    static double brightness(const ImageLib::Image& shot, int left, int top, int right,
                             int bottom) {
        double sum = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const std::uint32_t c = shot.GetBits()[y * shot.GetWidth() + x];
                sum += double((c >> 16 & 255) + (c >> 8 & 255) + (c & 255)) / 3;
            }
        return sum / double((right - left) * (bottom - top));
    }
};

} // namespace

TEST_F(DarkLevelRun, TheCandlesLightShowsInTheDarkLevel) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    // The campaign's first level is the dark one in this program folder.
    const fs::path campaign = root / "Data/Logic/Levels/campaign.xml";
    std::string text = read(campaign);
    const std::string first = "fname=\"demo\"/>";
    ASSERT_NE(text.find(first), std::string::npos);
    text.replace(text.find(first), first.size(), "fname=\"demo_dark\"/>");
    write(campaign, text);
    // The torch follows the pointer: it waits on the left, away from both places looked at.
    write_level_driver("xdotool mousemove --window \"$wid\" 150 450\n"
                       "sleep 3\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    EXPECT_EQ(log.find("darkening picture"), std::string::npos) << log;

    const fs::path shot_file = root / "home/Tarvo77/Findwell/_screenshots/image1.png";
    ASSERT_TRUE(fs::exists(shot_file));
    fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
    const fs::path kept = fs::path(TARVO_TEST_OUTPUT) / "dark_level_run.png";
    fs::copy_file(shot_file, kept, fs::copy_options::overwrite_existing);
    auto shot = ImageLib::GetImage(shot_file.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    SCOPED_TRACE(kept.string());
    // Around the candle on its shelf, and the top right corner of the room.
    const double candle = brightness(*shot, 660, 240, 760, 340);
    const double corner = brightness(*shot, 944, 16, 1008, 80);
    EXPECT_GT(candle, corner + 30) << candle << " against " << corner;
}
