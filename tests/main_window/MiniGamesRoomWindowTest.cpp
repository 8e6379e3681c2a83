// findwell on the mini-games demo level under xvfb-run, in one run: a click on each chest in turn
// opens its game over the level with its lesson; past the lesson, the screenshot F11 writes shows
// the game's board, and the game's close button leaves it for the next chest.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

using MiniGamesRoomRun = ProgramRun;

// Pixels near the colour, each channel within 12.
int pixels_near(const ImageLib::Image& shot, int left, int top, int right, int bottom, int r, int g,
                int b) {
    return pixels_where(shot, left, top, right, bottom, [r, g, b](int pr, int pg, int pb) {
        return std::abs(pr - r) <= 12 && std::abs(pg - g) <= 12 && std::abs(pb - b) <= 12;
    });
}

bool grey(int r, int g, int b) {
    return std::abs(r - g) <= 3 && std::abs(g - b) <= 3;
}

// The sunset sky and the sun of the demo jigsaw picture, on the upper pieces.
bool sky(int r, int g, int b) {
    return r >= 200 && g >= 140 && g <= 230 && b <= 200 && r - b >= 40;
}

// The ririvir board tile's slate (42, 46, 64), give or take the display's rounding.
bool tile(std::uint32_t c) {
    const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
    return std::abs(r - 42) <= 6 && std::abs(g - 46) <= 6 && std::abs(b - 64) <= 6;
}

struct Chest {
    const char* name;
    int x, y;           // the chest's middle
    int ok_x, ok_y;     // the OK of the game's lesson
    int away_x, away_y; // where the pointer rests for the screenshot
    int settle;         // seconds for the game to settle before the screenshot
};

// In the order they are played; the nth chest's screen is the nth F11 screenshot.
const Chest chests[] = {
    {"rotation", 310, 512, 511, 418, 40, 700, 1},
    // The pointer on the picture, where no piece lies yet.
    {"jigsaw", 710, 512, 511, 419, 512, 300, 1},
    {"ririvir", 510, 292, 511, 419, 100, 700, 1},
    // Past the sliding cover.
    {"gears", 910, 512, 511, 418, 40, 700, 2},
};

// The shell steps that play the nth chest (from 1): a click on it; once its lesson is up
// (the lesson's screen the nth one shown), its OK until the game is back on top (a click in the
// lesson's first two seconds does nothing; the gears' screen has a skin of its own); the pointer
// away; F11; then the game's close button (the demo's at 884; 20) until the level is back on top.
std::string play_chest(const Chest& c, int n) {
    const std::string wid = "xdotool mousemove --window \"$wid\" ";
    return wid + std::to_string(c.x) + " " + std::to_string(c.y) +
           " click 1\n"
           "wait_for 'skin_path = \"menu/empty_screen\"' " +
           std::to_string(n) +
           "\n"
           "n=0\n"
           "until [ \"$(grep -cE 'on_activated\\(\\), skin_path = "
           "\"menu/(MiniGameScreen|GearsScreen)\"' $log)\" "
           "-ge " +
           std::to_string(2 * n) +
           " ]; do\n"
           "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no close of the " +
           c.name +
           " lesson' > status; kill -9 $pid; exit; }\n"
           "  " +
           wid + std::to_string(c.ok_x) + " " + std::to_string(c.ok_y) +
           " click 1\n"
           "  sleep 0.5\n"
           "done\n" +
           wid + std::to_string(c.away_x) + " " + std::to_string(c.away_y) + "\nsleep " +
           std::to_string(c.settle) +
           "\n"
           "xdotool key F11\n" +
           wait_for_screenshot(n) + wid +
           "944 36 click 1\n"
           "wait_for 'GameScreen::on_activated' " +
           std::to_string(n + 1) + "\n";
}

std::unique_ptr<ImageLib::Image> screenshot(const fs::path& kept) {
    EXPECT_FALSE(kept.empty()) << "no screenshot";
    if (kept.empty())
        return nullptr;
    std::unique_ptr<ImageLib::Image> shot = ImageLib::GetImage(kept.string(), false);
    EXPECT_TRUE(shot);
    if (shot && shot->GetWidth() != 1024) {
        ADD_FAILURE() << kept << " is " << shot->GetWidth() << " wide";
        return nullptr;
    }
    return shot;
}

} // namespace

TEST_F(MiniGamesRoomRun, AClickOnEachChestOpensItsGameOverTheLevelAndItsCloseButtonLeavesIt) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    std::string steps;
    int n = 0;
    for (const Chest& c : chests)
        steps += play_chest(c, ++n);
    write_level_driver(steps);
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    if (auto shot = screenshot(kept_screenshot("mini_game_run.png", 1))) {
        SCOPED_TRACE("rotation");
        // The picture's sun lies on one of the tiles, however it is turned; the tiles stand on
        // the board's dark recess.
        EXPECT_GT(pixels_near(*shot, 352, 224, 672, 544, 255, 214, 70), 2000) << "the sun";
        EXPECT_GT(pixels_near(*shot, 508, 240, 516, 540, 45, 30, 18), 200)
            << "the gap between tiles";
    }
    if (auto shot = screenshot(kept_screenshot("jigsaw_run.png", 2))) {
        SCOPED_TRACE("jigsaw");
        // The faded picture (360 x 270 at 332;249) is grey inside, no piece on it yet; the upper
        // pieces' sky lies around it.
        const int inside = pixels_where(*shot, 342, 259, 682, 509, grey);
        EXPECT_GT(inside, 340 * 250 * 9 / 10) << "the faded picture";
        EXPECT_EQ(pixels_where(*shot, 332, 249, 692, 519, sky), 0) << "a piece on the picture";
        EXPECT_GT(pixels_where(*shot, 0, 0, 1024, 768, sky), 2000) << "the upper pieces";
    }
    if (auto shot = screenshot(kept_screenshot("ririvir_run.png", 3))) {
        SCOPED_TRACE("ririvir");
        // The demo board: 6 rows of 8 cells of 64 pixels from (256, 200); every cell's corner
        // shows the board tile and its middle a gem.
        constexpr int board_left = 256, board_top = 200, cell = 64, rows = 6, columns = 8;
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
    if (auto shot = screenshot(kept_screenshot("gears_run.png", 4))) {
        SCOPED_TRACE("gears");
        EXPECT_GT(pixels_near(*shot, 126, 236, 140, 614, 190, 150, 60), 3000) << "the bay's frame";
        // Between the pins the machine's back plate, not the room behind the screen.
        EXPECT_GT(pixels_near(*shot, 150, 262, 350, 370, 50, 54, 62), 15000) << "the back plate";
        EXPECT_GT(pixels_near(*shot, 190, 390, 270, 470, 230, 195, 90), 1000) << "the driving gear";
        EXPECT_GT(pixels_near(*shot, 860, 120, 960, 460, 215, 140, 80), 800)
            << "loose medium gears";
    }
}
