// The associations game on the real mini-game screen, made through the mini-game table from the
// settings file on its own screen "menu/assoc": every question linked to its right answer with
// the screen's mouse input and the test button pressed wins; wrong links checked leave it
// unsolved until the player closes it; a right answer that is no number refuses the screen.
#include "tests/minigame_associations/AssociationsFixture.h"
#include "tests/support/MiniGameHostHarness.h"

namespace tarvo::test {
namespace {

class AssociationsHostTest : public MiniGameHostOn<AssociationsFixture> {
protected:
    AssociationsHostTest() {
        // The screen's buttons along the bottom, clear of the texts.
        layouts_xml = layouts("<test_button position=\"300; 250\" dimensions=\"80; 30\"/>"
                              "<mini_game_skip><button position=\"0; 250\"/></mini_game_skip>",
                              "<MiniGameScreen><close position=\"100; 250\"/>"
                              "<help_button position=\"200; 250\"/></MiniGameScreen>");
    }
    void SetUp() override {
        AssociationsFixture::SetUp();
        dir.write("levels/mini_games.xml", node("screen_skin_name=\"assoc\""));
        start_host([] { associations::install_row(); });
    }
    Associations& open_pairs() {
        auto* made =
            dynamic_cast<Associations*>(open(game::lib::mini_game_associations, "t/assoc"));
        EXPECT_TRUE(made);
        return *made;
    }
    // Question n, then answer k, each clicked inside its text and heard in the next frame, then
    // frames until the answer rests.
    void link(Associations& game, int n, int k) {
        for (const associations::AssociationElement* e :
             {static_cast<associations::AssociationElement*>(game.questions()[std::size_t(n)]),
              static_cast<associations::AssociationElement*>(game.answers()[std::size_t(k)])}) {
            press_at(e->position().x + 2, e->position().y + 2);
            step();
        }
        for (int i = 0; i < 120 && game.answers()[std::size_t(k)]->is_moving(); ++i)
            step();
    }
    void press_test_button() {
        press_at(340, 265);
        step();
    }
};

TEST_F(AssociationsHostTest, EveryRightLinkCheckedWithTheTestButtonWins) {
    Associations& game = open_pairs();
    ASSERT_EQ(game.settings()->owner_screen, screen.get());
    EXPECT_EQ(game.settings()->screen_skin_path, "menu/assoc");
    ASSERT_EQ(game.questions().size(), 3u);
    link(game, 0, 1);
    link(game, 1, 2);
    link(game, 2, 0);
    EXPECT_EQ(game.answers()[1]->link(), 0);
    EXPECT_GT(count(20), 0) << "the glides postpone the tutor";
    EXPECT_EQ(game.answers()[1]->position(), math::Point2<int>(120, 20));
    step();
    EXPECT_FALSE(screen->completed()) << "links are judged only by the check";
    press_test_button();
    expect_won_through_the_notice();
}

TEST_F(AssociationsHostTest, WrongLinksCheckedLeaveItUnsolved) {
    Associations& game = open_pairs();
    link(game, 0, 0);
    link(game, 1, 1);
    link(game, 2, 2);
    press_test_button();
    for (int n = 0; n < 30; ++n)
        step();
    EXPECT_FALSE(game.is_complete());
    EXPECT_FALSE(screen->completed());
    expect_closed_unsolved();
}

TEST_F(AssociationsHostTest, ARightAnswerThatIsNoNumberRefusesTheScreenNamingTheFileAndTheKey) {
    dir.write(
        "levels/mini_games.xml",
        node("screen_skin_name=\"assoc\"", "<answers_right question_0=\"1\" question_1=\"two\"/>"));
    expect_refused(game::lib::mini_game_associations, "t/assoc",
                   "t/assoc/answers_right/@question_1");
}

} // namespace
} // namespace tarvo::test
