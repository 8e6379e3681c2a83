// The demo's gears chest in the level "demo_minigames": a click plays the gears game from the
// demo's "mini_games.xml" over the level, and the chain of the demo's path (big, medium,
// medium, big) wins it and opens the chest.
#include "tests/gui/MiniGameRoomFixture.h"

#include "minigames/Gears/Gears.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

class DesktopGearsTest : public MiniGameRoomFixture {
protected:
    // The host's press on the gear, the drag to (x, y) and the drop, then the glide.
    void drag(MiniGameScreen& screen, const gears::Gear& gear, float x, float y) {
        mouse(screen, {gear.position().x, gear.position().y + 15});
        screen.mini_game()->on_select_press_event();
        system->calculate(1.0f / 60);
        mouse(screen, {x, y + 15});
        system->calculate(1.0f / 60);
        screen.mini_game()->on_select_release_event();
        for (int i = 0; i < 120; ++i)
            system->calculate(1.0f / 60);
    }
};

TEST_F(DesktopGearsTest, TheDemoChainOfGearsWinsTheGameAndOpensTheChest) {
    play("demo_minigames", 2);
    const auto gears_chest = chest("gears_chest");
    ASSERT_TRUE(gears_chest);
    EXPECT_TRUE(gears_chest->locked());
    MiniGameScreen* screen = open_chest(850, 470);
    ASSERT_TRUE(screen);
    auto* game = dynamic_cast<gears::Gears*>(screen->mini_game());
    ASSERT_TRUE(game);
    // Ends, then the loose gears largest first: big, big, medium, medium, small.
    ASSERT_EQ(game->gears().size(), 7u);
    EXPECT_FALSE(game->is_complete());
    const float path[] = {319, 546, 398, 467};
    for (int i = 0; i < 4; ++i) {
        drag(*screen, *game->gears()[std::size_t(2 + i)], path[i], 430);
        EXPECT_TRUE(game->gears()[std::size_t(2 + i)]->is_attached()) << i;
    }
    ASSERT_TRUE(game->is_complete());
    EXPECT_TRUE(back_to_the_level_after_the_win()) << "back to the level";
    EXPECT_FALSE(gears_chest->locked());
}

} // namespace
} // namespace tarvo::test
