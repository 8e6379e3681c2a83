// The board recovery chest of the demo level "demo_minigames": a click on it plays the demo
// board over the level; tracing every line from end to end opens the chest.
#include "tests/gui/MiniGameRoomFixture.h"

#include "minigames/BoardRecovery/BoardRecovery.h"
#include "tests/support/DemoBoardPaths.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using board_recovery::BoardRecovery;
using board_recovery::BoardRecoveryLine;
using game::gui::MiniGameScreen;

// Plays the board game through its real input path: a click brings up its screen, then a simulated
// pointer draws the lines one at a time. The fixture supplies the pointer, the chests and the
// return to the level.
class DesktopBoardChestTest : public MiniGameRoomFixture {};

TEST_F(DesktopBoardChestTest, TracingEveryDemoLineOpensTheBoardChest) {
    play("demo_minigames", 2);
    const auto board_chest = chest("board_recovery_chest");
    ASSERT_TRUE(board_chest);
    EXPECT_TRUE(board_chest->locked());
    click_at({650 + 60, 250 + 42});
    // A zero-length step runs the system once without advancing its time, before the top screen is
    // read.
    system->calculate(0);
    auto* screen = dynamic_cast<MiniGameScreen*>(system->top_screen());
    ASSERT_TRUE(screen) << "the mini-game screen over the level";
    EXPECT_EQ(screen->mini_game_type(), game::lib::mini_game_board_recovery);
    auto* game = dynamic_cast<BoardRecovery*>(screen->mini_game());
    ASSERT_TRUE(game);
    ASSERT_EQ(game->lines().size(), 3u) << "the demo's lines";
    for (const auto& line : game->lines())
        EXPECT_TRUE(line->brush().image()) << "the demo's line pictures";

    // The settings and the game's lines share the index i; the size check above keeps all three
    // lookups in range.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto path = demo_board_path(game->settings()->lines[i], i);
        // The press carries no position, so the pointer must already be on the path's first point.
        mouse(*screen, {float(path.front().x), float(path.front().y)});
        screen->mini_game()->on_select_press_event();
        for (const auto& p : path) {
            mouse(*screen, {float(p.x), float(p.y)});
            // A frame for each point lets the game see the pointer there before it moves on.
            system->calculate(1.0f / 60);
        }
        screen->mini_game()->on_select_release_event();
        EXPECT_EQ(game->lines()[i]->state(), BoardRecoveryLine::state_complete) << "line " << i;
    }
    EXPECT_TRUE(back_to_the_level_after_the_win()) << "back to the level";
    EXPECT_FALSE(board_chest->locked());
}

} // namespace
} // namespace tarvo::test
