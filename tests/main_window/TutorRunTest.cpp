// findwell under xvfb-run on a fresh profile: the first lesson (the task list) comes over the
// demo level with the level veiled but for the list; clicks on the overlay do nothing for its
// first two seconds, a later one closes it, and the level runs on (its clock moves again).
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class TutorRun : public ProgramRun {
protected:
    std::unique_ptr<ImageLib::Image> shot(const char* name) {
        const fs::path file = root / "home/Tarvo77/Findwell/_screenshots" / name;
        if (!fs::exists(file))
            return nullptr;
        fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
        fs::copy_file(file, fs::path(TARVO_TEST_OUTPUT) / (std::string("tutor_run_") + name),
                      fs::copy_options::overwrite_existing);
        return std::unique_ptr<ImageLib::Image>(ImageLib::GetImage(file.string(), false));
    }
    // The mean of red, green and blue over a rectangle.
    static double brightness(const ImageLib::Image& image, int left, int top, int right,
                             int bottom) {
        double sum = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const std::uint32_t c = image.GetBits()[y * image.GetWidth() + x];
                sum += double((c >> 16 & 255) + (c >> 8 & 255) + (c & 255)) / 3;
            }
        return sum / double((right - left) * (bottom - top));
    }
    static int changed(const ImageLib::Image& a, const ImageLib::Image& b, int left, int top,
                       int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += a.GetBits()[y * a.GetWidth() + x] != b.GetBits()[y * b.GetWidth() + x];
        return n;
    }
};

} // namespace

TEST_F(TutorRun, TheFirstLessonComesOverTheLevelAndALateClickClosesIt) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    write(
        root / "config/config.cfg.xml",
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
        "  <debug\r\n    skip_logo=\"true\"\r\n    play_mode_prefer=\"by_title\"/>\r\n</root>\r\n");
    // The pointer rests off the scene's scrolling edges and the task list. As soon as the
    // overlay is up: a shot; then a click on the panel's plain band every half second until the
    // game screen is active again (the first clicks come too early and do nothing), and two shots a
    // second and a half apart while the level runs.
    write_level_driver(
        "xdotool mousemove --window \"$wid\" 500 300\n"
        "n=0\n"
        "until grep -q 'skin_path = \"menu/empty_screen\"' $log; do\n"
        "  n=$((n + 1)); [ $n -ge 480 ] && { echo 'no lesson' > status; kill -9 $pid; exit; }\n"
        "  sleep 0.25\n"
        "done\n"
        "sleep 0.25\n"
        "xdotool key F11\n"
        "n=0\n"
        "until [ \"$(grep -c 'GameScreen::on_activated' $log)\" -ge 2 ]; do\n"
        "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no close' > status; kill -9 $pid; exit; }\n"
        "  xdotool mousemove --window \"$wid\" 765 700 click 1\n"
        "  sleep 0.5\n"
        "done\n"
        "echo $n > clicks\n"
        "xdotool mousemove --window \"$wid\" 500 300\n"
        "sleep 1\n"
        "xdotool key F11\n"
        "sleep 1.5\n");
    run();
    ASSERT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    EXPECT_GE(std::stoi(read(root / "clicks")), 3) << "clicks in the first two seconds do nothing";
    const auto lesson = shot("image1.png");
    const auto after = shot("image2.png");
    const auto later = shot("image3.png");
    ASSERT_TRUE(lesson && after && later);
    ASSERT_EQ(after->GetWidth(), 1024);
    ASSERT_EQ(after->GetHeight(), 768);
    // The veil darkens the scene, not the task list it points at.
    EXPECT_LT(brightness(*lesson, 0, 100, 1024, 500), 0.7 * brightness(*after, 0, 100, 1024, 500));
    EXPECT_NEAR(brightness(*lesson, 200, 690, 700, 750), brightness(*after, 200, 690, 700, 750),
                8.0);
    // The clock runs again.
    EXPECT_GT(changed(*after, *later, 786, 650, 890, 674), 10);
}

namespace {

class StoryRun : public TutorRun {};

} // namespace

TEST_F(StoryRun, TheDemoLevelsOpeningDialogPlaysOverTheLevelAndSkippingItReturnsToPlay) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    keep_start_dialog = true;
    make_program_folder(Mode{false, false});
    // A shot of the dialog once it is up, then clicks on its skip button until the level is the
    // active screen again (the first click may only cut the opening short), and a shot of play.
    write_level_driver(
        "xdotool mousemove --window \"$wid\" 500 300\n"
        "wait_for 'DialogScreen::on_activated'\n"
        "xdotool key F11\n"
        "n=0\n"
        "until [ \"$(grep -c 'GameScreen::on_activated' $log)\" -ge 2 ]; do\n"
        "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no return' > status; kill -9 $pid; exit; }\n"
        "  xdotool mousemove --window \"$wid\" 900 721 click 1\n"
        "  sleep 1\n"
        "done\n"
        "xdotool mousemove --window \"$wid\" 500 300\n"
        "sleep 1\n");
    run();
    ASSERT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    EXPECT_NE(log.find("DialogScreen::on_activated(), dialog_id = \"demo_start\""),
              std::string::npos)
        << log;
    const auto dialog = shot("image1.png");
    const auto play = shot("image2.png");
    ASSERT_TRUE(dialog && play);
    ASSERT_EQ(play->GetWidth(), 1024);
    ASSERT_EQ(play->GetHeight(), 768);
    // The level is drawn behind the dialog, not a black screen.
    EXPECT_GT(brightness(*dialog, 0, 100, 1024, 300), 40.0);
    // The dialog's talk box stands where the level's lower part is seen again in play.
    EXPECT_GT(changed(*dialog, *play, 250, 584, 790, 750), 20000);
}
