// The desktop's tooltips on the demo level: a tooltip renderer for every request of packet 71
// (none for a request without a text), the hover tooltip with an object's title that packet 72
// sets and clears, and the scene's tooltips hidden while objects move.
#include "tests/support/DesktopFixture.h"

#include "Gui/scene/effects/TextRenderer.h"
#include "logic/scene/TooltipInterface.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextTooltip.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::gui::TooltipRenderer;
using game::logic::GameAction;
using game::logic::GameActionCreateTooltip;
using game::logic::GamePacketType;

// Both kinds of tooltip are driven through process_game_action: create_tooltip adds a renderer to
// the scene, while show_text_tooltip replaces or clears the one tooltip the level holds.
class DesktopTooltipsTest : public test::DesktopFixture {
protected:
    // Picked out by dynamic cast, since the scene's list holds renderers of other kinds too; tests
    // compare against a count taken beforehand rather than a fixed number.
    int tooltip_renderers(GameDesktop& level) {
        int n = 0;
        for (const auto& renderer : level.scene_renderers())
            n += boost::dynamic_pointer_cast<TooltipRenderer>(renderer) ? 1 : 0;
        return n;
    }
    // The request comes without a text and with an empty manager pointer; a test sets text or
    // title_key itself before sending it.
    boost::shared_ptr<GameActionCreateTooltip> request() {
        return boost::make_shared<GameActionCreateTooltip>(
            "menu/game/objs/tooltip", std::string(), math::Point2<int>(200, 200),
            boost::weak_ptr<game::logic::TooltipManagerInterface>());
    }
};

TEST_F(DesktopTooltipsTest, EveryRequestWithATextGetsATooltipRenderer) {
    GameDesktop& level = start_demo_level();
    const int before = tooltip_renderers(level);
    auto shown = request();
    shown->text = L"Look closer";
    level.process_game_action(GameAction(GamePacketType::create_tooltip, shown));
    EXPECT_EQ(tooltip_renderers(level), before + 1);
    // The level writes the handle into the shared payload, so it is read from the request after
    // the call. It is a weak pointer: lock() succeeds only while something still owns the
    // tooltip's interface.
    const auto handle = shown->tooltip_interface.lock();
    ASSERT_TRUE(handle) << "the requester holds the way to hide it";

    auto untitled = request();
    untitled->title_key = "no_such_title";
    level.process_game_action(GameAction(GamePacketType::create_tooltip, untitled));
    EXPECT_EQ(tooltip_renderers(level), before + 1) << "no text, no tooltip";
    EXPECT_FALSE(untitled->tooltip_interface.lock()) << "its handle went with it";
}

TEST_F(DesktopTooltipsTest, TheHoverTooltipShowsAnObjectsTitleOrNothing) {
    GameDesktop& level = start_demo_level();
    // The title is looked up under "menu/objs/" plus title_key, so "vase" finds "A blue vase". The
    // path has to be in the skin before the packet is processed.
    popcap::skin()->create_language_path("menu/objs/vase", L"A blue vase");
    auto titled = request();
    titled->title_key = "vase";
    level.process_game_action(GameAction(GamePacketType::show_text_tooltip, titled));
    const auto tip = boost::dynamic_pointer_cast<popcap::TextTooltip>(level.tooltip());
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text(), L"A blue vase");

    // A payload of another kind changes nothing; a title without a text clears the tooltip.
    level.process_game_action(
        GameAction(GamePacketType::show_text_tooltip,
                   boost::make_shared<game::logic::GameActionData_Bool>(true)));
    EXPECT_TRUE(level.tooltip());
    auto untitled = request();
    // No text was made for "chair" here, so its lookup ends empty and the vase's tooltip goes.
    untitled->title_key = "chair";
    level.process_game_action(GameAction(GamePacketType::show_text_tooltip, untitled));
    EXPECT_FALSE(level.tooltip());
}

TEST_F(DesktopTooltipsTest, SceneTooltipsHideWhileObjectsMove) {
    GameDesktop& level = start_demo_level();
    EXPECT_TRUE(level.scene_tooltips_shown());
    // False reports an object setting off and true one arriving. The level counts them: two
    // departures give 2, the first arrival leaves 1 and the tooltips stay hidden, the second gives
    // 0 and they return.
    const auto moving = [&](bool arrived) {
        level.process_game_action(
            GameAction(GamePacketType::obj_moving_counter_b,
                       boost::make_shared<game::logic::GameActionData_Bool>(arrived)));
    };
    moving(false);
    moving(false);
    EXPECT_FALSE(level.scene_tooltips_shown());
    moving(true);
    EXPECT_FALSE(level.scene_tooltips_shown()) << "one object still moves";
    moving(true);
    EXPECT_TRUE(level.scene_tooltips_shown());
}

} // namespace
