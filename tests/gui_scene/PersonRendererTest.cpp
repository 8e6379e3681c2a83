// The person renderer over a desktop of its own: the bubble of a waiting person, which holds the
// level paused until its button or the person's end, and where the bubble goes on the screen.
#include "tests/gui_scene/SceneRendererFixture.h"

#include "Gui/scene/objects/PersonRenderer.h"
#include "logic/game/Person.h"
#include "support/Tooltip_Text_Button.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

namespace lib = game::lib;
using game::gui::PersonRenderer;
using game::logic::Person;

// The font is registered by address and fixes the text measures: 10 pixels a character and 12 a
// line.
class PersonRendererTest : public SceneRendererFixture {
protected:
    void SetUp() override {
        SceneRendererFixture::SetUp();
        resources.fonts["menu/game/persons/tooltip/font"] = &font;
        // The 30 letters stand at the path that waiting_person() gives as lang_xml_path. The
        // button's height of 10 is added to the text, so a bubble of one line is 12 + 10 = 22
        // high.
        make_skins("<ui/>", "<ui/>",
                   "<menu><persons><ann>" + std::string(30, 'a') + "</ann></persons></menu>",
                   "<menu><game><persons><tooltip><button dimensions=\"40; 10\"/></tooltip>"
                   "</persons></game></menu>");
    }
    // A picture person that has slid in and waits for the player.
    boost::shared_ptr<Person> waiting_person(const std::string& image_path) {
        game::logic::PersonParams params;
        params.image_path = image_path;
        params.lang_xml_path = "menu/persons/ann";
        params.move_params = lib::ValueMoverParams(1000, 1000, 1000);
        auto person = boost::make_shared<Person>(params);
        person->start();
        // The count bounds the wait: a person that does not get to state_shown fails the check
        // after 10 updates instead of hanging the test. An ASSERT would not compile here, as it
        // returns without a value.
        for (int i = 0; i < 10 && person->state() != Person::state_shown; ++i)
            person->update(1.0f);
        EXPECT_EQ(person->state(), Person::state_shown);
        return person;
    }

    FixedFont font{10, 12};
    SceneOfTest scene;
};

TEST_F(PersonRendererTest, APersonWithoutDialogOrImageIsReportedAndStillShowsItsBubble) {
    auto person = waiting_person("");
    PersonRenderer renderer(&scene, person);
    EXPECT_NE(log_text().find("EXPECT: !params().dialog_before_task_id.empty() || "
                              "!params().image_path.empty()"),
              std::string::npos);
    EXPECT_FALSE(renderer.image());
    EXPECT_FALSE(renderer.is_finished());
    renderer.update(0.1f);
    ASSERT_TRUE(renderer.tooltip());
    EXPECT_EQ(renderer.tooltip()->parent(), &scene);
    EXPECT_TRUE(scene.game.is_paused());
}

TEST_F(PersonRendererTest, TheButtonClosesTheBubbleAndTheLevelRunsOn) {
    auto person = waiting_person("");
    PersonRenderer renderer(&scene, person);
    renderer.update(0.1f);
    ASSERT_TRUE(renderer.tooltip());
    // The handler is called directly in place of a click. No update runs before the three checks,
    // so the call itself must take the bubble down, end the pause and send the person off.
    renderer.on_tooltip_button();
    EXPECT_FALSE(renderer.tooltip());
    EXPECT_FALSE(scene.game.is_paused());
    EXPECT_EQ(person->state(), Person::state_leaving);
    renderer.update(0.1f);
    EXPECT_FALSE(renderer.tooltip()) << "a leaving person has no bubble";
}

TEST_F(PersonRendererTest, APersonOrRendererThatGoesWhileTheBubblePausesGivesThePauseBack) {
    for (const bool person_goes : {true, false}) {
        SCOPED_TRACE(person_goes ? "the person goes" : "the renderer goes");
        auto person = waiting_person("");
        auto renderer = std::make_unique<PersonRenderer>(&scene, person);
        renderer->update(0.1f);
        ASSERT_TRUE(scene.game.is_paused());
        // Counted with the bubble up, so one less is expected afterwards whatever else the scene
        // holds.
        const std::size_t children = scene.children().size();
        if (person_goes) {
            // This drops the test's own pointer, so the renderer must not keep the person alive.
            // No update() follows: the pause and the bubble have to go with the person's end or
            // with the is_finished() call.
            person.reset();
            EXPECT_TRUE(renderer->is_finished());
        } else {
            renderer.reset();
        }
        EXPECT_FALSE(scene.game.is_paused());
        EXPECT_EQ(scene.children().size(), children - 1) << "the bubble left the desktop";
    }
}

// The bubble of 30 characters of 10 pixels and a button 10 high: 300 wide and 22 high before
// any narrowing (no frame, no paddings).
TEST_F(PersonRendererTest, TheBubbleIsPlacedBesideThePointMirroredWhereItWouldLeaveTheScreen) {
    // The corner is normally x + 20 - 300 and y - 22, held back at the right and bottom edges:
    // 1100 gives 820, past 1024 - 300 = 724, so 724 is used. Past the left or top edge the bubble
    // is mirrored instead: x = 100 gives -180, so it starts at 100 - 20 = 80, and y = 10 gives
    // -12, so its top goes to 10.
    struct Case {
        const char* name;
        math::Point2<int> at;
        math::Dimensions2<int> screen;
        math::Point2<int> top_left;
        bool mirrored_x, mirrored_y;
    };
    const Case cases[] = {
        {"room above and to the left",
         {500, 300},
         {1024, 768},
         {500 + 20 - 300, 300 - 22},
         false,
         false},
        {"off the right edge", {1100, 300}, {1024, 768}, {1024 - 300, 300 - 22}, false, false},
        {"off the bottom", {500, 790}, {1024, 768}, {220, 768 - 22}, false, false},
        {"off the left edge", {100, 300}, {1024, 768}, {100 - 20, 300 - 22}, true, false},
        {"off the top", {500, 10}, {1024, 768}, {500 + 20 - 300, 10}, false, true},
        {"off the left and the top", {100, 10}, {1024, 768}, {100 - 20, 10}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lib::Tooltip_Text_Button tip("menu/game/persons/tooltip");
        tip.set_text(std::wstring(30, L'a'));
        // A limit of 1000 is more than the text needs, so it stays on one line. The asserts stop
        // the test if the size is not 300 x 22, from which the expected corners are worked out.
        tip.set_width(1000);
        ASSERT_EQ(tip.dimensions().width, 300);
        ASSERT_EQ(tip.dimensions().height, 22);
        game::gui::place_person_tooltip(tip, c.at, 20, c.screen);
        EXPECT_EQ(tip.position(), c.top_left);
        EXPECT_EQ(tip.is_mirrored_horizontally(), c.mirrored_x);
        EXPECT_EQ(tip.is_mirrored_vertically(), c.mirrored_y);
    }
}

TEST_F(PersonRendererTest, ABubbleTallerThanHalfTheScreenIsNarrowedToTwoThirdsOfItsWidth) {
    lib::Tooltip_Text_Button tip("menu/game/persons/tooltip");
    tip.set_text(std::wstring(30, L'a'));
    tip.set_width(1000);
    // 22 high on a screen 40 high; two thirds of 300 wrap at 200: 20 characters a line.
    game::gui::place_person_tooltip(tip, {250, 30}, 20, {300, 40});
    EXPECT_EQ(tip.dimensions().width, 200);
    // 34 is still more than half of 40, yet the width stays at 200: the bubble is narrowed once,
    // not until it fits.
    EXPECT_EQ(tip.dimensions().height, 2 * 12 + 10);
}

} // namespace
} // namespace tarvo::test
