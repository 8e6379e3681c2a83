// The mini-game screen as its callers see it: nothing hosted at first, the callbacks of
// closing and removal, and the game's reports once the screen has gone.
#include "tests/gui_minigame/MiniGameTutorFixture.h"

namespace {

using namespace tarvo;
using test::StandInGame;

class MiniGameScreenTest : public test::MiniGameTutorFixture {};

TEST_F(MiniGameScreenTest, BeforeAGameIsHostedTheScreenHasNoneAndTeachesNothing) {
    screen = boost::make_shared<game::gui::MiniGameScreen>(&system);
    controller().push_screen(screen);
    frame();
    EXPECT_EQ(screen->mini_game(), nullptr);
    EXPECT_EQ(screen->mini_game_type(), -1);
    EXPECT_EQ(screen->tutor(), nullptr);
    screen->on_help();
    screen->on_test();
    EXPECT_EQ(count(19), 1);
    EXPECT_EQ(count(59), 0) << "no pipe game";
    frame();
    EXPECT_FALSE(overlay());
}

TEST_F(MiniGameScreenTest, ClosingAndRemovalReachTheirCallbacksAndLaterReportsNothing) {
    host(game::lib::mini_game_gears);
    int closed = 0, removed = 0;
    screen->set_on_close([&closed] { ++closed; });
    screen->set_on_popped([&removed] { ++removed; });
    screen->on_close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(removed, 0);
    controller().pop_screen();
    frame(0);
    EXPECT_EQ(removed, 1);
    const auto kept = settings;
    screen.reset();
    kept->report_player_action();
    kept->report_milestone();
    EXPECT_EQ(count(20), 0);
    EXPECT_EQ(count(21), 0);
}

} // namespace
