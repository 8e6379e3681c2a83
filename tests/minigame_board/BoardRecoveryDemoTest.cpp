// The demo board recovery as the demo writer generates it: its three lines load with their
// pictures, each is traced from end to end to a win, and the restored board is drawn.
#include "minigames/BoardRecovery/BoardRecovery.h"

#include "tests/support/MiniGameHarness.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace tarvo::test {
namespace {

using board_recovery::BoardRecovery;
using board_recovery::BoardRecoveryLine;
using board_recovery::BoardRecoverySettings;

class BoardRecoveryDemoTest : public MiniGameHarness {
protected:
    // The mouse held from a to b in steps of about 5 pixels.
    void trace(float ax, float ay, float bx, float by) {
        const int steps = std::max(1, int(std::hypot(bx - ax, by - ay) / 5));
        for (int n = 1; n <= steps; ++n) {
            const float t = float(n) / float(steps);
            move(int(ax + (bx - ax) * t), int(ay + (by - ay) * t));
            frame();
        }
    }
};

TEST_F(BoardRecoveryDemoTest, EachDemoLineTracedFromEndToEndRestoresTheBoard) {
    TempFolder demo("tarvo-board-demo");
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    std::filesystem::current_path(demo.path());
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    auto settings = boost::make_shared<BoardRecoverySettings>();
    load_settings(*settings, "demo/board_recovery");
    ASSERT_EQ(settings->lines.size(), 3u);
    BoardRecovery game;
    start(game, settings);
    draw(1024, 768);
    EXPECT_EQ(log_count("EXPECT: "), 0u) << log_text();

    // The end markers are 44 pixels wide; the lines run between their middles: straight,
    // slanted and, for line 2, a wave of one period.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& r = settings->lines[i];
        const float ax = float(r.end0_position.x + 22), ay = float(r.end0_position.y + 22);
        const float bx = float(r.end1_position.x + 22), by = float(r.end1_position.y + 22);
        move(int(ax), int(ay));
        press_select();
        if (i < 2) {
            trace(ax, ay, bx, by);
        } else {
            float px = ax, py = ay;
            for (int k = 1; k <= 32; ++k) {
                const float t = float(k) / 32;
                const float x = ax + (bx - ax) * t, y = ay - 70 * std::sin(t * 6.2832f);
                trace(px, py, x, y);
                px = x;
                py = y;
            }
        }
        release_select();
        EXPECT_EQ(game.lines()[i]->state(), BoardRecoveryLine::state_complete) << "line " << i;
    }
    play(1.1f);
    EXPECT_TRUE(game.is_complete());
    EXPECT_EQ(log_count("EXPECT: "), 0u) << log_text();
    expect_picture_as_stored(draw(1024, 768), 1024, 768, "minigame_board/demo_board_restored.png",
                             "demo_board_restored.png");
}

} // namespace
} // namespace tarvo::test
