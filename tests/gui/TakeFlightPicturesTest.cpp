// A take on the demo level as the demo data shows it, drawn by the software pipeline at fixed
// times into pictures held against the ones stored in tests/data/draw/take
// (TARVO_WRITE_DRAW_FIXTURE=1 rewrites them): the vase's picture on its way into its task
// line, and the three coins of its prize flying to the panel's coin area under the prize's
// pop-up.
#include "tests/support/HudFixture.h"

#include "Gui/hud/TaskElementInterfaceTakeObjRenderer.h"
#include "Gui/scene/flights/MovingImage.h"
#include "Gui/scene/flights/PurseRenderer.h"
#include "logic/game/GameAction.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo;

using game::gui::GameDesktop;
using game::logic::GameAction;
using game::logic::GamePacketType;

class TakeFlightPictures : public test::HudFixture {
protected:
    // The vase taken for its task with the pointer on it, then that many frames (10 ms each).
    GameDesktop& take_the_vase(int frames) {
        GameDesktop& level = demo_with_its_titles();
        const auto vase = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
        EXPECT_TRUE(vase);
        if (!vase)
            return level;
        using Query = game::logic::GameActionData_Value<
            std::pair<const game::logic::MaterialObj*, const game::logic::TaskElementManagerBase*>>;
        auto query = boost::make_shared<Query>(std::make_pair(vase.get(), nullptr));
        level.game().action(GameAction(GamePacketType::query_task_wants_obj, query));
        const auto manager = level.game().manager_sp(query->value.second);
        EXPECT_TRUE(manager);
        system->input().set_cursor_position(math::Point2<int>(200, 500));
        level.game().take(vase.get(), manager.get());
        for (int i = 0; i < frames; ++i)
            level.calculate();
        return level;
    }
    template <class T> int count(GameDesktop& level) {
        int n = 0;
        for (const auto& r : level.scene_renderers())
            n += bool(boost::dynamic_pointer_cast<T>(r));
        return n;
    }
};

// 0.3 s into the flight: turning and shrinking on its way to the vase's line.
TEST_F(TakeFlightPictures, TheVaseFliesIntoItsTaskLine) {
    GameDesktop& level = take_the_vase(30);
    EXPECT_EQ(count<game::gui::TaskElementInterface_TakeObjRenderer>(level), 1);
    test::expect_picture_as_stored(draw(level), W, H, "draw/take/demo_vase_flight.png",
                                   "take_demo_vase_flight.png");
}

// 0.8 s after the take: the all but empty purse has let its three coins go under the
// prize's pop-up.
TEST_F(TakeFlightPictures, ThreeCoinsOnTheirWayToThePurse) {
    GameDesktop& level = take_the_vase(80);
    EXPECT_EQ(count<game::gui::CoinRenderer>(level), 3);
    test::expect_picture_as_stored(draw(level), W, H, "draw/take/demo_coins.png",
                                   "take_demo_coins.png");
}

} // namespace
