// The object drawer: which presentation drawer is current and when it restarts, the boxes and
// hit tests it answers for the object's shape, and the shadow it keeps.
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjShape.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/support/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::game::gui::test {
namespace {

using P = math::Point2<float>;

// Drives one drawer with two test drawers that count their restarts, updates and deactivations, so
// the tests can see what each call passes on.
class ObjDrawerTest : public SceneTest {
protected:
    // Stands for one frame: it names the presentation and advances it by dt, so repeated calls
    // play time forward.
    void show(const char* name, float dt = 0.1f) {
        drawer.set_presentation(name, position, identity, {}, dt, nullptr);
    }

    ObjDrawer drawer{&desktop};
    // At 200 pixels wide, with alpha equal to x, this picture has pixels on both sides of the
    // visibility threshold of 100.
    boost::shared_ptr<TestDrawer> a = boost::make_shared<TestDrawer>("a", 200, 50);
    boost::shared_ptr<TestDrawer> b = boost::make_shared<TestDrawer>("b", 10, 10);
    P position{10, 20};
};

TEST_F(ObjDrawerTest, AStateShownAgainReusesItsDrawerAndRestartsIt) {
    drawer.add_drawer(a);
    drawer.add_drawer(b);
    show("a");
    for (int i = 0; i < 3; ++i)
        show("a");
    EXPECT_EQ(a->restarts, 1) << "the same presentation every frame restarts nothing";
    EXPECT_EQ(a->deactivations, 0);
    // One first showing and three repeats: each updates the drawer, but only the first restarts
    // it.
    EXPECT_EQ(a->updates, 4);

    show("b");
    show("a");
    EXPECT_EQ(drawer.current_drawer(), a);
    EXPECT_EQ(drawer.find_drawer("a"), a);
    EXPECT_EQ(a->restarts, 2);
    EXPECT_EQ(a->deactivations, 1);
    EXPECT_EQ(b->restarts, 1);
    EXPECT_EQ(b->deactivations, 1);
    // Five showings of 0.1 s each; the frame spent on b does not count, and the restart does not
    // set the time back.
    EXPECT_FLOAT_EQ(a->time, 0.5f) << "a keeps its playing time across the switch";

    // A name the catalogue does not know: nothing current, nothing drawn or hit.
    show("unknown");
    // An unknown name still ends the current drawer's turn, so it is told to deactivate just as in
    // a switch.
    EXPECT_EQ(a->deactivations, 2);
    EXPECT_FALSE(drawer.current_drawer());
    EXPECT_FALSE(drawer.has_presentation());
    EXPECT_EQ(corners(drawer.visible_box()), no_box);
    EXPECT_FALSE(drawer.hit_test(P(150, 30)));
}

TEST_F(ObjDrawerTest, ForgettingThePresentationRestartsItsDrawerWhenShownNext) {
    drawer.add_drawer(a);
    show("a");
    // Unlike a switch, this does not deactivate the drawer. It only makes the same name count as
    // new, hence two restarts and no deactivation.
    drawer.reset_presentation();
    EXPECT_FALSE(drawer.has_presentation());
    show("a");
    EXPECT_EQ(a->restarts, 2);
    EXPECT_EQ(a->deactivations, 0);
}

TEST_F(ObjDrawerTest, HitsFromTheVisiblePixelAlphaOnAndBoxesFollowThePosition) {
    drawer.add_drawer(a);
    EXPECT_EQ(corners(drawer.visible_box()), no_box) << "before the first presentation";
    EXPECT_FALSE(drawer.hit_test(P(110, 30)));
    EXPECT_EQ(drawer.map_point(P(1, 2)), P());
    EXPECT_EQ(presentation_top_left(drawer), P());

    show("a");
    EXPECT_EQ(ObjDrawer::visible_pixel_alpha(), 100);
    // The pixel's alpha is its x in the picture, which starts at x 10.
    EXPECT_TRUE(drawer.hit_test(P(110, 30)));
    // Point 110 falls on picture column 110 - 10 = 100, whose alpha equals the threshold and so
    // counts as a hit. Point 109.5 falls on column 99 and misses.
    EXPECT_FALSE(drawer.hit_test(P(109.5f, 30)));
    EXPECT_FALSE(drawer.hit_test(P(250, 30))) << "outside the picture";
    EXPECT_EQ(corners(drawer.visible_box()), (Box{10, 20, 210, 70}));
    EXPECT_EQ(presentation_top_left(drawer), P(10, 20));
    // The test drawer mirrors x in its 200 pixel picture: 200 - 1 = 199, plus the position's 10
    // gives 209; y is 2 + 20.
    EXPECT_EQ(drawer.map_point(P(1, 2)), P(209, 22)) << "flipped in the picture, then placed";
    EXPECT_FALSE(presentation_snapshot(ObjDrawer(&desktop)));
}

// Adds two shadows that can be loaded. Each needs its picture file and its catalogue entry, so
// that changing the id alone can be told from changing the transform alone.
class ShadowTest : public ObjDrawerTest {
protected:
    void SetUp() override {
        ObjDrawerTest::SetUp();
        for (const char* name : {"round", "long"}) {
            const std::string path = dir / (std::string("objects/shadows/") + name + ".png");
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            ImageLib::Image image(4, 2);
            ASSERT_TRUE(ImageLib::WritePNGImage(path, &image));
            catalogue().shadows[name] = boost::make_shared<logic::ShadowData>();
        }
    }
};

TEST_F(ShadowTest, ANewIdOrTransformRebuildsTheShadowAndAnUnknownIdClearsIt) {
    drawer.update_shadow("round", identity, 0.1f);
    const auto round = drawer.shadow_image();
    ASSERT_TRUE(round);
    EXPECT_EQ(round->GetWidth(), 4);
    drawer.update_shadow("round", identity, 0.1f);
    EXPECT_EQ(drawer.shadow_image(), round) << "unchanged: not rebuilt";

    // Same id, other transform: the picture has to be made anew. Further down the transform stays
    // and only the id changes.
    ImageTransform turned;
    turned.set_angle(0.5f);
    drawer.update_shadow("round", turned, 0.1f);
    ASSERT_TRUE(drawer.shadow_image());
    EXPECT_NE(drawer.shadow_image(), round);

    const auto turned_round = drawer.shadow_image();
    drawer.update_shadow("long", turned, 0.1f);
    ASSERT_TRUE(drawer.shadow_image());
    EXPECT_NE(drawer.shadow_image(), turned_round);

    drawer.update_shadow("nowhere", turned, 0.1f);
    EXPECT_FALSE(drawer.has_shadow_image());
    // The same id and transform as earlier must work again, so clearing also has to forget what
    // was last built; otherwise this would pass for unchanged.
    drawer.update_shadow("round", turned, 0.1f);
    EXPECT_TRUE(drawer.has_shadow_image()) << "the cleared id shows again";
}

TEST_F(ObjDrawerTest, TheShapeAnswersFromTheDrawer) {
    drawer.add_drawer(a);
    // The shape is made before anything is shown. It keeps no copy of the box but asks the drawer
    // each time, so it becomes valid by itself with the next showing.
    const boost::shared_ptr<ObjShape> shape = drawer.make_shape();
    EXPECT_FALSE(shape->is_valid());
    EXPECT_EQ(shape->point(0), P());
    EXPECT_EQ(corners(shape->box()), corners(shape->visible_box()));

    show("a");
    EXPECT_TRUE(shape->is_valid());
    EXPECT_EQ(corners(shape->box()), (Box{10, 20, 210, 70}));
    EXPECT_EQ(corners(shape->visible_box()), corners(shape->box()));
    EXPECT_TRUE(shape->contains(P(110, 30)));
    EXPECT_FALSE(shape->contains(P(109, 30)));
    // The corners go round from the top-left by way of the top-right; index 4 wraps to the first,
    // which closes the outline.
    const P points[] = {{10, 20}, {210, 20}, {210, 70}, {10, 70}, {10, 20}};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(shape->point(i), points[i]) << i;

    // This cuts the shape off from its drawer: it answers empty although the drawer still shows
    // the same presentation.
    shape->reset();
    EXPECT_FALSE(shape->is_valid());
    EXPECT_EQ(corners(shape->box()), no_box);
    EXPECT_EQ(corners(shape->visible_box()), corners(shape->box()));
}

} // namespace
} // namespace tarvo::game::gui::test
