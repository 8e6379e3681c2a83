// The demo pipe as the demo writer generates it: its board loads, is dealt unsolved, is turned
// to a win by clicks on its cells, and draws the water from the tank to the drain.
#include "minigames/Pipe/Pipe.h"

#include "platform/os/Random.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tarvo::test {
namespace {

using pipe::PipeConnection;
using pipe::PipeSettings;

class PipeDemoTest : public MiniGameHarness {};

TEST_F(PipeDemoTest, TheDemoBoardIsTurnedToAWinAndShowsTheWater) {
    TempFolder demo("tarvo-pipe-demo");
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    std::filesystem::current_path(demo.path());
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    auto settings = boost::make_shared<PipeSettings>();
    load_settings(*settings, "demo/pipe");
    ASSERT_EQ(settings->rows, 3);
    ASSERT_EQ(settings->columns, 5);
    PipeConnection game;
    os::srand(11);
    start(game, settings);
    ASSERT_FALSE(game.is_complete());
    EXPECT_EQ(log_count("EXPECT: "), 0u) << log_text();

    // The way from the tank at (0, 0) to the drain at (4, 2): (column, row, situation).
    const int way[5][3] = {{1, 0, 1}, {2, 0, 2}, {2, 1, 0}, {2, 2, 0}, {3, 2, 1}};
    const math::Point2<int> pos = settings->board_position;
    for (const auto& w : way) {
        pipe::PipeElement& e = *game.element_at({w[0], w[1]});
        for (int clicks = 0; e.situation != w[2] && clicks < 4; ++clicks) {
            click(pos.x + 100 * w[0] + 50, pos.y + 100 * w[1] + 50);
            for (int n = 0; n < 200 && e.state != pipe::idle; ++n)
                frame();
        }
        EXPECT_EQ(e.situation, w[2]);
    }
    EXPECT_TRUE(game.is_complete());
    play(0.5f);
    draw(1024, 768);
    // Water in the drain's tank and along the way; none in the cells off it.
    const std::uint32_t water = 0xFF46AAFF;
    EXPECT_EQ(drawn(pos.x + 350, pos.y + 250), water) << "the line before the drain";
    EXPECT_EQ(drawn(pos.x + 250, pos.y + 150), water) << "the upright line";
    EXPECT_NE(drawn(pos.x + 450, pos.y + 150), water);
    expect_picture_as_stored(draw(1024, 768), 1024, 768, "minigame_pipe/demo_pipe_solved.png",
                             "demo_pipe_solved.png");
}

} // namespace
} // namespace tarvo::test
