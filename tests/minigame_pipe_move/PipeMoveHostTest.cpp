// The pipe assembly on the real mini-game screen, made from its screen data through the
// mini-game table and the settings file: played through the screen's mouse input to a win
// (every piece carried and welded, the test check button switched on) and to a loss (the test
// switched on with free joints: leaks, packet 59, not complete).
#include "logic/game/GamePacketType.h"
#include "tests/minigame_pipe_move/PipeMoveFixture.h"
#include "tests/support/MiniGameHostHarness.h"

namespace tarvo::test {
namespace {

// The mini-game control at (0, 0), the test check button in the bottom right corner.
constexpr int check_x = 360, check_y = 260;

class PipeMoveHostTest : public PipeMoveFixtureOn<MiniGameHostHarness> {
protected:
    PipeMoveHostTest() {
        // The buttons right of the pipe's picture.
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\">"
                      "<close position=\"340; 0\" dimensions=\"40; 30\"/>"
                      "<help_button position=\"340; 50\" dimensions=\"40; 30\"/>"
                      "<test_button position=\"340; 100\" dimensions=\"40; 30\"/>"
                      "<test_check_button position=\"340; 250\" dimensions=\"40; 30\"/>"
                      "<mini_game_skip><button position=\"340; 150\" dimensions=\"40; 30\"/>"
                      "</mini_game_skip>"
                      "</MiniGameScreen></menu>";
    }
    void SetUp() override {
        MiniGameHostHarness::SetUp();
        write_pictures();
        dir.write("levels/mini_games.xml", pipe_move_xml());
        start_host([] { pipe_move::install_row(); });
    }

    PipeMove& open() {
        auto* made = dynamic_cast<PipeMove*>(
            MiniGameHostHarness::open(game::lib::mini_game_pipe_move, "test/pipe_move", 11));
        EXPECT_TRUE(made);
        return *made;
    }
    void step(int frames = 1) {
        for (int n = 0; n < frames; ++n)
            MiniGameHostHarness::step();
    }
    void down(int x, int y) {
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(x, y));
    }
    void up(int x, int y) {
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(x, y));
    }
    // Grabs a piece at a point only it covers and lets go of it at its place.
    void drag_home(PipeMove& game, std::size_t i) {
        PipeMoveElement& e = *game.elements()[i];
        const P g = e.grid_position();
        P grip(-1, -1);
        for (int y = 0; y < pm_piece_h && grip.x < 0; ++y)
            for (int x = 0; x < pm_piece_w && grip.x < 0; ++x) {
                mouse_to(g.x + x, g.y + y);
                if (game.element_under_cursor().get() == &e)
                    grip = P(x, y);
            }
        ASSERT_GE(grip.x, 0);
        down(g.x + grip.x, g.y + grip.y);
        step();
        mouse_to(place(int(i)).x + grip.x, place(int(i)).y + grip.y);
        step(3);
        up(place(int(i)).x + grip.x, place(int(i)).y + grip.y);
        step(120);
        EXPECT_TRUE(e.is_attached()) << i;
    }
    void click_test_check() {
        press_at(check_x, check_y);
        step();
    }
};

TEST_F(PipeMoveHostTest, EveryPieceWeldedAndTheTestSwitchedOnWinsWithoutPacket59) {
    PipeMove& game = open();
    ASSERT_EQ(game.elements().size(), 4u) << "the pieces prepared with the screen's data";
    drag_home(game, 1);
    drag_home(game, 2);
    ASSERT_FALSE(game.is_complete());
    click_test_check();
    EXPECT_TRUE(game.pipe_test());
    EXPECT_TRUE(game.is_complete());
    EXPECT_TRUE(game.leaks().empty());
    EXPECT_EQ(count(game::logic::GamePacketType::pipe_test_failed), 0);
    step();
    EXPECT_TRUE(screen->completed());
    EXPECT_EQ(count(18), 1);
}

TEST_F(PipeMoveHostTest, TheTestSwitchedOnWithFreeJointsLeaksAndSendsPacket59) {
    PipeMove& game = open();
    drag_home(game, 1);
    click_test_check();
    EXPECT_TRUE(game.pipe_test());
    EXPECT_FALSE(game.is_complete());
    EXPECT_EQ(game.leaks().size(), 1u) << "a's right joint";
    EXPECT_EQ(count(game::logic::GamePacketType::pipe_test_failed), 1);
    step(30);
    EXPECT_FALSE(game.leaks()[0]->drops().entries().empty()) << "water runs";
    click_test_check();
    EXPECT_FALSE(game.pipe_test());
    EXPECT_TRUE(game.leaks().empty());
    EXPECT_EQ(count(game::logic::GamePacketType::pipe_test_failed), 2)
        << "switching off is a test the pipe does not pass either";
    EXPECT_FALSE(screen->completed());
}

} // namespace
} // namespace tarvo::test
