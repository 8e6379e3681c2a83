/*
 * Checks the drawer base class through a subclass that records its updates: how a new transform
 * and part flags reach update(), and how a darkening is passed to the lighting callback.
 */
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "Gui/render/GameInterface.h"

#include <gtest/gtest.h>

namespace tarvo::game::gui {
namespace {

// A drawer that counts its updates and remembers whether its transform changed.
class CountingDrawer : public PresentationDrawer {
public:
    math::Rect bounding_box(const math::Point2<float>&) override { return {}; }
    unsigned hit_test(const math::Point2<float>&) override { return 0; }
    math::Point2<float> flip_point(const math::Point2<float>& p) override { return p; }
    void update(GameInterface&, float, lib::ImagesCache*) override {
        ++updates;
        // This works because update() runs while m_transform_prev still holds the former
        // transform. The flag stays set until the test clears it.
        rebuilt = rebuilt || m_transform != m_transform_prev;
    }
    int updates = 0;
    bool rebuilt = false;
};

TEST(PresentationDrawerBase, TheSameTransformTwiceRebuildsNothing) {
    GameInterfaceDummy gi;
    CountingDrawer drawer;
    ImageTransform turned;
    turned.set_angle(0.5f);
    drawer.set_transform_and_update(gi, 0.0f, turned, {true, false}, nullptr);
    EXPECT_TRUE(drawer.rebuilt);
    drawer.rebuilt = false;
    drawer.set_transform_and_update(gi, 0.1f, turned, {true, false}, nullptr);
    EXPECT_FALSE(drawer.rebuilt);
    EXPECT_EQ(drawer.m_transform_prev, drawer.m_transform);
    EXPECT_EQ(drawer.updates, 2);
    EXPECT_EQ(drawer.m_parts_present, (std::vector<bool>{true, false}));
}

TEST(PresentationDrawerBase, ADarkeningReachesTheLightingOnlyThroughItsRegistrar) {
    CountingDrawer drawer;
    // No callback is set yet, so the call must do nothing; invoking an empty function object would
    // throw.
    drawer.on_darkening(boost::shared_ptr<lighting::Darkening>());
    int registered = 0;
    drawer.m_lighting_callback = [&](const boost::weak_ptr<lighting::Darkening>&) { ++registered; };
    // The pointer is null again, yet it is passed on. A count of 1 also shows that the earlier
    // call was not kept for later.
    drawer.on_darkening(boost::shared_ptr<lighting::Darkening>());
    EXPECT_EQ(registered, 1);
}

} // namespace
} // namespace tarvo::game::gui
