// Board recovery on the real mini-game screen, made through the mini-game table from the
// settings file: every line drawn with the screen's mouse input to the completion notice, and a
// stroke that leaves its line, which stays off until the player closes the game.
#include "minigames/BoardRecovery/BoardRecovery.h"

#include "tests/minigame_board/BoardPictures.h"
#include "tests/support/MiniGameHostHarness.h"

namespace tarvo::test {
namespace {

using board_recovery::BoardRecovery;
using board_recovery::BoardRecoveryLine;

class BoardRecoveryHostTest : public BoardPictures<MiniGameHostHarness> {
protected:
    void SetUp() override {
        MiniGameHostHarness::SetUp();
        write_pictures();
        // Line 1 runs down the left: the band x 40..60, y 65..95, ends at (45, 65) and (45, 85).
        write_line(1, [](int x, int y) { return x >= 40 && x <= 60 && y >= 65 && y <= 95; });
        dir.write("levels/mini_games.xml",
                  settings_xml(std::string(line0_xml) +
                               "<line1 end0_position=\"45;65\" end1_position=\"45;85\" "
                               "indicator_pos=\"20;5\"/>"));
        start_host([] { board_recovery::install_row(); });
    }
    BoardRecovery& open_board() {
        auto* game =
            dynamic_cast<BoardRecovery*>(open(game::lib::mini_game_board_recovery, "test/board"));
        EXPECT_TRUE(game);
        return *game;
    }
    // Press at the first point, move in steps with the button held, a frame each, release.
    void stroke(int x0, int y0, int x1, int y1, int steps = 30) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(x0, y0));
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(x0, y0));
        step();
        for (int n = 1; n <= steps; ++n) {
            const int x = x0 + (x1 - x0) * n / steps, y = y0 + (y1 - y0) * n / steps;
            system.process_message(Sexy::WM_MOUSEMOVE, Sexy::MK_LBUTTON, Sexy::make_lparam(x, y));
            step();
        }
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(x1, y1));
        step();
    }
};

TEST_F(BoardRecoveryHostTest, EveryLineDrawnFromEndToEndWinsTheGame) {
    BoardRecovery& game = open_board();
    ASSERT_EQ(game.lines().size(), 2u);
    stroke(20, 50, 178, 50);
    EXPECT_EQ(game.lines()[0]->state(), BoardRecoveryLine::state_complete);
    EXPECT_EQ(game.lines()[1]->state(), BoardRecoveryLine::state_normal);
    stroke(50, 70, 50, 88);
    EXPECT_EQ(game.lines()[1]->state(), BoardRecoveryLine::state_complete);
    EXPECT_FALSE(screen->completed()) << "a second of play follows the last line";
    for (int n = 0; n < 70; ++n)
        step();
    expect_won_through_the_notice();
}

TEST_F(BoardRecoveryHostTest, AStrokeThatLeavesItsLineBreaksAndTheGameStaysUnsolved) {
    BoardRecovery& game = open_board();
    stroke(20, 50, 20, 90); // down, out of line 0's band
    EXPECT_EQ(game.lines()[0]->state(), BoardRecoveryLine::state_normal);
    stroke(50, 70, 100, 88); // right, out of line 1's band, ending nowhere near its end
    EXPECT_EQ(game.lines()[1]->state(), BoardRecoveryLine::state_normal);
    for (int n = 0; n < 120; ++n)
        step();
    EXPECT_FALSE(screen->completed());
    screen->on_close();
    step(0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(count(18), 0);
    EXPECT_EQ(system.top_screen(), level.get());
}

} // namespace
} // namespace tarvo::test
