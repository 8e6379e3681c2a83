// The demo walk on a freshly generated demo data folder: its node, pictures and layout files
// load without a complaint, the courtyard is drawn, and a hero led straight at the first guard
// is seen.
#include "tests/minigame_walk/WalkFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tarvo::test {
namespace {

#ifdef TARVO_DEMOCONTENT
class WalkDemoTest : public WalkFixture {};

TEST_F(WalkDemoTest, TheDemoWalkLoadsItsCourtyardAndItsGuardsSeeAHeroWalkingAtThem) {
    TempFolder demo("tarvo-walk-demo");
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    std::filesystem::current_path(demo.path());
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    settings = boost::make_shared<walk::WalkSettings>();
    load_settings(*settings, "demo/walk");
    settings->loss_notify = [this] { ++loss_notifies; };
    walk_game = std::make_unique<walk::Walk>();
    MiniGameHarness::start(*walk_game, settings);
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
    EXPECT_EQ(walk_game->collisions().segments().size(), 13u);
    ASSERT_EQ(walk_game->persons.size(), 3u);
    draw(1024, 768);
    EXPECT_NE(drawn(100, 100), 0u) << "the courtyard";
    const walk::Vec2 at = hero().position();
    EXPECT_EQ(drawn(int(at.x), int(at.y)) & 0xFFFFFF, 0x3CC85Au) << "the hero";
    EXPECT_FALSE(walk_game->is_complete());
    // Up the left side, then through the doorway after the guard of the middle.
    press_select();
    mouse = {120, 360};
    play(2.5f);
    for (int n = 0; n < 600 && walk_game->state() == walk::Walk::playing; ++n) {
        mouse = {int(enemy().position().x), int(enemy().position().y)};
        frame();
    }
    EXPECT_EQ(walk_game->state(), walk::Walk::lost);
    play(3);
    EXPECT_EQ(loss_notifies, 1);
}
#endif

} // namespace
} // namespace tarvo::test
