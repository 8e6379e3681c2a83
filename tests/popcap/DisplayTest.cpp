#include "platform/sexy/app/DDraw2D.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/FrameClock.h"

#include <SDL.h>
#include <gtest/gtest.h>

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

} // namespace

TEST(Display2D, CursorIsDrawnOverACopySoTheSurfaceStaysClean) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 16, 8, 0);
    ASSERT_NE(window, nullptr);
    {
        DDraw2D display;
        ASSERT_TRUE(display.Init(window, 16, 8, nullptr, false)) << display.error();
        display.GetScreenImage()->GetBits()[0] = 0xFF112233u;
        CrossDrawer cursor;
        ASSERT_TRUE(display.Present(&cursor, 5, 3));
        EXPECT_EQ(const_cast<MemoryImage&>(display.presented()).GetBits()[3 * 16 + 5], 0xFF00FF00u);
        EXPECT_EQ(const_cast<MemoryImage&>(display.presented()).GetBits()[0], 0xFF112233u);
        EXPECT_EQ(display.GetScreenImage()->GetBits()[3 * 16 + 5], 0u);
        std::uint32_t line = 7;
        EXPECT_EQ(display.WaitForVerticalBlank(1, nullptr), DD_OK);
        EXPECT_EQ(display.GetScanLine(&line), DDERR_VERTICALBLANKINPROGRESS);
        EXPECT_EQ(line, 0u);
        // The full-screen picture is scaled smoothly.
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        ASSERT_EQ(SDL_GetTextureScaleMode(display.texture(), &mode), 0) << SDL_GetError();
        EXPECT_EQ(mode, SDL_ScaleModeLinear);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
