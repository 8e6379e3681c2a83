// The restore-places game on the mini-game harness: iterations judged by pairing items with
// marks, the normal mode using up the points of "complete.a3d", the random mode counting
// successes, marks anywhere on the screen, and a board without places.
#include "tests/minigame_restore_places/RestorePlacesFixture.h"

#include "popcap/Skin.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace tarvo::test {
namespace {

using restore_places::RestorePlacesUserMark;
using restore_places::state_game_complete;
using restore_places::state_iteration_complete;
using restore_places::state_show_items;
using restore_places::state_user_input;

// Tests set the content and the node's fields first, since begin() reads them when it builds the
// game. They then take each round through until_input(), the marks and past_showing_time(). An
// iteration is judged by the click that places as many marks as there are items, so the state can
// be checked straight after mark_items() without another frame.
class RestorePlacesTest : public RestorePlacesFixture {
protected:
    // One number for each mark in the order they were placed: 1 for the success form, 0 for the
    // fail form.
    std::vector<int> shown_results() const {
        std::vector<int> shown;
        for (const auto& m : places->user_marks())
            shown.push_back(m->shown());
        return shown;
    }
};

TEST_F(RestorePlacesTest, ItemsPlayBeforeTheMarksAndClicksBeforeThatAreIgnored) {
    begin();
    ASSERT_EQ(places->items_num(), 2u);
    EXPECT_EQ(places->state(), state_show_items);
    mark(100, 100);
    EXPECT_EQ(places->user_marks_num(), 0u) << "no mark while the items play";
    until_input();
    EXPECT_EQ(cursors.back(), "hand");
    mark(100, 100);
    EXPECT_EQ(places->user_marks_num(), 1u);
    // Two items need two marks, so a single one leaves the iteration open.
    EXPECT_EQ(places->state(), state_user_input);
    // One sound for two clicks: the click ignored earlier was silent as well.
    EXPECT_EQ(played().size(), 1u) << "the mark's sound";
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

// Marks within the permissible error (20) pair with their items whatever their order; 20.5
// pixels off they do not.
TEST_F(RestorePlacesTest, MarksAreJudgedByTheirDistanceFromTheItems) {
    // The places lie at y 100.5, so the offsets give whole rows: 81 is 19.5 away and passes, while
    // 80 and 121 are both 20.5 away and fail. The reversed cases place the first mark by the
    // second item, which pairing in order of placing would get wrong.
    const struct {
        const char* what;
        float dx, dy;
        bool reverse;
        bool success;
    } cases[] = {
        {"on the items, in the opposite order", 0, 0, true, true},
        {"19.5 pixels above each", 0, -19.5f, false, true},
        {"20.5 pixels above each", 0, -20.5f, false, false},
        {"20.5 pixels below each, the other way round", 0, 20.5f, true, false},
    };
    for (const auto& c : cases) {
        // Makes a new game for each case, so the counts start from zero and both points are there
        // again.
        begin();
        until_input();
        mark_items(c.dx, c.dy, c.reverse);
        // Both points found: nothing is left to find.
        EXPECT_EQ(places->state(), c.success ? state_game_complete : state_iteration_complete)
            << c.what;
        EXPECT_EQ(places->iterations(), 1) << c.what;
        EXPECT_EQ(places->successes(), c.success ? 1 : 0) << c.what;
        EXPECT_EQ(shown_results(), std::vector<int>(2, c.success ? 1 : 0)) << c.what;
        // Only a success removes the points it showed. A failure leaves both for the next
        // iteration.
        EXPECT_EQ(places->points().size(), c.success ? 0u : 2u) << c.what;
    }
}

TEST_F(RestorePlacesTest, AFailedIterationShowsItsMarksThenStartsAgain) {
    begin();
    until_input();
    mark_items(0, -20.5f);
    // The result says that the mark has been judged, not that it hit: these marks all missed.
    for (const auto& m : places->user_marks())
        EXPECT_EQ(m->result(), RestorePlacesUserMark::judged);
    // The marks show for 0.5 seconds. This stops at about 0.45, and the next 0.1 goes past the
    // end.
    play(showing_time - 0.05f);
    EXPECT_EQ(places->state(), state_iteration_complete) << "the marks still show";
    EXPECT_EQ(places->user_marks_num(), 2u);
    play(0.1f);
    EXPECT_EQ(places->state(), state_show_items);
    EXPECT_EQ(places->user_marks_num(), 0u) << "a failed iteration's marks go";
    EXPECT_EQ(places->kept_marks_num(), 0u);
    EXPECT_EQ(places->items_num(), 2u) << "the same places again";
    until_input();
    mark_items();
    EXPECT_EQ(places->state(), state_game_complete);
    frame();
    // One success in two iterations. The game is complete although the text asks for 2 successes,
    // because the normal mode ends when its points run out.
    EXPECT_EQ(places->tries_text(), L"1/2 of 2");
}

TEST_F(RestorePlacesTest, FivePointsAtTwoAnIterationAreUsedUpByThreeSuccesses) {
    // Overwrites the two places written by SetUp, which works because the game is only built by
    // the begin() that follows.
    write_content({{50, 50}, {100, 50}, {150, 50}, {200, 50}, {250, 50}});
    begin();
    EXPECT_EQ(places->points().size(), 5u);
    // Five points go as 2, 2 and 1: the last iteration shows what is left instead of a full pair.
    const std::size_t shown[] = {2, 2, 1};
    const std::size_t left[] = {3, 1, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        until_input();
        ASSERT_EQ(places->items_num(), shown[i]);
        for (const auto& item : places->items()) {
            // An item taken from "complete.a3d" carries the index of its point. A random one has
            // -1.
            EXPECT_GE(item->point_index(), 0);
            EXPECT_EQ(std::fmod(item->position().x, 50.0f), 0.0f) << "one of the points";
            EXPECT_EQ(item->position().y, 50.0f);
        }
        mark_items();
        EXPECT_EQ(places->successes(), i + 1);
        EXPECT_EQ(places->points().size(), left[i]);
        // Found marks add up over the rounds: 0 + 2, then 2 + 2, then 4 + 1 = 5.
        EXPECT_EQ(places->kept_marks_num(), 2u * std::size_t(i) + shown[i]);
        if (i < 2) {
            EXPECT_EQ(places->state(), state_iteration_complete);
            past_showing_time();
            // After the first round 2 kept marks and 2 new items make 4 objects, and after the
            // second 4 and 1 make 5.
            EXPECT_EQ(places->objects_num(), places->kept_marks_num() + shown[i + 1])
                << "the found marks stay on the board with the new items";
        }
    }
    EXPECT_EQ(places->state(), state_game_complete);
    // The ending goes in steps that must not overlap: the marks show for their time, the board is
    // cleared, "complete.a3d" plays, and only then is the game complete, with "complete_1.a3d"
    // running on.
    EXPECT_FALSE(places->is_complete()) << "the marks show first";
    past_showing_time();
    EXPECT_EQ(places->objects_num(), 0u) << "the board is cleared for the completion";
    EXPECT_FALSE(places->is_complete()) << "complete.a3d plays";
    play(play_seconds + 0.05f);
    EXPECT_TRUE(places->is_complete());
    EXPECT_GT(places->complete_1_render().time(), 0.0f) << "complete_1.a3d follows";
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(RestorePlacesTest, RandomPlacesCountFailuresInTheTotalOnly) {
    items_num = 1;
    // The box spans x 20 to 120 and y 30 to 80, the limits checked in each round below.
    box = "position=\"20;30\" dimensions=\"100;50\"";
    // The texts node is "generate_random" itself.
    dir.write("texts.xml", "<generate_random><tries>%success%/%success_need% of %total%</tries>"
                           "</generate_random>");
    // The skin is made anew after the texts are replaced and before the game starts, so that its
    // line comes from the new file.
    popcap::destroy_skin();
    popcap::create_skin(&resources);
    begin(true);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        until_input();
        ASSERT_EQ(places->items_num(), 1u);
        const auto item = places->items().front();
        EXPECT_EQ(item->point_index(), -1);
        EXPECT_GE(item->position().x, 20.0f);
        EXPECT_LE(item->position().x, 120.0f);
        EXPECT_GE(item->position().y, 30.0f);
        EXPECT_LE(item->position().y, 80.0f);
        // The first round fails and the next two succeed, which gives 3 iterations and the 2
        // successes the node asks for.
        if (round == 0)
            mark(-40, 500); // off the background: still a mark, far from the item
        else
            mark_items();
        frame();
        // The last round is left where it was judged, so the checks below see the state set by the
        // final mark.
        if (round < 2)
            past_showing_time();
    }
    EXPECT_EQ(places->iterations(), 3);
    EXPECT_EQ(places->successes(), 2);
    EXPECT_EQ(places->tries_text(), L"2/2 of 3");
    EXPECT_EQ(places->state(), state_game_complete);
    EXPECT_EQ(places->kept_marks_num(), 0u) << "random marks never stay";
}

TEST_F(RestorePlacesTest, AMaskPutsRandomPlacesOnItsBrightPixels) {
    items_num = 1;
    // The bright block is 10 by 10 pixels, from 300;200 to 309;209.
    write_image("rp/mask", 400, 300, [](int x, int y) {
        return x >= 300 && x < 310 && y >= 200 && y < 210 ? 0xFFFFFFFFu : 0xFF000000u;
    });
    extra = " iterations_success_need=\"3\" items_dist_min=\"5\" items_positions_mask=\"rp/mask\"";
    // The box lies well away from the bright block, so a place inside the block shows that the
    // mask decides and not the box.
    box = "position=\"0;0\" dimensions=\"50;50\"";
    begin(true);
    // Three successes are needed, so all three rounds get an item of their own, each placed with
    // the minimum distance of 5 in force.
    for (int round = 0; round < 3; ++round) {
        until_input();
        const math::Point2<float> p = places->items().front()->position();
        EXPECT_TRUE(p.x >= 300 && p.x < 310 && p.y >= 200 && p.y < 210) << p.x << ";" << p.y;
        mark_items();
        past_showing_time();
    }
    EXPECT_EQ(places->state(), state_game_complete);
    EXPECT_EQ(log_count("EXPECT"), 0u) << "each iteration starts its distances afresh";
}

TEST_F(RestorePlacesTest, ABoardWithoutPlacesSaysSoOnceAndWaits) {
    const struct {
        const char* what;
        bool points;
        unsigned items;
        const char* report;
    } cases[] = {
        {"complete.a3d without point_0", false, 2, "has no object \"point_0\""},
    };
    for (const auto& c : cases) {
        write_content(c.points ? std::vector<Point>{{100, 100}} : std::vector<Point>{});
        items_num = c.items;
        // The log runs on through the test, so the check for a single line compares with the count
        // taken here.
        const std::size_t before = log_count("EXPECT");
        begin();
        // Long enough for a report made on every frame to show up as more than one line.
        play(3);
        // The board is still in its showing state, so this click must neither place a mark nor
        // move the game on.
        mark(100, 100);
        EXPECT_EQ(places->state(), state_show_items) << c.what;
        EXPECT_EQ(places->items_num(), 0u) << c.what;
        EXPECT_FALSE(places->is_complete()) << c.what;
        EXPECT_EQ(log_count(c.report), 1u) << c.what;
        EXPECT_EQ(log_count("EXPECT") - before, 1u) << c.what << ": " << log_text();
    }
}

// A board whose rounds would wait forever for nothing to find is refused when it is made,
// naming the file and the key.
TEST_F(RestorePlacesTest, ABoardWithNothingToFindIsRefusedNamingTheFileAndTheKey) {
    const struct {
        const char* what;
        unsigned items;
        bool folder;
        const char* error;
    } cases[] = {
        {"no items an iteration", 0, true, "mini_games.xml: test/places/@items_num: gives no item"},
        {"too many items", 1000, true,
         "mini_games.xml: test/places/@items_num: \"1000\" lies outside 0..100"},
        {"no graphics folder", 2, false,
         "mini_games.xml: test/places/@graphics_dir: \"rp\" has no \"complete.a3d\""},
    };
    for (const auto& c : cases) {
        write_content({{100, 100}});
        // The folder goes after the content was written and before begin(), so only "complete.a3d"
        // and its companions are missing while the node still names "rp".
        if (!c.folder)
            std::filesystem::remove_all(dir / "rp");
        items_num = c.items;
        try {
            begin();
            ADD_FAILURE() << "made: " << c.what;
        } catch (const std::runtime_error& e) {
            // Finding the text at position 0 means that the message begins with the file and the
            // key. What follows is left open.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
        // begin() stores the game before starting it, so a refusal during the start leaves an
        // object behind, which must not count as complete. If reading the settings throws first,
        // no new game has been stored.
        if (places) {
            EXPECT_FALSE(places->is_complete()) << c.what;
        }
    }
}

TEST_F(RestorePlacesTest, MissingAnimationsAreReportedAndTheGameGoesOn) {
    // SetUp has already written these files and begin() has not yet loaded them, so the game meets
    // them as missing.
    std::remove((dir / "rp/item.a3d").c_str());
    std::remove((dir / "rp/user_mark_fail.a3d").c_str());
    begin();
    EXPECT_EQ(log_count("EXPECT: m_drawer.animation()"), 2u) << "one per item";
    until_input();
    // 30 pixels is beyond the permissible 20, so both marks fail and ask for the animation that
    // was removed.
    mark_items(0, -30);
    EXPECT_EQ(places->state(), state_iteration_complete);
    // The two items and the two failed marks give 4. It is a lower bound, so further reports do
    // not fail the test.
    EXPECT_GE(log_count("EXPECT: m_drawer.animation()"), 4u) << "and one per failed mark";
}

} // namespace
} // namespace tarvo::test
