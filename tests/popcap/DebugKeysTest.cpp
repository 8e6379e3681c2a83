/*
 * Drives the F3 and F11 debug keys, the fps overlay, the application clock and the profiler,
 * mostly by sending window messages to an application object, and checks the resulting flags,
 * pixels, files and profile nodes. Key states, the tick source and the profile are global, so the
 * tests that change them restore or clear them before they end. Tests that need exact durations
 * install a fake tick source, which advances only when the test adds to it. Profiling follows the
 * overlay: scopes are recorded only while it is shown, so the profiler tests switch it on first.
 */
#include "tests/support/AppTestSupport.h"

#include "base/util/ProfileScope.h"
#include "base/util/Timer.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Sexy;

namespace {

// Fills the frame with opaque blue, so the overlay's black box and white text can be told from the
// picture behind them.
class OverlayApp : public SexyAppBase {
public:
    OverlayApp() {
        mCompanyName = "Tarvo77";
        mProdName = "Overlay";
        mWidth = 320;
        mHeight = 240;
    }
    bool DrawFrame(Graphics& g) override {
        g.SetColor(Color(0, 0, 255));
        g.FillRect(0, 0, mWidth, mHeight);
        return true;
    }
};

// The child of a node whose label reads text (labels are told apart by address).
const tarvo::ProfileNode* child_named(const tarvo::ProfileNode& node, const char* text) {
    // Compares the text, for labels whose address the test does not have, such as those inside the
    // platform layer. The node found stays owned by its parent; null means that no label matches.
    for (const auto& [label, child] : node.m_children)
        if (std::strcmp(label, text) == 0)
            return child.get();
    return nullptr;
}

// The fake clock keeps its state in globals because the tick source is a plain function. Reads are
// counted so that a test can show the clock was not touched at all.
tarvo::Ticks g_fake_ticks = 0;
int g_tick_reads = 0;
tarvo::Ticks fake_ticks() {
    ++g_tick_reads;
    return g_fake_ticks;
}

} // namespace

TEST(FpsOverlay, ShiftF3TurnsTheOverlayOnAndStepsTheModeEvenWhenItWasOff) {
    OverlayApp app;
    // The message carries only the F3 key, so the state of Shift has to be set separately before
    // it is sent.
    set_key_down(VK_SHIFT, true);
    app.SendMessage(WM_KEYDOWN, VK_F3, 1);
    EXPECT_TRUE(app.m_show_fps);
    EXPECT_EQ(app.m_fps_mode, 1);
    app.SendMessage(WM_KEYDOWN, VK_F3, 1);
    // The second press steps the mode from 1 back to 0 and leaves the overlay on, which is why F3
    // alone then turns it off.
    EXPECT_EQ(app.m_fps_mode, 0);
    set_key_down(VK_SHIFT, false);
    app.SendMessage(WM_KEYDOWN, VK_F3, 1);
    EXPECT_FALSE(app.m_show_fps);
    app.SendMessage(WM_KEYDOWN, VK_F3, 1);
    EXPECT_TRUE(app.m_show_fps);
    EXPECT_EQ(app.m_fps_mode, 0) << "F3 alone keeps the mode";
    // No key-up was sent for F3, so the global key table is cleared for the tests that follow.
    clear_key_states();
}

TEST(FpsOverlay, ModeOneShowsTheMousePositionInTheCorner) {
    EXPECT_EQ(mouse_overlay_line(12, -3), "mouse: 12, -3");
    OverlayApp app;
    app.Init(); // dummy video driver
    app.toggle_fps_overlay(true);
    ASSERT_EQ(app.m_fps_mode, 1);
    app.SendMessage(WM_MOUSEMOVE, 0, make_lparam(40, 30));
    ASSERT_TRUE(app.draw_pass());
    // The overlay's black box sits 10 pixels in from the bottom right corner of the frame.
    const MemoryImage* screen = app.GetScreenImage();
    const std::uint32_t* bits = const_cast<MemoryImage*>(screen)->GetBits();
    // In the 320 by 240 frame this is pixel (309, 229), the last one inside the 10 pixel margin.
    // The next check, at (315, 235), lies in the margin and must still be blue.
    EXPECT_EQ(bits[(app.mHeight - 11) * app.mWidth + app.mWidth - 11], 0xFF000000u);
    EXPECT_EQ(bits[(app.mHeight - 5) * app.mWidth + app.mWidth - 5], 0xFF0000FFu);
    EXPECT_EQ(bits[0], 0xFF0000FFu);
    bool text = false;
    // Looks through the area left of and above the margin for a single white pixel, ignoring
    // alpha, so the test does not depend on the font or the exact place of the text.
    for (int x = app.mWidth - 160; x < app.mWidth - 10; ++x)
        for (int y = app.mHeight - 40; y < app.mHeight - 10; ++y)
            text = text || (bits[y * app.mWidth + x] & 0xFFFFFFu) == 0xFFFFFFu;
    EXPECT_TRUE(text) << "the coordinates are written in white";
}

TEST(DebugKeys, ShiftF11WritesAMemoryDumpInsteadOfAScreenshot) {
    // Set up before the application, so the folder for its files is found under the temporary
    // home, and removed only after the application is gone.
    apptest::TempHome home;
    OverlayApp app;
    const std::string folder = app.screenshot_folder();
    set_key_down(VK_SHIFT, true);
    app.SendMessage(WM_KEYDOWN, VK_F11, 1);
    // A second press must take the next number and leave the first dump in place.
    app.SendMessage(WM_KEYDOWN, VK_F11, 1);
    set_key_down(VK_SHIFT, false);
    EXPECT_FALSE(std::filesystem::exists(folder + "/image1.png"));
    ASSERT_TRUE(std::filesystem::exists(folder + "/memdump1.txt"));
    ASSERT_TRUE(std::filesystem::exists(folder + "/memdump2.txt"));
    std::ifstream in(folder + "/memdump1.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("resident bytes: "), std::string::npos) << text.str();
    // The label alone is not enough: a "?" in place of the figure fails the test.
    EXPECT_EQ(text.str().find("resident bytes: ?"), std::string::npos) << text.str();
    clear_key_states();
}

TEST(AppClock, ElapsedSecondsCountWholeMillisecondsSinceTheStart) {
    apptest::TempHome home;
    // Starts far from zero, so a clock that counted from tick 0 and not from the application's
    // start would fail the first check.
    g_fake_ticks = 5'000'000'000ull;
    // Installed before the application is built, since its start time must come from the same
    // source as the later readings.
    tarvo::set_tick_source_for_tests(fake_ticks);
    {
        apptest::TestApp app;
        EXPECT_EQ(app.elapsed_seconds(), 0.0f);
        const std::uint64_t per_ms = tarvo::timer_frequency() / 1000;
        g_fake_ticks += 2001 * per_ms + per_ms / 2; // 2001.5 ms
        // The half millisecond is dropped, not rounded: 2001.5 ms reads as 2.001 s and not 2.002.
        EXPECT_FLOAT_EQ(app.elapsed_seconds(), 2.001f);
    }
    tarvo::set_tick_source_for_tests(nullptr);
}

TEST(Profiler, TheShownOverlayReadsTheProfileAndNobodyElseDoes) {
    apptest::TempHome home;
    apptest::TestApp app; // plugs the profiler into the platform layer
    tarvo::set_tick_source_for_tests(fake_ticks);
    tarvo::reset_profiler_for_tests();
    // Static, so each frame passes the same address and root.child(label) can find the node by
    // that address.
    static const char label[] = "Frame::update()";
    Image top;
    Image sub;
    sub.SetSubImage(&top, 1, 1, 2, 2);
    // One frame's scopes, the framework's pixel read among them.
    const auto frame = [&] {
        g_tick_reads = 0;
        tarvo::ProfileScope scope(label);
        sub.get_pixel(0, 0);
        // The ticks move after the pixel read has closed its scope and before the outer scope
        // ends, so the outer node's total is exactly 7.
        g_fake_ticks += 7;
    };
    const tarvo::ProfileNode& root = tarvo::profile_root().m_node;

    frame();
    // With the overlay hidden a scope must cost nothing: no clock read and no node.
    EXPECT_EQ(g_tick_reads, 0);
    EXPECT_TRUE(root.m_children.empty());

    app.SendMessage(WM_KEYDOWN, VK_F3, 1);
    ASSERT_TRUE(app.m_show_fps);
    frame();
    EXPECT_GT(g_tick_reads, 0);
    const tarvo::ProfileNode* node = root.child(label);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_entries, 1u);
    EXPECT_EQ(node->m_total, 7u);
    const tarvo::ProfileNode* read = child_named(*node, "Image:get_pixel");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_entries, 1u);

    app.SendMessage(WM_KEYDOWN, VK_F3, 1);
    ASSERT_FALSE(app.m_show_fps);
    frame();
    EXPECT_EQ(g_tick_reads, 0);
    // Hiding the overlay stops the counting but keeps the nodes, so the pointers taken above are
    // still readable until the profile is reset.
    EXPECT_EQ(node->m_entries, 1u);
    EXPECT_EQ(read->m_entries, 1u);
    tarvo::reset_profiler_for_tests();
    tarvo::set_tick_source_for_tests(nullptr);
}

TEST(Profiler, PixelReadsOpenOneScopePerParentLevelAndTheDefaultReadItsOwn) {
    apptest::TempHome home;
    apptest::TestApp app;          // plugs the profiler into the platform layer
    app.toggle_fps_overlay(false); // the overlay reads the profile
    tarvo::reset_profiler_for_tests();
    Image top; // no pixels in memory: the default read locks 2 x 2
    Image sub;
    sub.SetSubImage(&top, 10, 20, 5, 5);
    Image leaf;
    leaf.SetSubImage(&sub, 1, 1, 2, 2);
    // The read climbs from leaf to sub to top, with (0, 0) becoming (1, 1) and then (11, 21). Each
    // of the three images opens its own scope inside the previous one.
    leaf.get_pixel(0, 0);
    const tarvo::ProfileNode& root = tarvo::profile_root().m_node;
    const tarvo::ProfileNode* first = child_named(root, "Image:get_pixel");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_entries, 1u);
    const tarvo::ProfileNode* second = child_named(*first, "Image:get_pixel");
    ASSERT_NE(second, nullptr);
    const tarvo::ProfileNode* third = child_named(*second, "Image:get_pixel");
    ASSERT_NE(third, nullptr);
    // The third level is top, which has no parent to ask, so the chain ends in the default read
    // and not in a fourth get_pixel.
    EXPECT_NE(child_named(*third, "Image:do_get_pixel"), nullptr);
    EXPECT_EQ(child_named(*third, "Image:get_pixel"), nullptr);
    tarvo::reset_profiler_for_tests();
}
