// How a taken object leaves the scene: its shadow's fade, the fade among its outline's stars
// that holds the level's end, the outline that fades in before a brush stroke wipes it off with
// the brush's picture riding on it, drawn onto small memory images.
#include "Gui/scene/flights/ObjDisappearanceRenderers.h"
#include "Gui/scene/objects/AnimationRenderer.h"

#include "Gui/brush/BrushStrokeFile.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/objects/ObjsDataManager.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/gui_scene/SceneRendererFixture.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSceneDesktop.h"
#include "tests/support/Pixels.h"
#include "tests/support/SceneTestSupport.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::game::gui {
namespace {

using P = math::Point2<float>;
using test::TestDrawer;

// Colours are written as alpha, red, green, blue, one byte each.
const std::uint32_t blue = 0xFF0000FF;
const std::uint32_t red = 0xFFFF0000;

// A scene desktop with a packet sender of its own, so that the renderers under test and the
// fixture's query meet on the same sender.
class DesktopWithBus : public test::FakeSceneDesktop {
public:
    logic::GamePacketSender* scene_packet_sender() override { return &sender; }
    logic::GamePacketSender sender;
};

// Moves ownership from the unique pointer to a shared one; release() keeps the picture from being
// deleted twice.
boost::shared_ptr<Sexy::MemoryImage> shared(std::unique_ptr<Sexy::MemoryImage> image) {
    return boost::shared_ptr<Sexy::MemoryImage>(image.release());
}

// An image with every pixel at 0, so that any other value shows that something was drawn there.
boost::shared_ptr<Sexy::MemoryImage> cleared(int w, int h) {
    auto image = shared(tarvo::test::make_image(w, h));
    image->Clear();
    return image;
}

// Pixels are stored row by row. Nothing checks the range, so x and y must lie inside the image.
std::uint32_t pixel(Sexy::MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

// Prepares a drawer that already shows an object and has drawn its shadow, the state in which a
// taken object is handed to its disappearance. Files go into the test's directory, while effects
// started by a renderer collect in desktop.renderers.
class ObjDisappearanceTest : public tarvo::test::SceneRendererFixture {
protected:
    void SetUp() override {
        SceneRendererFixture::SetUp();
        skin("");
        popcap::app_config_values().set("data/@objects_images_folder", dir / "objects");
        // An alpha falling by 255 a second makes the fade last exactly one second, which the step
        // counts below rely on.
        popcap::app_config_values().set("effect_take_obj/@alpha_speed", 255.0f);
        popcap::app_config_values().sync_values();
        const std::string shadow = dir / "objects/shadows/round.png";
        std::filesystem::create_directories(std::filesystem::path(shadow).parent_path());
        // Eight opaque black pixels, for a shadow of 4 x 2.
        const std::vector<std::uint32_t> bits(8, 0xFF000000u);
        ImageLib::Image image(4, 2, bits.data());
        ASSERT_TRUE(ImageLib::WritePNGImage(shadow, &image));
        // The shadow needs both its picture on disk and an entry in the catalogue under the same
        // id.
        desktop.objs_data_manager->data()->shadows["round"] =
            boost::make_shared<logic::ShadowData>();

        std::filesystem::create_directories(dir / "brush");
        BrushStroke stroke;
        // The cell is the 20 x 10 object with a 2 pixel outline on every side: 20 + 4 by 10 + 4.
        stroke.cell_width = 24;
        stroke.cell_height = 14;
        stroke.params = BrushParams(9, 255, 3);
        // The stroke runs from (4, 5) at time 0 to (20, 5) at time 1, measured from the top-left
        // of the cell.
        stroke.keys.positions = {{0, {4, 5}}, {1, {20, 5}}};
        dir.write("brush/brush_data.dat", brush_stroke_file_bytes(stroke));
        brush_picture = shared(tarvo::test::filled_image(2, 2, blue));
        // Put into the image cache under the path the brush folder leads to, so no picture file
        // has to be written.
        brush_picture->m_file_path = dir / "brush" + "/brush";
        desktop.images.add_image(brush_picture);

        // A black 20 x 10 box with its top-left at (10, 20) and a shadow last drawn at (5, 6).
        drawer.add_drawer(box);
        drawer.set_presentation("box", P(10, 20), identity, {}, 0, nullptr);
        drawer.update_shadow("round", identity, 0);
        // The drawer remembers where it last drew the shadow, and the disappearance starts from
        // there. The scratch image only serves to make that draw happen.
        auto scratch = cleared(8, 8);
        Sexy::Graphics g(scratch.get());
        drawer.draw_shadow(g, P(5, 6));
    }
    // Configuration values outlive a test; without this the next one would look for pictures in
    // this test's directory and use its fade speed.
    void TearDown() override {
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        popcap::app_config_values().set("effect_take_obj/@alpha_speed", 255.0f);
        popcap::app_config_values().sync_values();
        SceneRendererFixture::TearDown();
    }
    // The common skin with the given nodes under "menu/game".
    void skin(const std::string& game_nodes) {
        make_skins("<ui/>", "<?xml version=\"1.0\"?><menu><game visible_pixel_alpha=\"100\">" +
                                game_nodes + brush_node() + "</game></menu>");
        // The drawer keeps the threshold it once read, so it must be dropped for the new skin to
        // count.
        ObjDrawer::forget_visible_pixel_alpha();
    }
    // The outline fades in over one second (255 at 255 a second), is 2 pixels wide and red, and
    // the stroke then plays for one second. The brush picture sits 1 left of and 2 above the
    // stroke's point.
    std::string brush_node() const {
        return "<brush data_path=\"" + (dir / "brush") +
               "\" playing_time=\"1\" brush_shift_from_center=\"-1; -2\">"
               "<contour_appearance_params alpha_dst=\"255\" alpha_speed=\"255\"/>"
               "<contour_params color=\"255;0;0\" width=\"2\" alpha_0=\"255\" alpha_1=\"255\" "
               "smooth=\"false\"/></brush>";
    }
    // The query goes out with the answer true. An effect still running changes it to false through
    // the shared pointer, so with nobody to object the answer stays true.
    bool effects_done() {
        auto answer = boost::make_shared<logic::GameActionData_Bool>(true);
        desktop.sender.send_packet(
            logic::GameAction(logic::GamePacketType::query_effects_done, answer));
        return answer->value;
    }
    // Steps of dt until the renderer is finished; how many it took.
    template <class Renderer>
    int steps_until_finished(Renderer& renderer, float dt = 0.1f, int most = 100) {
        int steps = 0;
        // The limit ends the loop if a renderer never finishes; the count returned is then the
        // limit itself and the caller's comparison fails. A renderer finished from the start gives
        // 0.
        while (!renderer.is_finished() && steps < most) {
            renderer.update(dt);
            ++steps;
        }
        return steps;
    }

    apptest::TestApp app;
    DesktopWithBus desktop;
    ObjDrawer drawer{&desktop};
    boost::shared_ptr<TestDrawer> box = boost::make_shared<TestDrawer>("box", 20, 10);
    ImageTransform identity;
    boost::shared_ptr<Sexy::MemoryImage> brush_picture;
};

// The cases give the number of quarter-second steps: without a setting the shadow takes one
// second, so 4; half a second takes 2.
TEST_F(ObjDisappearanceTest, TheShadowFadesOverItsSkinTime) {
    struct Case {
        const char* node;
        int steps;
    } cases[] = {
        {"", 4},
        {"<ObjDisappearanceBasicRenderer shadow_disappearance_time=\"0.5\"/>", 2},
        // No time at all takes the shadow at once rather than never.
        {"<ObjDisappearanceBasicRenderer shadow_disappearance_time=\"-1\"/>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        skin(c.node);
        ObjDisappearanceBasicRenderer renderer(&desktop, 2, 7, drawer);
        EXPECT_EQ(renderer.layer, 2);
        EXPECT_EQ(renderer.order, 7);
        EXPECT_FALSE(renderer.is_finished());
        EXPECT_TRUE(renderer.visible_while_paused());
        // Where the object drew it last.
        auto image = cleared(12, 12);
        Sexy::Graphics g(image.get());
        // SetUp drew the shadow at (5, 6), so its first pixel lies there and the one to its left
        // stays untouched.
        renderer.draw_under(g);
        EXPECT_EQ(pixel(*image, 5, 6), 0xFF000000u);
        EXPECT_EQ(pixel(*image, 4, 6), 0u);
        // Quarter seconds add up exactly.
        EXPECT_EQ(steps_until_finished(renderer, 0.25f), c.steps);
        EXPECT_FLOAT_EQ(renderer.shadow_alpha(), 0);
    }
}

TEST_F(ObjDisappearanceTest, TheContourAndAlphaFadeLastsItsSpeedAndHoldsTheLevelsEnd) {
    // The placement's position differs from the drawer's (10, 20) on purpose: the renderer must
    // take its place from the picture shown.
    logic::ObjPlacement placement;
    placement.plane_index = 4;
    placement.position = P(12, 22);
    EXPECT_TRUE(effects_done());
    {
        // The inner block decides when the renderer is destroyed, which the last check depends on.
        // Its order is a fixed number, not one derived from the placement.
        ObjDisappearanceByContourAndAlphaRenderer renderer(&desktop, 4, drawer, StarList(),
                                                           placement);
        EXPECT_EQ(renderer.layer, 4);
        EXPECT_EQ(renderer.order, 520000000);
        EXPECT_EQ(renderer.position(), P(10, 20));
        // Five tenths of a second at 255 a second leave about 127 of the alpha.
        for (int i = 0; i < 5; ++i)
            renderer.update(0.1f);
        EXPECT_FALSE(effects_done());
        auto image = cleared(40, 40);
        Sexy::Graphics g(image.get());
        renderer.draw(g);
        EXPECT_NEAR(int(pixel(*image, 15, 25) >> 24), 127, 2) << "half way out";
        EXPECT_EQ(pixel(*image, 9, 25), 0u);
        // Five more steps complete the second that both the alpha and the shadow take.
        EXPECT_EQ(steps_until_finished(renderer), 5);
        // Being finished is not enough to let the level end; the renderer holds it until it is
        // destroyed.
        EXPECT_FALSE(effects_done()) << "until it goes";
    }
    EXPECT_TRUE(effects_done());
}

TEST_F(ObjDisappearanceTest, AnAlphaPastItsFadeDrawsNothingWhileTheShadowLingers) {
    // At twice the usual speed the object is gone after half a second, while the shadow still
    // needs a full one.
    popcap::app_config_values().set("effect_take_obj/@alpha_speed", 510.0f);
    popcap::app_config_values().sync_values();
    ObjDisappearanceByContourAndAlphaRenderer renderer(&desktop, 4, drawer, StarList(),
                                                       logic::ObjPlacement());
    // After 0.8 s the alpha is 255 - 510 x 0.8 = -153. Cut down to a byte that would be 103, a
    // clearly visible value, so drawing has to stop at zero.
    for (int i = 0; i < 8; ++i)
        renderer.update(0.1f);
    EXPECT_LT(renderer.alpha(), -100);
    EXPECT_FALSE(renderer.is_finished()) << "the shadow takes a second";
    auto image = cleared(40, 40);
    Sexy::Graphics g(image.get());
    renderer.draw(g);
    EXPECT_EQ(pixel(*image, 15, 25), 0u) << "a negative alpha never wraps round to a visible one";
    // The shadow has used 0.8 of its second; two steps of 0.1 remain.
    EXPECT_EQ(steps_until_finished(renderer), 2);
}

TEST_F(ObjDisappearanceTest, TheOutlineFadesInThenTheBrushWipesObjectAndOutlineOff) {
    // No picture is passed in, so the renderer takes the object's picture and place from the
    // drawer.
    ObjDisappearanceByBrushWithContourRenderer renderer(&desktop, 3, 9, drawer, "menu/game/brush",
                                                        nullptr, P());
    ASSERT_TRUE(renderer.has_outline());
    auto before = cleared(40, 40);
    Sexy::Graphics g(before.get());
    renderer.update(0.5f);
    renderer.draw(g);
    EXPECT_EQ(pixel(*before, 15, 25), 0xFF000000u) << "the drawer's picture at its place";
    // x 9 lies in the 2 pixel band left of the object, so only the outline can colour it. The
    // object itself stays opaque meanwhile.
    EXPECT_NEAR(int(pixel(*before, 9, 25) >> 24), 127, 2) << "the outline half faded in";

    // These bring the time to 0.9 s, just short of the full outline; the next step completes it
    // and starts the brush.
    for (int i = 0; i < 4; ++i)
        renderer.update(0.1f);
    EXPECT_FALSE(renderer.brush_started());
    EXPECT_TRUE(desktop.renderers.empty());
    renderer.update(0.1f);
    EXPECT_TRUE(renderer.brush_started()) << "after a second at 255 a second";
    EXPECT_FALSE(renderer.is_finished()) << "one more step with object and outline";
    ASSERT_EQ(desktop.renderers.size(), 2u);
    // The stroke is added before the brush, and the checks rely on that order. The desktop keeps
    // base pointers, so the casts also confirm the types.
    const auto stroke =
        boost::dynamic_pointer_cast<DisappearanceByBrushRenderer>(desktop.renderers[0]);
    const auto brush = boost::dynamic_pointer_cast<BrushRenderer>(desktop.renderers[1]);
    ASSERT_TRUE(stroke);
    ASSERT_TRUE(brush);
    EXPECT_EQ(stroke->layer, 3);
    EXPECT_EQ(stroke->order, 9);
    EXPECT_EQ(brush->layer, 3);
    EXPECT_EQ(brush->order, 525000000);
    // The object's corner (10, 20) less the outline's 2 pixels on each axis.
    EXPECT_EQ(stroke->position(), P(8, 18)) << "the outline's corner, width 2 outside";
    // The old renderer stays for one step after handing over to the stroke, and only then reports
    // itself finished.
    renderer.update(0.1f);
    EXPECT_TRUE(renderer.is_finished());

    // The brush picture rides on the stroke, shifted.
    EXPECT_EQ(stroke->brush_position(), P(12, 23));
    auto picture = cleared(40, 40);
    Sexy::Graphics g3(picture.get());
    brush->draw(g3);
    // The stroke starts at its corner (8, 18) plus the first key (4, 5), which is (12, 23); the
    // skin's shift of (-1, -2) puts the picture's corner at (11, 21).
    EXPECT_EQ(pixel(*picture, 11, 21), blue);
    EXPECT_EQ(pixel(*picture, 10, 21), 0u);
    EXPECT_FALSE(brush->is_finished());

    // The stroke's picture is outline and object in one, erased where the brush has been.
    stroke->update(0.1f);
    auto after = cleared(40, 40);
    Sexy::Graphics g2(after.get());
    stroke->draw(g2);
    // After 0.1 s the brush is still near the left end. The right outline band at x 30 and the
    // object at x 25 are whole, while the pixel at the starting point (12, 23) has lost alpha.
    EXPECT_EQ(pixel(*after, 30, 25), red);
    EXPECT_EQ(pixel(*after, 25, 25), 0xFF000000u);
    EXPECT_LT(pixel(*after, 12, 23) >> 24, 255u);
    // This makes 1.2 s in all, past the stroke's playing time of 1. The brush is not updated at
    // all; it reads its end from the stroke.
    stroke->update(1.1f);
    EXPECT_TRUE(stroke->is_finished());
    EXPECT_TRUE(brush->is_finished()) << "the brush goes with its stroke";
}

TEST_F(ObjDisappearanceTest, WithoutAPresentationTheBrushStartsAtOnceWithThePictureGiven) {
    // A drawer that never had a presentation gives nothing to outline, so the constructor itself
    // starts the stroke and the renderer is finished before its first update.
    ObjDrawer empty(&desktop);
    const auto picture = shared(tarvo::test::filled_image(6, 4, blue));
    ObjDisappearanceByBrushWithContourRenderer renderer(&desktop, 3, 9, empty, "menu/game/brush",
                                                        picture, P(2, 3));
    EXPECT_FALSE(renderer.has_outline());
    EXPECT_TRUE(renderer.is_finished());
    ASSERT_EQ(desktop.renderers.size(), 2u);
    const auto stroke =
        boost::dynamic_pointer_cast<DisappearanceByBrushRenderer>(desktop.renderers[0]);
    ASSERT_TRUE(stroke);
    // With no outline the given position is used as it stands, without taking off the outline's
    // width.
    EXPECT_EQ(stroke->position(), P(2, 3));
}

TEST_F(ObjDisappearanceTest, WholePositionsDrawPixelExactOthersBetweenPixels) {
    // A blue and a red pixel: pure on whole pixels, mixed between them.
    const auto pair = shared(tarvo::test::make_image(2, 1, {blue, red}));
    ObjDrawer empty(&desktop);
    for (const P at : {P(10, 20), P(10.5f, 20)}) {
        SCOPED_TRACE(at.x);
        const bool whole = at.x == 10;
        // The desktop is shared by both rounds; without clearing, the first entry would still be
        // the stroke of the round before.
        desktop.renderers.clear();
        // This drawer has a presentation, yet the picture and position passed in are the ones
        // drawn. It waits for its outline, so it adds nothing to the desktop yet.
        ObjDisappearanceByBrushWithContourRenderer object(&desktop, 0, 0, drawer, "menu/game/brush",
                                                          pair, at);
        auto image = cleared(16, 24);
        Sexy::Graphics g(image.get());
        object.draw(g);
        EXPECT_EQ(pixel(*image, 10, 20), blue);
        // One check serves both rounds: the second pixel must be pure red at x 10 and must not be
        // at x 10.5.
        EXPECT_EQ(pixel(*image, 11, 20) == red, whole);

        // The empty drawer makes the stroke start at once, so the first renderer on the desktop is
        // this one's stroke, which must keep to the same rule.
        ObjDisappearanceByBrushWithContourRenderer at_once(&desktop, 0, 0, empty, "menu/game/brush",
                                                           pair, at);
        ASSERT_FALSE(desktop.renderers.empty());
        auto stroke_image = cleared(16, 24);
        Sexy::Graphics g2(stroke_image.get());
        desktop.renderers[0]->draw(g2);
        EXPECT_EQ(pixel(*stroke_image, 11, 20) == red, whole);
        // Between pixels the colour is mixed, but something must still be drawn.
        EXPECT_NE(pixel(*stroke_image, 11, 20), 0u);
    }
}

// A failed read must not leave an effect that never ends: the stroke is finished from
// construction, draws nothing even though it has a picture, and the log names the path.
TEST_F(ObjDisappearanceTest, AStrokeThatCannotBeReadEndsAtOnceAndNamesItsFile) {
    const auto picture = shared(tarvo::test::filled_image(6, 4, blue));
    const std::string missing = dir / "brush/none.dat";
    DisappearanceByBrushRenderer stroke(&desktop, 0, 0, picture, P(), missing, 1);
    EXPECT_TRUE(stroke.is_finished());
    auto image = cleared(8, 8);
    Sexy::Graphics g(image.get());
    stroke.draw(g);
    EXPECT_EQ(pixel(*image, 1, 1), 0u);
    EXPECT_NE(log_text().find(missing), std::string::npos) << log_text();
}

TEST_F(ObjDisappearanceTest, ABrushWhoseStrokeIsGoneIsFinishedAndDrawsNothing) {
    auto stroke = boost::make_shared<DisappearanceByBrushRenderer>(
        &desktop, 0, 0, shared(tarvo::test::filled_image(24, 14, blue)), P(),
        dir / "brush/brush_data.dat", 1);
    BrushRenderer brush(&desktop, 1, stroke, brush_picture, {0, 0});
    EXPECT_FALSE(brush.is_finished());
    EXPECT_TRUE(brush.visible_while_paused());
    // The test held the only owner, so this destroys the stroke. The brush must not keep it alive,
    // and must cope with it being gone.
    stroke.reset();
    EXPECT_TRUE(brush.is_finished());
    auto image = cleared(30, 30);
    Sexy::Graphics g(image.get());
    brush.draw(g);
    // The brush would sit here, at the stroke's first key (4, 5) with no shift.
    EXPECT_EQ(pixel(*image, 4, 5), 0u);
}

} // namespace
} // namespace tarvo::game::gui
