// The presentations that move by themselves: the strip's scroll, its hits and flips and its
// drawing inside the window; the rain's screen box, its start on the first draw and its
// darkenings passed on to the lighting.
#include "Gui/scene/effects/RainDrawer.h"
#include "Gui/scene/presentation/PresentationDrawerCyclic.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/Darkening.h"
#include "support/MaskImage.h"
#include "tests/gui_scene/SceneFixture.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::create_presentation_drawer;
using game::gui::ImageTransform;
using game::gui::PresentationDrawerCyclic;
using game::gui::PresentationDrawerRain;
namespace pd = game::logic::presentation_data;
using P = math::Point2<float>;

// The fixture writes small PNGs first and then asks the factory for a drawer, so the tests run the
// real loading path.
class MovingPresentation : public SceneFixture {
protected:
    // A strip w x h, transparent but for an opaque red column at x = 0.
    boost::shared_ptr<PresentationDrawerCyclic> strip(int w, int h, int out_w, int out_h,
                                                      float cycle) {
        // The background has alpha 0x40 rather than 0, so a hit test can tell three cases apart:
        // 255 on the red column, 0x40 elsewhere on the strip and 0 where the strip does not count
        // at all.
        std::vector<std::uint32_t> argb(std::size_t(w * h), 0x40FFFFFFu);
        for (int y = 0; y < h; ++y)
            argb[std::size_t(y * w)] = 0xFFFF0000u;
        // The skin keeps a picture by its path: one name a size.
        const std::string name = "river_" + std::to_string(w) + "x" + std::to_string(h);
        write_png(name, w, h, argb);
        auto data = presentation(name);
        data->out_type = pd::out_cyclic;
        data->cyclic_out_data.output_size = {out_w, out_h};
        data->cyclic_out_data.cycle_time = cycle;
        // The last argument, true, makes the factory run a first update, so the picture is ready
        // on return. The cast gives null if the factory chose another drawer.
        return boost::dynamic_pointer_cast<PresentationDrawerCyclic>(
            create_presentation_drawer(gi, data, ImageTransform(), {}, nullptr, true));
    }
    boost::shared_ptr<PresentationDrawerRain> rain() {
        // All 16 pixels of the mask are opaque, and each becomes a spawn point.
        write_png("rain_mask", 4, 4, std::vector<std::uint32_t>(16, 0xFF000000u));
        write_png("drop", 1, 4, std::vector<std::uint32_t>(4, 0xFFFFFFFFu));
        write_png("splash", 2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu));
        auto data = presentation("rain_mask");
        data->out_type = pd::out_rain;
        pd::RainData& r = data->rain_data;
        r.drop_image_path = "drop.png";
        r.drop_landing_image_path = "splash.png";
        // Both ends of every interval are equal, which takes chance out of speed, angle and
        // timers, so the tests can expect exact values.
        r.speed_interval = {50, 50};
        r.angle_interval = {1.5707964f, 1.5707964f};
        r.num_per_sec = 20;
        r.drop_landing_animation_time = 0.2f;
        r.raining_time_interval = {5, 5};
        r.between_rainings_time_interval = {5, 5};
        r.darkening_image_path = "rain_dark.png";
        r.darkening_increasing_decreasing_speed = 1;
        return boost::dynamic_pointer_cast<PresentationDrawerRain>(
            create_presentation_drawer(gi, data, ImageTransform(), {}, nullptr, true));
    }
    // Where the strip's red column shows in a window drawn at (5, 0) on a black picture.
    std::vector<int> red_columns(PresentationDrawerCyclic& drawer, int width) {
        auto image = filled_image(width, 4, 0xFF000000u);
        {
            // The graphics object lives only in this block and is gone before the pixels are read.
            Sexy::Graphics g(image.get());
            drawer.draw(g, P(5, 0));
        }
        std::vector<int> columns;
        // Reads row 1 only. The match is exact: the 0x40 white over black gives grey, so just the
        // opaque column counts.
        for (int x = 0; x < width; ++x)
            if (image->GetBits()[x + width] == 0xFFFF0000u)
                columns.push_back(x);
        return columns;
    }
};

TEST_F(MovingPresentation, AStripScrollsItsWindowWidthInOneCycle) {
    const auto drawer = strip(100, 4, 100, 4, 2.0f);
    ASSERT_TRUE(drawer && drawer->image());
    EXPECT_EQ(red_columns(*drawer, 120), (std::vector<int>{5}));
    // One second of a two-second cycle is phase 0.5, which is 50 of the 100 pixels, so the column
    // moves from 5 to 55.
    drawer->update(gi, 1.0f, nullptr);
    EXPECT_FLOAT_EQ(drawer->phase(), 0.5f);
    EXPECT_EQ(red_columns(*drawer, 120), (std::vector<int>{55})) << "50 px in one second";
    // The red column now shows at 50 in the window; it came from x 0 of the strip.
    EXPECT_EQ(drawer->hit_test(P(50, 1)), 255u);
    EXPECT_EQ(drawer->hit_test(P(49, 1)), 0x40u);
    // Maps a strip point to where it shows now: 0 + 50 is 50, while 60 + 50 = 110 wraps to 10.
    // Only x changes.
    EXPECT_EQ(drawer->flip_point(P(0, 3)).x, 50.0f);
    EXPECT_EQ(drawer->flip_point(P(60, 3)).x, 10.0f) << "wrapped round";
    EXPECT_EQ(drawer->flip_point(P(60, 3)).y, 3.0f);
    drawer->update(gi, 1.0f, nullptr);
    // After a whole cycle rounding may leave the phase just under 1 or at 0. Adding a half brings
    // both near 0.5, so one comparison covers them.
    EXPECT_NEAR(std::fmod(drawer->phase() + 0.5f, 1.0f), 0.5f, 1e-5f) << "back after 2 s";
    EXPECT_EQ(red_columns(*drawer, 120), (std::vector<int>{5}));
    // The window clips: nothing is drawn right of 5 + 100.
    const math::Rect box = drawer->bounding_box(P(5, 7));
    EXPECT_EQ(box.x0, 5);
    EXPECT_EQ(box.y0, 7);
    EXPECT_EQ(box.x1, 105);
    EXPECT_EQ(box.y1, 11);
}

TEST_F(MovingPresentation, AStripThatStandsStillOrIsNarrowerThanItsWindow) {
    const auto still = strip(100, 4, 100, 4, 0.0f);
    still->update(gi, 3.0f, nullptr);
    EXPECT_EQ(still->phase(), 0.0f) << "no cycle time, no scroll";

    struct Case {
        int w, h;
    } cases[] = {{60, 4}, {100, 2}};
    // One strip is too narrow (60 of 100) and the other too low (2 of 4). Either is enough to make
    // every hit 0, even at x = 0 where the red column lies.
    for (const Case& c : cases) {
        const auto narrow = strip(c.w, c.h, 100, 4, 2.0f);
        ASSERT_TRUE(narrow && narrow->image());
        // The steps add up, so the strip is probed after 0, 0.3 and 1.0 seconds in all.
        for (float t : {0.0f, 0.3f, 0.7f}) {
            narrow->update(gi, t, nullptr);
            for (float x : {0.0f, 30.0f, 59.0f, 80.0f})
                EXPECT_EQ(narrow->hit_test(P(x, 1)), 0u) << c.w << "x" << c.h << " at " << x;
        }
    }
    const auto outside = strip(100, 4, 100, 4, 2.0f);
    // The window is half open: 100 is the first x outside, and neither it nor -1 is wrapped back
    // onto the strip.
    EXPECT_EQ(outside->hit_test(P(100, 1)), 0u);
    EXPECT_EQ(outside->hit_test(P(-1, 1)), 0u);
}

TEST_F(MovingPresentation, AFlippedStripIsAFlippedCopy) {
    const auto drawer = strip(10, 2, 10, 2, 1.0f);
    ImageTransform flipped;
    flipped.carried_flag_2 = true;
    // A step of 0 seconds keeps the phase at 0, so the column's move from x = 0 to x = 9 comes
    // from the flip alone.
    drawer->set_transform_and_update(gi, 0.0f, flipped, {}, nullptr);
    ASSERT_TRUE(drawer->image());
    EXPECT_EQ(drawer->hit_test(P(9, 0)), 255u) << "the red column is on the right";
    EXPECT_EQ(drawer->hit_test(P(0, 0)), 0x40u);
}

TEST_F(MovingPresentation, RainCoversTheScreenAndStartsOnlyOnceDrawn) {
    const auto drawer = rain();
    ASSERT_TRUE(drawer);
    // The box ignores the position it is given; both points yield the same full screen.
    for (const P at : {P(0, 0), P(300, -40)}) {
        const math::Rect box = drawer->bounding_box(at);
        EXPECT_EQ(box.x0, 0);
        EXPECT_EQ(box.y0, 0);
        EXPECT_EQ(box.x1, 1024);
        EXPECT_EQ(box.y1, 768);
    }
    EXPECT_EQ(drawer->hit_test(P(1, 1)), 0u);
    EXPECT_EQ(drawer->flip_point(P(3, 2)).x, 0.0f);

    // The factory's update made the rain; more updates without a draw do not move it.
    ASSERT_TRUE(drawer->rain());
    EXPECT_EQ(drawer->rain()->spawn_points().size(), 16u);
    // These updates total 5 seconds, as long as the whole timer, yet it must still read 5 because
    // nothing was drawn.
    for (int i = 0; i < 10; ++i)
        drawer->update(gi, 0.5f, nullptr);
    EXPECT_TRUE(drawer->rain()->drops().empty());
    EXPECT_FLOAT_EQ(drawer->rain()->toggle_timer(), 5.0f);

    auto image = filled_image(40, 40, 0xFF000000u);
    Sexy::Graphics g(image.get());
    // This draw starts the rain and also sets where the mask lies, which the splash positions
    // below depend on.
    drawer->draw(g, P(10, 30));
    drawer->update(gi, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(drawer->rain()->toggle_timer(), 4.5f);
    // 20 drops a second over 0.5 seconds make 10.
    ASSERT_EQ(drawer->rain()->drops().size(), 10u);
    for (const auto& drop : drawer->rain()->drops()) {
        const math::Point2<int> at = drop->m_splash.position();
        EXPECT_TRUE(at.x >= 10 && at.x < 14 && at.y >= 30 && at.y < 34) << at.x << "," << at.y;
    }
}

TEST_F(MovingPresentation, RainHandsItsDarkeningsToTheLighting) {
    const auto drawer = rain();
    std::vector<boost::weak_ptr<game::gui::lighting::Darkening>> lit;
    // The callback is set after the factory's first update, so the first entry comes from
    // restart(). Weak pointers keep the list from holding a darkening alive, which lets expired()
    // show that deactivate() let go of it.
    drawer->m_lighting_callback = [&](const boost::weak_ptr<game::gui::lighting::Darkening>& d) {
        lit.push_back(d);
    };
    drawer->restart();
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0].lock(), drawer->rain()->darkening());
    drawer->deactivate();
    EXPECT_TRUE(lit[0].expired());
    drawer->restart();
    EXPECT_EQ(lit.size(), 2u);

    // Before its first update a rain drawer has no rain to restart.
    auto data =
        boost::const_pointer_cast<game::logic::PresentationData>(drawer->m_presentation_data);
    // With false the factory skips the first update, so rain() is still null and both calls below
    // must cope with that.
    const auto late = boost::dynamic_pointer_cast<PresentationDrawerRain>(
        create_presentation_drawer(gi, data, ImageTransform(), {}, nullptr, false));
    ASSERT_TRUE(late);
    late->restart();
    late->deactivate();
    EXPECT_FALSE(late->rain());
}

TEST_F(MovingPresentation, ScreenSizeComesFromTheConfiguration) {
    const auto drawer = rain();
    popcap::app_config_values().set("screen/@lx", 800);
    popcap::app_config_values().set("screen/@ly", 600);
    const math::Rect box = drawer->bounding_box(P(5, 5));
    // The configuration outlives this test, so the usual size is put back before the checks; other
    // tests expect 1024 x 768.
    popcap::app_config_values().set("screen/@lx", 1024);
    popcap::app_config_values().set("screen/@ly", 768);
    EXPECT_EQ(box.x1, 800);
    EXPECT_EQ(box.y1, 600);
}

} // namespace
} // namespace tarvo::test
