#include "platform/sexy/app/DDraw2D.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/graphics/SignatureImage.h"
#include "popcap/FrameClock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Sexy;

namespace {

class CrossDrawer : public BaseCursorDrawer {
public:
    void draw(Graphics& g, int x, int y) override {
        g.SetColor(Color(0, 255, 0));
        g.FillRect(x, y, 1, 1);
    }
};

class CountingApp : public SexyAppBase {
public:
    CountingApp() {
        mWidth = 16;
        mHeight = 8;
    }
    bool DrawFrame(Graphics& g) override {
        ++frames;
        m_n_triangles = triangles;
        g.SetColor(Color(10, 20, 30));
        g.FillRect(0, 0, mWidth, mHeight);
        return true;
    }
    int frames = 0;
    int triangles = 0;
};

// Runs a test on a 16x8 picture in a window of the picture's size, which takes it into its
// framebuffer, and in a wider one, where the renderer scales it.
void for_each_window(const std::function<void(SDL_Window*, DDraw2D&, bool)>& test) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (const int window_width : {16, 32}) {
        SCOPED_TRACE(window_width);
        SDL_Window* window = SDL_CreateWindow("t", 0, 0, window_width, 8, 0);
        ASSERT_NE(window, nullptr);
        {
            DDraw2D display;
            ASSERT_TRUE(display.Init(window, 16, 8, nullptr, false)) << display.error();
            EXPECT_EQ(display.uses_window_surface(), window_width == 16);
            test(window, display, window_width == 16);
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t shown_at(const DDraw2D& display, int x, int y) {
    return const_cast<MemoryImage&>(display.presented()).GetBits()[y * 16 + x];
}

} // namespace

TEST(Display2D, CursorIsDrawnOverACopySoTheSurfaceStaysClean) {
    for_each_window([](SDL_Window*, DDraw2D& display, bool fits) {
        display.GetScreenImage()->GetBits()[0] = 0xFF112233u;
        CrossDrawer cursor;
        ASSERT_TRUE(display.Present(&cursor, 5, 3));
        EXPECT_EQ(shown_at(display, 5, 3), 0xFF00FF00u);
        EXPECT_EQ(shown_at(display, 0, 0), 0xFF112233u);
        EXPECT_EQ(display.GetScreenImage()->GetBits()[3 * 16 + 5], 0u);
        std::uint32_t line = 7;
        EXPECT_EQ(display.WaitForVerticalBlank(1, nullptr), DD_OK);
        EXPECT_EQ(display.GetScanLine(&line), DDERR_VERTICALBLANKINPROGRESS);
        EXPECT_EQ(line, 0u);
        if (!fits) {
            // The full-screen picture is scaled smoothly.
            SDL_ScaleMode mode = SDL_ScaleModeNearest;
            ASSERT_EQ(SDL_GetTextureScaleMode(display.texture(), &mode), 0) << SDL_GetError();
            EXPECT_EQ(mode, SDL_ScaleModeLinear);
        }
    });
}

TEST(Display2D, APresentSendsTheChangedAreaAndBothPlacesOfTheCursor) {
    for_each_window([](SDL_Window* window, DDraw2D& display, bool fits) {
        const auto shown = [&](int x, int y) { return shown_at(display, x, y); };
        std::uint32_t* screen = display.GetScreenImage()->GetBits();
        CrossDrawer cursor;
        // The first present shows all, whatever it is told.
        screen[7 * 16 + 15] = 0xFF0000FFu;
        ASSERT_TRUE(display.Present(&cursor, 5, 3, Rect(0, 0, 1, 1)));
        EXPECT_EQ(display.presented_rects().front(), Rect(0, 0, 16, 8));
        EXPECT_EQ(shown(15, 7), 0xFF0000FFu);
        // Only the changed area is taken: a change outside it is not shown.
        screen[1 * 16 + 10] = 0xFFAA0000u;
        screen[6 * 16 + 1] = 0xFF00AA00u;
        ASSERT_TRUE(display.Present(&cursor, 12, 6, Rect(9, 0, 3, 2)));
        EXPECT_EQ(display.presented_rects(),
                  (std::vector<Rect>{Rect(9, 0, 3, 2), Rect(5, 3, 1, 1), Rect(12, 6, 1, 1)}));
        EXPECT_EQ(shown(10, 1), 0xFFAA0000u);
        EXPECT_EQ(shown(1, 6), 0u);
        EXPECT_EQ(shown(5, 3), 0u) << "the old place of the cursor shows the picture";
        EXPECT_EQ(shown(12, 6), 0xFF00FF00u);
        // Nothing changed and no cursor: nothing is sent but its old place.
        ASSERT_TRUE(display.Present(nullptr, 0, 0, Rect()));
        EXPECT_EQ(display.presented_rects(), std::vector<Rect>{Rect(12, 6, 1, 1)});
        EXPECT_EQ(shown(12, 6), 0u);
        ASSERT_TRUE(display.Present(nullptr, 0, 0, Rect()));
        EXPECT_TRUE(display.presented_rects().empty());
        // A window resized to or from the picture's size shows all the other way.
        SDL_SetWindowSize(window, fits ? 24 : 16, 8);
        ASSERT_TRUE(display.Present(nullptr, 0, 0, Rect()));
        EXPECT_NE(display.uses_window_surface(), fits);
        EXPECT_EQ(display.presented_rects(), std::vector<Rect>{Rect(0, 0, 16, 8)});
        EXPECT_EQ(shown(1, 6), 0xFF00AA00u);
    });
}

TEST(DrawPass, DrawsIntoTheScreenKeepsPeaksAndShowsTheOverlayFromZero) {
    CountingApp app;
    app.Init(); // dummy video driver
    app.triangles = 250;
    EXPECT_TRUE(app.draw_pass());
    EXPECT_EQ(app.frames, 1);
    EXPECT_EQ(app.m_peaks.triangles, 250);
    EXPECT_EQ(app.GetScreenImage()->GetBits()[0], 0xFF0A141Eu);
    app.triangles = 10;
    app.draw_pass();
    EXPECT_EQ(app.m_peaks.triangles, 250); // a peak, not the last frame
    EXPECT_EQ(app.mDrawCount, 2);
    app.toggle_fps_overlay(false);
    EXPECT_TRUE(app.m_show_fps);
    EXPECT_TRUE(app.draw_pass());
    app.toggle_fps_overlay(true); // Shift+F3 with the overlay on: the next mode
    EXPECT_EQ(app.m_fps_mode, 1);
    app.toggle_fps_overlay(false);
    EXPECT_FALSE(app.m_show_fps);
}

namespace {

// A picture of a fill and a sprite; the frame may read its destination back.
class StillApp : public SexyAppBase {
public:
    StillApp() {
        mWidth = 16;
        mHeight = 8;
        mSkipUnchangedFrames = true;
        sprite.Create(4, 4);
    }
    bool DrawFrame(Graphics& g) override {
        if (!dynamic_cast<SignatureImage*>(g.GetDestImage()))
            ++drawn;
        g.SetColor(shade);
        g.FillRect(0, 0, mWidth, mHeight);
        g.DrawImage(&sprite, sprite_x, 2);
        if (reads_back)
            g.GetDestImage()->get_pixel(0, 0);
        return true;
    }
    Color shade{10, 20, 30};
    MemoryImage sprite;
    int sprite_x = 1;
    bool reads_back = false;
    int drawn = 0; // into the screen
};

} // namespace

TEST(DrawPass, AFrameWhoseDrawingIsThatOfTheShownOneIsNeitherDrawnNorShown) {
    StillApp app;
    app.Init();
    const auto shown = [&app] {
        const int before = app.mDrawCount;
        app.draw_pass();
        return app.mDrawCount > before;
    };
    EXPECT_TRUE(shown()) << "the first frame";
    EXPECT_FALSE(shown()) << "the same picture";
    EXPECT_FALSE(shown());
    app.sprite_x = 2;
    EXPECT_TRUE(shown()) << "the sprite moved";
    EXPECT_FALSE(shown());
    app.shade = Color(11, 20, 30);
    EXPECT_TRUE(shown()) << "another colour";
    // The same calls over changed pixels.
    {
        Graphics on_sprite(&app.sprite);
        on_sprite.SetColor(Color(255, 0, 0));
        on_sprite.FillRect(0, 0, 1, 1);
    }
    EXPECT_TRUE(shown()) << "the sprite's pixels changed";
    EXPECT_EQ(app.GetScreenImage()->GetBits()[2 * 16 + 2], 0xFFFF0000u);
    EXPECT_FALSE(shown());
    // Something drew on the screen outside the frame: the frame covers it again.
    {
        Graphics on_screen(app.GetScreenImage());
        on_screen.SetColor(Color(0, 0, 255));
        on_screen.FillRect(0, 0, 1, 1);
    }
    EXPECT_TRUE(shown());
    EXPECT_EQ(app.GetScreenImage()->GetBits()[0], 0xFF0B141Eu);
    EXPECT_FALSE(shown());
    // The cursor goes over a copy of the picture: the same picture is shown again.
    const int drawn = app.drawn;
    app.mCustomCursorDirty = true;
    EXPECT_TRUE(shown()) << "the cursor moved";
    EXPECT_EQ(app.drawn, drawn);
    EXPECT_TRUE(app.display()->presented_rects().empty()) << "no picture sent, no cursor in";
    // A moved sprite is drawn again where it was and where it is, not elsewhere: pixels
    // changed behind the screen's back far from it stay.
    std::uint32_t* bits = app.GetScreenImage()->GetBits();
    bits[7 * 16 + 15] = 0xFF00FF00u;
    bits[3 * 16 + 3] = 0xFF00FF00u;
    app.sprite_x = 3;
    EXPECT_TRUE(shown());
    EXPECT_EQ(bits[7 * 16 + 15], 0xFF00FF00u) << "outside the sprite's places";
    EXPECT_EQ(bits[3 * 16 + 3], 0xFF0B141Eu) << "the fill under the sprite's clear pixels";
    EXPECT_EQ(bits[2 * 16 + 3], 0xFFFF0000u) << "its red corner at the new place";
    EXPECT_EQ(bits[2 * 16 + 2], 0xFF0B141Eu) << "the fill where it was";
    // The display is sent only what was drawn again.
    const std::vector<Rect>& sent = app.display()->presented_rects();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].Contains(2, 2) && sent[0].Contains(3, 2));
    EXPECT_FALSE(sent[0].Contains(15, 7));
    // A frame that reads what it drew cannot be told from its calls.
    app.reads_back = true;
    EXPECT_TRUE(shown());
    EXPECT_TRUE(shown());
    app.reads_back = false;
    EXPECT_TRUE(shown());
    EXPECT_FALSE(shown());
    app.mSkipUnchangedFrames = false;
    EXPECT_TRUE(shown()) << "without the skipping every frame is shown";
}

namespace {

class DotDrawer : public BaseCursorDrawer {
public:
    DotDrawer(Color color, int dx) : m_color(color), m_dx(dx) {}
    void draw(Graphics& g, int x, int y) override {
        g.SetColor(m_color);
        g.FillRect(x + m_dx, y, 1, 1);
    }

private:
    Color m_color;
    int m_dx;
};

} // namespace

TEST(DrawPass, TheApplicationsOwnCursorGoesOverTheDisplaysOnlyWhileTheMouseIsIn) {
    StillApp app;
    app.Init();
    app.mMouseIn = true;
    app.mMouseX = 5;
    app.mMouseY = 3;
    const auto shown = [&app](int x, int y) {
        return const_cast<MemoryImage&>(app.display()->presented()).GetBits()[y * 16 + x];
    };
    app.set_overlay_cursor_drawer(CursorDrawerPtr(new DotDrawer(Color(0, 255, 0), 1)));
    ASSERT_TRUE(app.draw_pass());
    EXPECT_EQ(shown(6, 3), 0xFF00FF00u);
    app.set_cursor_drawer(CursorDrawerPtr(new DotDrawer(Color(255, 0, 0), 0)));
    app.mCustomCursorDirty = true;
    ASSERT_TRUE(app.draw_pass());
    EXPECT_EQ(shown(5, 3), 0xFFFF0000u) << "the display's drawer";
    EXPECT_EQ(shown(6, 3), 0xFF00FF00u) << "and over it the application's";
    app.SendMessage(WM_MOUSELEAVE, 0, 0);
    ASSERT_TRUE(app.draw_pass());
    EXPECT_EQ(shown(6, 3), 0xFF0A141Eu) << "outside the window nothing of them";
    app.set_overlay_cursor_drawer(CursorDrawerPtr());
}

TEST(FrameMeter, RateOverHalfSecondWindowsAndTheLongestFrame) {
    tarvo::popcap::FrameMeter meter(1000, 0); // ticks are milliseconds
    std::uint64_t now = 0;
    for (int i = 0; i < 50; ++i) {
        now += 10;
        meter.end_frame(10, now);
    }
    EXPECT_NEAR(meter.fps(), 100.0f, 2.5f);
    meter.end_frame(50, now += 50);
    EXPECT_FLOAT_EQ(meter.frame_time(), 20.0f); // 1 / 0.05 s
}

TEST(FrameTimesLog, AWindowOfFramesGivesItsMeanP99LongestAndProcessorTime) {
    tarvo::popcap::FrameTimesLog log(1000000);
    std::uint64_t now = 5000000, cpu = 700000;
    EXPECT_EQ(log.frame(now, cpu), "") << "the first frame opens the window";
    // 192 frames of 5 ms and one of 40 ms: the second is full with the last; 2 ms of
    // processor each.
    std::string line;
    for (int i = 0; i < 193; ++i) {
        EXPECT_EQ(line, "") << "the window closed early, at frame " << i;
        now += i == 50 ? 40000 : 5000;
        cpu += 2000;
        line = log.frame(now, cpu);
    }
    EXPECT_EQ(line, "Frame times: 193 frames in 1.00 s, mean 5.18 ms, p99 5.00 ms, longest "
                    "40.00 ms, main thread 2.00 ms of processor a frame");
    // The next window starts from there.
    EXPECT_EQ(log.frame(now += 10000, cpu), "");
}
