// The demo restore-places game as the demo writer generates it: its node, pictures,
// animations and texts load without a complaint, the coins show at their places and fade, the
// pins found on them turn green, and three rounds find the five places and show the banner.
#include "minigames/RestorePlaces/RestorePlaces.h"

#include "popcap/Skin.h"
#include "tests/support/BlockFont.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tarvo::test {
namespace {

using restore_places::RestorePlaces;
using restore_places::RestorePlacesSettings;

#ifdef TARVO_DEMOCONTENT
// The test runs the generated content through one full game: the demo folder becomes the working
// directory, the settings are read from it, and each round goes from waiting to clicking to
// judging. Drawn pixels are judged by how their channels compare, so small changes of shade in the
// pictures do not matter.
class RestorePlacesDemoTest : public MiniGameHarness {
protected:
    // The three helpers split a packed 0xAARRGGBB colour into ints from 0 to 255: 0xFFC0C000 gives
    // red 192, green 192 and blue 0.
    static int red(std::uint32_t c) { return int(c >> 16 & 255); }
    static int green(std::uint32_t c) { return int(c >> 8 & 255); }
    static int blue(std::uint32_t c) { return int(c & 255); }
    BlockFont font;
};

TEST_F(RestorePlacesDemoTest, TheDemoCoinsShowFadeAndAreFoundInThreeRounds) {
    TempFolder demo("tarvo-places-demo");
    // The single quotes keep a path with spaces in one piece. A failing writer ends the test here,
    // as everything below reads what it wrote.
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    // The content is named by relative paths such as "Data/Logic/Levels/mini_games.xml", so this
    // has to come before the first load.
    std::filesystem::current_path(demo.path());
    resources.fonts["menu/buttons/hud/font"] = &font;
    popcap::skin()->load_files(dir / "skin.xml", demo / "Data/en.xml");
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    auto settings = boost::make_shared<RestorePlacesSettings>();
    load_settings(*settings, "demo/restore_places");
    RestorePlaces game;
    start(game, settings);
    ASSERT_EQ(game.points().size(), 5u);
    ASSERT_EQ(game.items_num(), 2u);

    play(0.6f);
    draw(1024, 768);
    for (const auto& item : game.items()) {
        const std::uint32_t c = drawn(int(item->position().x), int(item->position().y));
        EXPECT_TRUE(red(c) > 200 && green(c) > 150 && blue(c) < 160) << std::hex << c;
    }
    // Five places at two an iteration make rounds of 2, 2 and 1.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int n = 0; n < 300 && game.state() != restore_places::state_user_input; ++n)
            frame();
        ASSERT_EQ(game.state(), restore_places::state_user_input);
        draw(1024, 768);
        for (const auto& item : game.items()) {
            const std::uint32_t c = drawn(int(item->position().x), int(item->position().y));
            EXPECT_GT(blue(c), red(c)) << "faded to the wall: " << std::hex << c;
        }
        // A copy, because the last click judges the round and the positions are still needed for
        // the pixels afterwards.
        const auto items = game.items();
        for (const auto& item : items)
            click(int(item->position().x), int(item->position().y));
        play(0.4f);
        draw(1024, 768);
        for (const auto& item : items) {
            const std::uint32_t c = drawn(int(item->position().x), int(item->position().y));
            EXPECT_TRUE(green(c) > 150 && red(c) < 120) << "a found pin: " << std::hex << c;
        }
        // Outlasts the rest of the marks' showing time, so that the next pass finds a new round
        // starting.
        play(1.0f);
    }
    EXPECT_EQ(game.state(), restore_places::state_game_complete);
    EXPECT_EQ(game.tries_text(), L"Rounds won: 3 of 3");
    play(1.0f);
    EXPECT_TRUE(game.is_complete());
    draw(1024, 768);
    const std::uint32_t banner = drawn(512, 276);
    EXPECT_TRUE(green(banner) > red(banner) && green(banner) > blue(banner)) << std::hex << banner;
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}
#endif

} // namespace
} // namespace tarvo::test
