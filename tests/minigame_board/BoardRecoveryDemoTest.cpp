// The demo board recovery as the demo writer generates it: its three lines load with their
// pictures, each is traced from end to end to a win, and the restored board is drawn.
#include "minigames/BoardRecovery/BoardRecovery.h"

#include "tests/support/DemoBoardPaths.h"
#include "tests/support/MiniGameHarness.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tarvo::test {
namespace {

using board_recovery::BoardRecovery;
using board_recovery::BoardRecoveryLine;
using board_recovery::BoardRecoverySettings;

class BoardRecoveryDemoTest : public MiniGameHarness {};

TEST_F(BoardRecoveryDemoTest, EachDemoLineTracedFromEndToEndRestoresTheBoard) {
    TempFolder demo("tarvo-board-demo");
    // Runs the demo writer as a separate program into the temporary folder; anything but exit code
    // 0 ends the test here.
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    // The settings are opened by a relative path, so the process has to stand in the demo folder
    // before they are loaded.
    std::filesystem::current_path(demo.path());
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    auto settings = boost::make_shared<BoardRecoverySettings>();
    load_settings(*settings, "demo/board_recovery");
    ASSERT_EQ(settings->lines.size(), 3u);
    BoardRecovery game;
    start(game, settings);
    draw(1024, 768);
    // Checked after a first draw, so that a picture failing at the start or while drawing shows up
    // before any line is traced.
    EXPECT_EQ(log_count("EXPECT: "), 0u) << log_text();

    for (std::size_t i = 0; i < 3; ++i) {
        const auto path = demo_board_path(settings->lines[i], i);
        // The mouse must be on the first point before the press, since a stroke starts only from a
        // press on an end.
        move(path.front().x, path.front().y);
        press_select();
        for (const auto& p : path) {
            move(p.x, p.y);
            // A frame for each point lets the game follow the bends of the path instead of joining
            // distant points by a straight jump.
            frame();
        }
        release_select();
        EXPECT_EQ(game.lines()[i]->state(), BoardRecoveryLine::state_complete) << "line " << i;
    }
    // Completion comes a second after the last line, hence slightly more than that.
    play(1.1f);
    EXPECT_TRUE(game.is_complete());
    EXPECT_EQ(log_count("EXPECT: "), 0u) << log_text();
    expect_picture_as_stored(draw(1024, 768), 1024, 768, "minigame_board/demo_board_restored.png",
                             "demo_board_restored.png");
}

} // namespace
} // namespace tarvo::test
