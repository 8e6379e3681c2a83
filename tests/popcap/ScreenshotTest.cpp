/*
 * Tests the application base's helpers around the frame: screenshots, the statistics overlay and
 * its counters, command-line switches, cursors and the full-screen letterbox. Pure functions are
 * called directly with numbers, while the stateful parts are driven by setting public members of a
 * fresh application object and sending it messages or calls. The screenshot tests work under a
 * temporary home folder. The message box hook outlives the application object, so the test that
 * sets one puts the old one back.
 */
#include "tests/support/AppTestSupport.h"

#include "platform/os/MessageBox.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Sexy;

namespace {

class DrawingApp : public SexyAppBase {
public:
    DrawingApp() {
        mCompanyName = "Tarvo77";
        mProdName = "Shots";
        mWidth = 8;
        mHeight = 4;
    }
    bool DrawFrame(Graphics& g) override {
        g.SetColor(Color(255, 0, 0));
        // Paints the left half of the 8 by 4 frame, so a written picture shows both a drawn pixel
        // at x 0 and an untouched one at x 7.
        g.FillRect(0, 0, 4, 4);
        return true;
    }
};

} // namespace

TEST(Screenshot, NumberFollowsTheLargestImageNumber) {
    apptest::TempHome home;
    for (const char* name : {"image7.png", "image12.png", "image99.png.bak", "imageX.png",
                             "image.png", "picture20.png", "image3a.png", "image5.jpg"})
        home.write(std::string("shots/") + name, "x");
    // image7 and image12 count, giving 12 + 1 = 13. The rest fail on prefix, digits or extension,
    // so 99 and 20 are not taken.
    EXPECT_EQ(next_screenshot_number(home.path() + "/shots"), 13);
    EXPECT_EQ(next_screenshot_number(home.path() + "/none"), 1);
}

TEST(Screenshot, F11In3DModeDrawsTheFrameAgainIntoTheNextNumberedFile) {
    apptest::TempHome home;
    DrawingApp app;
    app.mIs3D = true; // the 3D frame is drawn again into memory
    const std::string folder = home.home() + "/Tarvo77/Shots/_screenshots";
    EXPECT_EQ(app.screenshot_folder(), folder);
    home.write("home/Tarvo77/Shots/_screenshots/image7.png", "x");
    home.write("home/Tarvo77/Shots/_screenshots/image12.png", "x");
    // The last argument is the key message's lParam: 1 is a repeat count of one with bit 30, the
    // previous key state, clear. The held key below sets that bit.
    app.SendMessage(WM_KEYDOWN, VK_F11, 1);
    ASSERT_TRUE(std::filesystem::exists(folder + "/image13.png"));
    auto shot = ImageLib::GetImage(folder + "/image13.png", false);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), 8);
    EXPECT_EQ(shot->GetBits()[0], 0xFFFF0000u);
    EXPECT_EQ(shot->GetBits()[7], 0u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              3)
        << "only the three pictures, no temporary file";
    // A repeated key message (held F11) takes no second screenshot.
    app.SendMessage(WM_KEYDOWN, VK_F11, 1u | (1u << 30));
    EXPECT_FALSE(std::filesystem::exists(folder + "/image14.png"));
}

TEST(FpsOverlay, LinesShowRateAndPeaks) {
    RenderPeaks peaks;
    peaks.triangles = 250;
    peaks.draw_calls = 3;
    peaks.texels = 12.75f;
    const auto lines = fps_overlay_lines(0, peaks, 32, 0, 32, 0, 256);
    const std::vector<std::string> expected = {
        "FPS: 0",  "n_triangles: 250",      "n_texles: 12", "n_pixels: 0",
        "n_dp: 3", "c(a, p, f): 32, 0, 32", "snds: 0/ 256"};
    EXPECT_EQ(lines, expected);
}

TEST(RenderCounters, PeaksAreZeroedAtTheFirstPassAndEvery101st) {
    SexyAppBase app;
    app.reset_render_counters();
    // The first call zeroes the peaks and sets the countdown to 100. The next 100 calls run it
    // down to 0 with the peaks kept, and the one after zeroes them again.
    EXPECT_EQ(app.m_peak_countdown, 100);
    app.m_peaks.triangles = 5;
    for (int i = 0; i < 100; ++i)
        app.reset_render_counters();
    EXPECT_EQ(app.m_peaks.triangles, 5);
    EXPECT_EQ(app.m_peak_countdown, 0);
    app.reset_render_counters();
    EXPECT_EQ(app.m_peaks.triangles, 0);
}

TEST(CommandLine, FrameworkSwitchesPassOthersAreReported) {
    std::vector<std::string> boxes;
    auto old = tarvo::os::set_message_box_hook([&](const tarvo::os::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return 1;
    });
    SexyAppBase app;
    app.SetCommandLine({"-play", "-demofile=demo.dmo", "-recnum=3", "-bogus", "-Screensaver"});
    EXPECT_FALSE(app.ParseCommandLine());
    // The hook captures boxes, a local, so it is taken out before an assertion can leave the
    // function.
    tarvo::os::set_message_box_hook(old);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Invalid command line parameter: -bogus");
    EXPECT_TRUE(app.mPlayingDemo);
    EXPECT_TRUE(app.mRecordingDemo);
    EXPECT_EQ(app.mDemoNum, 3);
    EXPECT_EQ(app.mDemoFileName, "demo.dmo");
    EXPECT_TRUE(app.mIsScreenSaver);
}

TEST(Cursors, DrawersNeedCustomCursorsExceptNumber12) {
    SexyAppBase app;
    EXPECT_FALSE(app.set_cursor_image(nullptr)); // no drawer to remove
    app.mMouseIn = true;
    auto drawer = CursorDrawerPtr(new CursorImageDrawer(nullptr));
    app.mCursorDrawers[3] = drawer;
    app.mCursorDrawers[12] = drawer;
    app.SetCursor(3);
    // True means the system cursor is in use, false that a drawer is. Number 3 needs custom
    // cursors switched on for its drawer; number 12 below does not, but both need the mouse
    // inside.
    EXPECT_TRUE(app.enforce_cursor());
    EXPECT_FALSE(app.cursor_drawer());
    app.EnableCustomCursors(true);
    EXPECT_FALSE(app.enforce_cursor());
    EXPECT_EQ(app.cursor_drawer(), drawer);
    EXPECT_FALSE(app.set_cursor_drawer(drawer)); // already held
    app.EnableCustomCursors(false);
    app.SetCursor(12);
    EXPECT_FALSE(app.enforce_cursor());
    app.mMouseIn = false;
    EXPECT_TRUE(app.enforce_cursor());
    EXPECT_FALSE(app.cursor_drawer());
    EXPECT_EQ(SexyAppBase::system_cursor_for(11), -1);
}

TEST(Cursors, AHiddenSystemCursorStaysHiddenWhateverTheNumber) {
    SexyAppBase app;
    app.mMouseIn = true;
    app.SetCursor(1);
    EXPECT_EQ(app.shown_system_cursor(), SexyAppBase::system_cursor_for(1));
    app.ShowSystemCursor(false);
    EXPECT_EQ(app.shown_system_cursor(), -1);
    EXPECT_FALSE(app.mSysCursor);
    app.SetCursor(3); // a widget's text cursor
    EXPECT_EQ(app.shown_system_cursor(), -1);
    app.mMouseIn = false;
    EXPECT_TRUE(app.enforce_cursor()) << "outside the window the arrow is the desktop's";
    app.mMouseIn = true;
    app.ShowSystemCursor(true);
    // SetCursor stored 3 while the cursor was hidden, so showing it again brings up 3, not the
    // earlier 1.
    EXPECT_EQ(app.shown_system_cursor(), SexyAppBase::system_cursor_for(3));
}

TEST(Cursors, ImageDrawerCentresTheImage) {
    MemoryImage cursor;
    cursor.Create(31, 31);
    for (int i = 0; i < 31 * 31; ++i)
        cursor.GetBits()[i] = 0xFF00FF00u;
    cursor.BitsChanged();
    MemoryImage screen;
    screen.Create(200, 200);
    Graphics g(&screen);
    CursorImageDrawer(&cursor).draw(g, 100, 100);
    // 31 / 2 = 15, so the image starts at 100 - 15 = 85 and ends at 85 + 30 = 115 in both
    // directions; 84 and 116 stay untouched.
    EXPECT_EQ(screen.GetBits()[85 * 200 + 85], 0xFF00FF00u);
    EXPECT_EQ(screen.GetBits()[84 * 200 + 85], 0u);
    EXPECT_EQ(screen.GetBits()[115 * 200 + 115], 0xFF00FF00u);
    EXPECT_EQ(screen.GetBits()[116 * 200 + 116], 0u);
}

TEST(Letterbox, FullScreenKeepsThePictureAndMapsTheMouseBack) {
    const Rect box = letterbox_rect(1920, 1080, 1024, 768);
    // The height limits the scale: 1080 / 768 = 1.40625, the width becomes 1024 * 1.40625 = 1440,
    // and (1920 - 1440) / 2 = 240 is left on each side.
    EXPECT_EQ(box.m_x, 240);
    EXPECT_EQ(box.m_y, 0);
    EXPECT_EQ(box.m_width, 1440);
    EXPECT_EQ(box.m_height, 1080);
    int x = 240 + 720, y = 540;
    window_to_picture(box, 1024, 768, x, y);
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 384);
    x = 0, y = 0;
    window_to_picture(box, 1024, 768, x, y);
    // A point in the border maps outside the picture instead of being clamped: -240 * 1024 / 1440
    // is about -170.
    EXPECT_LT(x, 0);
    const Rect tall = letterbox_rect(1024, 1000, 1024, 768);
    EXPECT_EQ(tall.m_y, 116);
    EXPECT_EQ(tall.m_height, 768);
}
