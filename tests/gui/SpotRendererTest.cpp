// The flying spot: its life, its flight with the spot placed at its integer top-left, and when
// it draws; with the dummy game interface and the two-decimal text beside it.
#include "Gui/render/SpotRenderer.h"

#include "Gui/render/GameInterface.h"
#include "Gui/render/TextFormat.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/gui/AnimationSpot.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace tarvo;
using game::gui::SpotRenderer;
using math::Point2;

// Checks a spot's life, flight and drawing by updating it with chosen time steps and comparing its
// own state with that of the animation spot inside it. The life tests use this helper's spots,
// which have no picture and don't move, so only the start, end and loop arguments matter. The
// flight tests share a white sheet of ten frames, and the remaining tests cover the dummy
// interface and number formatting.
SpotRenderer unseen_spot(float start, float end, bool loop) {
    return SpotRenderer(nullptr, {0, 0}, 0, {0, 0}, {0, 0}, start, end, 1.0f, false, 0, 0, loop,
                        false);
}

TEST(SpotRenderer, ItFinishesOnTheUpdateThatEndsItsLifeAndALoopedOneNever) {
    SpotRenderer spot = unseen_spot(0.2f, 1.0f, false);
    EXPECT_FALSE(spot.is_finished());
    // The life is 1.0 - 0.2 = 0.8 s. Seven updates reach about 0.7, and the 0.11 after them passes
    // the end clearly, so float rounding can't decide the result.
    for (int i = 0; i < 7; ++i)
        spot.update(0.1f);
    EXPECT_FALSE(spot.is_finished()) << spot.life();
    spot.update(0.11f);
    EXPECT_TRUE(spot.is_finished());

    SpotRenderer looped = unseen_spot(0.2f, 1.0f, true);
    EXPECT_TRUE(std::isinf(looped.life()));
    looped.update(1e6f);
    EXPECT_FALSE(looped.is_finished());

    // No life at all: done at once, so it would never join a list.
    EXPECT_TRUE(unseen_spot(1.0f, 1.0f, false).is_finished());
}

class SpotRendererFlight : public test::SpotSkin {
protected:
    void SetUp() override {
        make_skins("<ui/>");
        // Ten frames of 40 by 20 side by side.
        sheet = test::make_image(400, 20);
        // All white, so any pixel the spot draws differs from the empty target's 0.
        std::fill_n(sheet->GetBits(), 400 * 20, 0xFFFFFFFFu);
        sheet->BitsChanged();
        sheet->m_num_cols = 10;
        sheet->m_num_rows = 1;
    }
    // Spots get a bare pointer to the sheet; as a member it outlives the spots local to a test.
    std::unique_ptr<Sexy::MemoryImage> sheet;
};

TEST_F(SpotRendererFlight, TheSpotFollowsTheCentreWithTheNewVelocityCutToWholePixels) {
    // The given position is the centre: (50.9, 30.7) less half a frame (20, 10) is (30.9, 20.7),
    // cut to (30, 20).
    SpotRenderer spot(sheet.get(), {50.9f, 30.7f}, 0.5f, {10, -4}, {20, 0}, 0, 2, 1, true, 3, 7,
                      false, true);
    EXPECT_EQ(spot.layer, 3);
    EXPECT_EQ(spot.order, 7);
    EXPECT_EQ(spot.half_size().x, 20.0f);
    EXPECT_EQ(spot.half_size().y, 10.0f);
    EXPECT_EQ(spot.spot().position(), (Point2<int>(30, 20)));
    EXPECT_TRUE(spot.spot().additive());
    EXPECT_FALSE(spot.spot().loop());
    EXPECT_FLOAT_EQ(spot.spot().angle(), 0.5f);
    EXPECT_TRUE(spot.spot().is_playing());

    // The velocity is updated first: 10 + 20 * 0.5 = 20, then x = 50.9 + 20 * 0.5 = 60.9. The old
    // velocity would give 55.9.
    spot.update(0.5f);
    EXPECT_FLOAT_EQ(spot.velocity().x, 20.0f);
    EXPECT_FLOAT_EQ(spot.position().x, 60.9f);
    EXPECT_FLOAT_EQ(spot.position().y, 28.7f);
    EXPECT_EQ(spot.spot().position(), (Point2<int>(40, 18)));
    EXPECT_FLOAT_EQ(spot.spot().time(), 0.5f);

    // 60.9 - 50 - 20 = -9.1 becomes -9, where rounding down would give -10.
    spot.move_by({-50, 0});
    EXPECT_EQ(spot.spot().position(), (Point2<int>(-9, 18))) << "cut towards zero";
}

TEST_F(SpotRendererFlight, WithoutThreeDItDrawsOnlyWhenAlwaysDrawn) {
    for (const bool always : {false, true}) {
        // Centred at (20, 10), the 40 by 20 frame covers the whole target, so pixel 0 tells
        // whether anything was drawn.
        SpotRenderer spot(sheet.get(), {20, 10}, 0, {0, 0}, {0, 0}, 0, 1, 1, false, 0, 0, false,
                          always);
        EXPECT_EQ(spot.is_drawable(), always);
        auto screen = test::make_image(40, 20);
        Sexy::Graphics g(screen.get());
        spot.draw_under(g);
        EXPECT_EQ(screen->GetBits()[0], 0u);
        spot.draw(g);
        EXPECT_EQ(screen->GetBits()[0] != 0, always);
    }
}

TEST(GameInterfaceDummy, AnswersNeutralValues) {
    game::gui::GameInterfaceDummy dummy;
    game::gui::GameInterface& gi = dummy;
    EXPECT_FALSE(gi.is_edit_mode());
    EXPECT_EQ(gi.game_time(), 0.0f);
    EXPECT_EQ(gi.obj_drawer(BasicStrDup<char>()), nullptr);
    EXPECT_TRUE(gi.darkening_registrar().empty());
    const game::gui::LightImage light = gi.light_image();
    EXPECT_FALSE(light.image);
    EXPECT_EQ(light.position, (Point2<int>(0, 0)));
    EXPECT_EQ(gi.cursor_speed(), 0.0f);
    EXPECT_EQ(gi.a3d_play_time_min_before_level_complete(), 0.0f);
    // One pointer for every dummy.
    EXPECT_FALSE(gi.preloaded_data());
    // The second dummy is a temporary, so equal addresses show that the pointer isn't stored in
    // the object.
    EXPECT_EQ(&gi.preloaded_data(), &game::gui::GameInterfaceDummy().preloaded_data());
}

TEST(FloatToText2, AlwaysTwoDecimals) {
    EXPECT_EQ(game::gui::float_to_text_2(0.5f), "0.50");
    EXPECT_EQ(game::gui::float_to_text_2(-1.0f), "-1.00");
    // The float nearest to 2.345 lies slightly above it, hence 2.35.
    EXPECT_EQ(game::gui::float_to_text_2(2.345f), "2.35");
    // The buffer holds 1023 characters.
    EXPECT_EQ(game::gui::format_1024("%s", std::string(2000, 'x').c_str()).size(), 1023u);
}

} // namespace
