// Carving on the real mini-game screen, made through the mini-game table from the settings
// file: the instrument buttons on the screen's root, one stamp on each target to the completion
// notice, one stamp too many that the close button leaves, and the game cursor, hidden over the
// board only while the game's screen is the active one.
#include "minigames/Carving/Carving.h"

#include "logic/game/CursorManager.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "tests/minigame_carving/CarvingPictures.h"
#include "tests/support/MiniGameHostHarness.h"

namespace tarvo::test {
namespace {

using carving::Carving;

class CarvingHostTest : public CarvingPictures<MiniGameHostHarness> {
protected:
    CarvingHostTest() {
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\">"
                      "<instrument_0 position=\"10; 250\" dimensions=\"20; 20\"/>"
                      "<instrument_1 position=\"40; 250\" dimensions=\"20; 20\"/>"
                      "</MiniGameScreen></menu>";
    }
    void SetUp() override {
        MiniGameHostHarness::SetUp();
        write_pictures();
        dir.write("levels/mini_games.xml", settings_xml());
        start_host([] { carving::install_row(); });
    }
    Carving& open_carving() {
        auto* game = dynamic_cast<Carving*>(open(game::lib::mini_game_carving, "test/carving"));
        EXPECT_TRUE(game);
        return *game;
    }
    // A click on the screen, then a frame.
    void click_at(int x, int y) {
        press_at(x, y);
        step();
    }
    void pick(int instrument) { click_at(15 + 30 * instrument, 255); }
    void stamp_every_target() {
        pick(1);
        click_at(board_x + 30, board_y + 15);
        pick(0);
        click_at(board_x + 5, board_y + 5);
        click_at(board_x + 19, board_y + 9);
    }
    game::logic::CursorManager& cursors() { return system.cursor_manager(); }
    std::uint32_t draw_game(int x, int y) {
        Sexy::MemoryImage target;
        target.Create(400, 300);
        {
            Sexy::Graphics g(&target);
            screen->mini_game()->draw(g);
        }
        return target.GetBits()[y * 400 + x];
    }
};

TEST_F(CarvingHostTest, OneStampOnEachTargetWinsTheGame) {
    Carving& game = open_carving();
    ASSERT_EQ(game.buttons().size(), 2u);
    EXPECT_EQ(game.buttons()[1]->state_image(0),
              popcap::skin()->get_image("cv/Instrument_1/button-normal").get());
    pick(1);
    EXPECT_EQ(game.instrument(), 1) << "its button chose instrument 1";
    EXPECT_EQ(game.marks()[1].size(), 0u) << "a click on a button stamps nothing";
    stamp_every_target();
    EXPECT_EQ(game.marks()[0].size(), 2u);
    EXPECT_EQ(game.marks()[1].size(), 1u);
    step();
    EXPECT_TRUE(screen->completed());
    EXPECT_EQ(count(18), 1);
    EXPECT_GE(count(20), 3) << "every stamp put the tutor off";
    expect_won_through_the_notice();
}

TEST_F(CarvingHostTest, OneStampTooManyNeverCompletesAndTheCloseButtonLeaves) {
    Carving& game = open_carving();
    click_at(board_x + 30, board_y + 2); // instrument 0, on no target
    stamp_every_target();
    EXPECT_EQ(game.marks()[0].size(), 3u);
    for (int n = 0; n < 60; ++n)
        step();
    EXPECT_FALSE(screen->completed());
    expect_closed_unsolved();
}

TEST_F(CarvingHostTest, TheGameCursorHidesOverTheBoardWhileItsScreenIsActive) {
    open_carving();
    ASSERT_TRUE(cursors().is_visible());
    mouse_to(board_x + 5, board_y + 5);
    // The instrument's cursor picture with its top-left corner at the mouse - (1, 5), the mark's
    // preview centred on the mouse.
    EXPECT_EQ(draw_game(board_x + 8, board_y + 1), cursor0);
    EXPECT_FALSE(cursors().is_visible());
    EXPECT_EQ(draw_game(board_x + 5, board_y + 5), 0xFFFFFFFFu) << "the mask's white middle";

    mouse_to(50, 20);
    EXPECT_EQ(draw_game(board_x + 8, board_y + 1), upper_wood);
    EXPECT_TRUE(cursors().is_visible()) << "off the board";
    mouse_to(board_x + 5, board_y + 5);
    draw_game(0, 0);
    EXPECT_FALSE(cursors().is_visible()) << "back on the board";

    auto cover = boost::make_shared<game::gui::BasicScreen>(&system, "menu/level");
    system.session_controller()->push_modal_screen(cover);
    step(0);
    ASSERT_FALSE(screen->is_active());
    draw_game(0, 0);
    EXPECT_TRUE(cursors().is_visible()) << "another screen is active";
    system.session_controller()->pop_screen();
    step(0);
    draw_game(0, 0);
    EXPECT_FALSE(cursors().is_visible()) << "its screen on top again";

    expect_closed_unsolved();
    screen.reset();
    EXPECT_TRUE(cursors().is_visible()) << "the game gave the cursor back as it went";
}

} // namespace
} // namespace tarvo::test
