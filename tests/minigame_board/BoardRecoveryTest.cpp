// Board recovery on the mini-game harness: its settings, a line drawn from end to end, broken
// strokes and releases, presses beside the ends, overlapping ends, completion after a second,
// pausing, a missing line picture and the board as drawn.
#include "minigames/BoardRecovery/BoardRecovery.h"

#include "tests/minigame_board/BoardPictures.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace tarvo::test {
namespace {

using board_recovery::BoardRecovery;
using board_recovery::BoardRecoveryLine;
using board_recovery::BoardRecoverySettings;

// SetUp writes pictures and settings but makes no game. That leaves a test room to replace a line
// picture or the lines before it calls begin(), which reads them.
class BoardRecoveryTest : public BoardPictures<MiniGameHarness> {
protected:
    void SetUp() override {
        MiniGameHarness::SetUp();
        write_pictures();
        set_lines(line0_xml);
    }
    void set_lines(const std::string& lines) { set_settings_xml(settings_xml(lines)); }
    // The settings are loaded before the game is created, so when loading throws, game keeps what
    // it held; when start throws, game already holds the new, unfinished one.
    BoardRecovery& begin() {
        settings = boost::make_shared<BoardRecoverySettings>();
        load_settings(*settings, "test/board");
        game = std::make_unique<BoardRecovery>();
        start(*game, settings);
        return *game;
    }
    const BoardRecoveryLine& line(std::size_t i) const { return *game->lines().at(i); }
    // The mouse held down from one point to another in steps of a few pixels, a frame each.
    void drag(int x0, int y0, int x1, int y1, int steps = 20) {
        // Starts at step 1, as the caller has already moved to the first point, and ends exactly
        // on the last. From 20 to 150 in 20 steps the first stop is 20 + 130 / 20 = 26. The button
        // is left alone: pressing and releasing are the caller's business.
        for (int n = 1; n <= steps; ++n) {
            move(x0 + (x1 - x0) * n / steps, y0 + (y1 - y0) * n / steps);
            frame();
        }
    }

    boost::shared_ptr<BoardRecoverySettings> settings;
    std::unique_ptr<BoardRecovery> game;
};

TEST_F(BoardRecoveryTest, SettingsReadTheLinesUntilOneLacksAnEnd) {
    set_settings_xml("<mini_games><test><board graphics_dir=\"g\" end_graphics_source=\"e\" "
                     "brush_size=\"7.5\"><lines>"
                     "<line0 end0_position=\"12.7;3.9\" end1_position=\"-4.5;8\" "
                     "indicator_pos=\"1;2\"/>"
                     "<line1 end0_position=\"1;1\" end1_position=\"2;2\"/>"
                     "<line2 end0_position=\"1;1\"/>"
                     "<line3 end0_position=\"1;1\" end1_position=\"2;2\"/>"
                     "</lines></board><bare/></test></mini_games>");
    BoardRecoverySettings s;
    load_settings(s, "test/board");
    EXPECT_EQ(s.graphics_dir, "g");
    EXPECT_EQ(s.end_graphics_source, "e");
    EXPECT_FLOAT_EQ(s.brush_size, 7.5f);
    ASSERT_EQ(s.lines.size(), 2u) << "line2 lacks its second end: the reading stops there";
    // Fractions are cut towards zero, not rounded: 12.7 gives 12, 3.9 gives 3 and -4.5 gives -4.
    EXPECT_EQ(s.lines[0].end0_position, math::Point2<int>(12, 3));
    EXPECT_EQ(s.lines[0].end1_position, math::Point2<int>(-4, 8));
    EXPECT_EQ(s.lines[0].indicator_pos, math::Point2<int>(1, 2));

    // An empty node reads without an error or a log line and leaves the defaults.
    BoardRecoverySettings bare;
    load_settings(bare, "test/bare");
    EXPECT_EQ(bare.graphics_dir, "");
    EXPECT_EQ(bare.brush_size, 0.0f);
    EXPECT_TRUE(bare.lines.empty());
    EXPECT_EQ(log_count("EXPECT"), 0u);
    EXPECT_EQ(log_count("Not exists"), 0u);
}

TEST_F(BoardRecoveryTest, ALineDrawnFromEndToEndCompletesAndStaysComplete) {
    begin();
    // End 0 covers x 15 to 24 and y 45 to 54, so (20, 50) is within it.
    move(20, 50);
    press_select();
    ASSERT_EQ(line(0).state(), BoardRecoveryLine::state_process);
    EXPECT_EQ(line(0).active_end(), 0);
    drag(20, 50, 150, 50);
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_process);
    EXPECT_GE(tutor_postpones, 20) << "every update while drawing puts the tutor off";
    EXPECT_EQ(tutor_dones, 0);
    // (178, 48) lies in end 1, which starts at x 175. Only the last of the five steps gets there,
    // and the line completes with the button still down.
    drag(150, 50, 178, 48, 5);
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_complete);
    EXPECT_EQ(tutor_dones, 1);
    EXPECT_FALSE(game->is_complete()) << "a second of play must follow";

    release_select();
    move(20, 50);
    press_select();
    frame();
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_complete) << "never goes back";
    // Together with the frame above this stays just under a second since the line was completed;
    // the next 0.2 goes past it.
    play(0.9f);
    EXPECT_FALSE(game->is_complete());
    play(0.2f);
    EXPECT_TRUE(game->is_complete());
}

TEST_F(BoardRecoveryTest, AStartAtTheSecondEndFinishesAtTheFirst) {
    begin();
    // The press is in end 1, so active_end() is 1 and the stroke has to reach end 0. Either end
    // may be the start.
    move(180, 50);
    press_select();
    EXPECT_EQ(line(0).active_end(), 1);
    drag(180, 50, 20, 50, 40);
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_complete);
}

TEST_F(BoardRecoveryTest, LeavingTheLineOrReleasingDropsTheAttempt) {
    begin();
    move(20, 50);
    press_select();
    drag(20, 50, 80, 50, 10);
    // Steps of 2 pixels upwards: y 40 is the last row of the band, and the next stop, 38, is
    // outside it.
    drag(80, 50, 80, 36, 7); // the band's edge is at y 40
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_normal);
    // The button is still held here, so it is the break that keeps the line normal, not a release.
    drag(80, 36, 178, 50, 10);
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_normal)
        << "a dropped stroke does not come back by reaching the other end";
    release_select();

    move(20, 50);
    press_select();
    drag(20, 50, 100, 50, 10);
    // Released at (100, 50), well inside the band but on neither end.
    release_select();
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_normal);
    drag(100, 50, 178, 50, 10);
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_normal);
}

TEST_F(BoardRecoveryTest, AStrokeThatBreaksWhereItReachesTheOtherEndStillCompletes) {
    // A gap across the band at x 100: a straight jump over it breaks.
    write_line(0,
               [](int x, int y) { return x >= 10 && x <= 190 && y >= 40 && y <= 60 && x != 100; });
    begin();
    move(20, 50);
    press_select();
    drag(20, 50, 90, 50, 10);
    ASSERT_EQ(line(0).state(), BoardRecoveryLine::state_process);
    // One jump from x 90 to 178 in a single frame crosses the gap at x 100, where the stroke
    // breaks, but it also lands in end 1. Reaching the end takes precedence over the break.
    move(178, 50);
    frame();
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_complete);
}

TEST_F(BoardRecoveryTest, APressBesideTheEndsDoesNothingAndHoveringAnEndSelectsIt) {
    begin();
    // (100, 50) is on the line but far from both ends, so the press starts no stroke.
    move(100, 50);
    press_select();
    frame();
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_normal);
    release_select();
    draw(200, 100);
    EXPECT_EQ(drawn(16, 46), end_normal);
    move(16, 46);
    draw(200, 100);
    EXPECT_EQ(drawn(16, 46), end_selected);
    EXPECT_EQ(drawn(176, 46), end_normal);
    // End 0 is 10 wide from x 15, so its last column is 24. At 25 the board shows, as the line
    // itself is not yet revealed.
    EXPECT_EQ(drawn(25, 46), board) << "the right edge is outside";
}

TEST_F(BoardRecoveryTest, TwoLinesWithOverlappingEndsStartTogetherAndAreJudgedApart) {
    // Line 1 runs down from the same first end: the band x 10..30, y 40..95.
    write_line(1, [](int x, int y) { return x >= 10 && x <= 30 && y >= 40 && y <= 95; });
    set_lines(std::string(line0_xml) +
              "<line1 end0_position=\"17;45\" end1_position=\"15;85\" indicator_pos=\"20;5\"/>");
    begin();
    move(20, 50);
    press_select();
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_process);
    EXPECT_EQ(line(1).state(), BoardRecoveryLine::state_process);
    drag(20, 50, 20, 88, 10);
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_normal) << "line 0 broke leaving its band";
    EXPECT_EQ(line(1).state(), BoardRecoveryLine::state_complete);
    draw(200, 100);
    EXPECT_EQ(drawn(6, 6), off);
    EXPECT_EQ(drawn(21, 6), on);
}

// A board without lines would complete on its own, a huge brush never finishes a stroke step,
// a number beyond int was undefined: refused when read or made, naming the file and the key.
TEST_F(BoardRecoveryTest, SettingsWithoutAPlayableBoardAreRefusedNamingTheFileAndTheKey) {
    const struct {
        const char* attributes;
        const char* lines;
        const char* error;
    } cases[] = {
        {"", "", "mini_games.xml: test/board/lines/line0/@end0_position: is missing"},
        {"brush_size=\"100000\"", nullptr,
         "mini_games.xml: test/board/@brush_size: \"100000\" lies outside 0..256"},
        {"brush_size=\"nan\"", nullptr, "mini_games.xml: test/board/@brush_size: \"nan\""},
        {"", "<line0 end0_position=\"1e20;0\" end1_position=\"nan;1\"/>",
         "mini_games.xml: test/board/lines/line0/@end0_position: \"1e20;0\" lies outside"},
        {"", "<line0 end0_position=\"1;0\" end1_position=\"nan;1\"/>",
         "mini_games.xml: test/board/lines/line0/@end1_position: \"nan;1\" lies outside"},
    };
    for (const auto& c : cases) {
        std::string xml = settings_xml(c.lines ? c.lines : line0_xml);
        const std::string brush = "brush_size=\"6\"";
        if (*c.attributes)
            xml.replace(xml.find(brush), brush.size(), c.attributes);
        set_settings_xml(xml);
        try {
            begin();
            ADD_FAILURE() << "made: " << xml;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
        // The game exists here only if the refusal came from start rather than from loading. One
        // frame of 2 seconds exceeds the second that follows a finished board, and it must still
        // not complete.
        if (game) {
            frame(2.0f);
            EXPECT_FALSE(game->is_complete());
        }
        // Dropped so that the next row, if it fails while loading, is not judged by this row's
        // game.
        game.reset();
    }
}

TEST_F(BoardRecoveryTest, APausedGameDoesNotDraw) {
    begin();
    move(20, 50);
    press_select();
    // Paused with the stroke already begun. The same drag would finish the line in a running game;
    // here the line stays in progress and the tutor is not put off, as no update runs.
    game->pause();
    drag(20, 50, 178, 50, 40);
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_process);
    EXPECT_EQ(tutor_postpones, 0);
}

TEST_F(BoardRecoveryTest, ARevealedLineIsDrawnWithItsIndicatorOn) {
    begin();
    draw(200, 100);
    EXPECT_EQ(drawn(100, 50), board) << "the damaged line is not drawn";
    EXPECT_EQ(drawn(6, 6), off);
    move(20, 50);
    press_select();
    draw(200, 100);
    EXPECT_EQ(drawn(16, 46), end_active);
    EXPECT_EQ(drawn(176, 46), end_normal);
    drag(20, 50, 178, 50, 40);
    release_select();
    ASSERT_EQ(line(0).state(), BoardRecoveryLine::state_complete);
    draw(200, 100);
    EXPECT_EQ(drawn(100, 50), line_ink) << "on the stroke the picture shows as it is";
    // Two pixels below the stroke's middle at y 50, still within the brush of 6: revealed, but
    // neither the full line colour nor the bare board.
    const std::uint32_t rim = drawn(100, 52);
    EXPECT_NE(rim, line_ink) << "beside the stroke it is dimmer";
    EXPECT_NE(rim, board);
    // y 55 belongs to the line's band, which goes down to 60, so what hides it is the reach of the
    // brush and not the picture.
    EXPECT_EQ(drawn(100, 55), board) << "beyond the brush nothing was revealed";
    EXPECT_EQ(drawn(6, 6), on);
    EXPECT_EQ(drawn(16, 46), end_complete);
    EXPECT_EQ(drawn(176, 46), end_complete);
}

TEST_F(BoardRecoveryTest, ALineWhosePictureDoesNotLoadIsToldAndCanStillBeFinished) {
    // Replaces the picture written by SetUp with bytes that are no image; it has to happen before
    // begin() loads it.
    dir.write("br/line0.png", "not a picture");
    begin();
    move(20, 50);
    press_select();
    EXPECT_EQ(log_count("EXPECT: m->image_orig && m->image_curr"), 1u);
    draw(200, 100);
    EXPECT_EQ(log_count("EXPECT: m_brush_effect.image()"), 1u);
    EXPECT_EQ(drawn(100, 50), board);
    // With no picture to draw or reveal, the stroke from end 0 to end 1 still completes the line,
    // so a bad file does not leave the board unsolvable.
    drag(20, 50, 178, 50, 10);
    EXPECT_EQ(line(0).state(), BoardRecoveryLine::state_complete);
}

} // namespace
} // namespace tarvo::test
