// The gears game on the real mini-game screen, made from its screen data through the table
// and the settings file: won by dragging loose gears onto the axes with the screen's mouse
// input, left unsolved by the close button after a refused drop, and the developer keys that
// reach it only with "debug/@cheating".
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "tests/minigame_gears/GearsFixture.h"
#include "tests/support/MiniGameHostHarness.h"

#include <filesystem>

namespace tarvo::test {
namespace {

using gears::Gear;
using gears::Gears;

class GearsHostTest : public MiniGameHostOn<GearsFixture> {
protected:
    GearsHostTest() {
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"900; 600\"/></menu>";
    }
    void SetUp() override {
        GearsFixture::SetUp();
        dir.write("levels/mini_games.xml", settings_xml());
        start_host([] { gears::install_row(); }, 900, 600);
    }

    Gears& open() {
        auto* game = dynamic_cast<Gears*>(
            MiniGameHostOn<GearsFixture>::open(game::lib::mini_game_gears, "test/gears"));
        EXPECT_TRUE(game);
        return *game;
    }
    // The player drags the gear with the screen's mouse and drops it at (x, y).
    void drag_on_screen(const Gear& g, float x, float y) {
        const math::Point2<float> from = g.position();
        mouse_to(int(from.x), int(from.y));
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON,
                               Sexy::make_lparam(int(from.x), int(from.y)));
        step();
        mouse_to(int(x), int(y));
        step();
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(int(x), int(y)));
        for (int n = 0; n < 120; ++n)
            step();
    }
};

TEST_F(GearsHostTest, GearsDraggedOntoTheAxesTurnTheFinishGearAndWin) {
    Gears& game = open();
    ASSERT_EQ(game.gears().size(), 5u);
    drag_on_screen(*game.gears()[3], 150, 300);
    ASSERT_EQ(game.axis_of(*game.gears()[3]), 2);
    EXPECT_FALSE(screen->completed());
    drag_on_screen(*game.gears()[4], 200, 300);
    ASSERT_TRUE(game.is_complete());
    const float finish_before = game.gears()[1]->angle();
    step();
    EXPECT_TRUE(screen->completed());
    EXPECT_NE(game.gears()[1]->angle(), finish_before) << "the chain turns the finish gear";
    EXPECT_EQ(count(18), 1);
    EXPECT_EQ(count(20), 2) << "each attach put the tutor off";
    step(0);
    auto* notice = dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen());
    ASSERT_TRUE(notice);
    notice->on_button(0);
    step(0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(system.top_screen(), level.get());
}

TEST_F(GearsHostTest, ARefusedDropLeavesTheGearFreeAndTheCloseButtonLeavesUnsolved) {
    Gears& game = open();
    drag_on_screen(*game.gears()[3], 150, 300);
    drag_on_screen(*game.gears()[4], 125, 262); // would close a loop with the start gear
    EXPECT_TRUE(game.gears()[4]->is_free());
    EXPECT_FALSE(game.is_complete());
    expect_closed_unsolved();
}

TEST_F(GearsHostTest, TheScreensDeveloperKeysReachTheGameOnlyWithCheating) {
    Gears& game = open();
    key('E');
    key('G');
    key('S');
    EXPECT_EQ(game.mode(), Gears::play_mode);
    EXPECT_FALSE(game.debug_draw());
    EXPECT_FALSE(std::filesystem::exists(dir / "gears_points.xml"));

    set_cheating(true);
    key('E');
    EXPECT_EQ(game.mode(), Gears::edit_mode);
    key('G');
    EXPECT_TRUE(game.debug_draw());
    key('P');
    EXPECT_EQ(game.mode(), Gears::play_mode);
    key('S');
    EXPECT_TRUE(std::filesystem::exists(dir / "gears_points.xml"));
    EXPECT_FALSE(screen->completed());
}

} // namespace
} // namespace tarvo::test
