// The ghosts of fouls on the game desktop over the demo level: the panel's row shows a ghost
// per foul left, a ghost foul sends the last one flying as a big ghost that holds the level
// (no press reaches it, only the menu button works, the cursor aims and kicks) until it is
// kicked to death, and the upper control draws it over the desktop's controls.
#include "Gui/hud/Ghost.h"
#include "Gui/hud/GhostRenderer.h"
#include "Gui/hud/Interface.h"

#include "tests/support/DesktopFixture.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/render/RendererList.h"
#include "base/config/ConfigValues.h"
#include "logic/game/CursorManager.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Events.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/DrawingFunctions.h"
#include "tests/support/Pixels.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::gui::GhostRenderer;
using game::logic::GamePacketType;

// The tests share one sequence: start() opens the level with a given number of fouls, draw_panel()
// lets the panel make its ghosts, a foul action releases one, and play() and press() carry it
// through its life. Drawing has to come before the foul, or there is no ghost in the row to send
// off.
class GhostFoulTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // Put back afterwards: the other pictures of the suite are drawn the 2D way.
        was_3d = popcap::user_config_values().get<bool>("screen/@acceleration_3d", false);
        popcap::user_config_values().set("screen/@acceleration_3d", false);
        ASSERT_TRUE(os::create_folders(cwd / "data/gui/images"));
        // 68 pixels high and placed at y = 700, the panel ends exactly at the 768 line, the bottom
        // of the screen.
        save(dir / "panel.png", 1024, 68, [](int, int) { return 0xFF336699u; });
        save(cwd / "data/gui/images/ghost.png", 20, 20, [](int, int) { return 0xFF00FF00u; });
        // Its left half transparent.
        save(cwd / "data/gui/images/ghost_big.png", 100, 100,
             [](int x, int) { return x < 50 ? 0x00FFFFFFu : 0xFFFFFFFFu; });
        // The pictures are saved before the skins that name them are made.
        make_skins(
            "<menu><cursors><cursor_0 id=\"pointer\"/><cursor_1 id=\"ghost_aiming\"/>"
            "<cursor_2 id=\"ghost_kicking\"/></cursors><game><interface position=\"0;700\" "
            "background=\"" +
                dir / "panel" +
                "\"><fouls position=\"600;700\" p0=\"600;710\" p1=\"700;710\" p2=\"700;760\">"
                "<ghost speed_average=\"30\" scale_time=\"0.5\" wait_time_min=\"0.5\" "
                "wait_time_max=\"1\" time_animation=\"1\" num_rows=\"1\"/>"
                "<ghost_big speed_average=\"100\" num_points=\"5\"/></fouls>"
                "<tasks_list appear_alpha_speed=\"255\"><joining acceleration=\"2000\" "
                "speed_max=\"400\" back_acceleration=\"2000\"/></tasks_list></interface></game>"
                "</menu>",
            "<menu><game visible_pixel_alpha=\"128\"><fouls type=\"ghosts\"/><interface>"
            "<tasks_list><contour_params width=\"2\" alpha0=\"255\" alpha1=\"0\"/></tasks_list>"
            "</interface></game></menu>");
        // These loads follow make_skins, because the ghost type of fouls and the three cursors
        // come from the skins just written.
        session().fouls_settings().load();
        system->cursor_manager().init();
        popcap::app_config_values().sync_values();
    }
    // The base fixture goes first, while the test's folder is still current. The path cache is
    // cleared only after leaving that folder, so nothing read there is kept.
    void TearDown() override {
        DesktopFixture::TearDown();
        // The folder listings read in the test's own folder are not the next test's.
        cwd_holder.reset();
        os::clear_path_cache();
        popcap::user_config_values().set("screen/@acceleration_3d", was_3d);
    }
    // Returns void because ASSERT_TRUE needs that. A failed save marks the test as failed but
    // leaves only this function, so SetUp runs on.
    template <class Pixel> static void save(const std::string& path, int w, int h, Pixel pixel) {
        ASSERT_TRUE(game::lib::save_image_png(path, *test::painted_image(w, h, pixel)));
    }
    // Fouls are changed by a difference, which may be negative: wanting 0 with 5 in hand adds -5.
    // This happens before the level starts, so it begins with the wanted number.
    GameDesktop& start(int fouls) {
        progress().increase_fouls(0, fouls - progress().fouls(0));
        GameDesktop& level = start_demo_level();
        screen->control()->set_dimensions(math::Dimensions2<int>(1024, 768));
        level.set_dimensions(math::Dimensions2<int>(1024, 768));
        // Drops the packets sent while the level was starting, so counts in the tests begin at
        // zero.
        packets.clear();
        return level;
    }
    game::gui::Interface& hud() { return *desktop->interface(); }
    void draw_panel() { hud().draw(g, 0.1f, 0); }
    void move_mouse(int x, int y) { system->input().set_cursor_position(math::Point2<int>(x, y)); }
    // The event takes its position from the system's input, so move_mouse() decides where the
    // press lands. It goes straight to the desktop.
    void press() {
        popcap::SelectPressEvent event(&system->input());
        desktop->handle_event(event);
    }
    // Frames for that much game time.
    void play(float seconds) {
        // Measured in game time, not real time. The loop stops at the first frame that reaches the
        // target and may overshoot by part of a frame; even play(0.01f) runs at least one frame.
        // The cap of 10000 ends it if game time stands still.
        const float until = desktop->game_time() + seconds;
        for (int i = 0; i < 10000 && desktop->game_time() < until; ++i)
            desktop->calculate();
    }
    // Gives the first ghost among the desktop's renderers, or null if there is none. The caller
    // shares ownership, so a kept pointer prolongs the ghost's life.
    boost::shared_ptr<GhostRenderer> flying() {
        for (const auto& r : desktop->renderers().renderers())
            if (auto ghost = boost::dynamic_pointer_cast<GhostRenderer>(r))
                return ghost;
        return nullptr;
    }
    // True when the menu button is enabled and the other push buttons among the direct children
    // are disabled. An enabled hint button, for example, gives true == false and turns the result
    // false.
    bool only_the_menu_button_enabled() {
        bool only = true;
        for (popcap::Control* child : desktop->children())
            if (auto* b = dynamic_cast<popcap::ImageTextPushButton*>(child))
                only = only && b->is_enabled() == (b->skin_path() == "menu/game/interface/menu");
        return only;
    }

    bool was_3d = false;
    // Optional so that TearDown can leave the folder before the fixture object is destroyed. The
    // reference below must not be used after that reset.
    std::optional<test::ScopedCurrentFolder> cwd_holder{std::in_place};
    test::ScopedCurrentFolder& cwd = *cwd_holder;
    boost::shared_ptr<Sexy::MemoryImage> canvas{
        test::painted_image(1024, 768, [](int, int) { return 0u; })};
    // Draws into the canvas through a plain pointer, so it is declared after the canvas and
    // destroyed before it.
    Sexy::Graphics g{canvas.get()};
};

TEST_F(GhostFoulTest, AGhostFoulSendsTheLastGhostFlyingAndItHoldsTheLevelUntilKickedToDeath) {
    GameDesktop& level = start(3);
    draw_panel();
    EXPECT_EQ(hud().ghosts_num(), 3u) << "a ghost per foul left";
    EXPECT_FALSE(level.any_ghost_alive());

    // One action does both: the count falls from 3 to 2, and a ghost leaves the row to become the
    // flying one.
    level.process_game_action(game::logic::GameAction(GamePacketType::foul));
    EXPECT_EQ(progress().fouls(0), 2);
    EXPECT_EQ(hud().ghosts_num(), 2u);
    ASSERT_TRUE(flying());
    EXPECT_TRUE(level.any_ghost_alive());
    EXPECT_FALSE(level.player_has_control());
    draw_panel();
    EXPECT_EQ(hud().ghosts_num(), 2u) << "no ghost is made again for the foul used";
    EXPECT_TRUE(only_the_menu_button_enabled());

    // While it grows out of the panel nothing is kicked, and no press reaches the level.
    move_mouse(100, 100);
    press();
    // The press itself is registered, but no scene click follows from it: the ghost blocks the
    // step from press to scene.
    EXPECT_EQ(count(GamePacketType::select_press), 1);
    EXPECT_EQ(count(GamePacketType::scene_click), 0);
    EXPECT_EQ(flying()->life(), 1.0f);

    // The level's clock runs three times as fast while the ghost lives.
    const float time_before = progress().play_time(), game_before = level.game_time();
    play(0.6f);
    // 0.6 seconds of game time should add about 1.8 seconds of play time.
    EXPECT_NEAR(progress().play_time() - time_before, 3 * (level.game_time() - game_before), 1e-3f);
    boost::shared_ptr<GhostRenderer> ghost = flying();
    ASSERT_TRUE(ghost->is_clickable());
    EXPECT_EQ(system->cursor_manager().current_id(), "ghost_aiming");
    // 20 pixels right of where the ghost is put, on the opaque half of its picture; the left half
    // is transparent.
    move_mouse(420, 300);
    for (int i = 0; i < 10; ++i) {
        // Set again before each press, so that no movement between kicks can take the ghost from
        // under the cursor. Ten presses are enough to bring its life from 1 to exactly 0.
        ghost->ghost()->set_position({400, 300});
        press();
    }
    EXPECT_EQ(ghost->life(), 0.0f);
    // Gives up the test's share, so from here the ghost lives only as long as its other owners
    // keep it.
    ghost.reset();
    // A very short run is enough for the cursor to change, and far too short for the ghost to fade
    // out.
    play(0.01f);
    EXPECT_EQ(system->cursor_manager().current_id(), "ghost_kicking");
    // None of the ten kicks leaked through to the scene as a click.
    EXPECT_EQ(count(GamePacketType::scene_click), 0);

    // Faded out within its second, it leaves the level to the player again.
    play(1.1f);
    EXPECT_FALSE(flying());
    EXPECT_FALSE(level.any_ghost_alive());
    EXPECT_TRUE(level.player_has_control());
    draw_panel();
    EXPECT_FALSE(only_the_menu_button_enabled());
    move_mouse(100, 100);
    press();
    // The same point that gave no scene click at the start now gives one.
    EXPECT_EQ(count(GamePacketType::scene_click), 1);
}

TEST_F(GhostFoulTest, WithNoFoulLeftAGhostFoulReleasesNothing) {
    GameDesktop& level = start(0);
    draw_panel();
    EXPECT_EQ(hud().ghosts_num(), 0u);
    level.process_game_action(game::logic::GameAction(GamePacketType::foul));
    // The count stops at zero instead of going negative, and the player keeps control because no
    // ghost was released.
    EXPECT_EQ(progress().fouls(0), 0);
    EXPECT_FALSE(flying());
    EXPECT_TRUE(level.player_has_control());
}

TEST_F(GhostFoulTest, TheLastFoulsGhostIsKickedToDeathBeforeTheLevelFails) {
    GameDesktop& level = start(1);
    int failed = 0;
    // Counts calls instead of setting a flag, so a level that failed twice would be noticed.
    level.set_level_failed_callback([&failed] { ++failed; });
    draw_panel();
    level.process_game_action(game::logic::GameAction(GamePacketType::foul));
    // The count is already zero here, yet the failure waits for the ghost.
    EXPECT_EQ(progress().fouls(0), 0);
    play(0.6f);
    EXPECT_EQ(failed, 0) << "the ghost still flies";
    move_mouse(420, 300);
    for (int i = 0; i < 10; ++i) {
        // Fetched anew for each kick, so the test holds no share of the ghost when the fade
        // begins. No frame runs inside the loop, so it stays in the list throughout.
        flying()->ghost()->set_position({400, 300});
        press();
    }
    // Longer than the ghost's one-second fade; the failure is reported once, after it has gone.
    play(1.1f);
    EXPECT_FALSE(level.any_ghost_alive());
    EXPECT_EQ(failed, 1);
}

TEST_F(GhostFoulTest, TheBigGhostIsDrawnByTheUpperControlOverTheDesktopsControls) {
    GameDesktop& level = start(2);
    draw_panel();
    level.process_game_action(game::logic::GameAction(GamePacketType::foul));
    play(0.6f);
    ASSERT_TRUE(flying());
    // The ghost wanders during play, so it is put at a known place before pixels are read.
    flying()->ghost()->set_position({400, 300});
    // Draws the desktop's own content only. The black pixel shows that the ghost is not part of
    // this pass.
    level.on_draw(&g);
    EXPECT_EQ(test::pixel(*canvas, 420, 300), 0xFF000000u) << "the scene pass leaves it out";
    // Draws the desktop together with its child controls, the upper one included, so the white
    // half now appears at x = 420 while x = 380 keeps showing the black behind it.
    level.draw_at(&g, 0, 0);
    EXPECT_EQ(test::pixel(*canvas, 420, 300), 0xFFFFFFFFu);
    EXPECT_EQ(test::pixel(*canvas, 380, 300), 0xFF000000u) << "its transparent half";
}

} // namespace
