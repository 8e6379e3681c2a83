// The rotation puzzle on the real mini-game screen, made from its screen data through the
// mini-game table and the settings file as a level's lock opens it, over a level's screen:
// played to a win through the screen's mouse input and its completion notice, and left
// unsolved by closing.
#include "minigames/PuzzleRotation/PuzzleRotation.h"
#include "tests/support/MiniGameHostHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvo::test {
namespace {

using puzzle_rotation::PuzzleRotation;
using puzzle_rotation::PuzzleRotationElement;

// The pictures and the settings file are on disk before the host starts, and each test then opens
// the screen itself. What the screen does is read from the message counts, the completions and the
// pops that the harness keeps.
class PuzzleRotationHostTest : public MiniGameHostHarness {
protected:
    void SetUp() override {
        MiniGameHostHarness::SetUp();
        write_image("rot/background", 400, 300, 0xFF202040);
        // The stems are column then row, so the board of one row and two columns needs 0_0 and
        // 1_0.
        for (int c = 0; c < 2; ++c) {
            const std::string stem = "rot/Elements/" + std::to_string(c) + "_0";
            write_image(stem + "_down", 30, 20, 0xFF2040C0);
            write_image(stem + "_down_active", 30, 20, 0xFFF0F0F0);
            write_image(stem + "_up", 36, 24, 0xFF00C000);
        }
        // board_rows_cols is rows first: "1;2" from (100, 50) with cells of 40 x 30 spans x
        // 100..179 and y 50..79.
        dir.write("levels/mini_games.xml",
                  "<mini_games><test><rotation graphics_dir=\"rot\" board_pos=\"100;50\" "
                  "board_rows_cols=\"1;2\" cell_size=\"40;30\" time_up=\"0.1\" time_down=\"0.1\">"
                  "<rotation accel_abs=\"100\" speed_max_abs=\"20\" back_accel_abs=\"100\"/>"
                  "</rotation></test></mini_games>");
        start_host([] { puzzle_rotation::install_row(); });
    }

    // The screen of the lock's mini-game over the level, as the desktop opens it.
    PuzzleRotation& open() {
        auto* puzzle = dynamic_cast<PuzzleRotation*>(
            MiniGameHostHarness::open(game::lib::mini_game_puzzle_rotation, "test/rotation"));
        EXPECT_TRUE(puzzle);
        return *puzzle;
    }
    // A press on a moving tile is ignored, so the tests wait for this before they press again.
    bool all_resting(const PuzzleRotation& puzzle) const {
        return std::all_of(puzzle.elements().begin(), puzzle.elements().end(), [](const auto& e) {
            return e->state == PuzzleRotationElement::resting;
        });
    }
};

TEST_F(PuzzleRotationHostTest, PlayedUntilEveryTileIsUprightTheHostCompletesItOnce) {
    PuzzleRotation& puzzle = open();
    ASSERT_EQ(puzzle.elements().size(), 2u);
    ASSERT_FALSE(puzzle.is_complete());
    int presses = 0;
    // A tile rolled to r needs 4 - r presses, three at most, so both need no more than six. The
    // limit of 10 is shared by the two and only ends a loop in which the tiles do not turn.
    for (int c = 0; c < 2; ++c)
        while (puzzle.elements()[std::size_t(c)]->rotation != 0 && presses < 10) {
            // The middle of the cell: x 120 for column 0 and 160 for column 1.
            press_at(120 + 40 * c, 65);
            ++presses;
            for (int n = 0; n < 120 && !all_resting(puzzle); ++n)
                step();
        }
    EXPECT_GT(presses, 0);
    ASSERT_TRUE(puzzle.is_complete())
        << presses << " presses, rotations " << puzzle.elements()[0]->rotation << " "
        << puzzle.elements()[1]->rotation;
    EXPECT_EQ(count(20), 2 * presses) << "each press on a resting tile puts the tutor off twice";
    // The board is complete as soon as its last tile rests; this further step comes before the
    // screen is asked whether it has completed.
    step();
    EXPECT_TRUE(screen->completed());
    EXPECT_EQ(count(18), 1);
    EXPECT_EQ(completions, 0) << "the win is told from the completion notice";

    // The tile is upright and at rest here, so a press that got through would set it moving.
    press_at(120, 65);
    EXPECT_TRUE(all_resting(puzzle)) << "no press reaches the game after completion";
    expect_won_through_the_notice();
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(count(18), 1);
}

TEST_F(PuzzleRotationHostTest, LeftUnsolvedByTheCloseButtonItClosesWithoutCompletion) {
    PuzzleRotation& puzzle = open();
    press_at(120, 65);
    for (int n = 0; n < 30; ++n)
        step();
    ASSERT_FALSE(puzzle.is_complete());
    expect_closed_unsolved();
}

TEST_F(PuzzleRotationHostTest, AZeroCellSizeRefusesTheScreenNamingTheFileAndTheKey) {
    // This replaces the file from SetUp after the host has started, so the test relies on the
    // settings being read when the screen is opened.
    dir.write("levels/mini_games.xml",
              "<mini_games><test><rotation graphics_dir=\"rot\" board_rows_cols=\"1;2\" "
              "cell_size=\"0;30\"/></test></mini_games>");
    expect_refused(game::lib::mini_game_puzzle_rotation, "test/rotation",
                   "test/rotation/@cell_size");
}

} // namespace
} // namespace tarvo::test
