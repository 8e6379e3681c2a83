// The desktop's input over the demo level: the click's packets and the veto before the level's
// logic, the keys and the development keys, the camera by edges, keys and centring, the cursor
// speed and the difference mode's twin point.
#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "logic/objects/ObjData.h"
#include "logic/scene/StaticObj.h"
#include "logic/tasks/TaskElementActions.h"
#include "tests/support/SceneTestSupport.h"

#include "tests/support/DesktopFixture.h"

#include "base/config/ConfigValues.h"
#include "logic/game/CursorManager.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/Plane.h"
#include "logic/tasks/Mission.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::logic::GamePacketType;

class DesktopInputTest : public test::DesktopFixture {
protected:
    // The demo level on a 1024 x 768 desktop, the mouse in the middle, away from the edges.
    GameDesktop& start() {
        GameDesktop& level = start_demo_level();
        level.set_dimensions(math::Dimensions2<int>(1024, 768));
        move_mouse(512, 384);
        packets.clear();
        return level;
    }
    void move_mouse(int x, int y) { system->input().set_cursor_position(math::Point2<int>(x, y)); }
    template <class Event, class... Args> bool send(Args... args) {
        Event event(&system->input(), args...);
        return bool(desktop->handle_event(event));
    }
    // One frame of dt game seconds, whatever the application's own step: the time factor
    // stretches it.
    void frame(float dt) {
        const std::uint64_t step = system->step_milliseconds();
        ASSERT_GT(step, 0u);
        set_time_factor(dt * 1000.0f / float(step));
        desktop->calculate();
    }
    static void set_time_factor(float k) {
        popcap::app_config_values().set("debug/@game_time_k", k);
        popcap::app_config_values().sync_values();
    }
    void TearDown() override {
        set_time_factor(1.0f);
        DesktopFixture::TearDown();
    }
    // One plane wider than the screen, so that every scroll shows in its position.
    void wide_plane(float x) {
        game::logic::Planes& planes = desktop->game().planes();
        planes.clear();
        planes.push_back(Refs<game::logic::Plane>(
            new game::logic::Plane(math::Point2<float>(x, 0), math::Point2<float>(3024, 768))));
    }
    float plane_x() { return desktop->game().planes()[0]->position().x; }
    std::vector<int> sent(std::initializer_list<int> kinds) const {
        std::vector<int> out;
        for (int p : packets)
            if (std::find(kinds.begin(), kinds.end(), p) != kinds.end())
                out.push_back(p);
        return out;
    }
    static void set_cheating(bool on) {
        popcap::app_config_values().set("debug/@cheating", on);
        popcap::app_config_values().sync_values();
    }
};

TEST_F(DesktopInputTest, AClickReachesTheGameAfterItsQueryUnlessVetoedOrInputIsOff) {
    struct Case {
        const char* what;
        bool veto;
        bool input_enabled;
        bool paused;
        std::vector<int> expected;
    };
    const int press = GamePacketType::select_press, query = GamePacketType::query_scene_click,
              scene = GamePacketType::scene_click, bad = GamePacketType::bad_click;
    const std::vector<Case> cases = {
        {"plain", false, true, false, {press, query, scene, bad}},
        {"vetoed", true, true, false, {press, query}},
        {"input off", false, false, false, {press, query}},
        {"paused", false, true, true, {}},
    };
    bool veto = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDesktop& level = start();
        // An empty spot of the scene: the logic answers with a bad click.
        move_mouse(-5000, -5000);
        veto = c.veto;
        session().game_packet_sender().connect(
            GamePacketType::query_scene_click, [&veto](const game::logic::GameAction& p) {
                if (veto)
                    p.data<game::logic::GameActionData_Value<bool>>()->value = false;
            });
        level.set_input_enabled(c.input_enabled);
        if (c.paused)
            level.pause();
        EXPECT_TRUE(send<popcap::SelectPressEvent>());
        EXPECT_EQ(sent({press, query, scene, bad}), c.expected);
        if (c.paused)
            level.resume();
        desktop.reset();
    }
}

TEST_F(DesktopInputTest, ReleaseAndContextPressSendTheirPackets) {
    start();
    EXPECT_FALSE(send<popcap::SelectReleaseEvent>());
    EXPECT_TRUE(send<popcap::ContextPressEvent>());
    EXPECT_EQ(sent({GamePacketType::select_release, GamePacketType::context_press,
                    GamePacketType::bad_click}),
              (std::vector<int>{GamePacketType::select_release, GamePacketType::context_press}));
}

TEST_F(DesktopInputTest, AKeyAnotherControlHandledNeverReachesTheCommands) {
    GameDesktop& level = start();
    int menus = 0;
    level.set_menu_callback([&] { ++menus; });
    {
        popcap::KeyPressEvent esc(&system->input(), Sexy::VK_ESCAPE, false);
        esc.set_handled_by(screen->control());
        EXPECT_FALSE(level.handle_event(esc));
        // The arrow held in an edit box does not scroll either.
        popcap::KeyPressEvent left(&system->input(), Sexy::VK_LEFT, false);
        left.set_handled_by(screen->control());
        level.handle_event(left);
    }
    EXPECT_EQ(menus, 0);
    wide_plane(-1000);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -1000);

    EXPECT_TRUE(send<popcap::KeyPressEvent>(int(Sexy::VK_ESCAPE), false));
    EXPECT_EQ(menus, 1);
}

TEST_F(DesktopInputTest, TheDevelopmentKeysWorkOnlyWithTheCheatingSwitch) {
    start();
    const game::core::LevelId id = game::core::level_id_from_indices(0, 0);
    const int f2 = Sexy::VK_F1 + 1;
    ASSERT_FALSE(session().saved_game_exists(id));
    send<popcap::KeyPressEvent>(f2, false);
    EXPECT_FALSE(session().saved_game_exists(id));
    set_cheating(true);
    send<popcap::KeyPressEvent>(f2, false);
    set_cheating(false);
    EXPECT_TRUE(session().saved_game_exists(id)) << "F2 saves the level";
}

// C completes the level without waiting for the effects to agree, X fails it; without the
// switch both are plain keys.
TEST_F(DesktopInputTest, UnderTheCheatingSwitchCCompletesTheLevelAtOnceAndXFailsIt) {
    using game::logic::Mission;
    struct Case {
        char key;
        bool cheating;
        std::int32_t state;
    };
    for (const Case c : {Case{'C', true, Mission::complete}, Case{'X', true, Mission::failed},
                         Case{'C', false, Mission::playing}, Case{'X', false, Mission::playing}}) {
        SCOPED_TRACE(std::string(1, c.key) + (c.cheating ? " cheating" : ""));
        GameDesktop& level = start();
        int finishes = 0, failures = 0;
        level.set_finish_callback([&] { ++finishes; });
        level.set_level_failed_callback([&] { ++failures; });
        // Busy for ever: only a level completed by key gets past it.
        const auto busy = session().game_packet_sender().connect(
            GamePacketType::query_effects_done, [](const game::logic::GameAction& p) {
                p.data<game::logic::GameActionData_Bool>()->value = false;
            });
        set_cheating(c.cheating);
        send<popcap::KeyPressEvent>(int(c.key), false);
        set_cheating(false);
        EXPECT_EQ(level.game().mission()->state(), c.state);
        level.calculate();
        level.calculate();
        EXPECT_EQ(finishes, c.state == Mission::complete ? 1 : 0);
        EXPECT_EQ(failures, c.state == Mission::failed ? 1 : 0);
        session().game_packet_sender().disconnect(busy);
        desktop.reset();
    }
}

TEST_F(DesktopInputTest, TheMouseScrollsWithinTheEdgeZonesOfThePlayArea) {
    start();
    struct Case {
        int x;
        float moved; // the plane's shift: the scene follows the mouse
    };
    const Case cases[] = {{0, 100},    {199, 100},   {200, 0},  {823, 0},
                          {824, -100}, {1023, -100}, {1024, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        wide_plane(-1000);
        move_mouse(c.x, 384);
        frame(1.0f);
        EXPECT_FLOAT_EQ(plane_x(), -1000 + c.moved);
    }
    // Below the play area nothing scrolls.
    wide_plane(-1000);
    move_mouse(0, 768);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -1000);
}

TEST_F(DesktopInputTest, AKeyHeldAgainstTheOtherEdgeMovesBothWaysInOneFrame) {
    GameDesktop& level = start();
    // 50 px from the scene's left end: the left move stops there, the right one goes in full.
    wide_plane(-50);
    send<popcap::KeyPressEvent>(int(Sexy::VK_LEFT), false);
    move_mouse(1000, 384);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -100);

    // Released: only the mouse's edge scrolls.
    send<popcap::KeyReleaseEvent>(int(Sexy::VK_LEFT));
    move_mouse(512, 384);
    wide_plane(-1000);
    send<popcap::KeyPressEvent>(int(Sexy::VK_RIGHT), false);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -1100);
    // A frame that does not play lets the key go.
    level.pause();
    frame(1.0f);
    level.resume();
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -1100);
}

TEST_F(DesktopInputTest, TheCentringStepsAtTheCameraSpeedAndEndsOnTheSpot) {
    GameDesktop& level = start();
    wide_plane(-1000);
    // The span's middle 150 px right of the screen's.
    level.centre_on(562, 762);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -1100);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -1150);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -1150) << "ended";

    // Nothing left to scroll: the centring holds the edge scroll until a frame with time.
    wide_plane(-1000);
    level.centre_on(462, 562);
    move_mouse(10, 384);
    frame(0.0f);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -1000);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -900);
}

TEST_F(DesktopInputTest, AHintCentresTheCameraOnTheSpanOfTheHintedObjectsBoxes) {
    GameDesktop& level = start();
    wide_plane(-1000);
    Sexy::MemoryImage star;
    star.Create(2, 2);
    resources.images["effect_tip_star"] = &star;
    // Two objects of the level whose boxes span x 100 to 300 and 700 to 900 on the screen.
    auto data = boost::make_shared<game::logic::StaticObjData>();
    data->init("hinted", std::vector<BasicStrDup<char>>{"hinted_p0"});
    level.scene_objs_data_manager()->data()->obj_datas["hinted"] = data;
    std::vector<game::logic::TaskElementAction> targets;
    for (float x : {1100.0f, 1700.0f}) {
        auto obj = boost::make_shared<game::logic::StaticObj>();
        obj->set_placement(game::logic::ObjPlacement(0, 0, {x, 100}, 1, true));
        obj->set_obj_data_id("hinted");
        level.game().add_obj(obj);
        // The level made the object's renderer; its drawer shows a box of 200 x 50.
        auto renderer =
            boost::dynamic_pointer_cast<game::gui::ObjRenderer>(level.renderer_of(obj.get()));
        ASSERT_TRUE(renderer);
        renderer->obj_drawer().add_drawer(
            boost::make_shared<game::gui::test::TestDrawer>("hinted_p0", 200, 50));
        renderer->update(0);
        targets.push_back({obj, game::logic::TaskElementAction::take});
    }
    level.show_hint({});
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -1000) << "no objects, no centring";
    level.show_hint(targets);
    // (100 + 900) / 2 - 1024 / 2 = -12: the camera moves 12 px to the left.
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -988);
    frame(1.0f);
    EXPECT_FLOAT_EQ(plane_x(), -988) << "ended";
    // The hint's stars go before their picture.
    desktop.reset();
}

TEST_F(DesktopInputTest, TheCursorSpeedIsSmoothedOverFrames) {
    GameDesktop& level = start();
    frame(1.0f);
    move_mouse(512 + 60, 384 + 80);
    const float before = level.cursor_speed();
    frame(1.0f);
    EXPECT_FLOAT_EQ(level.cursor_speed(), (100 + before) / 2);
    frame(1.0f);
    EXPECT_FLOAT_EQ(level.cursor_speed(), (100 + before) / 4);
}

TEST_F(DesktopInputTest, TheTwinPointSitsAtTheSameOffsetInTheOtherPicture) {
    GameDesktop& level = start();
    level.game().windows() = {{100, 100, 300, 200}, {500, 100, 300, 200}};
    struct Case {
        math::Point2<int> mouse, twin;
    };
    const Case cases[] = {
        {{150, 120}, {550, 120}},
        {{560, 290}, {160, 290}},
        {{50, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        move_mouse(c.mouse.x, c.mouse.y);
        EXPECT_EQ(level.twin_point(), c.twin) << c.mouse.x << "," << c.mouse.y;
    }
}

} // namespace

namespace {

TEST_F(DesktopInputTest, TheLevelsCursorShowsWhileItPlaysAndThePlayersOneComesBackOtherwise) {
    make_skins("<menu><cursors><cursor_0 id=\"pointer\"/><cursor_1 id=\"hint\"/>"
               "<cursor_2 id=\"ghost_aiming\"/></cursors></menu>",
               "<menu><game score_initial=\"100\"/></menu>");
    game::logic::CursorManager& cursors = system->cursor_manager();
    cursors.init();
    cursors.set_cursor("hint");
    GameDesktop& level = start();
    level.game().set_cursor_type("ghost_aiming");
    level.calculate();
    EXPECT_EQ(cursors.current_id(), "pointer") << "the level asks for its pointer each frame";
    // Paused, deactivated, or with input off, the player's own cursor is back.
    level.pause();
    level.calculate();
    EXPECT_EQ(cursors.current_id(), "hint");
    level.resume();
    level.calculate();
    EXPECT_EQ(cursors.current_id(), "pointer");
    level.on_deactivated();
    EXPECT_EQ(cursors.current_id(), "hint");
    level.on_activated();
    level.calculate();
    level.set_input_enabled(false);
    level.calculate();
    EXPECT_EQ(cursors.current_id(), "hint");
}

} // namespace
