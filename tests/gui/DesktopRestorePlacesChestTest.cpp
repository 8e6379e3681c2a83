// The restore-places chest of the demo level "demo_minigames": a click on it plays the demo
// game over the level from the demo's "mini_games.xml", animations and texts; a pin on every
// coin of each round finds the five places and opens the chest.
#include "tests/gui/MiniGameRoomFixture.h"

#include "animation/SkinAnimationLibrary.h"
#include "minigames/RestorePlaces/RestorePlaces.h"
#include "popcap/Skin.h"
#include "tests/support/GridFont.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using restore_places::RestorePlaces;

class DesktopRestorePlacesChestTest : public MiniGameRoomFixture {
protected:
    void SetUp() override {
        MiniGameRoomFixture::SetUp();
        // The animation library reads the game's .a3d files, as the program installs it.
        popcap::a3d::install_skin_animations();
        // The counts line's font, as the fixture's resources give fonts, and its text.
        resources.fonts["menu/buttons/hud/font"] = &font;
        popcap::skin()->load_files(dir / "skin.xml", *demo / "Data/en.xml");
    }
    GridFont font;
};

TEST_F(DesktopRestorePlacesChestTest, FindingEveryPlaceOpensTheChest) {
    play("demo_minigames", 2);
    const auto places_chest = chest("restore_places_chest");
    ASSERT_TRUE(places_chest);
    EXPECT_TRUE(places_chest->locked());
    MiniGameScreen* screen = open_chest(850, 60);
    ASSERT_TRUE(screen) << "the mini-game screen over the level";
    EXPECT_EQ(screen->mini_game_type(), game::lib::mini_game_restore_places);
    auto* game = dynamic_cast<RestorePlaces*>(screen->mini_game());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->points().size(), 5u) << "the demo's places";
    EXPECT_EQ(game->items_num(), 2u);
    for (int round = 0; round < 3 && game->state() != restore_places::state_game_complete;
         ++round) {
        for (int i = 0; i < 600 && game->state() != restore_places::state_user_input; ++i)
            system->calculate(1.0f / 60);
        ASSERT_EQ(game->state(), restore_places::state_user_input) << "round " << round;
        for (const auto& item : game->items())
            press(*screen, item->position());
        EXPECT_EQ(game->successes(), round + 1);
        for (int i = 0; i < 120 && game->state() == restore_places::state_iteration_complete; ++i)
            system->calculate(1.0f / 60);
    }
    EXPECT_EQ(game->state(), restore_places::state_game_complete);
    system->calculate(1.0f / 60);
    EXPECT_EQ(game->tries_text(), L"Rounds won: 3 of 3");
    EXPECT_TRUE(back_to_the_level_after_the_win()) << "back to the level";
    EXPECT_FALSE(places_chest->locked());
}

} // namespace
} // namespace tarvo::test
