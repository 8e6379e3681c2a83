// The pipe on the real mini-game screen, made from its screen data through the mini-game table
// and the settings file as a level's chest opens it: turned through the screen's mouse input
// until the flow joins the pair, and left unsolved by the close button.
#include "minigames/Pipe/Pipe.h"
#include "tests/support/MiniGameHostHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvo::test {
namespace {

using pipe::PipeConnection;

// The board under test is one row of three cells: two ends that stay put and, between them, a line
// that presses can turn. The ends get a situation in the XML and the line does not, which is what
// makes the line turnable.
class PipeHostTest : public MiniGameHostHarness {
protected:
    void SetUp() override {
        MiniGameHostHarness::SetUp();
        for (const char* kind : {"end", "line"}) {
            const std::string stem = std::string("cells/") + kind;
            write_image(stem + "_down", 20, 20, 0xFF3060C0);
            write_image(stem + "_activation", 20, 20, 0xFFFFFF00);
            write_image(stem + "_up", 24, 24, 0xFF00C000);
            for (int n = 0; n < 4; ++n)
                write_image(stem + "_" + std::to_string(n), 20, 40, 0xFFC000C0);
        }
        // "end" opens upward at situation 0, so situation 1 faces it right and situation 3 faces
        // it left, towards each other. The pair joins once the line lies across, at situation 1 or
        // 3.
        dir.write("levels/mini_games.xml",
                  "<mini_games><pipe><elements size=\"20;20\" time_up=\"0.1\" time_down=\"0.1\" "
                  "time_activation=\"0.3\">"
                  "<element0 id=\"end\" rows_in_animations=\"2\" animation_time=\"0.2\" "
                  "connection0=\"U\"/>"
                  "<element1 id=\"line\" rows_in_animations=\"2\" animation_time=\"0.2\" "
                  "connection0=\"UD\"/></elements></pipe>"
                  "<test><pipe><board pos=\"40;30\" rows_cols=\"1;3\" cells_images_dir=\"cells\">"
                  "<need_connect0 cell0=\"0;0\" cell1=\"0;2\"/>"
                  "<cell_0_0 element_id=\"end\" situation=\"1\"/>"
                  "<cell_0_1 element_id=\"line\"/>"
                  "<cell_0_2 element_id=\"end\" situation=\"3\"/>"
                  "</board></pipe></test></mini_games>");
        start_host([] { pipe::install_row(); });
    }

    PipeConnection& open() {
        auto* game = dynamic_cast<PipeConnection*>(
            MiniGameHostHarness::open(game::lib::mini_game_pipe, "test/pipe"));
        EXPECT_TRUE(game);
        return *game;
    }
    // Holds on an empty board too, so a caller that relies on it has to check the element count
    // separately.
    bool all_idle(const PipeConnection& game) const {
        return std::all_of(game.elements().begin(), game.elements().end(),
                           [](const auto& e) { return e->state == pipe::idle; });
    }
};

TEST_F(PipeHostTest, TurnedUntilTheFlowJoinsThePairTheHostCompletesIt) {
    PipeConnection& game = open();
    ASSERT_EQ(game.elements().size(), 3u);
    ASSERT_FALSE(game.is_complete());
    int presses = 0;
    // The middle cell covers x 60 to 79 and y 30 to 49, so (70, 40) is its centre. An unsolved
    // deal leaves the line upright and one quarter turn lays it across; the limit of four, a full
    // circle, keeps a broken turn from looping forever.
    while (!game.is_complete() && presses < 4) {
        press_at(70, 40);
        ++presses;
        // Completion is asked for again after the turn has run out, because a line in motion
        // carries no flow.
        for (int n = 0; n < 200 && !all_idle(game); ++n)
            step();
    }
    ASSERT_TRUE(game.is_complete()) << presses << " presses";
    EXPECT_EQ(count(20), presses) << "each turn tells the tutor";
    step();
    expect_won_through_the_notice();
    EXPECT_EQ(pops, 1);
}

TEST_F(PipeHostTest, LeftUnsolvedByTheCloseButtonItClosesWithoutCompletion) {
    PipeConnection& game = open();
    ASSERT_FALSE(game.is_complete());
    expect_closed_unsolved();
}

TEST_F(PipeHostTest, ABadConnectionLetterRefusesTheScreenNamingTheFileAndTheKey) {
    // Replaces the file that SetUp wrote, before any screen has been opened on it.
    dir.write("levels/mini_games.xml",
              "<mini_games><pipe><elements size=\"20;20\"><element0 id=\"end\" "
              "rows_in_animations=\"2\" connection0=\"Z\"/></elements></pipe>"
              "<test><pipe><board rows_cols=\"1;1\"/></pipe></test></mini_games>");
    expect_refused(game::lib::mini_game_pipe, "test/pipe", "pipe/elements/element0/@connection0");
}

} // namespace
} // namespace tarvo::test
