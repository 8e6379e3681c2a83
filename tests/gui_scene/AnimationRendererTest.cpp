// A clicked object's animation played where the object stands: its play time, its end, and a
// presentation the level lacks.
#include "Gui/scene/objects/AnimationRenderer.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/gui_scene/SceneFixture.h"
#include "tests/support/FakeSceneDesktop.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::AnimationRenderer;
using P = math::Point2<float>;

// The tests change the catalogue first and build the renderer afterwards, since its constructor
// already looks the presentation up.
class AnimationRendererTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Four frames of 20 x 12.
        write_pattern("wave", 20, 48);
        catalogue()["wave"] = presentation("wave", 4);
        // Two different numbers, so a layer and an order taken from each other's field would show.
        at.plane_index = 3;
        at.level = 42;
        at.position = P(30, 40);
    }
    std::map<BasicStrDup<char>, boost::shared_ptr<game::logic::PresentationData>,
             game::lib::StrDupLess>&
    catalogue() {
        return desktop.objs_data_manager->data()->presentations;
    }
    // Whether anything was drawn into a cleared 100 x 100 picture.
    bool draws_something(AnimationRenderer& renderer) {
        auto image = make_image(100, 100);
        image->Clear();
        Sexy::Graphics g(image.get());
        renderer.draw(g);
        // Clear() leaves the alpha at zero, so one pixel with a nonzero top byte is enough to
        // prove drawing.
        for (int i = 0; i < 100 * 100; ++i)
            if (image->GetBits()[i] >> 24)
                return true;
        return false;
    }

    game::gui::test::FakeSceneDesktop desktop;
    game::logic::ObjPlacement at;
};

TEST_F(AnimationRendererTest, PlaysOnThePlacementsPlaneForThePlayTimeOfTheClick) {
    // The click asks for 2 seconds while the presentation has a play time of 1.
    AnimationRenderer renderer(&desktop, "wave", at, 2.0f);
    EXPECT_EQ(renderer.layer, 3);
    EXPECT_EQ(renderer.order, 42);
    ASSERT_TRUE(renderer.has_drawer());
    EXPECT_FALSE(renderer.is_finished()) << "it lives to be drawn";
    EXPECT_TRUE(renderer.visible_while_paused());
    // The click's time must not be written into the shared presentation, where other users would
    // find it.
    EXPECT_FLOAT_EQ(catalogue()["wave"]->play_time, 1.0f) << "the catalogue is left alone";

    renderer.update(0.1f);
    EXPECT_TRUE(draws_something(renderer));
    // The looping presentation keeps playing past its own second, to the click's two.
    for (int i = 0; i < 18; ++i)
        renderer.update(0.1f);
    // 0.1 and 18 times 0.1 make 1.9 seconds, just short of the click's 2; the next step reaches
    // it.
    EXPECT_FALSE(renderer.is_finished());
    renderer.update(0.1f);
    EXPECT_TRUE(renderer.is_finished());
}

TEST_F(AnimationRendererTest, APresentationPlayedOnceEndsWithIt) {
    catalogue()["wave"]->animation_looped = false;
    // Here the click's half second is the limit: 0.3 is still inside it, 0.6 is past it.
    AnimationRenderer renderer(&desktop, "wave", at, 0.5f);
    renderer.update(0.3f);
    EXPECT_FALSE(renderer.is_finished());
    renderer.update(0.3f);
    EXPECT_TRUE(renderer.is_finished()) << "its frames played over the click's half second";
}

TEST_F(AnimationRendererTest, APresentationTheLevelLacksDrawsNothing) {
    AnimationRenderer renderer(&desktop, "nowhere", at, 1.0f);
    EXPECT_FALSE(renderer.has_drawer());
    // Without a drawer there is nothing to wait for, so it counts as finished from the start.
    // Updating and drawing it must still do no harm.
    EXPECT_TRUE(renderer.is_finished());
    renderer.update(0.1f);
    EXPECT_FALSE(draws_something(renderer));
}

} // namespace
} // namespace tarvo::test
