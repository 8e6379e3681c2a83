// The carving chest of the demo level "demo_minigames": a click on it plays the demo carving
// over the level, with its instrument buttons on the screen; one cut of the right instrument on
// every mark of the pattern opens the chest.
#include "tests/gui/MiniGameRoomFixture.h"

#include "minigames/Carving/Carving.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using carving::Carving;
using game::gui::MiniGameScreen;

class DesktopCarvingChestTest : public MiniGameRoomFixture {};

TEST_F(DesktopCarvingChestTest, CuttingEveryMarkOfThePatternOpensTheCarvingChest) {
    play("demo_minigames", 2);
    const auto carving_chest = chest("carving_chest");
    ASSERT_TRUE(carving_chest);
    EXPECT_TRUE(carving_chest->locked());
    MiniGameScreen* screen = open_chest(250, 60);
    ASSERT_TRUE(screen) << "the mini-game screen over the level";
    EXPECT_EQ(screen->mini_game_type(), game::lib::mini_game_carving);
    auto* game = dynamic_cast<Carving*>(screen->mini_game());
    ASSERT_TRUE(game);
    ASSERT_EQ(game->buttons().size(), 2u) << "the demo's two instruments";
    ASSERT_TRUE(game->layer_upper()) << "the demo's plank";
    for (const auto& button : game->buttons())
        EXPECT_TRUE(button->state_image(0)) << "the demo's button pictures";

    const math::Point2<int> board = game->settings()->layers_pos;
    for (std::size_t i = 0; i < game->targets().size(); ++i) {
        ASSERT_FALSE(game->targets()[i].empty()) << "instrument " << i << "'s pattern marks";
        game->set_instrument(int(i));
        for (const auto& t : game->targets()[i])
            press(*screen, {float(board.x + t.x), float(board.y + t.y)});
    }
    EXPECT_TRUE(back_to_the_level_after_the_win()) << "back to the level";
    EXPECT_FALSE(carving_chest->locked());
}

} // namespace
} // namespace tarvo::test
