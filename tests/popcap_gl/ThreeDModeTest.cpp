#include "platform/d3d8/D3D8.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "popcap/App.h"
#include "render/D3DImage.h"
#include "render/D3DInterface.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/GLLeakOptions.h"
#include "tests/support/GLTestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Sexy;

namespace {

class DrawingApp : public apptest::TestApp {
public:
    bool DrawFrame(Graphics& g) override {
        g.SetColor(Color(255, 0, 0));
        g.FillRect(0, 0, 8, 8);
        return true;
    }
    // The retries' clock stands still unless the test moves it: a loaded machine must not
    // turn "at once" into "a second later".
    std::uint32_t display_retry_clock_ms() const override { return m_now_ms; }
    std::uint32_t m_now_ms = 100000;
};

} // namespace

TEST(ThreeDMode, DrawsAndPresentsThroughTheDirect3DDisplay) {
    apptest::TempHome home;
    DrawingApp app;
    app.mAutoEnable3D = true;
    app.Init();
    TARVO_NEED_GL(app.mIs3D, "no 3D display on the offscreen driver");
    ASSERT_NE(app.GetScreenImage(), nullptr);
    EXPECT_EQ(app.GetScreenImage()->GetWidth(), app.mWidth);
    app.mMouseIn = true;
    app.mCursorDrawers[0] = CursorDrawerPtr(new CursorImageDrawer(nullptr));
    app.EnableCustomCursors(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(app.draw_pass());
    EXPECT_TRUE(app.mIs3D); // no failure made the display leave 3D mode
    // The 3D frame cannot be read back: the screenshot draws the frame again into memory.
    const std::string path = app.take_screenshot();
    ASSERT_FALSE(path.empty());
    auto shot = ImageLib::GetImage(path, false);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetBits()[0], 0xFFFF0000u);
    // Made again for 2D and back: the display follows.
    app.SwitchScreenMode(true, false);
    EXPECT_FALSE(app.mIs3D);
    EXPECT_TRUE(app.draw_pass());
    app.SwitchScreenMode(true, true);
    EXPECT_TRUE(app.mIs3D);
    EXPECT_TRUE(app.draw_pass());
    tarvo::test::GLTestWindow::pin_libraries();
}

TEST(ThreeDMode, ALostDeviceIsMadeAgainStaysIn3DAndRebindsItsImages) {
    apptest::TempHome home;
    DrawingApp app;
    app.mAutoEnable3D = true;
    app.Init();
    TARVO_NEED_GL(app.mIs3D, "no 3D display on the offscreen driver");
    D3DImage made_before; // bound to the display as it is now
    ASSERT_EQ(made_before.d3d_interface(), D3DInterface::current());
    ASSERT_TRUE(app.draw_pass());
    // Lost for two frames: the reset fails, the frame is not shown.
    tarvo::d3d8::simulate_device_loss(2);
    EXPECT_TRUE(app.draw_pass()) << "the frame is drawn; only its present fails";
    // The next pass only makes the display again, on a new device, still in 3D.
    EXPECT_FALSE(app.draw_pass());
    EXPECT_TRUE(app.mIs3D);
    EXPECT_TRUE(app.draw_pass());
    EXPECT_TRUE(app.mIs3D);
    EXPECT_TRUE(D3DInterface::last_error_text().empty());
    // Images made before the display was made again draw on the new one.
    EXPECT_EQ(made_before.d3d_interface(), D3DInterface::current());
    // Lost again at once: the display is made again at most once a second.
    const D3DInterface* rebuilt = D3DInterface::current();
    tarvo::d3d8::simulate_device_loss(2);
    EXPECT_TRUE(app.draw_pass());
    EXPECT_FALSE(app.draw_pass());
    EXPECT_FALSE(app.draw_pass());
    EXPECT_EQ(D3DInterface::current(), rebuilt);
    EXPECT_TRUE(app.mIs3D);
    // A second later it is made again, and frames show.
    app.m_now_ms += 1000;
    EXPECT_FALSE(app.draw_pass());
    EXPECT_TRUE(app.draw_pass());
    EXPECT_TRUE(app.mIs3D);
    tarvo::test::GLTestWindow::pin_libraries();
}

TEST(ThreeDMode, ARecordedDirect3DErrorLeavesThe3DMode) {
    apptest::TempHome home;
    DrawingApp app;
    app.mAutoEnable3D = true;
    app.Init();
    TARVO_NEED_GL(app.mIs3D, "no 3D display on the offscreen driver");
    ASSERT_TRUE(app.draw_pass());
    // A failed call while drawing leaves its text for the redraw.
    EXPECT_TRUE(D3DInterface::check_dx_error(D3DERR_INVALIDCALL, "DrawPrimitive (Tri) 1"));
    EXPECT_TRUE(app.draw_pass());
    EXPECT_FALSE(app.draw_pass()); // the display is made again, in 2D
    EXPECT_FALSE(app.mIs3D);
    EXPECT_TRUE(app.draw_pass());
    EXPECT_FALSE(app.mIs3D);
    tarvo::test::GLTestWindow::pin_libraries();
}
