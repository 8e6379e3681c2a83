// The compound lamp of the demo level "demo_lamp" as the game screen plays it: its line in the
// task list brings the panel of its missing key, a click on the key on the floor flies it into
// the panel and the lamp, and the lamp's task completes once the panel has closed.
#include "tests/support/HudFixture.h"

#include "Gui/scene/flights/SetCompoundPartRenderer.h"
#include "Gui/scene/objects/CompoundObjItemsRenderer.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjItemDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "logic/tasks/TaskList.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::CompoundObjItemsRenderer;
using game::gui::GameDesktop;
using game::gui::SetCompoundPartRenderer;

class DesktopCompoundTest : public HudFixture {
protected:
    template <class R> static boost::shared_ptr<R> find(GameDesktop& level) {
        for (const auto& r : level.scene_renderers())
            if (auto found = boost::dynamic_pointer_cast<R>(r))
                return found;
        return {};
    }
    static math::Point2<int> middle_of(GameDesktop& level, const char* name) {
        const auto obj = game::logic::find_obj_by_name(level.game(), StrDup(name));
        auto renderer =
            obj ? boost::dynamic_pointer_cast<game::gui::ObjRenderer>(level.renderer_of(obj.get()))
                : nullptr;
        if (!renderer)
            return {-1, -1};
        const math::Rect box = renderer->obj_drawer().visible_box();
        return {int((box.x0 + box.x1) / 2), int((box.y0 + box.y1) / 2)};
    }
};

TEST_F(DesktopCompoundTest, TheKeyFliesIntoTheLampsPanelAndTheLampIsMendedOnceThePanelCloses) {
    // The lamp's line has faded in.
    GameDesktop& level = play("demo_lamp", 100);
    const auto panel = find<CompoundObjItemsRenderer>(level);
    ASSERT_TRUE(panel) << "the lamp's line is shown";
    ASSERT_EQ(panel->items().count(), 1) << "the key is missing";
    EXPECT_TRUE(panel->is_open());
    const auto lamp = panel->compound();
    ASSERT_TRUE(lamp);
    EXPECT_FALSE(lamp->compound_part_is_set(0));

    click_at(middle_of(level, "lamp_key_on_floor"));
    EXPECT_TRUE(lamp->compound_part_is_set(0));
    const auto flight = find<SetCompoundPartRenderer>(level);
    ASSERT_TRUE(flight);
    EXPECT_TRUE(flight->flies_to_panel());
    for (int i = 0; i < 400 && find<SetCompoundPartRenderer>(level); ++i)
        level.calculate();
    EXPECT_FALSE(find<SetCompoundPartRenderer>(level)) << "the flight ends";
    for (int i = 0; i < 200 && find<CompoundObjItemsRenderer>(level); ++i)
        level.calculate();
    EXPECT_TRUE(panel->items().all_complete());
    EXPECT_FALSE(find<CompoundObjItemsRenderer>(level)) << "the panel closes and goes";
    const boost::shared_ptr<game::logic::TaskList> list = level.game().task_list();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->num_not_expired_elements(), 1u) << "only the vase is left";
}

} // namespace
} // namespace tarvo::test
