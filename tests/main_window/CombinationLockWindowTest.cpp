// findwell on the mini-games demo level under xvfb-run: the combination lock's chest won by clicks
// at what the screen shows. The wheels read S, E and N; the picture above them asks for "O W L":
// two clicks on the first wheel (S K O), one on the second (E W), two on the third (N D L), then
// "Try code" at the top; a click once "Well done!" shows goes back to the room, where the chest
// stands open.
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarvo::test::window;

namespace {

using CombinationLockRun = ProgramRun;

TEST_F(CombinationLockRun, TheLockChestIsWonByClicksAtWhatTheScreenShows) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    const std::string at = "xdotool mousemove --window \"$wid\" ";
    // A wheel turns in 0.35 s and takes no click while it turns.
    const auto turn = [&at](int x, int times) {
        std::string steps;
        for (int k = 0; k < times; ++k)
            steps += at + std::to_string(x) + " 360 click 1\nsleep 0.8\n";
        return steps;
    };
    write_level_driver(win_chest(
        310, 292, turn(402, 2) + turn(512, 1) + turn(622, 2) + at + "684 36 click 1\nsleep 4\n"));
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    expect_chest_opened("lock_chest", 250, 230, 370, 350);
}

} // namespace
