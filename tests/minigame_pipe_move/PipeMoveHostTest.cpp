// The pipe assembly on the real mini-game screen, made from its screen data through the
// mini-game table and the settings file: played through the screen's mouse input to a win
// (every piece carried and welded, the test check button switched on) and to a loss (the test
// switched on with free joints: leaks, packet 59, not complete); and its lesson kept waiting
// while a piece is carried.
#include "Gui/tutor/EmptyScreen.h"
#include "Gui/tutor/TutorTooltip.h"
#include "logic/game/GamePacketType.h"
#include "minigames/Lessons/MiniGameLessons.h"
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
    void TearDown() override {
        PipeMoveFixtureOn<MiniGameHostHarness>::TearDown();
        game::gui::MiniGameScreen::set_lessons_factory({});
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
    // A point of the piece, from its corner, that only it covers; (-1, -1) when none is.
    P grip_of(PipeMove& game, PipeMoveElement& e) {
        const P g = e.grid_position();
        for (int y = 0; y < pm_piece_h; ++y)
            for (int x = 0; x < pm_piece_w; ++x) {
                mouse_to(g.x + x, g.y + y);
                if (game.element_under_cursor().get() == &e)
                    return P(x, y);
            }
        return P(-1, -1);
    }
    // Grabs a piece at a point only it covers and lets go of it at its place.
    void drag_home(PipeMove& game, std::size_t i) {
        PipeMoveElement& e = *game.elements()[i];
        const P g = e.grid_position();
        const P grip = grip_of(game, e);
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

// The game's reminder falls due while the player carries a piece: it waits for the release, so
// that its screen, which pauses the game, never drops the piece mid-drag.
TEST_F(PipeMoveHostTest, ALessonDueWhileAPieceIsCarriedShowsOnlyAfterTheRelease) {
    game::install_mini_game_lessons();
    PipeMove& game = open();
    auto overlay = [this] { return dynamic_cast<game::gui::EmptyScreen*>(system.top_screen()); };
    step();
    step();
    ASSERT_TRUE(overlay()) << "the game's lesson at the start";
    for (const auto& tooltip : overlay()->regions())
        tooltip->close();
    step();
    step();
    ASSERT_FALSE(overlay());
    ASSERT_EQ(system.top_screen(), screen.get());

    PipeMoveElement& e = *game.elements()[1];
    const P g = e.grid_position();
    const P grip = grip_of(game, e);
    ASSERT_GE(grip.x, 0);
    down(g.x + grip.x, g.y + grip.y);
    step();
    ASSERT_TRUE(e.is_catched());
    // Carried about past the 30 s of the reminder, well away from the pipe.
    for (int n = 0; n < 40 * 60; ++n) {
        mouse_to(g.x + grip.x + (n / 60) % 2 * 8, g.y + grip.y);
        step();
    }
    EXPECT_EQ(system.top_screen(), screen.get()) << "no lesson while the piece is carried";
    EXPECT_TRUE(e.is_catched());
    EXPECT_FALSE(game.paused());
    const P there = e.grid_position();
    EXPECT_EQ(there.y, g.y);

    up(g.x + grip.x, g.y + grip.y);
    step();
    step();
    EXPECT_TRUE(overlay()) << "the reminder once the piece is let go";
    EXPECT_FALSE(e.is_catched());
    EXPECT_EQ(e.grid_position(), there) << "it lies where the player let go of it";
}

} // namespace
} // namespace tarvo::test
