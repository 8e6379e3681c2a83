// The scenario-action screen over a headless screen stack and a clock of the test's: which of
// the two callbacks a close calls, the ways to close (each reported once), the order of the
// sub-quest's actions, the pop and the callback, and what a drawn page shows.
#include "Gui/story/ScenarioActionScreen.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/DialogCatalogue.h"
#include "Gui/story/Quest.h"
#include "base/config/ConfigValues.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "support/DrawingFunctions.h"
#include "tests/gui_story/StoryScreenFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace {

using namespace tarvo;
using amber_vale::ScenarioActionScreen;

// "scene" has two phrases after its first and two actions, "asks" opens with a question and has no
// actions, and "later" is there for the first action of "scene" to enable.
const char* const dialogs_xml =
    "<quests><q enabled_sub_quests=\"scene;asks;later\"><sub_quests>"
    "<scene><dialog><phrase talker=\"ann\" text=\"Look\"/><phrase talker=\"bob\" "
    "text=\"Second\"/><phrase talker=\"ann\" text=\"Third\"/></dialog>"
    "<actions><enable_sub_quest name=\"later\"/><mark_step/></actions></scene>"
    "<asks><dialog><question talker=\"bob\" text=\"Which?\"><answer text=\"Left\"/></question>"
    "<phrase talker=\"ann\" text=\"Go\"/></dialog></asks>"
    "<later><dialog><phrase talker=\"ann\" text=\"Later\"/></dialog></later>"
    "</sub_quests></q></quests>";

// The text box at (200, 300) 300 by 60 in yellow, the next button at (900, 700).
const char* const skin_xml =
    "<menu><scenario-action>"
    "<text position=\"200;300\" dimensions=\"300;60\" color=\"255;255;0\" font=\"box\"/>"
    "<next position=\"900;700\" dimensions=\"40;20\"/>"
    "</scenario-action></menu>";

// Hears the sub-quest's actions and notes whether the screen's pop was queued yet.
struct Recorder : popcap::quests::QuestsEvents {
    void sub_quest_enabled(popcap::quests::SubQuest& s) override { note("enable " + s.name()); }
    void unhandled_action(const popcap::quests::QuestElement& e) override { note(e.name); }
    // The mark is " +" while the screen is still on the pending stack and " -" once its pop is
    // queued, so "enable later +" and "quick -" give the order of action, pop and callback. Both
    // on_stack and log must be set before an event arrives.
    void note(const std::string& what) { (*log).push_back(what + (on_stack() ? " +" : " -")); }
    std::function<bool()> on_stack;
    std::vector<std::string>* log = nullptr;
};

class ScenarioActionScreenTest : public test::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        dir.write("levels/dialogs.xml", dialogs_xml);
        // This setting lives outside the fixture, so TearDown has to put the usual folder back or
        // later tests would read theirs from a temporary one.
        popcap::app_config_values().set("levels/@dir", dir / "levels");
        popcap::app_config_values().sync_values();
        game::gui::reset_dialog_catalogue_for_tests();
        // The size matters to the drawing test, which looks at the last pixel inside the picture,
        // (39, 29), and the first one beyond it, (40, 30).
        picture("data/scenes/room", 40, 30, 0xFFFF0000u);
        make_skins(skin_xml, "<ui/>", "<ui/>", skin_xml);
        resources.fonts["box"] = &font;
    }
    void TearDown() override {
        // The screens go first, because each was built on a reference to a sub-quest of the
        // catalogue that is reset next.
        close_all();
        game::gui::reset_dialog_catalogue_for_tests();
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::app_config_values().sync_values();
        StoryScreenFixture::TearDown();
    }
    // Builds the screen by its constructor, which takes the test's clock; the builder function has
    // no parameter for one. The id must be one from the XML above, since the sub-quest is used
    // even after the check has failed.
    boost::shared_ptr<ScenarioActionScreen> open(const std::string& id, bool quick_callback) {
        popcap::quests::SubQuest* sub_quest = game::gui::dialog_sub_quest(id);
        EXPECT_TRUE(sub_quest);
        auto recorder = boost::make_shared<Recorder>();
        recorder->log = &events;
        auto screen = boost::make_shared<ScenarioActionScreen>(
            &system, *sub_quest, "data/scenes/room", recorder, [this] { return now; });
        recorder->on_stack = [this, s = screen.get()] { return on_stack(s); };
        // The callbacks hold a plain pointer to the screen. A shared one, kept inside the screen
        // itself, would hold the screen alive for good.
        screen->set_on_closed([this, s = screen.get()] {
            events.push_back(std::string("closed") + (on_stack(s) ? " +" : " -"));
        });
        if (quick_callback)
            screen->set_on_closed_quickly([this, s = screen.get()] {
                events.push_back(std::string("quick") + (on_stack(s) ? " +" : " -"));
            });
        system.session_controller()->push_modal_screen(screen);
        // The push is only queued until the stack is next calculated. A step of zero seconds
        // applies it without moving the clock, so the activation time is equal to now.
        system.calculate(0);
        return screen;
    }

    std::vector<std::string> events;
};

// The threshold is half a second after the activation: 0.2 s counts as quick and 0.6 s does not.
// The events are compared as a whole list, so a callback that came twice, or both callbacks
// together, would fail as well.
TEST_F(ScenarioActionScreenTest, AQuickCloseCallsOnlyTheQuickCallbackAndEachWayOutReportsOnce) {
    const struct {
        const char* name;
        bool quick_callback;
        float delay; // after the activation
        bool by_button;
        const char* reported;
    } cases[] = {
        {"click at once", true, 0.2f, false, "quick -"},
        {"next button at once", true, 0.2f, true, "quick -"},
        {"click later", true, 0.6f, false, "closed -"},
        {"next button later", true, 0.6f, true, "closed -"},
        {"at once without a quick callback", false, 0.2f, false, "closed -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const auto screen = open("scene", c.quick_callback);
        EXPECT_EQ(screen->activation_time(), now);
        // Without a quick callback the threshold is minus infinity, which no delay can be below,
        // so even a close after 0.2 s goes to the ordinary callback.
        EXPECT_EQ(screen->quick_threshold(), c.quick_callback ? 0.5f : -INFINITY);
        now += c.delay;
        if (c.by_button) {
            // Selecting and deselecting stand for the press and release of a click on the button.
            screen->page().next().set_selected(true);
            screen->page().next().set_selected(false);
        } else {
            screen->on_click();
        }
        // A second way out in the same step, before the pop applies.
        screen->on_click();
        screen->page().next().set_selected(true);
        // The actions ran before the pop was queued, the callback after it.
        EXPECT_EQ(events, (std::vector<std::string>{"enable later +", "mark_step +", c.reported}));
        // Up to here the pop was only queued; this step carries it out, and the next case starts
        // with the screen gone.
        system.calculate(0);
        EXPECT_FALSE(on_stack(screen.get()));
    }
}

TEST_F(ScenarioActionScreenTest, OnlyTheFirstPhraseShowsWithThePictureAtTheOriginAndTheText) {
    const auto screen = open("scene", true);
    ScenarioActionScreen::DialogPage& page = screen->page();
    EXPECT_TRUE(page.filled());
    EXPECT_EQ(page.text().text_spot().text(), L"Look");
    // The key counts from 1 and has a number here, where the dialog has three phrases. The only
    // question of "asks" has a key without one.
    EXPECT_EQ(screen->current_text_key(),
              "menu/dialogs/quests/q/sub_quests/scene/dialog/phrase_1/@text");
    EXPECT_EQ(page.text().text_path(), screen->current_text_key());
    EXPECT_TRUE(page.next().is_visible());
    // Clicks go on closing however many items follow.
    const Picture picture = draw(*screen);
    EXPECT_EQ(picture.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.at(39, 29), 0xFFFF0000u);
    // The picture keeps its own size of 40 by 30 and is not stretched over the screen.
    EXPECT_NE(picture.at(40, 30), 0xFFFF0000u);
    // The font draws each character as a filled box of 8 by 10, so the four letters of "Look" make
    // 320 yellow pixels. The same number over the whole screen then shows that no other phrase is
    // drawn.
    EXPECT_EQ(picture.count(0xFFFFFF00u, {200, 300, 300, 60}), 4 * 8 * 10) << "\"Look\"";
    EXPECT_EQ(picture.count(0xFFFFFF00u), 4 * 8 * 10) << "no other text";
}

TEST_F(ScenarioActionScreenTest, AFirstItemThatIsAQuestionShowsNeitherPictureNorText) {
    const auto screen = open("asks", true);
    EXPECT_FALSE(screen->page().filled());
    EXPECT_FALSE(screen->page().picture().image());
    // The key still names the item in turn, although the page shows nothing of it.
    EXPECT_EQ(screen->current_text_key(),
              "menu/dialogs/quests/q/sub_quests/asks/dialog/question/@text");
    const Picture picture = draw(*screen);
    EXPECT_EQ(picture.count(0xFFFF0000u), 0);
    EXPECT_EQ(picture.count(0xFFFFFF00u), 0);
    screen->on_click();
    // "asks" has no actions, so the callback is the only event. The clock has not moved since the
    // activation, which makes it the quick one.
    EXPECT_EQ(events, std::vector<std::string>{"quick -"}) << "it still closes";
}

TEST_F(ScenarioActionScreenTest, TheRunnersBuilderFindsTheSubQuestOrGivesNothing) {
    // Neither the log nor on_stack is set on this recorder, which will do only because the screen
    // is never pushed or closed and so reports nothing.
    auto listener = boost::make_shared<Recorder>();
    const auto screen =
        amber_vale::make_scenario_action_screen(&system, "scene", "data/scenes/room", listener);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->page().picture_path(), "data/scenes/room");
    // The activation time is set when the screen comes onto the stack, not when it is built.
    EXPECT_EQ(screen->activation_time(), INFINITY) << "not yet activated";
    // An unknown sub-quest gives an empty pointer, so a caller has to check the result before
    // pushing it.
    EXPECT_FALSE(
        amber_vale::make_scenario_action_screen(&system, "nobody", "data/scenes/room", listener));
    EXPECT_EQ(amber_vale::scenario_action_skin_path(), "menu/scenario-action");
}

} // namespace
