#include "platform/d3d8/D3D8.h"
#include "platform/d3d8/DeviceBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "popcap/App.h"
#include "render/D3DImage.h"
#include "render/D3DInterface.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/GLLeakOptions.h"
#include "tests/support/GLTestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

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

namespace {

// A fill, a sprite that moves and a translucent veil over all of it: a part drawn twice, or
// drawn over a picture not kept, shows.
class SpriteApp : public apptest::TestApp {
public:
    SpriteApp() {
        mSkipUnchangedFrames = true;
        sprite.Create(6, 6);
        std::fill(sprite.GetBits(), sprite.GetBits() + 36, 0xFFFFFF00u);
        sprite.BitsChanged();
    }
    bool DrawFrame(Graphics& g) override {
        g.SetColor(Color(10, 20, 30));
        g.FillRect(0, 0, mWidth, mHeight);
        g.DrawImage(&sprite, sprite_x, 40);
        g.SetColor(Color(0, 0, 255, 100));
        g.FillRect(0, 0, mWidth, mHeight);
        return true;
    }
    // The presented picture, read from the device.
    std::vector<std::uint32_t> shown() {
        IDirect3DDevice8* device = D3DInterface::current()->device();
        tarvo::d3d8::ComPtr<IDirect3DSurface8> s;
        EXPECT_EQ(device->CreateImageSurface(mWidth, mHeight, D3DFMT_A8R8G8B8, s.put()), D3D_OK);
        EXPECT_EQ(device->GetFrontBuffer(s.get()), D3D_OK);
        D3DLOCKED_RECT lr;
        s->LockRect(&lr, nullptr, D3DLOCK_READONLY);
        std::vector<std::uint32_t> px(mWidth * mHeight);
        for (int y = 0; y < mHeight; ++y)
            std::memcpy(&px[y * mWidth], static_cast<char*>(lr.pBits) + y * lr.Pitch, mWidth * 4);
        s->UnlockRect();
        return px;
    }
    MemoryImage sprite;
    int sprite_x = 30;
};

} // namespace

// A frame changed in part draws and presents that part only, over the picture kept from the
// frame before: what shows is what a frame drawn whole shows.
TEST(ThreeDMode, AFrameChangedInPartIsDrawnThereAndLooksAsIfDrawnWhole) {
    apptest::TempHome home;
    SpriteApp app;
    app.mAutoEnable3D = true;
    app.Init();
    TARVO_NEED_GL(app.mIs3D, "no 3D display on the offscreen driver");
    auto* device = dynamic_cast<tarvo::d3d8::DeviceBase*>(D3DInterface::current()->device());
    ASSERT_NE(device, nullptr);
    std::vector<tarvo::d3d8::Call> calls;
    device->set_log(&calls);
    const auto presented_parts = [&calls] {
        std::vector<std::vector<std::uint32_t>> parts;
        for (const tarvo::d3d8::Call& c : calls)
            if (c.name == "Present")
                parts.push_back(c.args);
        calls.clear();
        return parts;
    };
    ASSERT_TRUE(app.draw_pass());
    ASSERT_EQ(presented_parts(), std::vector<std::vector<std::uint32_t>>{{}}) << "all of it";
    EXPECT_FALSE(app.draw_pass()) << "nothing changed";
    // A mark put into the back buffer far from the sprite, behind the frames' back.
    const int mark = 200 * app.mWidth + 300;
    const RECT far{300, 200, 301, 201};
    for (int x : {31, 33, 100}) {
        calls.clear();
        device->Clear(1, &far, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
        app.sprite_x = x;
        ASSERT_TRUE(app.draw_pass());
        const auto parts = presented_parts();
        ASSERT_EQ(parts.size(), 1u);
        ASSERT_EQ(parts[0].size(), 4u) << "a part at " << x;
        EXPECT_LE(parts[0][2] - parts[0][0], 80u) << "the sprite's old and new places";
        const std::vector<std::uint32_t> part = app.shown();
        EXPECT_NE(part[42 * app.mWidth + x + 2], part[42 * app.mWidth + 2]) << "the sprite shows";
        EXPECT_EQ(part[mark], 0xFF00FF00u) << "nothing drawn again far from the sprite";
        // The same picture drawn whole (over the mark too); the frame after it, drawn whole
        // too, is the one the next part is drawn over.
        app.mSkipUnchangedFrames = false;
        ASSERT_TRUE(app.draw_pass());
        EXPECT_EQ(presented_parts(), std::vector<std::vector<std::uint32_t>>{{}});
        std::vector<std::uint32_t> whole = app.shown();
        EXPECT_NE(whole[mark], 0xFF00FF00u);
        whole[mark] = part[mark];
        EXPECT_TRUE(whole == part) << "the part drawn at " << x;
        app.mSkipUnchangedFrames = true;
        ASSERT_TRUE(app.draw_pass());
        presented_parts();
    }
    device->set_log(nullptr);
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
