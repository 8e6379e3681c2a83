#include "platform/sexy/Graphics.h"
#include "platform/sexy/ImageLib.h"
#include "popcap/App.h"
#include "tests/support/GLLeakOptions.h"
#include "tests/support/GLTestWindow.h"
#include "tests/popcap/AppTestSupport.h"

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
