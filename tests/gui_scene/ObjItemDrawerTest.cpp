// The items of a group over scripted animations written in code: per state a duration and the
// track of the "position" object, a quad showing the "CONTENT" picture.
#include "Gui/scene/objects/ObjItemDrawer.h"

#include "Gui/scene/objects/ObjDrawer.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImagesCache.h"
#include "tests/gui_scene/SceneRendererFixture.h"
#include "tests/gui_scene/ScriptedItemAnimations.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tarvo::test {
namespace {

using game::gui::ObjItemDesc;
using game::gui::ObjItemDrawer;
using game::gui::ObjItemsDrawer;
using P = math::Point2<float>;

constexpr float pi = 3.14159265f;

// Items are added to one group, moved on by update(pointer, seconds) and judged by state name,
// position or drawn pixels. The pointer {-100, -100} lies away from the items used here, so such
// updates let time pass without selecting anything. The scripted appearing carries an item from
// the group's place to 50 above it within one second, which is where most expected positions come
// from.
class ObjItemDrawerTest : public SceneRendererFixture {
protected:
    void SetUp() override {
        SceneRendererFixture::SetUp();
        make_skins("<ui/>", "<menu><game visible_pixel_alpha=\"100\"/></menu>");
        popcap::set_skin_animations(&animations);
        // Comes after make_skins so that a threshold kept from earlier gives way to the
        // visible_pixel_alpha of 100 written above.
        game::gui::ObjDrawer::forget_visible_pixel_alpha();
        animations.add_items("items");
        content = texture_image(2, 2, 0xFFFF0000u);
    }
    ObjItemDesc desc(const std::string& dir = "items") {
        ObjItemDesc d;
        d.m_graphics_dir = dir;
        // The lambda holds the fixture, not the picture: it reads content at each call, so a
        // picture assigned to content later reaches items added before.
        d.m_content_source = [this] { return boost::shared_ptr<Sexy::Image>(content); };
        return d;
    }
    std::string state(int index) { return ObjItemDrawer::state_name(items.item(index)->state()); }

    apptest::TestApp app;
    ScriptedAnimations animations;
    game::lib::ImagesCache cache;
    // The group is given the address of cache, which is declared before it and so is destroyed
    // after it; keep that order.
    ObjItemsDrawer items{&cache};
    boost::shared_ptr<Sexy::MemoryImage> content;
};

// The flag given to add_item picks the active or inactive states, and the items already there
// decide between appearing and disappearing. An empty group counts as shown, so the first item
// appears.
TEST_F(ObjItemDrawerTest, TheFirstItemStartsShownAndOneAddedWhileAnItemIsHiddenStartsHidden) {
    items.add_item(desc(), true);
    EXPECT_TRUE(items.item(0)->is_shown());
    EXPECT_EQ(state(0), "active_appearing");
    items.add_item(desc(), false);
    EXPECT_TRUE(items.item(1)->is_shown()) << "every item was shown";
    EXPECT_EQ(state(1), "inactive_appearing");

    items.disappear_all();
    items.update({-100, -100}, 2);
    EXPECT_FALSE(items.all_shown());
    items.appear_all();
    items.update({-100, -100}, 2);
    // One hidden item of two is enough: the next one starts in active_disappearing without having
    // been shown.
    items.item(0)->disappear();
    items.update({-100, -100}, 2);
    items.add_item(desc(), true);
    EXPECT_FALSE(items.item(2)->is_shown());
    EXPECT_EQ(state(2), "active_disappearing");
    items.item(2)->appear();
    EXPECT_TRUE(items.item(2)->is_shown());
    EXPECT_EQ(state(2), "active_appearing");
}

// Both items are hit and the lower index wins. Once item 0 is selected it keeps the pointer, and
// item 1 stays active even two seconds later.
TEST_F(ObjItemDrawerTest, PointingAtAnActiveItemSelectsItOneItemPerUpdateAtMost) {
    items.set_position({100, 100});
    items.add_item(desc(), true);
    items.add_item(desc(), true); // at the same place: both lie under the pointer
    items.update({-100, -100}, 1.5f);
    ASSERT_EQ(state(0), "active");
    ASSERT_EQ(state(1), "active");
    const P at = items.item_position(0);
    EXPECT_NEAR(at.x, 100, 0.01f);
    EXPECT_NEAR(at.y, 50, 0.01f);
    EXPECT_EQ(items.item_at(at), 0);

    items.update(at, 0.1f);
    EXPECT_EQ(state(0), "active_selection");
    EXPECT_EQ(state(1), "active") << "one selection at a time";
    // The steps of 0.1, 0.3 and 0.3 catch the selection still running after 0.4 seconds and over
    // after 0.7.
    items.update(at, 0.3f);
    EXPECT_EQ(state(0), "active_selection");
    items.update(at, 0.3f);
    EXPECT_EQ(state(0), "active_selected");
    items.update(at, 2);
    EXPECT_EQ(state(0), "active_selected");
    EXPECT_EQ(state(1), "active");
    items.update({-100, -100}, 0.1f);
    EXPECT_EQ(state(0), "active_deselection");
    items.update({-100, -100}, 0.6f);
    EXPECT_EQ(state(0), "active");
}

// The route to completion depends on the current state. An item still appearing changes to
// complete_appearing at the time reached, so it does not jump: 0.3 of the way to -50 is -15 before
// and after the call. An item settled in active goes to completion instead.
TEST_F(ObjItemDrawerTest, CompletingWhileAppearingGoesOnAppearingAtTheSameTime) {
    items.add_item(desc(), false);
    items.update({-100, -100}, 0.3f);
    ASSERT_EQ(state(0), "inactive_appearing");
    const P before = items.item_position(0);
    EXPECT_NEAR(before.y, -15, 0.01f) << "30% of the way out";
    items.complete_item(0);
    EXPECT_EQ(state(0), "complete_appearing");
    EXPECT_NEAR(items.item_position(0).y, before.y, 0.01f);
    items.update({-100, -100}, 1);
    EXPECT_EQ(state(0), "complete");
    EXPECT_TRUE(items.all_complete());

    items.add_item(desc(), false);
    items.update({-100, -100}, 2);
    items.activate_item(1);
    EXPECT_EQ(state(1), "active");
    items.complete_item(1);
    EXPECT_EQ(state(1), "completion");
}

TEST_F(ObjItemDrawerTest, LayoutsPlaceTheItems) {
    struct Case {
        const char* what;
        bool arc;
        float start, step;
        std::vector<P> expected;
    };
    // Both layouts turn the item's own offset of (0, -50) about the group's place, here the
    // origin. With a step of pi / 2 item 1 lands on (50, 0) and item 3 on (-50, 0). The arc gives
    // the same first three places, but its item 3 comes back to (0, -50).
    for (const Case& c :
         {Case{"quarter turns", false, 0, pi / 2, {{0, -50}, {50, 0}, {0, 50}, {-50, 0}}},
          Case{"arc down the right side", true, 0, 50, {{0, -50}, {50, 0}, {0, 50}, {0, -50}}}}) {
        SCOPED_TRACE(c.what);
        ObjItemsDrawer group(&cache);
        if (c.arc)
            group.set_arc_layout(c.start, c.step, {1, 1});
        else
            group.set_rotation_layout(c.start, c.step);
        for (int i = 0; i < 4; ++i)
            group.add_item(desc(), true);
        group.update({-100, -100}, 2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(group.item_position(i).x, c.expected[i].x, 0.01f) << i;
            EXPECT_NEAR(group.item_position(i).y, c.expected[i].y, 0.01f) << i;
        }
    }
}

// Start and step of 0 give the arc no extent, and the directory has no scripted animation to add
// an offset. The exact comparisons would also fail on a NaN from dividing by that length.
TEST_F(ObjItemDrawerTest, AnArcWithoutLengthKeepsItemsInPlace) {
    items.set_position({30, 40});
    items.set_arc_layout(0, 0, {1, 1});
    items.add_item(desc("missing"), true);
    const P p = items.item_position(0);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
}

TEST_F(ObjItemDrawerTest, TheHiddenEffectPlaysOnlyWhileAnItemIsHiddenFromTheStart) {
    animations.add("effect.a3d", 5, false);
    items.set_hidden_effect("effect.a3d");
    items.set_hidden_effect("none.a3d");
    ASSERT_TRUE(items.hidden_effect()) << "a path that does not load keeps the effect";
    items.add_item(desc(), true);
    items.add_item(desc(), true);
    items.update({-100, -100}, 1);
    EXPECT_EQ(items.hidden_effect()->time(), 0) << "all shown";

    items.item(1)->disappear();
    items.update({-100, -100}, 0.5f);
    EXPECT_EQ(items.hidden_effect()->time(), 0) << "still disappearing";
    // The disappearing ends inside this step, and the whole 0.7 counts for the effect, not just
    // the rest after the end. The next 0.5 makes it 1.2.
    items.update({-100, -100}, 0.7f);
    items.update({-100, -100}, 0.5f);
    EXPECT_NEAR(items.hidden_effect()->time(), 1.2f, 0.001f);
    items.item(1)->appear();
    items.update({-100, -100}, 0.5f);
    EXPECT_EQ(items.hidden_effect()->time(), 0);
    items.item(1)->disappear();
    // One long step finishes the disappearing and starts the effect, so the clock shows 1.25; had
    // the earlier 1.2 been kept it would show 2.45.
    items.update({-100, -100}, 1.25f);
    EXPECT_NEAR(items.hidden_effect()->time(), 1.25f, 0.001f) << "from 0 again";

    items.complete_item(0);
    items.complete_item(1);
    items.update({-100, -100}, 1);
    EXPECT_EQ(items.hidden_effect()->time(), 0) << "all complete";
    items.set_hidden_effect("");
    EXPECT_FALSE(items.hidden_effect());
}

// With the group at (20, 70) the item is drawn round (20, 20), the pixel that colour_drawn reads.
// Two changes are tried: new bits in the same image, announced by BitsChanged, and another image
// behind content, followed by an update of zero seconds.
TEST_F(ObjItemDrawerTest, TheItemShowsItsPictureAgainWhenItsBitsChangeOrAnotherIsSet) {
    items.set_position({20, 70});
    items.add_item(desc(), true);
    items.update({-100, -100}, 2);
    const auto colour_drawn = [this] {
        Sexy::MemoryImage screen;
        screen.Create(40, 40);
        Sexy::Graphics g(&screen);
        items.draw(g);
        return screen.GetBits()[20 + 20 * 40] & 0xFFFFFFu;
    };
    EXPECT_EQ(colour_drawn(), 0xFF0000u);
    std::fill_n(content->GetBits(), 4, 0xFF00FF00u);
    content->BitsChanged();
    EXPECT_EQ(colour_drawn(), 0x00FF00u);
    content = texture_image(2, 2, 0xFF0000FFu);
    items.update({-100, -100}, 0);
    EXPECT_EQ(colour_drawn(), 0x0000FFu);
}

TEST_F(ObjItemDrawerTest, ItemsSharingTheirAnimationsEachShowTheirOwnPicture) {
    items.set_position({50, 50});
    items.set_rotation_layout(0, pi);
    items.add_item(desc(), true);
    const auto blue = texture_image(2, 2, 0xFF0000FFu);
    ObjItemDesc second = desc();
    second.m_content_source = [blue] { return boost::shared_ptr<Sexy::Image>(blue); };
    items.add_item(second, true);
    items.update({-100, -100}, 2);
    Sexy::MemoryImage screen;
    screen.Create(100, 100);
    // The second frame matters: the first one ends with the blue item, so the shared animation has
    // to be given the red picture again before item 0 is drawn.
    for (int frame = 0; frame < 2; ++frame) {
        Sexy::Graphics g(&screen);
        items.draw(g);
        EXPECT_EQ(screen.GetBits()[50 + 0 * 100] & 0xFFFFFFu, 0xFF0000u) << frame;
        EXPECT_EQ(screen.GetBits()[50 + 99 * 100] & 0xFFFFFFu, 0x0000FFu) << frame;
    }
    // The picture's alpha shapes the item under the pointer too.
    std::fill_n(blue->GetBits(), 4, 0u);
    // Blue now has alpha 0, below the threshold of 100, so the pointer misses item 1, while the
    // opaque red of item 0 is still hit.
    blue->BitsChanged();
    EXPECT_EQ(items.item_at(items.item_position(0)), 0);
    EXPECT_EQ(items.item_at(items.item_position(1)), -1);
}

// The item lies at (20, 20). The pixel (17, 20) is on the cross's horizontal arm and turns black;
// (17, 15) is beside both arms and keeps the picture's red.
TEST_F(ObjItemDrawerTest, TheDebugSwitchMarksTheItemsPlaceWithACross) {
    items.set_position({20, 70});
    items.add_item(desc(), true);
    items.update({-100, -100}, 2);
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "plain");
        popcap::app_config_values().set("debug/@ObjItemsDrawer_debug_out", debug);
        popcap::app_config_values().sync_values();
        Sexy::MemoryImage screen;
        screen.Create(40, 40);
        Sexy::Graphics g(&screen);
        items.draw(g);
        EXPECT_EQ(screen.GetBits()[17 + 20 * 40] & 0xFFFFFFu, debug ? 0u : 0xFF0000u);
        EXPECT_EQ(screen.GetBits()[17 + 15 * 40] & 0xFFFFFFu, 0xFF0000u) << "off the cross";
    }
    // The configuration outlasts the test, so the switch is put back for those that follow.
    popcap::app_config_values().set("debug/@ObjItemsDrawer_debug_out", false);
    popcap::app_config_values().sync_values();
}

} // namespace
} // namespace tarvo::test
