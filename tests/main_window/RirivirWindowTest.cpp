// findwell on the mini-games demo level under xvfb-run: a click on the ririvir chest opens the
// ririvir game over the level, and the screenshot F11 writes shows its board of gems, each on
// its dark tile.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

using RirivirRun = ProgramRun;

// The demo board: 6 rows of 8 cells of 64 pixels from (256, 200).
constexpr int board_left = 256, board_top = 200, cell = 64, rows = 6, columns = 8;

// The board tile's slate (42, 46, 64), give or take the display's rounding.
bool tile(std::uint32_t c) {
    const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
    return std::abs(r - 42) <= 6 && std::abs(g - 46) <= 6 && std::abs(b - 64) <= 6;
}

} // namespace

TEST_F(RirivirRun, AClickOnTheRirivirChestOpensItsBoardOverTheLevel) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    // The chest's middle; once the tutor's first word on the game is up, its OK until the game
    // is back on top; then the pointer off the board.
    write_level_driver(
        "xdotool mousemove --window \"$wid\" 510 292 click 1\n"
        "wait_for 'skin_path = \"menu/empty_screen\"'\n"
        "n=0\n"
        "until [ \"$(grep -c 'on_activated(), skin_path = \"menu/MiniGameScreen\"' $log)\" -ge "
        "2 ]; do\n"
        "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no close' > status; kill -9 $pid; exit; }\n"
        "  xdotool mousemove --window \"$wid\" 511 419 click 1\n"
        "  sleep 0.5\n"
        "done\n"
        "xdotool mousemove --window \"$wid\" 100 700\n"
        "sleep 1\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    const fs::path kept = kept_screenshot("ririvir_run.png");
    ASSERT_FALSE(kept.empty()) << "no screenshot";
    auto shot = ImageLib::GetImage(kept.string(), false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 1024);
    SCOPED_TRACE(kept.string());
    // Every cell's corner shows the board tile and its middle a gem.
    int tiles = 0, gems = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const int px = board_left + x * cell, py = board_top + y * cell;
            tiles += tile(shot->GetBits()[(py + 4) * 1024 + px + 4]) ? 1 : 0;
            gems += tile(shot->GetBits()[(py + 32) * 1024 + px + 32]) ? 0 : 1;
        }
    EXPECT_EQ(tiles, rows * columns);
    EXPECT_EQ(gems, rows * columns);
}
