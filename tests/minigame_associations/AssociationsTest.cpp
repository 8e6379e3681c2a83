// The associations game on the harness: its settings, the elements the language file gives,
// the glide of an answer, the clicks that select, link and exchange as one table, the answer
// check, the game without its screen, and the screen drawn with two links and a selected
// answer.
#include "tests/minigame_associations/AssociationsFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using P = math::Point2<int>;

// Shares the fixture's screen, settings node and game; a test that needs other words calls
// set_texts before the next start, since a game already open keeps the elements it was made with.
class AssociationsTest : public AssociationsFixture {
protected:
    // New language texts for the next open.
    void set_texts(const std::string& xml) {
        // The order matters: the file is written first, then the skin is dropped and built again,
        // so that the new skin is made with the new texts already in place.
        dir.write("texts.xml", xml);
        popcap::destroy_skin();
        popcap::create_skin(&resources);
    }
};

// The first half checks each value that node() writes, the second a node holding little more than
// the three glide numbers. Neither may log an EXPECT line, so the absent points and the missing
// graphics_dir count as ordinary input.
TEST_F(AssociationsTest, SettingsReadTheNodeAndOnlyTheGlideIsRequired) {
    open();
    const AssociationsSettings& s = *settings;
    EXPECT_EQ(s.owner_screen, owner.get());
    EXPECT_EQ(s.screen_skin_path, "menu/assoc");
    EXPECT_EQ(s.background_path(), "pics/background");
    EXPECT_EQ(s.lang_xml_path, "assoc");
    EXPECT_EQ(s.questions_pos, P(20, 20));
    EXPECT_EQ(s.questions_interval, P(0, 30));
    EXPECT_EQ(s.questions_answer_shift, P(100, 0));
    EXPECT_EQ(s.answers_pos, P(300, 20));
    EXPECT_EQ(s.answers_interval, P(0, 30));
    EXPECT_FLOAT_EQ(s.answers_mover_params.accel_abs, 4000);
    EXPECT_FLOAT_EQ(s.answers_mover_params.speed_max_abs, 2000);
    // The place in the vector is the question and the value is its answer: question 0 takes answer
    // 1, question 1 answer 2, question 2 answer 0.
    EXPECT_EQ(s.answers_right, (std::vector<unsigned>{1, 2, 0}));
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();

    // Question keys 0 and 2 without 1: one right answer. Absent points are (0, 0) without a
    // word.
    set_settings_xml("<mini_games><t><assoc><answers accel_abs=\"1\" speed_max_abs=\"1\" "
                     "back_accel_abs=\"1\"/><answers_right question_0=\"2\" question_2=\"1\"/>"
                     "</assoc></t></mini_games>");
    // This one gets no owner screen: reading the node does not need it, only starting a game does.
    AssociationsSettings sparse;
    load_settings(sparse, "t/assoc");
    // Reading goes up from question_0 and ends at the first absent key. question_0 gives 2,
    // question_1 is absent, so question_2 with its 1 is left out.
    EXPECT_EQ(sparse.answers_right, (std::vector<unsigned>{2}));
    EXPECT_EQ(sparse.questions_interval, P(0, 0));
    EXPECT_TRUE(sparse.graphics_dir.empty());
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

// Pairs that cannot be solved, or that the first check would solve, are refused as they are
// read or when the game is made, naming the file and the key.
TEST_F(AssociationsTest, UnsolvablePairsAreRefusedNamingTheFileAndTheKey) {
    // Each error is the beginning of the expected message. The second row names answer 7 where the
    // texts give only 0 to 2. The last row lacks both the glide numbers and the right answers, and
    // the glide's accel_abs is the one reported.
    const struct {
        std::string xml;
        const char* error;
    } cases[] = {
        {node("", ""), "mini_games.xml: t/assoc/answers_right/@question_0: is missing"},
        {node("", "<answers_right question_0=\"1\" question_1=\"2\" question_2=\"7\"/>"),
         "mini_games.xml: t/assoc/answers_right/@question_2: names answer 7"},
        {node("", "<answers_right question_0=\"one\"/>"),
         "mini_games.xml: t/assoc/answers_right/@question_0: \"one\" is no number"},
        {"<mini_games><t><assoc/></t></mini_games>",
         "mini_games.xml: t/assoc/answers/@accel_abs: is missing"},
    };
    for (const auto& c : cases) {
        // A new game and new settings for each row, so that nothing from a refused start reaches
        // the next one.
        Associations refused;
        set_settings_xml(c.xml);
        auto s = boost::make_shared<AssociationsSettings>();
        s->set_owner_screen(owner.get(), "menu/assoc");
        // Either call may throw, depending on whether the fault shows in the node alone or only
        // against the texts. ADD_FAILURE is reached when neither does.
        try {
            load_settings(*s, "t/assoc");
            start(refused, s);
            ADD_FAILURE() << "made: " << c.xml;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the very start, so it gives 0 when the
            // message begins with the expected text and npos otherwise. Words after that beginning
            // are free to change.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
        // A game that was refused must still bear a check, and having no proper pairs must not
        // pass for having all of them right.
        refused.check_answers();
        EXPECT_FALSE(refused.is_complete());
        // Reset while the owner screen still stands, the same order that TearDown keeps for pairs.
        refused.reset();
    }
}

TEST_F(AssociationsTest, TheLanguageFileGivesTheQuestionsAndAnswersAtTheirHomes) {
    open();
    ASSERT_EQ(pairs.questions().size(), 3u);
    ASSERT_EQ(pairs.answers().size(), 3u);
    ASSERT_EQ(pairs.elements().size(), 6u);
    // The shared list holds questions 0 to 2 at places 0 to 2, so answer 0 comes at place 3.
    EXPECT_EQ(pairs.elements()[3].get(), &a(0)) << "questions first, then answers";
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(q(n).position(), P(20, 20 + 30 * n));
        EXPECT_EQ(a(n).position(), home(n));
        EXPECT_EQ(a(n).index(), n);
        EXPECT_FALSE(a(n).is_linked());
    }
    ASSERT_TRUE(pairs.task_text());
    EXPECT_EQ(pairs.task_text()->text(), L"Link each animal to its call");
    // Meow has four letters and Moo three. The layout gives both looks the same 200 x 20, so the
    // difference comes from the words, not from the layout.
    EXPECT_GT(a(1).size().width, a(0).size().width) << "each text fits its words";

    // Answer 2 missing: the answers end at 1 even with an answer 3. No question interval: every
    // question on one point, where the last one made is the one under the mouse.
    set_texts(texts("<answer_3>Woof</answer_3>"));
    // A second game on the same owner screen while pairs is still open. It has three questions but
    // one right answer, which shows that the number of questions comes from the texts and not from
    // answers_right.
    Associations other;
    set_settings_xml("<mini_games><t><assoc lang_xml_path=\"assoc\"><questions pos=\"20;20\"/>"
                     "<answers accel_abs=\"1\" speed_max_abs=\"1\" back_accel_abs=\"1\"/>"
                     "<answers_right question_0=\"1\"/></assoc></t></mini_games>");
    auto sparse = boost::make_shared<AssociationsSettings>();
    sparse->set_owner_screen(owner.get(), "menu/assoc");
    load_settings(*sparse, "t/assoc");
    start(other, sparse);
    EXPECT_EQ(other.answers().size(), 2u);
    ASSERT_EQ(other.questions().size(), 3u);
    for (const AssociationQuestion* question : other.questions())
        EXPECT_EQ(question->position(), P(20, 20));
    // (22, 22) lies inside all three stacked questions, and the hit goes to the last of them.
    EXPECT_EQ(other.element_at({22, 22}), other.questions()[2]);
    other.reset();
}

// One right answer is set for three questions, so linking answer 1 to question 0 is enough to
// solve it, and the only thing that can hold completion back is the glide.
TEST_F(AssociationsTest, AnAnswerGlidesToItsQuestionAndIsNeitherHoveredNorCountedMeanwhile) {
    open(node("", "<answers_right question_0=\"1\"/>"));
    // A move to its own target is over at once.
    a(0).move_to(a(0).move_target());
    EXPECT_FALSE(a(0).is_moving());
    EXPECT_EQ(tutor_postpones, 1) << "every move postpones the tutor's reminder";

    click_on(q(0));
    EXPECT_EQ(pairs.selected_question(), &q(0));
    click_on(a(1));
    // The link and the target change with the click itself; only the position lags behind. Code
    // that asks where an answer belongs must therefore use link() or move_target(), not
    // position().
    EXPECT_EQ(a(1).link(), 0);
    EXPECT_EQ(a(1).move_target(), slot(0));
    EXPECT_FALSE(pairs.selected_question());
    // A single frame leaves the answer on its way between its home (300, 50) and the place (120,
    // 20).
    frame();
    const P p = a(1).position();
    ASSERT_TRUE(a(1).is_moving());
    EXPECT_LT(p.x, 300);
    EXPECT_GT(p.x, 120);
    // The way is 180 to the left and 30 up, so y falls by 1 for every 6 of x: at x 240 it would be
    // 50 - 60 / 6 = 40. The tolerance of 1 covers whole-pixel positions.
    EXPECT_NEAR(p.y, 50 - (300 - p.x) / 6.0, 1.0) << "on the line to its place";
    move(p.x + 2, p.y + 2);
    // element_at goes by area alone and still finds the gliding answer; is_hovered also asks that
    // it rests.
    EXPECT_EQ(pairs.element_at(mouse), &a(1));
    EXPECT_FALSE(pairs.is_hovered(a(1)));
    click_on(a(1));
    EXPECT_FALSE(pairs.selected_answer()) << "a gliding answer cannot be clicked";
    pairs.check_answers();
    EXPECT_FALSE(pairs.is_complete()) << "a gliding right answer does not count yet";
    EXPECT_EQ(log_count("EXPECT: questions.size() == settings().answers_right.size()"), 1u);

    settle();
    EXPECT_EQ(a(1).position(), slot(0));
    move(slot(0).x + 2, slot(0).y + 2);
    EXPECT_TRUE(pairs.is_hovered(a(1)));
    // The link is the same as at the failed check above; the answer has merely arrived.
    pairs.check_answers();
    EXPECT_TRUE(pairs.is_complete());
}

TEST_F(AssociationsTest, OnlyTheNormalTextIsTheElementsArea) {
    open();
    click_on(a(0));
    ASSERT_EQ(pairs.selected_answer(), &a(0));
    frame();
    // size() is the width of the normal look, while state_text() is the look now shown, here the
    // selected one in the double-width font.
    const int w = a(0).size().width;
    EXPECT_EQ(a(0).state_text().dimensions().width, 2 * w) << "the selected look is wider";
    EXPECT_TRUE(a(0).state_text().is_visible());
    // This point is covered by the wide selected text, yet it hits nothing: the clickable area
    // does not grow with the look. It covers x from 300 up to, but not including, 300 + w.
    EXPECT_FALSE(pairs.element_at({300 + w + 2, 22}));
    EXPECT_EQ(pairs.element_at({300 + w - 1, 22}), &a(0));
    EXPECT_FALSE(pairs.element_at({300 + w, 22})) << "right edge exclusive";
}

// Each case: clicks on elements ("q0", "a1", "-" for empty space), then every answer's link and
// where it stands ("h1": answer 1's home, "q0": the place beside question 0), and what stays
// selected.
TEST_F(AssociationsTest, ClickSequencesSelectLinkAndExchange) {
    // links and places are indexed by answer, not by question. -1 stands for no link, and in the
    // last two fields for nothing selected.
    struct Case {
        const char* name;
        std::vector<std::string> clicks;
        std::vector<int> links;
        std::vector<std::string> places;
        int selected_question, selected_answer;
    } cases[] = {
        {"answer then question", {"a1", "q0"}, {-1, 0, -1}, {"h0", "q0", "h2"}, -1, -1},
        {"question then answer", {"q0", "a1"}, {-1, 0, -1}, {"h0", "q0", "h2"}, -1, -1},
        {"another question replaces the selected",
         {"q0", "q1"},
         {-1, -1, -1},
         {"h0", "h1", "h2"},
         1,
         -1},
        {"another free answer replaces the selected",
         {"a0", "a2"},
         {-1, -1, -1},
         {"h0", "h1", "h2"},
         -1,
         2},
        {"empty space keeps the selection", {"q2", "-"}, {-1, -1, -1}, {"h0", "h1", "h2"}, 2, -1},
        {"a free answer to an occupied question exchanges them",
         {"q0", "a1", "q0", "a2"},
         {-1, -1, 0},
         {"h0", "h2", "q0"},
         -1,
         -1},
        {"a linked answer to an occupied question takes over its links",
         {"q0", "a1", "q1", "a2", "a2", "q0"},
         {-1, 1, 0},
         {"h0", "q1", "q0"},
         -1,
         -1},
        {"a linked answer to a free question leaves its old one",
         {"q0", "a1", "a1", "q2"},
         {-1, 2, -1},
         {"h0", "q2", "h2"},
         -1,
         -1},
        {"a linked and a free answer exchange places and links",
         {"q0", "a1", "a1", "a2"},
         {-1, -1, 0},
         {"h0", "h2", "q0"},
         -1,
         -1},
        {"two linked answers exchange",
         {"q0", "a1", "q1", "a2", "a1", "a2"},
         {-1, 1, 0},
         {"h0", "q1", "q0"},
         -1,
         -1},
        {"the selected linked answer clicked again only clears",
         {"q0", "a1", "a1", "a1"},
         {-1, 0, -1},
         {"h0", "q0", "h2"},
         -1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again starts each case with every answer at home, unlinked, and nothing
        // selected.
        open();
        // Traced for "takes over its links": q0 a1 links answer 1 to question 0, q1 a2 links
        // answer 2 to question 1, a2 selects it, and q0 sends it to question 0 while answer 1
        // moves to question 1. The links end as -1, 1, 0.
        for (const std::string& click : c.clicks) {
            // (200, 200) is below the rows, which end at y 100, and above the task text at y 270.
            // The cast to the base class gives both branches of the choice one common type.
            if (click == "-")
                this->click(200, 200);
            else
                click_on(click[0] == 'q' ? static_cast<AssociationElement&>(q(click[1] - '0'))
                                         : a(click[1] - '0'));
            // Without this the next click could fall on an answer still gliding, which ignores
            // clicks, and the rest of the sequence would mean something else.
            settle();
        }
        for (int n = 0; n < 3; ++n) {
            const std::string& place = c.places[std::size_t(n)];
            const int k = place[1] - '0';
            EXPECT_EQ(a(n).link(), c.links[std::size_t(n)]) << "answer " << n;
            EXPECT_EQ(a(n).position(), place[0] == 'h' ? home(k) : slot(k)) << "answer " << n;
        }
        EXPECT_EQ(pairs.selected_question(),
                  c.selected_question < 0 ? nullptr : &q(c.selected_question));
        EXPECT_EQ(pairs.selected_answer(), c.selected_answer < 0 ? nullptr : &a(c.selected_answer));
    }
}

TEST_F(AssociationsTest, TheCheckSolvesOnlyWhenEveryQuestionHasItsRightAnswer) {
    open();
    // Each answer is linked to the question of its own number, wrong for all three. No settling is
    // needed between clicks, because each answer is clicked once, while it still rests at home.
    for (const char* click : {"q0", "a0", "q1", "a1", "q2", "a2"})
        click_on(click[0] == 'q' ? static_cast<AssociationElement&>(q(click[1] - '0'))
                                 : a(click[1] - '0'));
    settle();
    pairs.check_answers();
    EXPECT_FALSE(pairs.is_complete()) << "wrong links are told only by the check";
    EXPECT_EQ(a(0).link(), 0) << "and stay";
    // The failed check says so in place of the task for three seconds.
    EXPECT_EQ(pairs.task_text()->text(), L"Not yet: some pairs are wrong");
    // 2.9 seconds and then 0.2 more enclose the three-second limit from both sides.
    play(2.9f);
    EXPECT_EQ(pairs.task_text()->text(), L"Not yet: some pairs are wrong");
    play(0.2f);
    EXPECT_EQ(pairs.task_text()->text(), L"Link each animal to its call");

    // Answer 1 to question 0, 2 to 1, 0 to 2: exchange answers 0 and 1, then 0 and 2.
    click_on(a(0));
    click_on(a(1));
    // Both exchanged answers glide, and answer 0 is clicked again next, so it must come to rest
    // first.
    settle();
    // Answer 0 now belongs to question 1 and answer 1 to question 0. Exchanging 0 with 2 sends
    // answer 2 to question 1 and answer 0 to question 2, which is the order 1, 2, 0.
    click_on(a(0));
    click_on(a(2));
    settle();
    ASSERT_EQ(a(1).link(), 0);
    ASSERT_EQ(a(2).link(), 1);
    ASSERT_EQ(a(0).link(), 2);
    pairs.check_answers();
    EXPECT_TRUE(pairs.is_complete());
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(AssociationsTest, WithoutItsScreenTheGameSaysSoAndStaysEmpty) {
    set_settings_xml(node());
    // set_owner_screen is left out on purpose. Starting logs the failed expectation and returns
    // without throwing, and each later call has to cope with a game that has no elements.
    auto alone = boost::make_shared<AssociationsSettings>();
    load_settings(*alone, "t/assoc");
    start(pairs, alone);
    EXPECT_EQ(log_count("EXPECT: m->settings->owner_screen"), 1u) << log_text();
    EXPECT_TRUE(pairs.elements().empty());
    EXPECT_FALSE(pairs.task_text());
    click(22, 22);
    frame();
    draw(400, 300);
    // The background picture comes from the game's own settings, so it is drawn even without the
    // screen.
    EXPECT_EQ(drawn(5, 5), background);
    pairs.check_answers();
    EXPECT_FALSE(pairs.is_complete());
}

TEST_F(AssociationsTest, DrawnWithTwoLinksASelectedAnswerAndAHoveredQuestion) {
    open();
    // One pair is linked question first and the other answer first, then answer 0 is left selected
    // and question 2 hovered, so a single picture shows the normal, active and selected looks.
    click_on(q(0));
    click_on(a(1));
    click_on(a(2));
    click_on(q(1));
    settle();
    click_on(a(0));
    move(q(2).position().x + 2, q(2).position().y + 2);
    frame();
    const std::vector<std::uint32_t> bits = draw_screen();
    // Reads the pixel 2 right and 2 down from an element's corner, inside its first letter; a row
    // is 400 pixels.
    const auto at = [&bits](P p) {
        return bits[std::size_t(p.y + 2) * 400 + std::size_t(p.x + 2)];
    };
    EXPECT_EQ(bits[5 * 400 + 5], background);
    EXPECT_EQ(at(slot(0)), answer_normal) << "answer 1 beside question 0";
    EXPECT_EQ(at(slot(1)), answer_normal) << "answer 2 beside question 1";
    EXPECT_EQ(at(home(1)), background);
    EXPECT_EQ(at(home(2)), background);
    EXPECT_EQ(at(home(0)), answer_selected);
    EXPECT_EQ(at(q(0).position()), question_normal);
    EXPECT_EQ(at(q(2).position()), 0xFFFAFA00u) << "the hovered question";
    EXPECT_EQ(at(slot(2)), background);
}

} // namespace
} // namespace tarvo::test
