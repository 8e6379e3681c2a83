// The ririvir game on the mini-game harness: its settings and the settings it refuses, the
// mover of its lines, its elements' states and wrapped copies, and the game's drags, snaps,
// groups, falling columns, hint, shuffle test, completion and board generation.
#include "minigames/Ririvir/Ririvir.h"

#include "base/config/ConfigValues.h"
#include "platform/os/Random.h"
#include "tests/minigame_ririvir/RirivirFixture.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tarvo::test {
namespace {

using ririvir::Ririvir;
using ririvir::RirivirElement;
using ririvir::RirivirLine;
using ririvir::RirivirMover;
using ririvir::RirivirSettings;

// 4 rows of 5, no group; shifting row 1 one cell right lines up kind 4 in column 2.
const std::vector<int> board_a = {0, 1, 4, 2, 3, //
                                  1, 4, 2, 3, 0, //
                                  2, 3, 4, 0, 1, //
                                  3, 0, 1, 4, 2};

// No move at all: no kind twice within two cells of a row or a column.
std::vector<int> board_without_move() {
    std::vector<int> kinds;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            kinds.push_back((x + 2 * y) % 5);
    return kinds;
}

std::size_t count(const std::vector<std::string>& files, const std::string& part) {
    return std::size_t(std::count_if(files.begin(), files.end(), [&](const std::string& f) {
        return f.find(part) != std::string::npos;
    }));
}

class RirivirTest : public RirivirFixture {};

// Settings.

TEST_F(RirivirTest, SettingsReadTheirKeysAndLogOnlyWhatLooksWrong) {
    set_settings_xml("<mini_games><a><ririvir><board pos=\"100.9;-20.5\" rows_cols=\"4;6\"/>"
                     "<consume dist_start=\"20\" dist_finish=\"30\"/>"
                     "<elements element_size=\"50;60\"/>"
                     "<element0 id=\"red\"><states><normal1 pos_out_shift=\"0;0\" "
                     "rows_in_animation=\"3\"/><active pos_out_shift=\"0;0\"/></states></element0>"
                     "<element2 id=\"blue\"/></ririvir></a></mini_games>");
    RirivirSettings s;
    load_settings(s, "a/ririvir");
    EXPECT_EQ(s.board_pos.x, 100);
    EXPECT_EQ(s.board_pos.y, -20);
    EXPECT_EQ(s.rows, 4);
    EXPECT_EQ(s.columns, 6);
    EXPECT_EQ(s.group_length, 0u);
    EXPECT_EQ(s.cells_images_dir, "");
    // Node 1 is missing: node 2 is never read.
    ASSERT_EQ(s.element_kinds.size(), 1u);
    EXPECT_EQ(s.element_kinds[0].id, "red");
    EXPECT_EQ(s.element_kinds[0].states[ririvir::state_normal1].rows_in_animation, 3u);
    // The shift message for the animated state only; the size message for the width only.
    EXPECT_EQ(log_count("a/ririvir/element0/states/normal1/@pos_out_shift"), 1u);
    EXPECT_EQ(log_count("/states/active/@pos_out_shift"), 0u);
    EXPECT_EQ(log_count("element_size.x"), 1u);
    EXPECT_EQ(log_count("element_size.y"), 0u);
}

TEST_F(RirivirTest, SettingsTheGameCannotRunOnAreRefusedNamingTheKey) {
    struct Case {
        const char* what;
        Config config;
        const char* key;
    };
    Config group1, no_rows, two_kinds, one_row, huge, group_text;
    group1.group = "1";
    no_rows.rows_cols = "0;5";
    huge.rows_cols = "3000;3000";
    group_text.group = "three";
    two_kinds.kinds = 2;
    // One row of three never allows a move: the deals stop after their tries.
    one_row.rows_cols = "1;3";
    const Case cases[] = {{"group of one", group1, "/consume/@num"},
                          {"no rows", no_rows, "/board/@rows_cols"},
                          {"a board too large to deal", huge, "/board/@rows_cols"},
                          {"a group that is no number", group_text, "/consume/@num"},
                          {"two kinds", two_kinds, "/element2/@id"},
                          {"no board with a move", one_row, "\": no board"}};
    for (const Case& c : cases) {
        try {
            begin(c.config);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::runtime_error& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("mini_games.xml"), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find(std::string("test/ririvir") + c.key), std::string::npos)
                << c.what << ": " << text;
        }
    }
    // An element size of 0 would divide by zero in every cell lookup.
    std::string xml = settings_xml();
    xml.replace(xml.find("50;50"), 5, "0;50");
    set_settings_xml(xml);
    settings = boost::make_shared<RirivirSettings>();
    load_settings(*settings, "test/ririvir");
    ririvir = std::make_unique<Ririvir>();
    EXPECT_THROW(start(*ririvir, settings), std::runtime_error);
}

// The mover.

TEST(RirivirMoverTest, MovesAccelerateBrakeAndLandExactly) {
    struct Case {
        const char* what;
        float speed, max, accel, path, from, to;
        int steps_at_most;
    };
    const Case cases[] = {
        {"already there", 100, 100, 1000, 50, 40, 40, 1},
        {"no acceleration, no speed: a jump", 0, 100, 0, 50, 0, 500, 1},
        {"no acceleration keeps the start speed", 50, 100, 0, 50, 0, 10, 7},
        {"no braking path never brakes", 100, 100, 1000, 0, 0, 32, 10},
    };
    for (const Case& c : cases) {
        RirivirMover mover;
        mover.start(c.speed, c.max, c.accel, c.path);
        float v = c.from;
        int steps = 0;
        while (v != c.to && steps < 1000) {
            v = mover.step(0.032f, v, c.to);
            ++steps;
            if (c.path == 0 && v != c.to) {
                EXPECT_EQ(mover.speed, 100.0f) << c.what;
            }
        }
        EXPECT_EQ(v, c.to) << c.what;
        EXPECT_LE(steps, c.steps_at_most) << c.what;
    }
}

TEST(RirivirMoverTest, TopSpeedThenBrakingStopsOnTheTarget) {
    RirivirMover mover;
    mover.start(100, 100, 1000, 50);
    EXPECT_FLOAT_EQ(mover.deceleration, 100.0f);
    float v = 0;
    std::vector<float> steps;
    while (v != 200.0f && steps.size() < 1000) {
        const float next = mover.step(0.032f, v, 200.0f);
        steps.push_back(next - v);
        v = next;
    }
    ASSERT_EQ(v, 200.0f);
    // Full speed first, then the steps shrink and never go back.
    EXPECT_NEAR(steps[0], 3.2f, 1e-4);
    EXPECT_NEAR(steps[10], 3.2f, 1e-4);
    std::size_t first_slow = 0;
    while (first_slow < steps.size() && std::fabs(steps[first_slow] - 3.2f) < 1e-3)
        ++first_slow;
    ASSERT_LT(first_slow, steps.size());
    EXPECT_GT(first_slow, 40u);
    for (std::size_t i = first_slow + 1; i + 1 < steps.size(); ++i)
        EXPECT_LE(steps[i], steps[i - 1] + 1e-4);
}

// Elements.

TEST_F(RirivirTest, ANoughtIntervalPlaysTheIdleVariationAfterEveryRestCycle) {
    Config c;
    c.interval = "0;0";
    c.idle_cycle = 0.1f;
    Ririvir& game = begin(c);
    RirivirElement& e = *game.element_at({0, 0});
    int entries = 0;
    int previous = e.state();
    for (int n = 0; n < 60; ++n) {
        sounds.events.clear();
        frame();
        const bool entered =
            e.state() == ririvir::state_normal1 && previous != ririvir::state_normal1;
        entries += entered;
        // All twenty elements enter together, each with the sound, and only then (the sound
        // layer runs out of voices after the first entries: those are checked whole).
        if (!entered || entries == 1) {
            EXPECT_EQ(count(played(), "normal1"), entered ? 20u : 0u) << "frame " << n;
        }
        previous = e.state();
    }
    // One second of 0.1 s rests each followed by a 0.1 s variation.
    EXPECT_GE(entries, 4);
}

TEST_F(RirivirTest, TheActiveLookWinsOverTheHintAndDisappearanceIsFinal) {
    Ririvir& game = begin();
    game.set_board(board_a);
    // The element alone: the game's frame would clear the active flag it did not set.
    RirivirElement& e = *game.element_at({0, 0});
    e.set_hint(true);
    e.update(frame_dt);
    draw(400, 300);
    EXPECT_EQ(drawn(centre(0, 0).x, centre(0, 0).y), hint_colour);
    e.set_active(true);
    e.update(frame_dt);
    EXPECT_EQ(e.state(), ririvir::state_active);
    draw(400, 300);
    EXPECT_EQ(drawn(centre(0, 0).x, centre(0, 0).y), active_colour);

    e.set_state(ririvir::state_disappear);
    e.set_active(false);
    for (int n = 0; n < 60; ++n)
        e.update(frame_dt);
    EXPECT_EQ(e.state(), ririvir::state_disappear);
    EXPECT_TRUE(e.hint());
    EXPECT_TRUE(e.disappeared());
}

// The game.

TEST_F(RirivirTest, ThePressAloneLiftsNothingAndTheDragAxisDecidesRowOrColumn) {
    Ririvir& game = begin();
    game.set_board(board_a);
    sounds.events.clear();
    click(centre(1, 1).x, centre(1, 1).y);
    frame();
    EXPECT_TRUE(game.lines().empty());
    EXPECT_EQ(played().size(), 1u);
    EXPECT_EQ(count(played(), "user_catch_line"), 1u);

    struct Case {
        int dx, dy, orientation, index;
    };
    for (const Case& c : {Case{10, 10, 0, 1}, Case{9, 10, 1, 1}}) {
        drag(centre(1, 1), c.dx, c.dy);
        ASSERT_NE(game.held_line(), nullptr);
        EXPECT_EQ(game.held_line()->orientation, c.orientation) << c.dx << "," << c.dy;
        EXPECT_EQ(game.held_line()->index, c.index);
        release_select();
        ASSERT_TRUE(settle());
        EXPECT_EQ(game.kinds(), board_a);
    }
}

TEST_F(RirivirTest, AReleaseFarFromAlignmentReturnsAndANearOneSnapsAndConsumes) {
    Ririvir& game = begin();
    game.set_board(board_a);
    // 40 % of a cell past the lifted place: no preview, the row goes back.
    drag(centre(1, 1), 70, 0);
    EXPECT_TRUE(game.preview().empty());
    release_select();
    ASSERT_TRUE(settle());
    EXPECT_EQ(game.kinds(), board_a);
    EXPECT_EQ(game.consumed_count(), 0u);

    // 5 px short of one cell right, kind 4 lines up in column 2.
    drag(centre(1, 1), 45, 0);
    ASSERT_FALSE(game.preview().empty());
    EXPECT_EQ(game.preview().target, 1);
    EXPECT_TRUE(game.element_at({2, 0})->active());
    release_select();
    ASSERT_TRUE(settle());
    EXPECT_GE(game.consumed_count(), 3u);
    EXPECT_GE(tutor_dones, 1);
}

TEST_F(RirivirTest, ARowLetGoJustLeftOfItsPlaceSnapsTheShortWayRound) {
    Ririvir& game = begin();
    // Kind 0 stands in column 0 of rows 0 to 2 already: the row in place lines it up.
    std::vector<int> board = board_a;
    board[5] = 0;
    board[10] = 0;
    board[11] = 1;
    game.set_board(board);
    drag(centre(2, 1), -5, 0);
    ASSERT_FALSE(game.preview().empty());
    release_select();
    RirivirLine* const line = &*game.lines().front();
    // Wrapped to 5 px short of the board's right end, it goes the 5 px on, not back across.
    frame();
    ASSERT_FALSE(game.lines().empty());
    EXPECT_GT(line->offset, float(left + 4 * cell));
    int frames = 1;
    while (!game.lines().empty() && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_LE(frames, 3);
    EXPECT_EQ(game.kinds(), board);
    ASSERT_TRUE(settle());
    EXPECT_GE(game.consumed_count(), 3u);
}

TEST_F(RirivirTest, AKindWithoutADisappearancePictureIsStillConsumed) {
    std::filesystem::remove("cells/k4_disappear.png");
    Ririvir& game = begin();
    game.set_board(board_a);
    EXPECT_GE(log_count("data not loaded by path = cells/k4_disappear"), 1u);
    drag(centre(1, 1), 45, 0);
    release_select();
    ASSERT_TRUE(settle()) << "the board waits for a disappearance that never ends";
    EXPECT_GE(game.consumed_count(), 3u);
}

TEST_F(RirivirTest, AShownPreviewHoldsUpToTheFinishDistance) {
    Ririvir& game = begin();
    game.set_board(board_a);
    drag(centre(1, 1), 45, 0);
    ASSERT_FALSE(game.preview().empty());
    struct Step {
        int dx;
        bool shown;
    };
    // Start distance 10, finish distance 15 from the place one cell right (50 px).
    for (const Step& s : {Step{65, true}, Step{66, false}, Step{62, false}, Step{60, true}}) {
        move(centre(1, 1).x + s.dx, centre(1, 1).y);
        frame();
        EXPECT_EQ(!game.preview().empty(), s.shown) << s.dx;
    }
    release_select();
    ASSERT_TRUE(settle());
}

TEST_F(RirivirTest, TwoGroupsAcrossOneColumnMakeItFallAsTwoLinesAndTheLandingGroupIsConsumed) {
    Config c;
    c.rows_cols = "8;5";
    Ririvir& game = begin(c);
    // Column 2 moved one cell down lines up kind 0 in row 2 and kind 1 in row 5; after the
    // fall, row 4 holds 3, 3, 3 in columns 2 to 4.
    game.set_board({1, 3, 2, 4, 0, //
                    3, 4, 0, 2, 1, //
                    4, 0, 3, 0, 2, //
                    2, 1, 4, 3, 0, //
                    0, 2, 1, 4, 3, //
                    4, 1, 3, 1, 2, //
                    3, 0, 4, 2, 1, //
                    1, 4, 2, 0, 3});
    drag(centre(2, 1), 0, 45);
    release_select();
    while (!game.lines().empty())
        frame();
    RirivirElement* const r0 = game.element_at({2, 0});
    RirivirElement* const r1 = game.element_at({2, 1});
    RirivirElement* const r3 = game.element_at({2, 3});
    RirivirElement* const r4 = game.element_at({2, 4});
    ASSERT_TRUE(game.consuming());
    while (game.consuming())
        frame();
    // Two lines fall in column 2, the upper one with two new elements above the board.
    int column_lines = 0;
    for (const auto& line : game.lines())
        if (line->index == 2) {
            ++column_lines;
            if (line->elements.size() == 4) {
                EXPECT_LT(line->offset, float(top));
            }
        }
    EXPECT_EQ(column_lines, 2);
    EXPECT_EQ(game.consumed_count(), 6u);
    std::vector<std::string> last_frame;
    while (!game.lines().empty()) {
        sounds.events.clear();
        frame();
        last_frame = played();
    }
    EXPECT_EQ(game.element_at({2, 2}), r0);
    EXPECT_EQ(game.element_at({2, 3}), r1);
    EXPECT_EQ(game.element_at({2, 4}), r3);
    EXPECT_EQ(game.element_at({2, 5}), r4);
    // The last landing forms a group: no landing sound, the group goes.
    EXPECT_EQ(count(last_frame, "line_falled"), 0u);
    EXPECT_EQ(count(last_frame, "elements_disappearing"), 1u);
    EXPECT_TRUE(game.consuming());
    ASSERT_TRUE(settle());
    EXPECT_GE(game.consumed_count(), 9u);
}

TEST_F(RirivirTest, TheShuffleIsAskedForOnlyWhileNoLineMoves) {
    Ririvir& game = begin();
    game.set_board(board_without_move());
    EXPECT_TRUE(game.need_shuffle());
    drag(centre(0, 0), 20, 0);
    EXPECT_FALSE(game.need_shuffle());
    release_select();
    frame();
    EXPECT_FALSE(game.need_shuffle());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(game.need_shuffle());
    game.shuffle();
    EXPECT_FALSE(game.need_shuffle());
    EXPECT_FALSE(has_group(game.kinds(), 4, 5, 3));
}

TEST_F(RirivirTest, TheHintComesAfterTheQuietTimeAndGoesWithAConsumption) {
    popcap::app_config_values().set("ririvir/@time_for_hint", 30.0f);
    popcap::app_config_values().sync_values();
    Ririvir& game = begin();
    game.set_board(board_a);
    play(29.5f, 0.5f);
    EXPECT_TRUE(game.hint().empty());
    play(1.0f, 0.5f);
    const std::vector<RirivirElement*> hint = game.hint();
    ASSERT_EQ(hint.size(), 3u);
    draw(400, 300);
    const math::Point2<int> cell_of_hint = hint.back()->cell();
    EXPECT_EQ(
        drawn(centre(cell_of_hint.x, cell_of_hint.y).x, centre(cell_of_hint.x, cell_of_hint.y).y),
        hint_colour);

    drag(centre(1, 1), 45, 0);
    release_select();
    for (int n = 0; n < 100 && game.consumed_count() == 0; ++n)
        frame(0.25f);
    ASSERT_GT(game.consumed_count(), 0u);
    EXPECT_TRUE(game.hint().empty());
    unsigned consumed = game.consumed_count();
    float last_consumption = game.elapsed_time();
    for (int n = 0; n < 200 && game.hint().empty(); ++n) {
        frame(0.25f);
        if (game.consumed_count() != consumed) {
            consumed = game.consumed_count();
            last_consumption = game.elapsed_time();
        }
    }
    // The new elements may leave no move: then there is nothing to hint.
    if (game.need_shuffle())
        return;
    ASSERT_FALSE(game.hint().empty());
    EXPECT_GE(game.elapsed_time() - last_consumption, 30.0f - 0.25f);
}

TEST_F(RirivirTest, ATargetOfNoneCompletesAtOnceAndTheColumnsSlideAway) {
    Config c;
    c.target = "0";
    Ririvir& game = begin(c);
    EXPECT_TRUE(game.is_complete());
    frame();
    EXPECT_EQ(game.lines().size(), 5u);
    EXPECT_EQ(game.element_at({0, 0}), nullptr);
    play(2.0f);
    // Even columns slide down, odd ones up, and stay out of the board.
    const auto& first = *game.lines().front();
    EXPECT_EQ(first.offset, float(top + 4 * cell));
    EXPECT_EQ(game.lines().back()->offset, float(top + 4 * cell));
}

TEST_F(RirivirTest, GeneratedBoardsHoldNoGroupAndAtLeastOneMove) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        os::srand(seed);
        Ririvir& game = begin();
        const std::vector<int> kinds = game.kinds();
        ASSERT_FALSE(has_group(kinds, 4, 5, 3)) << "seed " << seed;
        ASSERT_TRUE(has_move_by_search(kinds, 4, 5, 3)) << "seed " << seed;
    }
}

// Drawing.

TEST_F(RirivirTest, TheBoardDrawsItsKindsAHeldRowWrapsAndALinedUpRunLightsUp) {
    Ririvir& game = begin();
    game.set_board(board_a);
    frame();
    draw(400, 300);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(drawn(centre(x, y).x, centre(x, y).y),
                      kind_colours[board_a[std::size_t(y * 5 + x)]])
                << x << "," << y;
    // Outside the board nothing is drawn.
    EXPECT_EQ(drawn(left - 3, top + 10), 0u);

    // Two cells (two fifths of the board) to the left: the first two show again at the right.
    drag(centre(2, 1), -100, 0);
    draw(400, 300);
    const int row = centre(0, 1).y;
    EXPECT_EQ(drawn(centre(0, 1).x, row), kind_colours[board_a[5 + 2]]);
    EXPECT_EQ(drawn(centre(3, 1).x, row), kind_colours[board_a[5 + 0]]);
    EXPECT_EQ(drawn(centre(4, 1).x, row), kind_colours[board_a[5 + 1]]);
    EXPECT_EQ(drawn(left + 5 * cell + 3, row), 0u);
    release_select();
    ASSERT_TRUE(settle());

    // Held 5 px short of one cell right: the run of kind 4 across column 2 lights up, the held
    // element that completes it too, and nothing else.
    drag(centre(1, 1), 45, 0);
    frame();
    draw(400, 300);
    EXPECT_EQ(drawn(centre(2, 0).x, centre(2, 0).y), active_colour);
    EXPECT_EQ(drawn(centre(2, 2).x, centre(2, 2).y), active_colour);
    EXPECT_EQ(drawn(centre(2, 1).x - 5, row), active_colour);
    EXPECT_EQ(drawn(centre(0, 0).x, centre(0, 0).y), kind_colours[board_a[0]]);
    EXPECT_EQ(drawn(centre(3, 2).x, centre(3, 2).y), kind_colours[board_a[13]]);
    release_select();
    ASSERT_TRUE(settle());
}

TEST_F(RirivirTest, ALineSetsOffTowardItsTargetAndKeepsThatDirection) {
    Ririvir& game = begin();
    struct Case {
        float from;
        float sign;
    };
    for (const Case& c : {Case{float(left - 80), 1.0f}, Case{float(left + 80), -1.0f}}) {
        ririvir::RirivirLine line(&game, false);
        line.offset = c.from;
        line.start_move(0, true);
        EXPECT_GT(line.mover.speed * c.sign, 0.0f) << c.from;
        line.update(frame_dt);
        EXPECT_GT((line.offset - c.from) * c.sign, 0.0f) << c.from;
        // Carried past the target by hand, it goes on the way it set off.
        const float past = float(left) + 80 * c.sign;
        line.offset = past;
        line.update(frame_dt);
        EXPECT_GT(line.mover.speed * c.sign, 0.0f);
        EXPECT_GT((line.offset - past) * c.sign, 0.0f) << c.from;
    }
}

#ifdef TARVO_DEMOCONTENT
TEST_F(RirivirTest, TheDemoNodeLoadsEveryPictureAndDrawsItsBoard) {
    TempFolder demo("tarvo-ririvir-demo");
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    std::filesystem::current_path(demo.path());
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    settings = boost::make_shared<RirivirSettings>();
    load_settings(*settings, "demo/ririvir");
    EXPECT_EQ(settings->refusal(), "");
    EXPECT_EQ(settings->element_kinds.size(), 5u);
    ririvir = std::make_unique<Ririvir>();
    start(*ririvir, settings);
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
    frame();
    const math::RectI board = ririvir->board_rect();
    draw(1024, 768);
    // Each cell shows its gem over a board tile.
    for (int y = 0; y < settings->rows; ++y)
        for (int x = 0; x < settings->columns; ++x) {
            const math::Point2<int> at = ririvir->cell_position({x, y});
            EXPECT_EQ(drawn(at.x + 2, at.y + 2) >> 24, 0xFFu) << x << "," << y;
            EXPECT_NE(drawn(at.x + 32, at.y + 32), drawn(at.x + 2, at.y + 2)) << x << "," << y;
        }
    EXPECT_EQ(drawn(board.left - 2, board.top + 10), 0u);
    EXPECT_EQ(drawn(board.right + 1, board.top + 10), 0u);
}

// The demo board played to its win as a player would: each move the first row or column that,
// turned by whole cells, lines three up across itself, dragged in steps (to the right or down,
// or the other way round the ring) and let go a few pixels off its place, with frames of
// uneven length. After every move the board is full again and takes the next press.
TEST_F(RirivirTest, TheDemoBoardIsPlayedToItsWinAndRefillsAfterEveryMove) {
    TempFolder demo("tarvo-ririvir-demo-play");
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    std::filesystem::current_path(demo.path());
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    const float steps[] = {1.0f / 60, 0.05f, 0.12f, 0.2f};
    int tick = 0;
    const auto step = [&] { frame(steps[tick++ % 4]); };
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        os::srand(seed);
        settings = boost::make_shared<RirivirSettings>();
        load_settings(*settings, "demo/ririvir");
        ririvir = std::make_unique<Ririvir>();
        start(*ririvir, settings);
        Ririvir& game = *ririvir;
        const int rows = settings->rows, columns = settings->columns, w = settings->element_size.x;
        const bool back = seed % 2 == 0;
        const int off = int(seed) * 3 - 7;
        for (int turn = 0; turn < 60 && !game.is_complete(); ++turn) {
            SCOPED_TRACE(turn);
            if (game.need_shuffle()) {
                game.shuffle();
                continue;
            }
            const std::vector<int> kinds = game.kinds();
            ASSERT_EQ(std::count(kinds.begin(), kinds.end(), -1), 0) << "a hole after the fall";
            const unsigned before = game.consumed_count();
            // Every turn of every line; the first whose release shows a preview is played.
            bool played = false;
            for (int line = 0; line < rows + columns && !played; ++line) {
                const bool row = line < rows;
                const int length = row ? columns : rows;
                for (int s = 1; s < length && !played; ++s) {
                    std::vector<int> turned = kinds;
                    for (int i = 0; i < length; ++i) {
                        const int from = row ? line * columns + i : i * columns + (line - rows);
                        const int j = (i + s) % length;
                        const int to = row ? line * columns + j : j * columns + (line - rows);
                        turned[std::size_t(to)] = kinds[std::size_t(from)];
                    }
                    if (!has_group(turned, rows, columns, 3))
                        continue;
                    const math::Point2<int> from = game.cell_position(
                        row ? math::Point2<int>(0, line) : math::Point2<int>(line - rows, 0));
                    const int by = (back ? s - length : s) * w + off;
                    move(from.x + w / 2, from.y + w / 2);
                    press_select();
                    step();
                    for (int q = 1; q <= 8; ++q) {
                        move(from.x + w / 2 + (row ? by * q / 8 : 0),
                             from.y + w / 2 + (row ? 0 : by * q / 8));
                        step();
                    }
                    played = !game.preview().empty();
                    release_select();
                    for (int n = 0; n < 600 && !(game.lines().empty() && !game.consuming()); ++n)
                        step();
                    if (game.is_complete())
                        break;
                    ASSERT_TRUE(game.lines().empty() && !game.consuming()) << "the board froze";
                }
            }
            ASSERT_TRUE(played || game.is_complete());
            EXPECT_TRUE(game.is_complete() || game.consumed_count() >= before + 3);
        }
        EXPECT_TRUE(game.is_complete()) << game.consumed_count();
    }
}
#endif

} // namespace
} // namespace tarvo::test
