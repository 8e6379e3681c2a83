// The pipe on the mini-game harness: its settings and what they refuse, the board it deals
// and reshuffles, turning with its queue, lift and strips with and without 3D, the flow that
// resting elements carry, the activation overlay and the board as drawn.
#include "minigames/Pipe/Pipe.h"

#include "platform/os/Random.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using pipe::PipeConnection;
using pipe::PipeElement;
using pipe::PipeSettings;

// The five colours differ, so one pixel read back from the screen tells which image was drawn
// there.
constexpr std::uint32_t pipe_colour = 0xFF3060C0;
constexpr std::uint32_t open_side = 0xFF101010;
constexpr std::uint32_t lit = 0xFFFFFF00;
constexpr std::uint32_t lifted = 0xFF00C000;
constexpr std::uint32_t strip_colour = 0xFFC000C0;

// Cells of 20 x 20 from (40, 30). Kinds: "end" has an open end up, "line" a passage up-down,
// "back" the same passage written down-up, "corner" up-right, "cross" up-down and left-right,
// "tee" up-down with an open end right.
// A cell is written "kind" (turnable) or "kind@situation".
struct Board {
    int rows = 1;
    int columns = 3;
    // Row by row from the top left. The list may be shorter than the board; the cells left over
    // then get no node in the XML.
    std::vector<std::string> cells;
    // (row;column, row;column)
    std::vector<std::pair<std::string, std::string>> need;
};

// One letter in a connection is an open end, two letters are a passage between those sides. The
// order matters: tests refer to the kinds by index, "end" being 0 and "cross" 4.
const char* const kinds_xml =
    "<element0 id=\"end\" rows_in_animations=\"2\" animation_time=\"0.2\" connection0=\"U\"/>"
    "<element1 id=\"line\" rows_in_animations=\"2\" animation_time=\"0.2\" connection0=\"UD\"/>"
    "<element2 id=\"back\" rows_in_animations=\"2\" animation_time=\"0.2\" connection0=\"DU\"/>"
    "<element3 id=\"corner\" rows_in_animations=\"2\" animation_time=\"0.2\" "
    "connection0=\"UR\"/>"
    "<element4 id=\"cross\" rows_in_animations=\"2\" animation_time=\"0.2\" connection0=\"UD\" "
    "connection1=\"LR\"/>"
    "<element5 id=\"tee\" rows_in_animations=\"2\" animation_time=\"0.2\" connection0=\"UD\" "
    "connection1=\"R\"/>";

// Builds the whole settings file for one board. Kinds and size can be replaced, so that a test can
// spoil one value and keep the rest valid.
std::string board_xml(const Board& b, const std::string& kinds = kinds_xml,
                      const std::string& size = "20;20") {
    std::string text = "<mini_games><pipe><elements size=\"" + size +
                       "\" time_up=\"0.1\" time_down=\"0.1\" time_activation=\"0.5\">" + kinds +
                       "</elements></pipe><test><pipe><board pos=\"40;30\" rows_cols=\"" +
                       std::to_string(b.rows) + ";" + std::to_string(b.columns) +
                       "\" cells_images_dir=\"cells\">";
    // The nodes are numbered from 0 without a gap, since reading stops at the first incomplete
    // pair.
    for (std::size_t n = 0; n < b.need.size(); ++n)
        text += "<need_connect" + std::to_string(n) + " cell0=\"" + b.need[n].first +
                "\" cell1=\"" + b.need[n].second + "\"/>";
    for (std::size_t i = 0; i < b.cells.size(); ++i) {
        const std::string& spec = b.cells[i];
        const auto at = spec.find('@');
        // The index becomes row and column: on a board three wide, index 4 is cell_1_1. Without an
        // '@', find gives npos and substr returns the whole text as the kind.
        text += "<cell_" + std::to_string(int(i) / b.columns) + "_" +
                std::to_string(int(i) % b.columns) + " element_id=\"" + spec.substr(0, at) + "\"";
        // The attribute is left out, not written as a default, because its presence is what fixes
        // a cell.
        if (at != std::string::npos)
            text += " situation=\"" + spec.substr(at + 1) + "\"";
        text += "/>";
    }
    return text + "</board></pipe></test></mini_games>";
}

// end@1 -> line -> end@3: joined when the line lies across.
const Board across = {1, 3, {"end@1", "line", "end@3"}, {{"0;0", "0;2"}}};

// Each test describes a board in a few words and starts it with begin(), which may be called
// several times in one test. Elements are then reached by column and row through at(), and turned
// by clicks or set directly.
class PipeTest : public MiniGameHarness {
protected:
    void SetUp() override {
        MiniGameHarness::SetUp();
        for (const char* kind : {"end", "line", "back", "corner", "cross", "tee"}) {
            // The images are found by name: the kind, then "_down", "_activation", "_up" or a
            // strip number.
            const std::string stem = std::string("cells/") + kind;
            // The up side dark, so that the drawn turn shows.
            write_image(stem + "_down", 20, 20,
                        [](int, int y) { return y < 4 ? open_side : pipe_colour; });
            write_image(stem + "_activation", 20, 20, lit);
            // Larger than the 20 x 20 cell, as the picture of a lifted piece.
            write_image(stem + "_up", 24, 24, lifted);
            // A strip of 20 x 40 holds two 20 x 20 pictures one above the other, which fits the
            // rows_in_animations of 2 in the kinds.
            for (int n = 0; n < 4; ++n)
                write_image(stem + "_" + std::to_string(n), 20, 40, strip_colour);
        }
        write_sound("data/sound/game/pipe/rotation");
    }

    // Replaces the previous pipe, so element references taken before this call must not be used
    // after it.
    PipeConnection& begin(const Board& board, unsigned seed = 3) {
        set_settings_xml(board_xml(board));
        settings = boost::make_shared<PipeSettings>();
        load_settings(*settings, "test/pipe");
        pipe = std::make_unique<PipeConnection>();
        // Seeded right before the start, so the deal's random numbers are the first ones drawn
        // from the seed. Tests that count draws rely on this order.
        os::srand(seed);
        start(*pipe, settings);
        return *pipe;
    }
    // Column first, while the XML writes row first.
    PipeElement& at(int column, int row = 0) const {
        return *pipe->element_at(math::Point2<int>(column, row));
    }
    // The board starts at (40, 30) with cells of 20, so (50, 40) is the centre of the first cell.
    // The context flag stands for the other mouse button.
    void click_cell(int column, int row = 0, bool context = false) {
        click(50 + 20 * column, 40 + 20 * row, context);
    }
    // Frames until the element rests; the states it went through after each frame.
    std::vector<int> rest(const PipeElement& e) {
        // Runs at least one frame even when the element already rests, so the list is not empty.
        // The limit of 300 frames ends the wait for an element that never settles.
        std::vector<int> states;
        for (int n = 0; n < 300 && (e.state != pipe::idle || states.empty()); ++n) {
            frame();
            states.push_back(e.state);
        }
        return states;
    }
    static bool seen(const std::vector<int>& states, int state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    }

    boost::shared_ptr<PipeSettings> settings;
    std::unique_ptr<PipeConnection> pipe;
};

// Only three of the six cells are written, and one of those names an unknown kind, so the
// fallbacks are read along with the valid values. A seventh kind repeats the id "line" to show
// which of the two is found.
TEST_F(PipeTest, TheSettingsReadTheBoardTheKindsAndTheCells) {
    Board b{2, 3, {"cross@2", "nothing", "line"}, {{"0;2", "1;0"}, {"1;1", "0;0"}}};
    std::string xml =
        board_xml(b, std::string(kinds_xml) + "<element6 id=\"line\" rows_in_animations=\"3\" "
                                              "animation_time=\"0.5\" connection0=\"LRU\"/>");
    // A pair without its second cell ends the list.
    xml.replace(xml.find("<cell_0_0"), 0, "<need_connect2 cell0=\"0;1\"/>");
    // By now the text also holds a third pair with one cell only, put in before the first cell
    // node.
    set_settings_xml(xml);
    PipeSettings s;
    load_settings(s, "test/pipe");
    EXPECT_EQ(s.board_position, math::Point2<int>(40, 30));
    EXPECT_EQ(s.rows, 2);
    EXPECT_EQ(s.columns, 3);
    EXPECT_EQ(s.cells_images_dir, "cells");
    EXPECT_EQ(s.element_size, math::Point2<int>(20, 20));
    EXPECT_FLOAT_EQ(s.time_activation, 0.5f);
    ASSERT_EQ(s.required_connections.size(), 2u);
    // The text "0;2" is row 0, column 2, and becomes the point (2, 0).
    EXPECT_EQ(s.required_connections[0].first, math::Point2<int>(2, 0)) << "row;column read";
    EXPECT_EQ(s.required_connections[0].second, math::Point2<int>(0, 1));
    ASSERT_EQ(s.element_kinds.size(), 7u);
    EXPECT_EQ(s.element_kinds[4].passages.size(), 2u);
    EXPECT_EQ(s.element_kinds[0].open_ends, std::vector<int>{pipe::up});
    EXPECT_EQ(s.element_kinds[6].passages,
              (std::vector<std::pair<int, int>>{{pipe::left, pipe::right}}))
        << "letters after the second are ignored";
    // Two rows of three: the list has an entry for each cell of the board, whether it was written
    // or not.
    ASSERT_EQ(s.cells.size(), 6u);
    EXPECT_EQ(s.cells[0].kind, 4);
    EXPECT_EQ(s.cells[0].situation, 2);
    EXPECT_EQ(s.cells[1].kind, 0) << "an unknown id takes the first kind";
    EXPECT_EQ(s.cells[2].kind, 6) << "the later of two kinds with one id holds it";
    // No situation was given, which the settings keep as -1; 0 would mean a cell fixed upright.
    EXPECT_EQ(s.cells[2].situation, -1);
    EXPECT_EQ(s.cells[5].kind, 0) << "a cell without a node takes the first kind";
}

TEST_F(PipeTest, SettingsTheGameCannotRunOnAreRefusedNamingTheFileAndTheKey) {
    const std::string good = kinds_xml;
    // Each case spoils one thing and names the key that the error must point to. Among them are a
    // letter that is no side, even in second place, an empty kind list, a pair cell in row 1 of a
    // one-row board, a negative row count, a situation of 99 and a size of 1e20 that fits no int.
    const struct {
        std::string kinds;
        std::string size;
        Board board;
        std::string key;
    } cases[] = {
        {"<element0 id=\"end\" rows_in_animations=\"2\" connection0=\"X\"/>", "20;20", across,
         "pipe/elements/element0/@connection0"},
        {"<element0 id=\"end\" rows_in_animations=\"2\" connection0=\"UQ\"/>", "20;20", across,
         "pipe/elements/element0/@connection0"},
        {good, "0;20", across, "pipe/elements/@size"},
        {good, "", across, "pipe/elements/@size"},
        {"<element0 id=\"end\" rows_in_animations=\"0\" connection0=\"U\"/>", "20;20", across,
         "pipe/elements/element0/@rows_in_animations"},
        {"", "20;20", across, "pipe/elements/element0/@id"},
        {good, "20;20", Board{1, 3, {}, {{"0;0", "1;0"}}}, "test/pipe/board/need_connect0/@cell1"},
        {good, "20;20", Board{1, 100000, {}, {}}, "test/pipe/board/@rows_cols"},
        {good, "20;20", Board{-1, 3, {}, {}}, "test/pipe/board/@rows_cols"},
        {good, "20;20", Board{1, 3, {}, {{"0;-1", "0;0"}}}, "test/pipe/board/need_connect0/@cell0"},
        {good, "20;20", Board{1, 2, {"line@99", "line"}, {}},
         "test/pipe/board/cell_0_0/@situation"},
        {good, "20;20", Board{1, 2, {"line", "line@-7"}, {}},
         "test/pipe/board/cell_0_1/@situation"},
        {good, "1e20;20", across, "pipe/elements/@size"},
    };
    for (const auto& c : cases) {
        set_settings_xml(board_xml(c.board, c.kinds, c.size));
        // Fresh settings for each case, so nothing read in an earlier one can hide a missing
        // value.
        PipeSettings s;
        try {
            load_settings(s, "test/pipe");
            ADD_FAILURE() << c.key << ": loaded";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("mini_games.xml"), std::string::npos) << what;
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file name and the key, as in "mini_games.xml: pipe/elements/@size: ".
            EXPECT_EQ(what.rfind("mini_games.xml: " + c.key + ": ", 0), 0u) << what;
        }
    }
}

// Without pairs nothing is left to join, so the board counts as solved after any deal and the
// reshuffling runs to its limit.
TEST_F(PipeTest, ABoardWithoutPairsIsCompleteAfterItsTenReshuffles) {
    begin(Board{1, 2, {"line", "line"}, {}}, 5);
    EXPECT_TRUE(pipe->is_complete());
    // The next random number marks how far the generator has been used. Replaying the seed with
    // the expected number of draws must lead to the same number: 2 + 10 * 2 = 22.
    const int next = os::rand();
    os::srand(5);
    for (int n = 0; n < 2 + 10 * 2; ++n)
        os::rand();
    EXPECT_EQ(os::rand(), next) << "two deals, then ten reshuffles of both cells";
}

TEST_F(PipeTest, ASolvedStartIsReshuffledAtMostTenTimes) {
    // Every situation of a cross joins the ends: the board stays solved through ten reshuffles.
    begin(Board{1, 3, {"end@1", "cross", "end@3"}, {{"0;0", "0;2"}}}, 9);
    EXPECT_TRUE(pipe->is_complete());
    const int next = os::rand();
    os::srand(9);
    // Only the cross is turnable and the fixed ends draw nothing: one number for the deal and ten
    // for the reshuffles.
    for (int n = 0; n < 11; ++n)
        os::rand();
    EXPECT_EQ(os::rand(), next);

    int solved_deals = 0;
    // A reshuffle solves this board about half the time, so ten in a row could still leave it
    // solved, if rarely. Fixed seeds keep the result the same on every run.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        os::srand(seed);
        // The first number drawn from the seed decides the middle cell. An odd one lays the line
        // across at 1 or 3, which is a solved deal. begin() then seeds again, so this look ahead
        // does not disturb the game.
        solved_deals += os::rand() % 2;
        begin(across, seed);
        EXPECT_FALSE(pipe->is_complete()) << "seed " << seed;
    }
    // Without a solved deal among the seeds, the loop above would pass without ever testing a
    // reshuffle.
    EXPECT_GT(solved_deals, 0) << "some deals came out solved and were dealt again";
}

TEST_F(PipeTest, AFixedCellNeverTurnsYetCarriesTheFlowAndLights) {
    begin(Board{1, 3, {"end@1", "line@1", "end@3"}, {{"0;0", "0;2"}}});
    EXPECT_TRUE(pipe->is_complete());
    // The centre of the middle cell, which is fixed at situation 1.
    move(70, 40);
    frame();
    EXPECT_EQ(cursors.back(), "") << "no hand over a fixed cell";
    EXPECT_FALSE(at(1).request_turn(0));
    // Both buttons are tried, since they take different paths: one turns clockwise, the other
    // counter-clockwise or empties the queue.
    click_cell(1);
    click_cell(1, 0, true);
    frame();
    EXPECT_EQ(at(1).state, pipe::idle);
    EXPECT_EQ(at(1).situation, 1);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(tutor_postpones, 0);
    // Longer than the 0.5 s of time_activation, so the fade has reached its end.
    play(0.6f);
    EXPECT_FLOAT_EQ(at(1).activation_level, 255);
    draw(200, 100);
    EXPECT_EQ(drawn(70, 40), lit) << "the overlay on the fixed cell";
    // The lifted picture is wider than the cell, which covers x 60 to 79, so the scan also takes
    // in a few pixels on either side.
    for (int x = 58; x < 84; ++x)
        EXPECT_NE(drawn(x, 40), lifted) << "no lift drawn";
}

// A click does something different in each state: it starts a turn at rest, is ignored while the
// piece lifts or lowers, and joins the queue while it turns. The test goes through the states in
// that order, once with 3D and once without.
TEST_F(PipeTest, ClicksQueueUpToThreeTurnsTheOtherButtonEmptiesTheQueue) {
    for (const bool accelerated : {true, false}) {
        SCOPED_TRACE(accelerated ? "3D" : "no 3D");
        app.mIs3D = accelerated;
        begin(Board{1, 1, {"line"}, {}});
        PipeElement& e = at(0);
        const int start = e.situation;
        // Sounds and postponements add up over both rounds of the loop, so the checks compare with
        // the counts taken here.
        const std::size_t sounds_before = played().size();
        const int postpones_before = tutor_postpones;
        move(50, 40);
        frame();
        EXPECT_EQ(cursors.back(), "hand");
        click_cell(0);
        EXPECT_EQ(e.state, pipe::lifting);
        EXPECT_EQ(played().size(), sounds_before + 1);
        EXPECT_EQ(tutor_postpones, postpones_before + 1);
        // Without 3D the element also enters lifting on the click but leaves it within the next
        // frame, so the clicks during the lift are tried with 3D only.
        if (accelerated) {
            click_cell(0);
            EXPECT_EQ(e.state, pipe::lifting);
            EXPECT_EQ(e.queued_turns, 0) << "a click while lifting is ignored";
        }
        while (e.state == pipe::lifting)
            frame();
        ASSERT_EQ(e.state, pipe::turning);
        EXPECT_EQ(cursors.back(), "") << "no hand while it moves";
        for (int n = 0; n < 4; ++n)
            click_cell(0);
        EXPECT_EQ(e.queued_turns, 3) << "the fourth click is ignored";
        // During a turn the other button drops the waiting turns and asks for none of its own; the
        // turn under way goes on.
        click_cell(0, 0, true);
        EXPECT_EQ(e.queued_turns, 0) << "the other button empties the queue";
        click_cell(0);
        click_cell(0);
        EXPECT_EQ(e.queued_turns, 2);
        EXPECT_EQ(played().size(), sounds_before + 1) << "queued turns play no sound";
        // Queued turns follow one another without lowering in between, so this loop lasts through
        // all three.
        while (e.state == pipe::turning)
            frame();
        if (accelerated) {
            ASSERT_EQ(e.state, pipe::lowering);
            EXPECT_FALSE(e.request_turn(0)) << "a click while lowering is ignored";
        }
        rest(e);
        // One turn from the first click and two from the queue. With a start of 2 that gives 5,
        // which wraps to 1.
        EXPECT_EQ(e.situation, pipe::wrap(start + 3));
    }
}

TEST_F(PipeTest, ATurnWithAndWithout3DShowsItsPhases) {
    for (const bool accelerated : {true, false}) {
        SCOPED_TRACE(accelerated ? "3D" : "no 3D");
        app.mIs3D = accelerated;
        begin(Board{1, 1, {"line"}, {}});
        PipeElement& e = at(0);
        const int start = e.situation;
        // At rest the other button starts a counter-clockwise turn, hence the start - 1 below;
        // from 0 that wraps to 3.
        click_cell(0, 0, true);
        bool lift_drawn = false;
        std::vector<int> states;
        // The empty check forces a first frame. States are recorded after each frame, so a lifting
        // state that ends within one frame is not seen; that is the case without 3D.
        while (states.empty() || e.state != pipe::idle) {
            frame();
            states.push_back(e.state);
            draw(200, 100);
            lift_drawn = lift_drawn || drawn(50, 40) == lifted;
            // All four strips share one colour, so this proves that a strip is drawn during the
            // turn, not which one.
            if (e.state == pipe::turning) {
                EXPECT_EQ(drawn(50, 40), strip_colour);
            }
            // Stops the test if the element never comes to rest.
            ASSERT_LT(states.size(), 300u);
        }
        EXPECT_EQ(seen(states, pipe::lifting), accelerated);
        EXPECT_EQ(seen(states, pipe::lowering), accelerated);
        EXPECT_EQ(lift_drawn, accelerated);
        EXPECT_TRUE(seen(states, pipe::turning));
        EXPECT_GE(std::count(states.begin(), states.end(), int(pipe::turning)), 10)
            << "the strip plays its 0.2 s";
        EXPECT_EQ(e.situation, pipe::wrap(start - 1));
    }
}

TEST_F(PipeTest, MovingElementsBlockTheFlowButAMovingSourceDoesNot) {
    begin(across);
    // Set directly, after the deal: this solves the board without a click and without being
    // reshuffled.
    at(1).situation = 1;
    ASSERT_TRUE(pipe->is_complete());
    click_cell(1);
    // The first check comes before any frame, when the line has only begun to lift: the flow
    // breaks at once on the click. Afterwards the line stands upright at 2, so the board stays
    // unsolved at rest as well.
    for (int n = 0; n < 300 && at(1).state != pipe::idle; ++n) {
        EXPECT_FALSE(pipe->is_complete()) << "state " << at(1).state;
        frame();
    }
    EXPECT_EQ(at(1).situation, 2);
    EXPECT_FALSE(pipe->is_complete());

    // A turnable source facing down; a counter-clockwise turn faces it right.
    begin(Board{1, 3, {"end", "line@1", "end@3"}, {{"0;0", "0;2"}}});
    // Situations count quarter turns clockwise: 0 faces up, 1 right, 2 down and 3 left. From 2 a
    // counter-clockwise turn leads to 1, towards the line.
    at(0).situation = 2;
    EXPECT_FALSE(pipe->is_complete());
    click_cell(0, 0, true);
    // Waits for the turn proper, because the situation changes when the strip starts and not on
    // the click.
    while (at(0).state == pipe::lifting)
        frame();
    ASSERT_EQ(at(0).state, pipe::turning);
    EXPECT_EQ(at(0).situation, 1) << "lowered before the strip plays backwards";
    EXPECT_TRUE(pipe->is_complete()) << "the source need not rest";
    rest(at(0));
    EXPECT_TRUE(pipe->is_complete());
}

TEST_F(PipeTest, TargetsLightAtOnceOtherConnectedCellsFadeIn) {
    begin(Board{1, 3, {"end@1", "line@1", "end@3"}, {{"0;0", "0;2"}}});
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(at(c).activation_level, 0);
    // One frame of 0.1 s out of a fade of 0.5 s gives a fifth of 255, that is 51. The target skips
    // the fade.
    frame(0.1f);
    EXPECT_FLOAT_EQ(at(2).activation_level, 255) << "the target at once";
    EXPECT_FLOAT_EQ(at(1).activation_level, 0.1f * 255 / 0.5f) << "the passage fades in";
    EXPECT_EQ(at(0).activation_level, 0) << "the flow never comes back into the source";
    draw(200, 100);
    EXPECT_EQ(drawn(90, 45), lit);
    // With a level of 51 the overlay is mostly transparent, so the pixel is a mix of the pipe
    // colour and the lit colour and equals neither.
    const std::uint32_t middle = drawn(70, 45);
    EXPECT_NE(middle, lit) << "drawn with its level as alpha";
    EXPECT_NE(middle, pipe_colour);
    // Makes 0.6 s in all, more than the fade takes; the level must stop at 255.
    play(0.5f);
    EXPECT_FLOAT_EQ(at(1).activation_level, 255);
}

TEST_F(PipeTest, TheFlowWalk) {
    // The flow leaves the first cell of a pair by its open end, and the second must receive it at
    // an open end of its own. In the 2 x 2 case it goes right from the tee, down, left and up
    // through the three corners and back into the tee from below. All four cells are connected,
    // yet the target is a corner without an open end, so the pair is not joined.
    const struct {
        const char* name;
        Board board;
        bool complete;
        // Row-major, "X" for a connected cell.
        const char* connected;
    } cases[] = {
        {"joined across", {1, 3, {"end@1", "line@1", "end@3"}, {{"0;0", "0;2"}}}, true, ".XX"},
        {"a passage written backwards",
         {1, 3, {"end@1", "back@1", "end@3"}, {{"0;0", "0;2"}}},
         true,
         ".XX"},
        {"a line standing up stops it",
         {1, 3, {"end@1", "line@0", "end@3"}, {{"0;0", "0;2"}}},
         false,
         "..."},
        {"a target facing away",
         {1, 3, {"end@1", "line@1", "end@0"}, {{"0;0", "0;2"}}},
         false,
         ".X."},
        {"a target without an open end passes the flow on",
         {1, 4, {"end@1", "line@1", "line@1", "end@3"}, {{"0;0", "0;2"}}},
         false,
         ".XXX"},
        {"a source facing off the board",
         {1, 2, {"end@3", "end@3"}, {{"0;0", "0;1"}}},
         false,
         ".."},
        {"the flow comes back into the source",
         {2, 2, {"tee@0", "corner@2", "corner@0", "corner@3"}, {{"0;0", "1;1"}}},
         false,
         "XXXX"},
        {"a second pair must join too",
         {1, 4, {"end@1", "end@3", "end@1", "line@0"}, {{"0;0", "0;1"}, {"0;2", "0;3"}}},
         false,
         ".X.."},
        {"no pairs", {1, 1, {"line"}, {}}, true, "."},
    };
    // Every cell of the boards with pairs is fixed, so neither the deal nor a reshuffle can change
    // what a case describes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.board);
        EXPECT_EQ(pipe->is_complete(), c.complete);
        // Read right after the start, without a frame: the walk depends on the situations, not on
        // how far the overlay has faded in.
        const std::vector<bool> all = pipe->connected_cells();
        std::string text;
        for (int r = 0; r < c.board.rows; ++r)
            for (int col = 0; col < c.board.columns; ++col) {
                // The same question is answered in two ways, by one set for the whole board and by
                // a walk for this cell, and the two must not drift apart. Row 1, column 0 of a
                // board two wide is index 2 in the set.
                const bool one = pipe->is_cell_connected({col, r});
                EXPECT_EQ(all[std::size_t(r * c.board.columns + col)], one)
                    << "the set at once agrees with the cell's own walk at " << col << "," << r;
                text += one ? "X" : ".";
            }
        EXPECT_EQ(text, c.connected);
    }
}

TEST_F(PipeTest, TheBoardAsDrawnAtTheStartAndSolved) {
    begin(across);
    // An unsolved deal leaves the line at 0 or 2. Setting 0 puts its dark side on top, so the
    // pixel at y = 31 has a known colour.
    at(1).situation = 0;
    frame();
    draw(200, 100);
    // The dark open side of each end faces where its situation turns it.
    EXPECT_EQ(drawn(58, 40), open_side) << "source open to the right";
    EXPECT_EQ(drawn(50, 40), pipe_colour);
    EXPECT_EQ(drawn(81, 40), open_side) << "target open to the left";
    EXPECT_EQ(drawn(70, 31), open_side) << "the line stands up";
    // Five pixels below the middle of the row, clear of the dark band in all three cells.
    EXPECT_EQ(drawn(70, 45), pipe_colour) << "nothing lit at the start";
    EXPECT_EQ(drawn(90, 45), pipe_colour);
    EXPECT_EQ(drawn(30, 40), 0u) << "nothing outside the board";

    // Turns the line from 0 to 1, which joins the two ends.
    click_cell(1);
    rest(at(1));
    ASSERT_TRUE(pipe->is_complete());
    // Long enough for the line's overlay to become fully opaque, so the lit colour can be compared
    // exactly.
    play(0.6f);
    draw(200, 100);
    EXPECT_EQ(drawn(90, 45), lit);
    EXPECT_EQ(drawn(70, 45), lit);
    EXPECT_EQ(drawn(50, 45), pipe_colour) << "the source is not lit";
    // The source keeps its dark side visible, which an overlay would have covered.
    EXPECT_EQ(drawn(58, 40), open_side);
}

} // namespace
} // namespace tarvo::test
