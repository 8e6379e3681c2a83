// The level complete screen over a headless screen stack: where its captions, bonus rows and
// numbers go, which place texts it shows, and the screens its buttons open (the records, and
// the restart question that closes both before the level restarts).
#include "Gui/modal/LevelCompleteScreen.h"
#include "Gui/modal/ConfirmLevelRestartScreen.h"
#include "Gui/modal/LevelRecordsScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"

#include "Core/PlayResults.h"
#include "Core/ResultsManager.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace tarvo::game::gui {

// Found by argument lookup for the comparisons of the texts' lists.
bool operator==(const LevelCompleteScreen::Text& a, const LevelCompleteScreen::Text& b) {
    // The font node takes part too, so a text drawn at the right place under another skin path's
    // font still fails the comparison.
    return a.text == b.text && a.position == b.position && a.font_node == b.font_node;
}

// GoogleTest finds this by argument lookup and prints a mismatched list readably instead of as raw
// bytes. Each wide character is narrowed on its own, so only ASCII texts print legibly; the
// comparison itself uses the wide text.
void PrintTo(const LevelCompleteScreen::Text& t, std::ostream* out) {
    *out << std::string(t.text.begin(), t.text.end()) << " at " << t.position.x << ";"
         << t.position.y << " in " << t.font_node;
}

} // namespace tarvo::game::gui

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;
using Text = LevelCompleteScreen::Text;
using P = math::Point2<int>;

// place11 has a text on purpose: an empty result for place 11 then proves that the screen stops at
// ten, not that the text was missing.
const char* const texts_xml =
    "<menu><LevelCompleteScreen>"
    "<level_score>Level score</level_score>"
    "<table_bonuses><title>Bonuses</title></table_bonuses>"
    "<result><total_level_score>Total</total_level_score>"
    "<top_rank><place0>Not in the table</place0><place1>First!</place1><place2>Second</place2>"
    "<place3>Third</place3><place4>4th</place4><place5>5th</place5><place6>6th</place6>"
    "<place7>7th</place7><place8>8th</place8><place9>9th</place9><place10>10th</place10>"
    "<place11>never shown</place11></top_rank></result>"
    "</LevelCompleteScreen>"
    "</menu>";

// Expected positions in the tests come from these numbers. Bonus rows start at y 130 and step by
// 30, so changing strings_interval or a column moves the expected rows. The other two screens
// carry only dimensions because the tests merely open them.
const char* const skin_xml =
    "<menu><LevelCompleteScreen dimensions=\"600; 400\">"
    "<level_score position=\"20; 60\"><value position=\"300; 60\"/></level_score>"
    "<table_bonuses><title position=\"20; 100\"/><strings_interval dimensions=\"0; 30\"/>"
    "<column0 position=\"40; 130\"/><column1 position=\"300; 130\"/></table_bonuses>"
    "<result position=\"20; 240\"><value position=\"300; 240\"/>"
    "<top_rank position=\"20; 280\" dimensions=\"560; 30\"/></result>"
    "</LevelCompleteScreen>"
    "<LevelRecordsScreen dimensions=\"400; 300\"/><ConfirmLevelRestartScreen "
    "dimensions=\"300; 200\"/></menu>";

class LevelCompleteScreenTest : public test::SpotSkin {
protected:
    // The skins are made before any screen is created. The frame of zero length settles the system
    // without advancing time.
    void SetUp() override {
        make_skins(skin_xml, "<ui/>", texts_xml);
        system.set_session_controller(boost::make_shared<SessionControllerBase>(&system, nullptr));
        system.calculate(0);
    }
    // The screens are popped, and a frame run to carry that out, before the base class tears down
    // its own part.
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        test::SpotSkin::TearDown();
    }

    // The level is the fixture's own. Tests that never press the continue button can leave the
    // callback empty.
    boost::shared_ptr<LevelCompleteScreen> make_screen(boost::function<void()> on_continue = {}) {
        return LevelCompleteScreen::create(&system, level, std::move(on_continue));
    }
    // Goes through the session controller and then runs one frame, so the screen is on top when
    // the call returns.
    void push(const boost::shared_ptr<screens::Screen>& screen) {
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
    }
    // Searches the pending stack by address, so a push or pop that is requested counts before the
    // next frame carries it out.
    bool on_stack(const screens::Screen* screen) {
        for (const screens::Screen* s : system.pending_stack())
            if (s == screen)
                return true;
        return false;
    }

    // The records test adds results under this same "0;1" to have them listed. The system is
    // declared last because it holds pointers to the app and the widgets, and members are
    // destroyed in reverse order.
    game::core::LevelActionID level{StrDup("0;1"), 0};
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app, nullptr, nullptr};
};

TEST_F(LevelCompleteScreenTest, RowsGoDownByTheirStepAndTheTotalShowsOnlyOnceTheResultIsSet) {
    const std::string s = LevelCompleteScreen::skin_path_name;
    // Each caption is followed by its value, which shares the caption's font node but takes its
    // position from the nested value node.
    const std::vector<Text> head = {{L"Level score", P(20, 60), s + "/level_score"},
                                    {L"120", P(300, 60), s + "/level_score"},
                                    {L"Bonuses", P(20, 100), s + "/table_bonuses/title"}};
    auto screen = make_screen();
    screen->set_level_score(120);
    EXPECT_EQ(screen->texts(), head) << "no rows: only the table's title";

    screen->set_bonus_table({{L"Level complete", 50}, {L"Good clicks", 25}, {L"No hints", -5}});
    std::vector<Text> rows = head;
    const std::string t = s + "/table_bonuses";
    // Row i lies at y = 130 + 30 * i, so the third is at 190. The name uses the x of column0, the
    // number that of column1, and a negative bonus keeps its minus sign.
    rows.insert(rows.end(), {{L"Level complete", P(40, 130), t},
                             {L"50", P(300, 130), t},
                             {L"Good clicks", P(40, 160), t},
                             {L"25", P(300, 160), t},
                             {L"No hints", P(40, 190), t},
                             {L"-5", P(300, 190), t}});
    EXPECT_EQ(screen->texts(), rows);

    // The total is handed in, chosen here to match 120 + 50 + 25 - 5. The place 3 adds nothing to
    // texts(); it is read through place_text().
    screen->set_result(190, 3);
    rows.insert(rows.end(), {{L"Total", P(20, 240), s + "/result/total_level_score"},
                             {L"190", P(300, 240), s + "/result/total_level_score"}});
    EXPECT_EQ(screen->texts(), rows);
}

TEST_F(LevelCompleteScreenTest, PlacesUpToTenAndPlaceZeroShowTheirTextsAndElevenNone) {
    // Place 12 has no text in the XML while 11 has one, and both must come out empty.
    const struct {
        int place;
        const wchar_t* text;
    } cases[] = {
        {1, L"First!"},
        {2, L"Second"},
        {3, L"Third"},
        {4, L"4th"},
        {5, L"5th"},
        {6, L"6th"},
        {7, L"7th"},
        {8, L"8th"},
        {9, L"9th"},
        {10, L"10th"},
        {11, L""},
        {12, L""},
        {0, L"Not in the table"},
    };
    Sexy::MemoryImage image;
    image.Create(600, 400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        auto screen = make_screen();
        screen->set_result(100, c.place);
        EXPECT_EQ(screen->place_text(), c.text);
        // Drawn into the place's block, also without fonts.
        Sexy::Graphics g(&image);
        // The place's spot is checked only after this draw, at the position of the top_rank node.
        screen->on_screen_control_draw(&g);
        EXPECT_EQ(screen->place_spot().text(), c.text);
        EXPECT_EQ(screen->place_spot().position(), P(20, 280));
    }
}

TEST_F(LevelCompleteScreenTest, TheRestartQuestionClosesBothScreensBeforeTheLevelRestarts) {
    std::vector<std::string> calls;
    auto screen = make_screen([&] { calls.push_back("continue"); });
    push(screen);
    // The button is hidden while no desktop is set, and calling its handler directly must open
    // nothing either.
    EXPECT_FALSE(screen->button(LevelCompleteScreen::restart_button).is_visible());
    screen->on_button(LevelCompleteScreen::restart_button);
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), screen.get()) << "no desktop, no question";

    // The callback looks at the stack at the moment it runs, so the recorded string tells whether
    // the screens were already taken off by then.
    screen->set_desktop([&] {
        calls.push_back(on_stack(screen.get()) || system.pending_stack().size() > 1
                            ? "restart with screens open"
                            : "restart");
    });
    EXPECT_TRUE(screen->button(LevelCompleteScreen::restart_button).is_visible());
    // A double click opens one question.
    screen->on_button(LevelCompleteScreen::restart_button);
    // No frame runs between the two clicks, so the second must be refused while the first question
    // is still only requested. The stack then holds two screens, not three.
    screen->on_button(LevelCompleteScreen::restart_button);
    system.calculate(0);
    auto* question = dynamic_cast<ConfirmLevelRestartScreen*>(system.top_screen());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(system.pending_stack().size(), 2u);
    question->on_forward();
    // Checked before the next frame: the restart runs inside on_forward(). The exact list also
    // shows that the continue callback was not called.
    EXPECT_EQ(calls, std::vector<std::string>{"restart"});
    system.calculate(0);
    EXPECT_TRUE(system.pending_stack().empty());
}

TEST_F(LevelCompleteScreenTest, RecordsOpenOnceOverTheScreenAndContinueIsTheCreatorsToClose) {
    int continued = 0;
    auto screen = make_screen([&] { ++continued; });
    push(screen);
    screen->on_button(LevelCompleteScreen::records_button);
    screen->on_button(LevelCompleteScreen::records_button);
    system.calculate(0);
    auto* records = dynamic_cast<LevelRecordsScreen*>(system.top_screen());
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->level(), level);
    EXPECT_EQ(system.pending_stack().size(), 2u) << "one records screen";
    // Not on top: the buttons open nothing.
    screen->on_button(LevelCompleteScreen::records_button);
    // A frame is run so that a wrongly requested screen would have reached the stack before it is
    // counted.
    system.calculate(0);
    EXPECT_EQ(system.pending_stack().size(), 2u);
    records->on_back();
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), screen.get());

    // The button only runs the callback, which here just counts, so the screen stays on the stack.
    screen->on_button(LevelCompleteScreen::continue_button);
    system.calculate(0);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(on_stack(screen.get())) << "the desktop pops it";
}

TEST_F(LevelCompleteScreenTest, TheRecordsListTheLevelsBestScoresFromTheResultsTable) {
    game::core::ResultsManager results(dir / "results.bin", 10);
    // An empty results table and no table at all both give a screen without cells.
    EXPECT_TRUE(LevelRecordsScreen(&system, level, &results).cells().empty());
    EXPECT_TRUE(LevelRecordsScreen(&system, level, nullptr).cells().empty());
    const auto add = [&](const char* name, const char* level_id, int score) {
        results.add_level_result(boost::make_shared<game::core::ScoreLevelResult>(
            StrDup(name), StrDup(level_id), score));
    };
    // Builds a new screen on each call, so results added since the last call are included. Cells
    // come in pairs, name then score.
    const auto texts = [&] {
        std::vector<std::wstring> out;
        const LevelRecordsScreen records(&system, level, &results);
        for (const auto& cell : records.cells())
            out.push_back(cell->text());
        return out;
    };
    // The lower score is added first, so Bob leading the list shows sorting by score, not order of
    // adding.
    add("Ann", "0;1", 300);
    add("Bob", "0;1", 500);
    add("Cid", "0;2", 900); // another level's
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"Bob", L"500", L"Ann", L"300"}))
        << "fewer than ten: those";
    // These score 10 to 19, making twelve results for the level. The ten kept are 500, 300 and 19
    // down to 12; 11 and 10 drop out.
    for (int i = 0; i < 10; ++i)
        add("Low", "0;1", 10 + i);
    const std::vector<std::wstring> ten = texts();
    // Ten rows of two cells. The assertion stops the test before the indexes below could run past
    // a shorter list.
    ASSERT_EQ(ten.size(), 20u) << "ten rows at most";
    EXPECT_EQ(ten[0], L"Bob");
    EXPECT_EQ(ten[18], L"Low");
    EXPECT_EQ(ten[19], L"12") << "the ten highest scores";
}

} // namespace
