// findwell's first level under xvfb-run: a click on the candle, which the task list asks for,
// sends the coins of its prize flying over the heads-up panel to its coin area: the F11
// screenshots before and after the click differ there.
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

class TakeRun : public ProgramRun {};

} // namespace

TEST_F(TakeRun, AClickOnTheCandleSendsCoinsOverThePanel) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    write(
        root / "config/config.cfg.xml",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
        "  <debug\r\n    skip_logo=\"true\"\r\n    play_mode_prefer=\"by_title\"/>\r\n</root>\r\n");
    // The titles fade in and the candle may be taken; a shot before the click, then the
    // candle on its shelf clicked (the level starts scrolled to its middle), the pointer off
    // the scrolling edge, and the driver's own shot once the coins have paid (the score stays
    // changed).
    write_level_driver("xdotool mousemove --window \"$wid\" 500 300\n"
                       "sleep 3\n"
                       "xdotool key F11\n"
                       "sleep 1\n"
                       "xdotool mousemove --window \"$wid\" 196 322 click 1\n"
                       "xdotool mousemove --window \"$wid\" 500 300\n"
                       "sleep 6\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    // The demo's start and a take in its first level log no error.
    expect_no_error_in_log();
    const fs::path shots = root / "home/Tarvo77/Findwell/_screenshots";
    ASSERT_TRUE(fs::exists(shots / "image1.png") && fs::exists(shots / "image2.png"));
    fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
    for (const char* name : {"image1.png", "image2.png"})
        fs::copy_file(shots / name, fs::path(TARVO_TEST_OUTPUT) / (std::string("take_run_") + name),
                      fs::copy_options::overwrite_existing);
    auto before = ImageLib::GetImage((shots / "image1.png").string(), false);
    auto after = ImageLib::GetImage((shots / "image2.png").string(), false);
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->GetWidth(), 1024);
    ASSERT_EQ(after->GetHeight(), 768);
    // The panel's coin area under the clock, where the first coins have landed by now: their
    // bursts, pop-ups and the score they paid. Nothing else changes there.
    int changed = 0;
    for (int y = 676; y < 712; ++y)
        for (int x = 780; x < 890; ++x) {
            const int i = y * 1024 + x;
            changed += before->GetBits()[i] != after->GetBits()[i];
        }
    EXPECT_GT(changed, 30) << fs::path(TARVO_TEST_OUTPUT) / "take_run_image2.png";
}
