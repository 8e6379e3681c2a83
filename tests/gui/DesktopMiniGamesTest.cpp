// The demo level "demo_minigames" as the game screen plays it: a click on a locked chest plays
// its mini-game over the level from the demo's "mini_games.xml"; closing the game leaves the
// chest locked, winning it opens the chest.
#include "tests/gui/DemoChestFixture.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "logic/game/Game.h"
#include "logic/scene/DynamicObj.h"
#include "minigames/MiniGames.h"
#include "minigames/PuzzleRotation/PuzzleRotation.h"
#include "popcap/Control.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::MiniGameScreen;
using puzzle_rotation::PuzzleRotation;
using puzzle_rotation::PuzzleRotationElement;

class DesktopMiniGamesTest : public DemoChestFixture {
protected:
    // The rotation chest clicked at its middle; the mini-game screen it opened, if any.
    MiniGameScreen* open_rotation_chest() {
        click_at({250 + 60, 470 + 42});
        system->calculate(0);
        return dynamic_cast<MiniGameScreen*>(system->top_screen());
    }
    // The host's press on a tile, the mouse over the tile's middle.
    void press_tile(MiniGameScreen& screen, const PuzzleRotationElement& tile) {
        const math::Point2<float> c = tile.centre();
        mouse_on_game(screen, {int(c.x), int(c.y)});
        screen.mini_game()->on_select_press_event();
        screen.mini_game()->on_select_release_event();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            desktop->calculate();
            system->calculate(1.0f / 60);
        }
    }
};

TEST_F(DesktopMiniGamesTest, AClickOnTheRotationChestPlaysItsPuzzleAndClosingLeavesItLocked) {
    play("demo_minigames", 2);
    const auto rotation_chest = chest("rotation_chest");
    ASSERT_TRUE(rotation_chest);
    ASSERT_TRUE(chest("jigsaw_chest"));
    EXPECT_TRUE(rotation_chest->locked());

    MiniGameScreen* screen = open_rotation_chest();
    ASSERT_TRUE(screen) << "the mini-game screen over the level";
    EXPECT_EQ(screen->mini_game_type(), game::lib::mini_game_puzzle_rotation);
    auto* puzzle = dynamic_cast<PuzzleRotation*>(screen->mini_game());
    ASSERT_TRUE(puzzle);
    ASSERT_TRUE(puzzle->settings());
    EXPECT_EQ(puzzle->settings()->board_rows_cols, math::Point2<int>(2, 2)) << "the demo's node";
    EXPECT_EQ(puzzle->elements().size(), 4u);
    for (const auto& tile : puzzle->elements())
        EXPECT_TRUE(tile->image_down && tile->image_down_active && tile->image_up)
            << "the demo's pictures";

    screen->on_close();
    system->calculate(0);
    EXPECT_EQ(system->top_screen(), this->screen.get()) << "back to the level";
    EXPECT_TRUE(rotation_chest->locked());
    EXPECT_EQ(rotation_chest->state(), 0u);
}

TEST_F(DesktopMiniGamesTest, WinningTheRotationPuzzleOpensItsChest) {
    play("demo_minigames", 2);
    const auto rotation_chest = chest("rotation_chest");
    ASSERT_TRUE(rotation_chest);
    MiniGameScreen* screen = open_rotation_chest();
    ASSERT_TRUE(screen);
    auto* puzzle = dynamic_cast<PuzzleRotation*>(screen->mini_game());
    ASSERT_TRUE(puzzle);
    for (const auto& tile : puzzle->elements())
        for (int n = 0; tile->rotation != 0 && n < 4; ++n) {
            press_tile(*screen, *tile);
            for (int i = 0; i < 120 && tile->state != PuzzleRotationElement::resting; ++i)
                system->calculate(1.0f / 60);
        }
    ASSERT_TRUE(puzzle->is_complete());
    back_to_level();
    EXPECT_EQ(system->top_screen(), this->screen.get()) << "back to the level";
    EXPECT_FALSE(rotation_chest->locked());
    frames(120);
    EXPECT_EQ(rotation_chest->state(), 1u) << "the chest opened";
}

} // namespace
} // namespace tarvo::test
