// The demo level "demo_minigames" as the game screen plays it: a click on a locked chest plays
// its mini-game over the level from the demo's "mini_games.xml"; closing the game leaves the
// chest locked, winning it (the rotation puzzle, the jigsaw) opens the chest.
#include "tests/gui/MiniGameRoomFixture.h"

#include "minigames/Puzzle/Puzzle.h"
#include "minigames/PuzzleRotation/PuzzleRotation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using puzzle_rotation::PuzzleRotation;
using puzzle_rotation::PuzzleRotationElement;

class DesktopMiniGamesTest : public MiniGameRoomFixture {
protected:
    MiniGameScreen* open_rotation_chest() { return open_chest(250, 470); }
    // The host's press on a tile, the mouse over the tile's middle.
    void press_tile(MiniGameScreen& screen, const PuzzleRotationElement& tile) {
        press(screen, tile.centre());
    }
    // A won game's completion run out: the level is back on top and the chest opens.
    void expect_opened_after_the_win(const game::logic::DynamicObj& won) {
        EXPECT_TRUE(back_to_the_level_after_the_win()) << "back to the level";
        EXPECT_FALSE(won.locked());
        frames(120);
        EXPECT_EQ(won.state(), 1u) << "the chest opened";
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
    expect_opened_after_the_win(*rotation_chest);
}

// The jigsaw's pieces dragged home through the host's mouse, the topmost loose one first: the
// chest opens once the completion is over.
TEST_F(DesktopMiniGamesTest, WinningTheJigsawOpensItsChest) {
    play("demo_minigames", 2);
    const auto jigsaw_chest = chest("jigsaw_chest");
    ASSERT_TRUE(jigsaw_chest);
    MiniGameScreen* screen = open_chest(650, 470);
    ASSERT_TRUE(screen);
    auto* jigsaw = dynamic_cast<puzzle::Puzzle*>(screen->mini_game());
    ASSERT_TRUE(jigsaw);
    const auto pieces = jigsaw->pieces();
    ASSERT_EQ(pieces.size(), 4u) << "the demo's four regions";
    const auto at = [](const math::Point2<int>& p, int x, int y) {
        return math::Point2<float>(float(p.x + x), float(p.y + y));
    };
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        puzzle::Piece& piece = **it;
        // A point of the piece that the press catches.
        math::Point2<int> grip(-1, -1);
        for (int y = 0; y < piece.image()->GetHeight() && grip.x < 0; ++y)
            for (int x = 0; x < piece.image()->GetWidth() && grip.x < 0; ++x) {
                mouse(*screen, at(piece.position(), x, y));
                if (jigsaw->piece_under_mouse() == &piece)
                    grip = {x, y};
            }
        ASSERT_GE(grip.x, 0) << "a piece the mouse cannot catch";
        jigsaw->on_select_press_event();
        system->calculate(1.0f / 60);
        mouse(*screen, at(piece.place(), grip.x, grip.y));
        system->calculate(1.0f / 60);
        jigsaw->on_select_release_event();
        system->calculate(1.0f / 60);
        EXPECT_TRUE(piece.attached());
    }
    for (int i = 0; i < 600 && !jigsaw->is_complete(); ++i)
        system->calculate(1.0f / 60);
    ASSERT_TRUE(jigsaw->is_complete());
    expect_opened_after_the_win(*jigsaw_chest);
}

} // namespace
} // namespace tarvo::test
