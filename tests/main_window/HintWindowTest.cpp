// findwell's first level under xvfb-run: the hint button holds the loupe over one of the things
// to find, its brass rim round a lens of the scene about the object, in the screenshot F11
// writes after the press and not in the one before it.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class HintRun : public ProgramRun {
protected:
    std::unique_ptr<ImageLib::Image> shot(const char* name) {
        const fs::path file = root / "home/Tarvo77/Findwell/_screenshots" / name;
        if (!fs::exists(file))
            return nullptr;
        fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
        fs::copy_file(file, fs::path(TARVO_TEST_OUTPUT) / (std::string("hint_run_") + name),
                      fs::copy_options::overwrite_existing);
        return std::unique_ptr<ImageLib::Image>(ImageLib::GetImage(file.string(), false));
    }
    // The loupe's brass rim (DemoTips.cpp) above the panel's band.
    struct Rim {
        int pixels = 0;
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    };
    static Rim rim_of(const ImageLib::Image& image) {
        Rim rim;
        for (int y = 0; y < 638; ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                const std::uint32_t c = image.GetBits()[y * image.GetWidth() + x];
                const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
                if (std::abs(r - 190) < 10 && std::abs(g - 150) < 10 && std::abs(b - 60) < 10) {
                    ++rim.pixels;
                    rim.left = std::min(rim.left, x);
                    rim.right = std::max(rim.right, x);
                    rim.top = std::min(rim.top, y);
                    rim.bottom = std::max(rim.bottom, y);
                }
            }
        return rim;
    }
};

} // namespace

TEST_F(HintRun, TheHintButtonHoldsTheLoupeOverAThingToFind) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    // The by-title play of the demo level; the camera centres on the hinted thing at once.
    write(root / "config/config.cfg.xml",
          "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
          "  <debug\r\n    skip_logo=\"true\"\r\n    play_mode_prefer=\"by_title\"/>\r\n"
          "  <game\r\n    camera_speed=\"20000\"/>\r\n</root>\r\n");
    // Off the panel and the scrolling edges while the titles fade in; a screenshot; then the
    // hint button (DemoStartup.cpp's layout) and the loupe opened, for the driver's screenshot.
    write_level_driver("xdotool mousemove --window \"$wid\" 500 300\n"
                       "sleep 3\n"
                       "xdotool key F11\n"
                       "sleep 1.5\n"
                       "xdotool mousemove --window \"$wid\" 950 665 click 1\n"
                       "sleep 1\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const auto before = shot("image1.png");
    const auto after = shot("image2.png");
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->GetWidth(), 1024);
    ASSERT_EQ(after->GetHeight(), 768);
    EXPECT_LT(rim_of(*before).pixels, 100) << "no loupe before the press";
    const Rim rim = rim_of(*after);
    // The rim is a ring 11 pixels wide about 66 from its centre: most of it shows.
    EXPECT_GT(rim.pixels, 2000);
    EXPECT_LT(rim.right - rim.left, 160);
    EXPECT_LT(rim.bottom - rim.top, 160);
    // Inside it the lens shows the scene about the object enlarged: its pixels changed.
    const int cx = (rim.left + rim.right) / 2, cy = (rim.top + rim.bottom) / 2;
    int changed = 0;
    for (int y = cy - 40; y < cy + 40; ++y)
        for (int x = cx - 40; x < cx + 40; ++x)
            if (x >= 0 && y >= 0 && x < 1024 && y < 768)
                changed += before->GetBits()[y * 1024 + x] != after->GetBits()[y * 1024 + x];
    EXPECT_GT(changed, 1000);
}
