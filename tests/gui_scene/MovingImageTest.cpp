// The flying picture of a take (whole turns, the shrink into its destination, the fade after
// the arrival) and a compound's part (its place under the compound's flips, its hits and box,
// hiding and appearing with its stars).
#include "Gui/scene/flights/MovingImage.h"
#include "Gui/render/BasicRenderer.h"
#include "Gui/scene/objects/CompoundOutPartDrawer.h"
#include "base/config/ConfigValues.h"
#include "logic/level/Obj.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSceneDesktop.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace tarvo::game::gui {
namespace {

using P = math::Point2<float>;

// Angles here are in radians, so this is one full revolution; whole multiples of it leave the
// picture upright.
const float turn = 6.2831855f;

boost::shared_ptr<Sexy::MemoryImage> picture(int w, int h, const std::string& path = "") {
    boost::shared_ptr<Sexy::MemoryImage> image = tarvo::test::solid_image(w, h, 0xFFFFFFFFu);
    image->m_file_path = path;
    return image;
}

class MovingImageTest : public tarvo::test::SpotSkin {
protected:
    // With acceleration 2, the speed is 1 after a half-second step, and 1 x 0.5 s gives the
    // progress 0.5 the tests expect. The step length is part of the numbers: smaller steps would
    // add up to a different progress. The top speed of 100 is never reached.
    void SetUp() override {
        // Half way after one half-second step (no braking), arrived after the next.
        make_skins("<ui/>",
                   "<menu><fly rotation_speed=\"10\">"
                   "<moving_params accel_abs=\"2\" speed_max_abs=\"100\" back_accel_abs=\"0\"/>"
                   "<image_disappearance_params alpha_dst=\"0\" alpha_speed=\"255\"/></fly>"
                   "<fit size_fit_dst=\"20; 40\">"
                   "<moving_params accel_abs=\"2\" speed_max_abs=\"100\" back_accel_abs=\"0\"/>"
                   "</fit>"
                   "<obj_drawer><Presentation><CompoundOutPartDrawer>"
                   "<appearance_by_alpha_params alpha_dst=\"255\" alpha_speed=\"255\"/>"
                   "</CompoundOutPartDrawer></Presentation></obj_drawer></menu>");
        // The configuration is shared by the whole process, so TearDown has to put the default
        // folder back for the tests that follow.
        popcap::app_config_values().set("data/@objects_images_folder", std::string("objs"));
    }
    void TearDown() override {
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        SpotSkin::TearDown();
    }

    apptest::TestApp app;
    test::FakeSceneDesktop desktop;
};

TEST_F(MovingImageTest, TurnsAWholeNumberOfTimesAndFadesOnlyAfterArriving) {
    MovingImage flight;
    flight.init(picture(10, 10), {0, 0}, {300, 0}, "menu/fly");
    // 300 / 100 x 10 / 2 pi = 4.77: four whole turns.
    EXPECT_FLOAT_EQ(flight.total_rotation(), 4 * turn);
    // The angle follows the progress, not the clock: half the way means two of the four turns, and
    // x is 150 of 300.
    flight.update({300, 0}, 0.5f);
    EXPECT_FLOAT_EQ(flight.progress(), 0.5f);
    EXPECT_FLOAT_EQ(flight.angle(), 2 * turn);
    EXPECT_EQ(flight.current_point(), P(150, 0));
    EXPECT_FALSE(flight.is_arrived());

    // The destination moved: the picture heads for where it is now.
    flight.update({300, 100}, 0.5f);
    EXPECT_TRUE(flight.is_arrived());
    EXPECT_EQ(flight.current_point(), P(300, 100));
    EXPECT_FALSE(flight.is_finished()) << "arrived, still fading";
    // The arriving step already ran the fade for its whole 0.5 s, taking alpha from 255 to about
    // 127. This step takes it to about 64 and the next one to 0, so the fade ends half a second
    // after the arrival.
    flight.update({300, 100}, 0.25f);
    EXPECT_NEAR(flight.alpha(), 0.5f, 0.003f) << "the fade's alpha from the step before";
    EXPECT_FALSE(flight.is_finished());
    flight.update({300, 100}, 0.25f);
    EXPECT_TRUE(flight.is_finished());

    auto screen = tarvo::test::make_image(4, 4);
    Sexy::Graphics g(screen.get());
    // Drawing a finished flight has to be harmless; the pixels are not checked.
    flight.draw(g);
}

// Each case gives the picture's size and the scale it should have on arrival. The scale is the
// tighter of the two ratios, capped at 1: 40 x 80 into 20 x 40 gives 0.5, while a picture already
// smaller than its destination keeps its size.
TEST_F(MovingImageTest, ShrinksIntoItsDestinationAndNeverGrows) {
    struct Case {
        int w, h;
        const char* node;
        float final_scale;
    };
    for (const Case& c : {Case{40, 10, "menu/fly", 0.5f}, Case{10, 10, "menu/fly", 1.0f},
                          Case{40, 80, "menu/fit", 0.5f}, Case{0, 0, "menu/fly", 1.0f}}) {
        MovingImage flight;
        // A width of 0 stands for no picture at all. It must give scale 1 without dividing by the
        // missing size.
        flight.init(c.w ? picture(c.w, c.h) : nullptr, {0, 0}, {300, 0}, c.node);
        EXPECT_FLOAT_EQ(flight.shrink(), 1 - c.final_scale) << c.w << " x " << c.h;
        flight.update({300, 0}, 0.5f);
        // The scale moves evenly with the progress: half way to 0.5 it is 1 - 0.5 x 0.5 = 0.75.
        EXPECT_FLOAT_EQ(flight.scale(), 1 - (1 - c.final_scale) * 0.5f) << c.w << " x " << c.h;
    }
}

// The number of turns comes from distance divided by top speed, so a speed of 0 needs its own
// answer: no rotation, rather than an infinite one.
TEST_F(MovingImageTest, ASkinWithoutATopSpeedMakesNoTurns) {
    popcap::common_skin()->string_value("menu/still/moving_params", "speed_max_abs", "0");
    MovingImage flight;
    flight.init(picture(10, 10), {0, 0}, {300, 0}, "menu/still");
    EXPECT_FLOAT_EQ(flight.total_rotation(), 0.0f);
}

// Adds one part to the flying-picture fixture. The single red column shows which way round the
// part is drawn, and the uneven shift of 5 and 7 shows on which axis a flip acts.
class CompoundPartTest : public MovingImageTest {
protected:
    // 30 x 10: its left column red, the rest blue; loaded through the desktop's cache.
    void SetUp() override {
        MovingImageTest::SetUp();
        auto image = tarvo::test::painted_image(
            30, 10, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF0000FFu; });
        boost::shared_ptr<Sexy::MemoryImage> shared(image.release());
        // This path is the images folder from the base SetUp joined with the part's file name. The
        // drawer finds the picture in the cache under it, so no file on disk is needed.
        shared->m_file_path = "objs/part";
        desktop.images.add_image(shared);
        part.file_name = "part";
        part.shift = {5, 7};
    }
    // Uses a new screen for each call, so a pixel left by an earlier draw cannot pass for this
    // one; 0 means nothing was drawn there.
    std::uint32_t drawn_at(CompoundOutPartDrawer& drawer, const P& position, int x, int y) {
        auto screen = tarvo::test::make_image(200, 100);
        Sexy::Graphics g(screen.get());
        drawer.draw(g, position, true);
        return tarvo::test::pixel(*screen, x, y);
    }

    logic::presentation_data::CompoundPart part;
    ImageTransform transform;
};

TEST_F(CompoundPartTest, AFlippedCompoundMirrorsItsPartsAndTheirPlaces) {
    // This flag mirrors left to right. The shift then counts to the left of the object and the
    // part's width is taken off too: 100 - 5 - 30 = 65. The y stays 50 + 7 = 57.
    transform.carried_flag_2 = true;
    CompoundOutPartDrawer drawer(part, transform, &desktop.images);
    ASSERT_TRUE(drawer.image());
    EXPECT_EQ(drawer.image_position({100, 50}), P(65, 57));
    EXPECT_EQ(drawn_at(drawer, {100, 50}, 65, 57), 0xFF0000FFu);
    // The part covers x 65 to 94, so its first column lands on the last one, 65 + 29.
    EXPECT_EQ(drawn_at(drawer, {100, 50}, 94, 57), 0xFFFF0000u) << "the red column, mirrored";
    EXPECT_EQ(drawn_at(drawer, {100, 50}, 95, 57), 0u);
    // The hit test answers with the alpha under the point, and with 0 just outside either edge.
    EXPECT_EQ(drawer.hit_test({100, 50}, {65, 57}), 255);
    EXPECT_EQ(drawer.hit_test({100, 50}, {64, 57}), 0);
    EXPECT_EQ(drawer.hit_test({100, 50}, {95, 57}), 0);
    const math::Rect box = drawer.box({100, 50});
    EXPECT_EQ(box.x0, 65);
    EXPECT_EQ(box.y0, 57);
    // The right and bottom edges are one past the last pixel: 65 + 30 and 57 + 10.
    EXPECT_EQ(box.x1, 95);
    EXPECT_EQ(box.y1, 67);

    CompoundOutPartDrawer plain(part, ImageTransform(), &desktop.images);
    EXPECT_EQ(plain.image_position({100, 50}), P(105, 57));
    transform.carried_flag_2 = false;
    // This flag mirrors top to bottom, so the same sum applies to y: 50 - 7 - 10 = 33, while x
    // stays at 100 + 5.
    transform.carried_flag_3 = true;
    CompoundOutPartDrawer upside_down(part, transform, &desktop.images);
    EXPECT_EQ(upside_down.image_position({100, 50}), P(105, 33));
}

TEST_F(CompoundPartTest, APartThatDoesNotLoadShowsNothing) {
    part.file_name = "missing";
    CompoundOutPartDrawer drawer(part, transform, &desktop.images);
    EXPECT_FALSE(drawer.image());
    EXPECT_FALSE(drawer.has_render());
    EXPECT_EQ(drawer.hit_test({0, 0}, {0, 0}), 0);
    const math::Rect box = drawer.box({100, 50});
    EXPECT_EQ(box.x1 - box.x0, 0);
    EXPECT_EQ(drawer.duration(), 0);
    // Without a picture there is nothing to fade in: the part must end up shown rather than stay
    // in its appearing state, and no stars are added to the desktop.
    drawer.restart(&desktop, logic::ObjPlacement());
    drawer.update(1.0f);
    EXPECT_TRUE(drawer.is_shown());
    EXPECT_TRUE(desktop.renderers.empty());
}

TEST_F(CompoundPartTest, HiddenWhileItsPictureFliesThenAppearsWithStars) {
    CompoundOutPartDrawer drawer(part, transform, &desktop.images);
    drawer.set_hidden();
    EXPECT_FALSE(drawer.is_shown());
    EXPECT_EQ(drawn_at(drawer, {0, 0}, 5, 7), 0u);
    // Time alone does not bring a hidden part back; it takes a restart.
    drawer.update(1.0f);
    EXPECT_EQ(drawer.state(), CompoundOutPartDrawer::hidden);

    // The stars take the object's layer 3 and the order just after its own, 40 + 1.
    const logic::ObjPlacement placement(0, 3, {0, 0}, 40, true);
    drawer.restart(&desktop, placement);
    EXPECT_EQ(drawer.state(), CompoundOutPartDrawer::appearing);
    ASSERT_EQ(desktop.renderers.size(), 1u);
    EXPECT_EQ(desktop.renderers[0]->layer, 3);
    EXPECT_EQ(desktop.renderers[0]->order, 41);
    // At 255 a second, half a second gives an alpha of about 127; the tolerance allows for
    // rounding.
    drawer.update(0.5f);
    EXPECT_NEAR(int(drawn_at(drawer, {0, 0}, 5, 7) >> 24), 127, 2);
    drawer.update(0.5f);
    EXPECT_TRUE(drawer.is_shown());
    EXPECT_EQ(drawn_at(drawer, {0, 0}, 5, 7), 0xFFFF0000u);
}

} // namespace
} // namespace tarvo::game::gui
