// The restore-places game on the real mini-game screen, made through the mini-game table with
// its data prepared by the screen's loading: marks clicked on the items until the game is won,
// marks 20.5 pixels off failing the iteration, and the skip button out of a board without
// places.
#include "Gui/minigame/MiniGameDecorations.h"
#include "minigames/RestorePlaces/RestorePlaces.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "tests/minigame_restore_places/RestorePlacesContent.h"
#include "tests/support/BlockFont.h"
#include "tests/support/MiniGameHostHarness.h"

namespace tarvo::test {
namespace {

using restore_places::RestorePlaces;

// Each test opens the game with open_places(), then moves the screen on with step() or steps() and
// clicks through press_at(), so input takes the screen's own route to the game. The fields
// inherited from the content class are written into the node when open_places() runs, so a test
// that changes one has to do it before that call.
class RestorePlacesHostTest : public RestorePlacesContent<MiniGameHostHarness> {
protected:
    RestorePlacesHostTest() {
        texts_xml = "<texts><places><tries>%success% of %total%</tries></places></texts>";
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\">"
                      "<mini_game_skip><button position=\"300; 250\" dimensions=\"80; 30\"/>"
                      "</mini_game_skip></MiniGameScreen></menu>";
    }
    void SetUp() override {
        MiniGameHostHarness::SetUp();
        resources.fonts["tries"] = &font;
    }
    // The order matters: the pictures and the settings file are written before the host starts,
    // and the game's row is installed as part of that start, before the game is opened by its
    // type. The cast checks that the table made this game and no other.
    RestorePlaces& open_places(const std::vector<Point>& points) {
        write_content(points);
        dir.write("levels/mini_games.xml", node(false));
        start_host([] { restore_places::install_row(); });
        auto* game =
            dynamic_cast<RestorePlaces*>(open(game::lib::mini_game_restore_places, "test/places"));
        EXPECT_TRUE(game);
        return *game;
    }
    // Gives up after 120 frames, so a game that never reaches input fails the check instead of
    // hanging the test.
    void until_input(RestorePlaces& game) {
        for (int n = 0; n < 120 && game.state() != restore_places::state_user_input; ++n)
            step();
        ASSERT_EQ(game.state(), restore_places::state_user_input);
    }
    // Rounds up to whole frames, so at least the time asked for passes.
    void steps(float seconds) {
        for (float t = 0; t < seconds; t += frame_dt)
            step();
    }

    BlockFont font;
};

TEST_F(RestorePlacesHostTest, MarksOnTheItemsWinTheGame) {
    RestorePlaces& game = open_places({{100, 100}, {130, 100}, {200, 150}});
    ASSERT_TRUE(game.settings());
    int iterations = 0;
    // Successes use up the points. The limit of 3 ends the loop when the marks miss, and the count
    // below then differs from 2.
    while (!game.points().empty() && iterations < 3) {
        until_input(game);
        for (const auto& item : game.items())
            press_at(int(item->position().x), int(item->position().y));
        ++iterations;
        steps(showing_time + 0.1f);
    }
    EXPECT_EQ(iterations, 2) << "two places, then the last one";
    EXPECT_EQ(game.state(), restore_places::state_game_complete);
    // "complete.a3d" has to play to its end before the game counts as won.
    steps(play_seconds + 0.1f);
    expect_won_through_the_notice();
}

TEST_F(RestorePlacesHostTest, MarksOffTheItemsFailAndTheGameGoesOnUnsolved) {
    // With the places at y 100.5, a mark 20.5 higher falls on row 80 exactly, so the cast to int
    // does not change the distance. It is just over the permissible 20, and the other place is
    // about 36 pixels away.
    RestorePlaces& game = open_places({{100, 100.5f}, {130, 100.5f}});
    for (int round = 0; round < 2; ++round) {
        until_input(game);
        for (const auto& item : game.items())
            press_at(int(item->position().x), int(item->position().y - 20.5f));
        EXPECT_EQ(game.state(), restore_places::state_iteration_complete);
        steps(showing_time + 0.1f);
    }
    EXPECT_EQ(game.iterations(), 2);
    EXPECT_EQ(game.successes(), 0);
    EXPECT_EQ(game.points().size(), 2u);
    EXPECT_FALSE(screen->completed());
    expect_closed_unsolved();
}

TEST_F(RestorePlacesHostTest, TheSkipButtonLeavesABoardWithoutPlaces) {
    RestorePlaces& game = open_places({});
    steps(1);
    EXPECT_EQ(game.state(), restore_places::state_show_items);
    // A full second of frames has passed, yet the lack of points is reported once and not on each
    // frame.
    EXPECT_EQ(this->log_count("has no object \"point_0\""), 1u);
    popcap::ImageTextPushButton* skip = screen->decorations().skip_button();
    ASSERT_TRUE(skip);
    ASSERT_TRUE(skip->is_visible());
    // The middle of the button from the layout: 300 + 80 / 2 and 250 + 30 / 2.
    press_at(340, 265);
    step();
    EXPECT_TRUE(screen->completed()) << "skipped";
    EXPECT_EQ(count(18), 1);
}

} // namespace
} // namespace tarvo::test
