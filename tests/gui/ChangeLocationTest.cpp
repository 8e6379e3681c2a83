// The exits at a campaign level's edges over the demo data's skins: the neighbours the map's
// level buttons give, the zones under the mouse with their cursors and tooltips, and where a
// click on nothing in a strip leads.
#include "tests/support/HudFixture.h"

#include "Gui/frontend/CampaignScreen.h"
#include "Gui/game/desktop/ChangeLocationManager.h"
#include "Gui/hud/Interface.h"
#include "Gui/scene/effects/TextRenderer.h"
#include "logic/game/CursorManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::core::level_id_from_indices;
using game::core::LevelId;
using game::gui::CampaignScreen;
using game::gui::ChangeLocationManager;
using game::gui::GameDesktop;
using game::logic::GamePacketType;

class ChangeLocationTest : public test::HudFixture {
protected:
    void TearDown() override {
        // The level, then the map, before the screen stack that holds them.
        desktop.reset();
        map.reset();
        test::HudFixture::TearDown();
    }
    // The map below the level's screen, as the campaign has it.
    void push_map() {
        map = boost::make_shared<CampaignScreen>(system.get());
        map->set_level_starter([this](const LevelId& id) { started.push_back(id.str()); });
        system->session_controller()->push_screen(map);
        system->calculate(0.032f);
    }
    // The first level done: the levels it opens are on the map, in the campaign's order.
    void open_after_first() {
        const LevelId first = level_id_from_indices(0, 0);
        progress().set_level_curr(first);
        // Every action of it: the first level tells its story around its game.
        const std::size_t actions = session().campaign()->level_actions(first).size();
        for (std::size_t a = 0; a < actions; ++a)
            progress().on_level_action_complete(first, std::int32_t(a));
    }
    std::vector<std::string> map_levels() {
        std::vector<std::string> ids;
        for (const auto& button : map->level_buttons())
            ids.push_back(button->level_id().str());
        return ids;
    }
    // The demo level's file shown as the level of that id, over the map when there is one.
    GameDesktop& start_at(const LevelId& id) {
        desktop.reset();
        auto info = boost::make_shared<game::gui::LevelLaunchData>(game::core::LevelActionID{id, 0},
                                                                   "demo");
        data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
        data->load();
        screen = boost::make_shared<game::gui::BasicScreen>(system.get(), "");
        system->session_controller()->push_screen(screen);
        system->calculate(0.032f);
        screen->control()->set_dimensions(math::Dimensions2<int>(W, H));
        desktop = std::make_unique<GameDesktop>(screen->control(), *data);
        app.mWidth = W;
        app.mHeight = H;
        desktop->set_dimensions(math::Dimensions2<int>(W, H));
        desktop->start_level(*data);
        desktop->set_campaign_callback([this] { ++left_for_map; });
        return *desktop;
    }
    ChangeLocationManager& zones() {
        ChangeLocationManager* found = desktop->change_location_manager();
        if (!found)
            throw std::logic_error("a level with a level id has its zones");
        return *found;
    }
    void move_mouse(int x, int y) { system->input().set_cursor_position(math::Point2<int>(x, y)); }
    // The tooltips left once the closed ones have faded out.
    int zone_tooltips() {
        for (int i = 0; i < 10; ++i)
            desktop->update_renderers(0.5f);
        int n = 0;
        for (const auto& r : desktop->scene_renderers())
            if (const auto t = boost::dynamic_pointer_cast<game::gui::TooltipRenderer>(r))
                n += t->is_finished() ? 0 : 1;
        return n;
    }

    boost::shared_ptr<CampaignScreen> map;
    std::vector<std::string> started;
    int left_for_map = 0;
};

TEST_F(ChangeLocationTest, TheSideExitsLeadToTheMapsNeighboursWrappingAtBothEnds) {
    open_after_first();
    push_map();
    const std::vector<std::string> ids = map_levels();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], "0;1");
    EXPECT_EQ(ids[1], "0;2");
    const std::size_t n = ids.size();
    struct Case {
        std::size_t index;
        std::string left, right;
    };
    const Case cases[] = {
        {0, ids[n - 1], ids[1]}, {1, ids[0], ids[2]}, {n - 1, ids[n - 2], ids[0]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ids[c.index]);
        start_at(map->level_buttons()[c.index]->level_id());
        EXPECT_TRUE(zones().enabled());
        EXPECT_EQ(zones().neighbour_name(ChangeLocationManager::zone_left), c.left);
        EXPECT_EQ(zones().neighbour_name(ChangeLocationManager::zone_right), c.right);
        EXPECT_EQ(zones().neighbour_name(ChangeLocationManager::zone_bottom), "");
    }
    // A level the map does not list has no neighbours.
    start_at(level_id_from_indices(0, 0));
    EXPECT_EQ(zones().neighbour_name(ChangeLocationManager::zone_left), "");
    EXPECT_EQ(zones().neighbour_name(ChangeLocationManager::zone_right), "");
}

TEST_F(ChangeLocationTest, OneButtonOnTheMapGivesNoSideExitsAndItsCornerNoZone) {
    push_map();
    ASSERT_EQ(map->level_buttons().size(), 1u);
    GameDesktop& level = start_at(level_id_from_indices(0, 0));
    const GameDesktop::Rect area = level.play_area();
    struct Case {
        const char* where;
        int x, y;
        int zone;
    };
    const Case cases[] = {
        {"left strip", area.left + 5, 300, ChangeLocationManager::zone_none},
        {"right strip", area.right - 5, 300, ChangeLocationManager::zone_none},
        {"bottom-left corner", area.left + 5, area.bottom - 5, ChangeLocationManager::zone_none},
        {"bottom strip", 500, area.bottom - 5, ChangeLocationManager::zone_bottom},
        {"just above the bottom strip", 500, area.bottom - 17, ChangeLocationManager::zone_none},
        {"middle", 500, 300, ChangeLocationManager::zone_none},
    };
    for (const Case& c : cases) {
        move_mouse(c.x, c.y);
        EXPECT_EQ(zones().zone_at_mouse(), c.zone) << c.where;
    }
    // The bottom exit works only while the heads-up campaign button does.
    level.interface()->campaign_button()->set_enabled(false);
    move_mouse(500, area.bottom - 5);
    EXPECT_EQ(zones().zone_at_mouse(), ChangeLocationManager::zone_none);
}

TEST_F(ChangeLocationTest, AZoneAsksForItsCursorAndNamesItsExitInATooltip) {
    open_after_first();
    push_map();
    // A level's text for its next step wins over its own.
    popcap::skin()->create_language_path("menu/campaign/levels/demo_keys/tooltip/level_action_0",
                                         L"The keys wait");
    GameDesktop& level = start_at(level_id_from_indices(0, 2));
    const GameDesktop::Rect area = level.play_area();
    struct Case {
        int x, y;
        int cursor;
        const wchar_t* text;
    };
    const Case cases[] = {
        {area.left + 3, 300, 19, L"The keys wait"},
        {area.right - 3, 300, 20, L"To the rainy garden"},
        {500, area.bottom - 3, 21, L"Back to the campaign map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        move_mouse(c.x, c.y);
        level.calculate();
        EXPECT_EQ(zones().cursor_type(), c.cursor);
        EXPECT_EQ(zones().zone_tooltip_text(), c.text);
        EXPECT_EQ(zone_tooltips(), 1) << "the previous zone's tooltip closed";
    }
    // Back in the middle: no zone, no cursor of its own, no tooltip.
    move_mouse(500, 300);
    level.calculate();
    EXPECT_EQ(zones().cursor_type(), -1);
    EXPECT_EQ(zone_tooltips(), 0);
    // With input off the tooltip closes and the zone stays, so it comes back only with a change.
    move_mouse(area.left + 3, 300);
    level.calculate();
    level.set_input_enabled(false);
    level.calculate();
    EXPECT_EQ(zone_tooltips(), 0);
    EXPECT_EQ(zones().zone(), ChangeLocationManager::zone_left);
}

TEST_F(ChangeLocationTest, TheDesktopShowsTheCursorOfTheZoneUnderTheMouse) {
    popcap::destroy_skin();
    popcap::destroy_common_skin();
    make_skins(
        "<menu><cursors><cursor_0 id=\"pointer\"/><cursor_1 id=\"change_location_left\"/>"
        "<cursor_2 id=\"change_location_right\"/></cursors></menu>",
        "<menu><game score_initial=\"100\" visible_pixel_alpha=\"10\"><ChangeLocationManager "
        "left_right_offset=\"10\"/></game></menu>");
    game::logic::CursorManager& cursors = system->cursor_manager();
    cursors.init();
    cursors.set_cursor("pointer");
    open_after_first();
    push_map();
    GameDesktop& level = start_at(level_id_from_indices(0, 1));
    const GameDesktop::Rect area = level.play_area();
    struct Case {
        int x;
        const char* cursor;
    };
    for (const Case& c :
         {Case{area.left + 9, "change_location_left"}, Case{500, "pointer"},
          Case{area.right - 10, "change_location_right"}, Case{area.right - 11, "pointer"}}) {
        move_mouse(c.x, 300);
        level.calculate();
        EXPECT_EQ(cursors.current_id(), c.cursor) << c.x;
    }
}

TEST_F(ChangeLocationTest, AClickOnNothingInAStripLeavesThroughIt) {
    open_after_first();
    push_map();
    GameDesktop& level = start_at(level_id_from_indices(0, 1));
    const GameDesktop::Rect area = level.play_area();
    move_mouse(area.right - 3, 300);
    level.calculate();
    click_at({area.right - 3, 300});
    EXPECT_EQ(left_for_map, 1) << "the level is left for the map";
    EXPECT_EQ(started, std::vector<std::string>{"0;2"}) << "which opens the next level";

    move_mouse(500, area.bottom - 3);
    level.calculate();
    click_at({500, area.bottom - 3});
    EXPECT_EQ(left_for_map, 2);
    EXPECT_EQ(started.size(), 1u) << "the bottom exit opens no level";
}

TEST_F(ChangeLocationTest, AClickOnAnObjectInAStripTakesItAndStays) {
    open_after_first();
    push_map();
    GameDesktop& level = start_at(level_id_from_indices(0, 1));
    for (int i = 0; i < 100; ++i)
        level.calculate();
    // The vase's middle, (200, 514) at the level's left end, moved into the left strip.
    level.game().move_planes(-float(W));
    level.game().move_planes(190);
    level.update_renderers(0);
    draw(level);
    move_mouse(10, 514);
    level.calculate();
    ASSERT_EQ(zones().zone(), ChangeLocationManager::zone_left);
    packets.clear();
    click_at({10, 514});
    EXPECT_EQ(count(GamePacketType::take_obj), 1);
    EXPECT_EQ(count(GamePacketType::bad_click), 0);
    EXPECT_EQ(left_for_map, 0);
    EXPECT_TRUE(started.empty());
}

TEST_F(ChangeLocationTest, WithoutAMapBelowTheZonesStayOff) {
    GameDesktop& level = start_at(level_id_from_indices(0, 0));
    EXPECT_FALSE(zones().enabled());
    move_mouse(500, level.play_area().bottom - 3);
    level.calculate();
    EXPECT_EQ(zones().cursor_type(), -1);
    click_at({500, level.play_area().bottom - 3});
    EXPECT_EQ(left_for_map, 0);
}

} // namespace
