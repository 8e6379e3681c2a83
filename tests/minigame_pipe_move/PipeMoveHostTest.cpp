// The pipe assembly on the real mini-game screen, made from its screen data through the
// mini-game table and the settings file: played through the screen's mouse input to a win
// (every piece carried and welded, the test check button switched on) and to a loss (the test
// switched on with free joints: leaks, packet 59, not complete).
#include "logic/game/GamePacketType.h"
#include "tests/minigame_pipe_move/PipeMoveFixture.h"
#include "tests/support/MiniGameScreenHost.h"

namespace tarvo::test {
namespace {

// The mini-game control at (0, 0), the test check button in the bottom right corner.
constexpr int check_x = 360, check_y = 260;

class PipeMoveHostTest : public PipeMoveFixture {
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
        PipeMoveFixture::SetUp();
        write_pictures();
        dir.write("levels/mini_games.xml", pipe_move_xml());
        game::gui::clear_mini_game_rows();
        pipe_move::install_row();
        host.start(dir / "levels/mini_games.xml", 400, 300);
    }
    void TearDown() override {
        host.stop();
        PipeMoveFixture::TearDown();
    }

    PipeMove& open() {
        os::srand(11);
        host.open(game::lib::mini_game_pipe_move, "test/pipe_move");
        auto* made = host.screen ? dynamic_cast<PipeMove*>(host.screen->mini_game()) : nullptr;
        EXPECT_TRUE(made);
        return *made;
    }
    void step(int frames = 1) { host.step(frame_dt, frames); }
    // Grabs a piece at a point only it covers and lets go of it at its place.
    void drag_home(PipeMove& game, std::size_t i) {
        PipeMoveElement& e = *game.elements()[i];
        const P g = e.grid_position();
        P grip(-1, -1);
        for (int y = 0; y < pm_piece_h && grip.x < 0; ++y)
            for (int x = 0; x < pm_piece_w && grip.x < 0; ++x) {
                host.mouse_to(g.x + x, g.y + y);
                if (game.element_under_cursor().get() == &e)
                    grip = P(x, y);
            }
        ASSERT_GE(grip.x, 0);
        host.down(g.x + grip.x, g.y + grip.y);
        step();
        host.mouse_to(place(int(i)).x + grip.x, place(int(i)).y + grip.y);
        step(3);
        host.up(place(int(i)).x + grip.x, place(int(i)).y + grip.y);
        step(120);
        EXPECT_TRUE(e.is_attached()) << i;
    }
    void click_test_check() {
        host.click(check_x, check_y);
        step();
    }

    MiniGameScreenHost host{&app};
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
    EXPECT_EQ(host.count(game::logic::GamePacketType::pipe_test_failed), 0);
    step();
    EXPECT_TRUE(host.screen->completed());
    EXPECT_EQ(host.count(18), 1);
}

TEST_F(PipeMoveHostTest, TheTestSwitchedOnWithFreeJointsLeaksAndSendsPacket59) {
    PipeMove& game = open();
    drag_home(game, 1);
    click_test_check();
    EXPECT_TRUE(game.pipe_test());
    EXPECT_FALSE(game.is_complete());
    EXPECT_EQ(game.leaks().size(), 1u) << "a's right joint";
    EXPECT_EQ(host.count(game::logic::GamePacketType::pipe_test_failed), 1);
    step(30);
    EXPECT_FALSE(game.leaks()[0]->drops().entries().empty()) << "water runs";
    click_test_check();
    EXPECT_FALSE(game.pipe_test());
    EXPECT_TRUE(game.leaks().empty());
    EXPECT_EQ(host.count(game::logic::GamePacketType::pipe_test_failed), 2)
        << "switching off is a test the pipe does not pass either";
    EXPECT_FALSE(host.screen->completed());
}

} // namespace
} // namespace tarvo::test
