// The group element of the demo level "demo_group" as the game screen plays it: the desktop
// makes the panel with the group's manager, a taken thing of the group flies into its item,
// which completes once it lands, and the panel stands around the chest in the stored picture.
#include "tests/support/LevelPicturesFixture.h"

#include "Gui/scene/objects/ObjItemDrawer.h"
#include "Gui/scene/tasks/TaskElementGroupRenderers.h"
#include "animation/SkinAnimationLibrary.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "logic/tasks/Mission.h"
#include "tests/support/GridFont.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tarvo::test {
namespace {

using game::gui::GameDesktop;
using game::gui::TaskElementGroup_TakeObjRenderer;
using game::gui::TaskElementGroupElementsRenderer;

class DesktopGroupsTest : public LevelPicturesFixture {
protected:
    void SetUp() override {
        LevelPicturesFixture::SetUp();
        TaskElementGroupElementsRenderer::forget_content_params();
        // The demo's skins: the panel's item animations, their contents and the flight.
        const auto text_of = [](const std::string& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        make_skins(text_of(*demo / "Data/skin_en.xml"), text_of(*demo / "Data/common_skin.xml"),
                   text_of(*demo / "Data/en.xml"));
        resources.fonts["menu/game/objs/tooltip/font"] = &font;
        // The program's own animation library reads the items' animations.
        popcap::a3d::install_skin_animations();
    }
    void TearDown() override {
        TaskElementGroupElementsRenderer::forget_content_params();
        LevelPicturesFixture::TearDown();
    }
    // "demo_group" with its task list shown, so that the group's manager is made.
    GameDesktop& group_level(int frames) {
        GameDesktop& level = play("demo_group", 2);
        TaskListPanel().step(
            level.game(), [&](const game::logic::GameAction& a) { level.process_game_action(a); });
        for (int i = 0; i < frames; ++i)
            level.calculate();
        level.update_renderers(0);
        return level;
    }
    template <class R> static boost::shared_ptr<R> first(GameDesktop& level) {
        for (const auto& r : level.scene_renderers())
            if (auto found = boost::dynamic_pointer_cast<R>(r))
                return found;
        return {};
    }
    // The pear taken, and the frames played until its picture has landed in its item.
    void take_pear(GameDesktop& level) {
        const auto pear = game::logic::find_obj_by_name(level.game(), StrDup("pear"));
        ASSERT_TRUE(pear);
        ASSERT_TRUE(level.game().try_take(pear.get()));
        const auto flight = first<TaskElementGroup_TakeObjRenderer>(level);
        ASSERT_TRUE(flight) << "the pear flies into its item";
        for (int i = 0; i < 300 && !flight->arrived(); ++i)
            level.calculate();
        ASSERT_TRUE(flight->arrived());
    }

    GridFont font;
};

TEST_F(DesktopGroupsTest, TheGroupsPanelShowsItsThingsAndATakenOneCompletesItsItem) {
    GameDesktop& level = group_level(40);
    const auto panel = first<TaskElementGroupElementsRenderer>(level);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->items().count(), 3) << "the pear, the book's title and the cup";
    EXPECT_TRUE(panel->items().all_shown());
    EXPECT_FALSE(panel->items().item_is_complete(0));

    take_pear(level);
    for (int i = 0; i < 60; ++i)
        level.calculate();
    EXPECT_TRUE(panel->items().item_is_complete(panel->item_of_child(0)));
    EXPECT_FALSE(panel->items().item_is_complete(panel->item_of_child(1)));
    EXPECT_TRUE(panel->items().all_shown()) << "the book and the cup are still to find";
}

// Every thing found: the items complete, the panel closes and goes, and the level ends.
TEST_F(DesktopGroupsTest, FindingEveryThingClosesThePanelAndTheLevelEnds) {
    GameDesktop& level = group_level(40);
    const boost::weak_ptr<TaskElementGroupElementsRenderer> panel =
        first<TaskElementGroupElementsRenderer>(level);
    ASSERT_FALSE(panel.expired());
    take_pear(level);
    for (const char* name : {"cup", "book"}) {
        const auto obj = game::logic::find_obj_by_name(level.game(), StrDup(name));
        ASSERT_TRUE(obj) << name;
        ASSERT_TRUE(level.game().try_take(obj.get())) << name;
        for (int i = 0; i < 120; ++i)
            level.calculate();
    }
    for (int i = 0; i < 300 && level.game().mission()->state() == game::logic::Mission::playing;
         ++i)
        level.calculate();
    EXPECT_EQ(level.game().mission()->state(), game::logic::Mission::complete);
    EXPECT_TRUE(panel.expired()) << "the closed panel has left the renderers";
}

// The three items above the chest, the pear's pulsing as it completes.
TEST_F(DesktopGroupsTest, ThePanelStandsAroundTheChestWithOneItemCompleting) {
    GameDesktop& level = group_level(40);
    take_pear(level);
    for (int i = 0; i < 4; ++i)
        level.calculate();
    const auto panel = first<TaskElementGroupElementsRenderer>(level);
    ASSERT_TRUE(panel);
    EXPECT_EQ(
        game::gui::ObjItemDrawer::state_name(panel->items().item(panel->item_of_child(0))->state()),
        std::string("completion"));
    level.update_renderers(0);
    test::expect_picture_as_stored(draw(level), W, H, "draw/level/demo_group_panel.png",
                                   "level_demo_group_panel.png");
}

} // namespace
} // namespace tarvo::test
