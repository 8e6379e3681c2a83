// The quest dialog screen over a headless screen stack, a clock of the test's and a silent
// voice layer: the buttons of each page, the hurried ways out (each reported once), the opening
// animation, pages turned by a voice's end, the fades, question pages, the screen data on a
// worker thread and the factory, the activation's log line and a drawn page.
#include "Gui/story/DialogScreen.h"
#include "Gui/story/DialogScreenData.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/DialogCatalogue.h"
#include "animation/Animation.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Sounds.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "support/DrawingFunctions.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::DialogScreen;
using game::gui::DialogScreenData;

// One sub-quest for each shape the tests need. "three" has ann, ann, bob, so its first turn keeps
// the talker and its second changes it; "asks" puts bob's question between two phrases of ann;
// "voiced" has a voice on both pages.
const char* const dialogs_xml =
    "<quests><q enabled_sub_quests=\"one;three;asks;voiced\"><sub_quests>"
    "<one><dialog><phrase talker=\"ann\" text=\"Only\"/></dialog></one>"
    "<three><dialog><phrase talker=\"ann\" text=\"First\"/><phrase talker=\"ann\" "
    "text=\"Second\"/><phrase talker=\"bob\" text=\"Third\"/></dialog></three>"
    "<asks><dialog><phrase talker=\"ann\" text=\"Well?\"/><question talker=\"bob\" "
    "text=\"Which way?\"><answer text=\"Left\"/></question><phrase talker=\"ann\" "
    "text=\"Go\"/></dialog></asks>"
    "<voiced><dialog><phrase talker=\"ann\" text=\"Hear\" voice_file_path=\"voices/a\"/>"
    "<phrase talker=\"bob\" text=\"Me\" voice_file_path=\"voices/b\"/></dialog></voiced>"
    "</sub_quests></q></quests>";

// The screen's skin: the talker at (10, 20), the text box at (200, 300) 300 by 60, the ok
// button at (900, 700), a talk table whose cell "text" starts at (400, 100).
const char* const skin_xml =
    "<menu><quest_dialog page_changing_time=\"0.4\" "
    "page_auto_change_after_voice_finish_time=\"2\">"
    "<talker position=\"10;20\"/>"
    "<text position=\"200;300\" dimensions=\"300;60\" color=\"255;255;0\"/>"
    "<talker_name position=\"10;200\" dimensions=\"100;20\"/>"
    "<next position=\"800;700\" dimensions=\"40;20\"/><prev position=\"700;700\" "
    "dimensions=\"40;20\"/><skip_dialog position=\"600;700\" dimensions=\"40;20\"/>"
    "<ok position=\"900;700\" dimensions=\"60;30\"/>"
    "<talk_table position=\"400;100\"><r><c cn=\"text\"/></r></talk_table>"
    "</quest_dialog></menu>";

const char* const texts_xml = "<menu><buttons><ok>OK</ok></buttons><dialogs><talkers>"
                              "<ann>Ann</ann><bob>Bob</bob></talkers></dialogs></menu>";

// Every character a filled 8 by 10 box in a 10-pixel advance, the baseline 9 below the top.
class BoxFont : public Sexy::Font {
public:
    // Fixed metrics make the drawn text countable: each character fills 8 * 10 = 80 pixels
    // whatever the letter.
    BoxFont() {
        m_height = 12;
        m_ascent = 9;
    }
    // Ignores the neighbouring character, so a text is as wide as its length times 10.
    int CharWidthKern(wchar_t, wchar_t) override { return 10; }
    // The y passed in is the baseline: the boxes cover rows y - 9 to y, ten in all. The rectangle
    // argument is left unused.
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect&) override {
        g->SetColor(color);
        for (std::size_t i = 0; i < text.size(); ++i)
            g->FillRect(x + int(i) * 10, y - 9, 8, 10);
    }
};

// The opening animation (and talker animations when asked) as one-second scenes.
class DialogAnimations : public test::LayoutsOnly {
public:
    // Paths that match no switched-on kind give null, which the dialog takes as "no animation".
    // The flags are read at each call, so a test sets them before open(), where the screen's data
    // loads.
    boost::shared_ptr<popcap::a3d::Animation> load_animation(const std::string& path,
                                                             int) override {
        const bool borders = path.find("output_borders/animation.a3d") != std::string::npos;
        const bool talker = with_talkers && path.find("talkers/ann") != std::string::npos;
        if (!(borders && with_borders) && !talker)
            return nullptr;
        auto animation = boost::make_shared<popcap::a3d::Animation>();
        test::build_scene(*animation);
        return animation;
    }
    bool with_borders = false;
    bool with_talkers = false;
};

// Runs a real screen system with two separate controls of time: "now" is the clock the screen
// reads, and system.calculate(dt) is the update. Tests move one or both, and calculate(0) applies
// pending pushes and pops without any time passing.
class DialogScreenTest : public test::SpotSkin {
protected:
    void SetUp() override {
        dir.write("levels/dialogs.xml", dialogs_xml);
        popcap::app_config_values().set("levels/@dir", dir / "levels");
        popcap::app_config_values().sync_values();
        game::gui::reset_dialog_catalogue_for_tests();
        // The dialog's pictures are under "data/" of the current folder.
        old_folder = std::filesystem::current_path().string();
        // Portraits are looked up relative to the current folder, so the process moves into the
        // test's folder and TearDown() takes it back.
        os::set_current_directory(dir.path());
        // Opaque red for ann and opaque blue for bob, so that a drawn pixel tells whose portrait
        // it is.
        portrait("ann", 20, 30, 0xFFFF0000u);
        portrait("bob", 20, 30, 0xFF0000FFu);
        // The controls and text spots take their places from the language properties.
        make_skins(skin_xml, "<ui/>", texts_xml, skin_xml);
        popcap::set_skin_animations(&animations);
        resources.fonts["root/quests/font"] = &font;
        // A question page takes its talker's picture from the resources and not from the portrait
        // file; this image lets a test recognise that by its address.
        bob_question.Create(5, 5);
        resources.images["root/quests/talkers/bob"] = &bob_question;
        system.set_session_controller(
            boost::make_shared<game::gui::SessionControllerBase>(&system, nullptr));
        system.calculate(0);
    }
    void TearDown() override {
        // The pop takes effect at the next update, so calculate(0) follows at once: the screens
        // leave the stack while the catalogue and the font they use still exist.
        system.pop_all_screens();
        system.calculate(0);
        game::gui::reset_dialog_catalogue_for_tests();
        os::set_current_directory(old_folder);
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::app_config_values().sync_values();
        SpotSkin::TearDown();
    }
    // Writes a one-coloured PNG as the talker's portrait. Writing ".keep" first creates the folder
    // that the PNG is saved into.
    void portrait(const std::string& talker, int w, int h, std::uint32_t argb) {
        Sexy::MemoryImage image;
        image.Create(w, h);
        std::fill_n(image.GetBits(), w * h, argb);
        // The pixels were written straight into the buffer, so the image has to be told that they
        // changed.
        image.BitsChanged();
        dir.write("data/Gui/talkers/.keep", "");
        ASSERT_TRUE(
            game::lib::save_image_png(dir / ("data/Gui/talkers/" + talker + ".png"), image));
    }
    // A voice layer without sound. A voice ends when the test sets "playing" to false and not when
    // its one second has passed; 3 and 7 are arbitrary handles for the loaded sound and the
    // playing voice.
    game::gui::DialogVoices voices() {
        game::gui::DialogVoices v;
        v.load = [this](const std::string& path, bool) {
            loaded.push_back(path);
            return 3;
        };
        v.length = [](int) { return 1.0f; };
        v.play = [this](int) {
            ++plays;
            playing = true;
            return std::uint32_t(7);
        };
        v.playing = [this](std::uint32_t) { return playing; };
        v.release = [this](std::uint32_t) { ++releases; };
        v.unload = [](int) {};
        return v;
    }
    // Loads the data on the calling thread, builds the screen on the test's clock and pushes it.
    // The report callback is set before the push so that no report can be missed, and calculate(0)
    // brings the screen onto the stack.
    boost::shared_ptr<DialogScreen> open(const std::string& id, bool borders_open = false) {
        auto data = boost::make_shared<DialogScreenData>(
            &system, game::gui::dialog_screen_skin_path(), id, borders_open);
        data->load();
        auto screen = boost::make_shared<DialogScreen>(
            *data, [this] { return now; }, voices());
        screen->set_on_finished([this](bool hurried) { finished.push_back(hurried); });
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
        return screen;
    }
    // Moves the clock first, so the update already sees the new time.
    void step(float dt) {
        now += dt;
        system.calculate(dt);
    }
    bool on_stack(const screens::Screen* screen) {
        for (const screens::Screen* s : system.pending_stack())
            if (s == screen)
                return true;
        return false;
    }
    // Next pressed a second after the page appeared, then the fade run through.
    void turn(DialogScreen& screen) {
        // Waiting a second keeps the press clear of the half-second limit under which next would
        // hurry out of the dialog. The eight updates then cover 0.8 seconds: 0.4 to fade out and
        // 0.4 to fade in.
        now += 1.0f;
        screen.page().next().set_selected(true);
        // Releases the button so that the next press is again a change from unselected to
        // selected.
        screen.page().next().set_selected(false);
        // The clock stands still: the new page has just appeared.
        for (int i = 0; i < 8; ++i)
            system.calculate(0.1f);
        ASSERT_EQ(screen.page().phase(), DialogScreen::DialogPage::showing);
    }

    // Members are destroyed in reverse order, so the screen system goes before the widget manager
    // and the application it points to. Keep these three in this order.
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    DialogAnimations animations;
    BoxFont font;
    Sexy::MemoryImage bob_question;
    std::string old_folder;
    float now = 100.0f;
    // One entry for each report of the screen, holding its hurried flag, so the size shows how
    // often it reported.
    std::vector<bool> finished;
    std::vector<std::string> loaded;
    int plays = 0, releases = 0;
    bool playing = false;
};

TEST_F(DialogScreenTest, ADialogOfOneItemShowsOnlyOkWhichReportsHurriedWithinHalfASecond) {
    // One delay on each side of the half-second limit: 0.2 is hurried, 0.6 is not.
    for (const auto& [delay, hurried] : {std::pair{0.2f, true}, {0.6f, false}}) {
        SCOPED_TRACE(delay);
        finished.clear();
        const auto screen = open("one");
        DialogScreen::DialogPage& page = screen->page();
        EXPECT_TRUE(page.is_open()) << "no opening animation";
        EXPECT_FALSE(page.next().is_visible());
        EXPECT_FALSE(page.prev().is_visible());
        EXPECT_FALSE(page.skip().is_visible());
        EXPECT_TRUE(page.ok().is_visible());
        EXPECT_EQ(page.ok().label(), L"OK");
        EXPECT_EQ(page.text_alpha(), 255.0f) << "the first page does not fade in";
        EXPECT_EQ(screen->current_text_key(),
                  "menu/dialogs/quests/q/sub_quests/one/dialog/phrase_1/@text");
        // Moves the clock without an update: the page grows older by the delay while nothing else
        // on the screen advances.
        now += delay;
        page.ok().set_selected(true);
        // A second way out before the pop applies reports nothing.
        page.ok().set_selected(false);
        page.ok().set_selected(true);
        screen->on_skip_dialog();
        screen->on_click();
        // Comparing with a vector of one element checks the flag and also that the four later ways
        // out added no report.
        EXPECT_EQ(finished, std::vector<bool>{hurried});
        system.calculate(0);
        EXPECT_FALSE(on_stack(screen.get()));
    }
}

TEST_F(DialogScreenTest, NextSoonAfterAPageHurriesOutSkipHurriesButOnTheLastPage) {
    // The delay counts from the moment the current page appeared. Next hurries out within half a
    // second and turns the page after it; skip is hurried on any page but the last, even after 3
    // seconds, and on the last follows the same half-second limit.
    const struct {
        const char* name;
        int turns;    // pages turned first
        bool skip;    // else next
        float delay;  // after the page appeared
        int finishes; // reports, then the report
        bool hurried;
    } cases[] = {
        {"next at once", 0, false, 0.2f, 1, true},
        {"next later turns the page", 0, false, 0.6f, 0, false},
        {"skip on the first page", 0, true, 3.0f, 1, true},
        {"skip on the middle page", 1, true, 3.0f, 1, true},
        {"skip late on the last page", 2, true, 0.6f, 1, false},
        {"skip at once on the last page", 2, true, 0.2f, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        finished.clear();
        const auto screen = open("three");
        DialogScreen::DialogPage& page = screen->page();
        EXPECT_TRUE(page.next().is_visible() && page.prev().is_visible() &&
                    page.skip().is_visible());
        EXPECT_FALSE(page.ok().is_visible());
        EXPECT_FALSE(page.prev().is_enabled());
        // turn() leaves the clock where the new page appeared, so c.delay added below is that
        // page's exact age.
        for (int i = 0; i < c.turns; ++i)
            turn(*screen);
        ASSERT_EQ(page.index(), c.turns);
        // On the last of the three pages, index 2, ok appears and next is disabled, though next
        // stays visible.
        EXPECT_EQ(page.ok().is_visible(), c.turns == 2);
        EXPECT_EQ(page.next().is_enabled(), c.turns < 2);
        now += c.delay;
        if (c.skip) {
            page.skip().set_selected(true);
        } else {
            page.next().set_selected(true);
        }
        // Checked with ASSERT because finished[0] is read next. With no report expected, the press
        // must have turned the page, and the index moves at the press, before the fade has run.
        ASSERT_EQ(finished.size(), std::size_t(c.finishes));
        if (c.finishes)
            EXPECT_EQ(finished[0], c.hurried);
        else
            EXPECT_EQ(page.index(), 1);
        // The case that turns a page leaves its screen on the stack, so the stack is emptied
        // before the next case opens another.
        system.pop_all_screens();
        system.calculate(0);
    }
}

TEST_F(DialogScreenTest, TheOpeningPlaysFirstAndAClickEndsItThenActsAsNextOrOk) {
    // Set before open(), because the opening animation is fetched when the screen's data loads.
    animations.with_borders = true;
    {
        const auto screen = open("three");
        DialogScreen::DialogPage& page = screen->page();
        ASSERT_TRUE(page.borders_animation());
        EXPECT_FALSE(page.is_open());
        EXPECT_FALSE(page.next().is_visible() || page.ok().is_visible() ||
                     page.skip().is_visible());
        step(0.1f);
        EXPECT_FALSE(page.is_open());
        // The click finishes the opening but does not open the page itself; that happens in the
        // next update, which is why a short step follows before the page is checked.
        screen->on_click();
        EXPECT_EQ(page.index(), 0) << "the click only ends the opening";
        step(0.016f);
        EXPECT_TRUE(page.is_open());
        EXPECT_TRUE(page.next().is_visible());
        now += 1.0f;
        screen->on_click();
        EXPECT_EQ(page.index(), 1);
        EXPECT_TRUE(finished.empty());
    }
    system.pop_all_screens();
    system.calculate(0);
    {
        const auto screen = open("one");
        screen->on_click();
        step(0.016f);
        // A second is past the half-second limit, so the click on the only page acts as an
        // unhurried ok and reports false.
        now += 1.0f;
        screen->on_click();
        EXPECT_EQ(finished, std::vector<bool>{false}) << "ok on the last page";
    }
    system.pop_all_screens();
    system.calculate(0);
    {
        // With the borders already open there is no opening to wait for, yet the page still needs
        // one update with time in it; the calculate(0) inside open() is not enough.
        const auto screen = open("three", true);
        EXPECT_FALSE(screen->page().is_open());
        step(0.016f);
        EXPECT_TRUE(screen->page().is_open()) << "borders open: the first update opens it";
    }
}

TEST_F(DialogScreenTest, AVoicedPageTurnsItselfAfterItsVoiceEndsButTheLastPageNever) {
    const auto screen = open("voiced");
    DialogScreen::DialogPage& page = screen->page();
    ASSERT_EQ(plays, 1) << "open at once: the voice starts with the screen";
    EXPECT_EQ(page.talk_state(), DialogScreen::DialogPage::talking);
    // The voice's stated length of one second has now passed, but the page keeps talking because
    // the voice layer still says it is playing.
    step(1.0f);
    EXPECT_EQ(page.talk_state(), DialogScreen::DialogPage::talking);
    playing = false;
    step(0.1f);
    EXPECT_EQ(page.talk_state(), DialogScreen::DialogPage::idle);
    EXPECT_EQ(releases, 1);
    // The skin asks for 2 seconds after the voice: 1.5 is too short, and 1.5 + 0.6 = 2.1 turns the
    // page.
    step(1.5f);
    EXPECT_EQ(page.phase(), DialogScreen::DialogPage::showing);
    step(0.6f);
    EXPECT_EQ(page.index(), 1) << "two seconds after the voice";
    // One second of small steps outlasts the 0.8 seconds of fading, by which time the second
    // page's voice has started.
    for (int i = 0; i < 10; ++i)
        step(0.1f);
    EXPECT_EQ(plays, 2);
    playing = false;
    // Ten seconds are well over the 2 that turned the first page, so only being the last page
    // holds this one.
    for (int i = 0; i < 10; ++i)
        step(1.0f);
    EXPECT_EQ(page.index(), 1);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(on_stack(screen.get()));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_NE(loaded[1].find("voices/b"), std::string::npos);
}

TEST_F(DialogScreenTest, APageChangeFadesTheTextAndTheTalkerOnlyWhenTheTalkerChanges) {
    const auto screen = open("three");
    DialogScreen::DialogPage& page = screen->page();
    // Each half of the change lasts 0.4 seconds, so a step of 0.1 moves the alpha by a quarter of
    // 255, cut to a whole number: 191.25 gives 191, 127.5 gives 127, 63.75 gives 63. The text
    // reaches 0 at the fourth step and is back at 255 at the eighth.
    const std::vector<int> text_out_in = {191, 127, 63, 0, 63, 127, 191, 255};
    // Presses next, then notes the alpha of the text and of the talker's name after each of eight
    // updates. It appends, so the vectors are cleared between the two turns.
    const auto fade = [&](std::vector<int>& text, std::vector<int>& talker) {
        now += 1.0f;
        page.next().set_selected(true);
        page.next().set_selected(false);
        for (int i = 0; i < 8; ++i) {
            step(0.1f);
            text.push_back(page.text_spot().text_spot().color().m_alpha);
            talker.push_back(page.name_spot().text_spot().color().m_alpha);
        }
    };
    std::vector<int> text, talker;
    fade(text, talker);
    EXPECT_EQ(text, text_out_in);
    EXPECT_EQ(talker, std::vector<int>(8, 255)) << "ann again";
    EXPECT_FALSE(page.talker_changed());
    EXPECT_EQ(page.text_spot().text_spot().text(), L"Second");

    text.clear();
    talker.clear();
    fade(text, talker);
    EXPECT_EQ(text, text_out_in);
    EXPECT_EQ(talker, text_out_in) << "bob after ann";
    EXPECT_EQ(page.portrait().color().m_alpha, 255);
    // The talker's key stays "bob"; the name on the screen is looked up by that key in the
    // language texts, which gives "Bob".
    EXPECT_EQ(page.talker_name(), "bob");
    EXPECT_EQ(page.name_spot().text_spot().text(), L"Bob");
}

TEST_F(DialogScreenTest, AQuestionIsLaidOutInTheTalkTableAndKeepsThePreviousTalker) {
    animations.with_talkers = true;
    const auto screen = open("asks");
    DialogScreen::DialogPage& page = screen->page();
    popcap::a3d::AnimationRender* animation = page.talker_animation();
    ASSERT_TRUE(animation) << "ann's animation";
    EXPECT_FALSE(page.portrait().image()) << "the animation in place of the portrait";
    turn(*screen);
    EXPECT_EQ(page.index(), 1);
    // The question belongs to bob, but the page keeps ann's name and her very same animation. Bob
    // shows up just as the picture at the talker's place.
    EXPECT_EQ(page.talker_name(), "ann");
    EXPECT_EQ(page.talker_animation(), animation);
    EXPECT_EQ(page.name_spot().text_spot().text(), L"Ann");
    EXPECT_EQ(page.portrait().image(), &bob_question);
    EXPECT_EQ(page.portrait().position(), math::Point2<int>(10, 20));
    EXPECT_EQ(page.text_spot().text_spot().text(), L"Which way?");
    // The place of the talk table's "text" cell, not the (200, 300) where phrases are laid out.
    EXPECT_EQ(page.text_spot().text_spot().position(), math::Point2<int>(400, 100));
    // The question's key carries no number, while a phrase's does, as in "phrase_1" for the first
    // one.
    EXPECT_EQ(screen->current_text_key(),
              "menu/dialogs/quests/q/sub_quests/asks/dialog/question/@text");
}

TEST_F(DialogScreenTest, TheDataLoadsOnAWorkerAndTheFactoryBuildsOnlyFoundDialogs) {
    animations.with_borders = true;
    auto data = boost::make_shared<DialogScreenData>(&system, game::gui::dialog_screen_skin_path(),
                                                     "three", false);
    // The data is read after join() and not during the load, so it needs no lock of its own here.
    std::thread worker([&data] { data->load(); });
    worker.join();
    ASSERT_TRUE(data->sub_quest());
    EXPECT_EQ(data->describe(), "DialogScreenData(three)");
    // The opening, and both talkers' portraits (ann's twice asked, once kept).
    EXPECT_EQ(data->cache().animations_num(), 3u) << "the opening and the missing talker ones";
    const std::string ann = "data/Gui/talkers/ann";
    const std::string bob = "data/Gui/talkers/bob";
    // Asking has_image() first shows that the worker loaded the picture, so the load_image() below
    // finds it kept.
    ASSERT_TRUE(data->cache().has_image(ann));
    ASSERT_TRUE(data->cache().has_image(bob));
    auto* picture = dynamic_cast<Sexy::MemoryImage*>(data->cache().load_image(ann).get());
    ASSERT_TRUE(picture) << "a memory image, no texture";
    EXPECT_EQ(picture->GetWidth(), 20);
    EXPECT_TRUE(game::gui::create_dialog_screen(data));

    // An unknown id is no error while loading: load() returns with no sub-quest set, and the
    // factory then gives no screen, just as it does for null data.
    auto unknown = boost::make_shared<DialogScreenData>(
        &system, game::gui::dialog_screen_skin_path(), "nobody", false);
    unknown->load();
    EXPECT_FALSE(unknown->sub_quest());
    EXPECT_FALSE(game::gui::create_dialog_screen(unknown));
    EXPECT_FALSE(game::gui::create_dialog_screen(nullptr));
    // Equal although the last argument differs and the second object was not loaded, so equality
    // rests on neither the borders flag nor the loaded contents.
    EXPECT_TRUE(data->equals(*boost::make_shared<DialogScreenData>(
        &system, game::gui::dialog_screen_skin_path(), "three", true)));
    EXPECT_FALSE(data->equals(*unknown));
}

TEST_F(DialogScreenTest, TheActivationLogsTheDialogId) {
    dir.write("run.log.ini", "[!] =*\n[*] e=* w=* i=*\n");
    // The log is directed to the test's file before open(), because the line is written on
    // activation, which takes place inside it.
    testing_reset_log(dir / "run.log.ini", dir / "run.log");
    open("one");
    testing_reset_log("", "");
    EXPECT_NE(dir.read("run.log").find("DialogScreen::on_activated(), dialog_id = \"one\"\n"),
              std::string::npos);
}

TEST_F(DialogScreenTest, ADrawnPageShowsThePortraitTheTextInsideItsBoxAndOk) {
    const auto screen = open("one");
    Sexy::MemoryImage picture;
    picture.Create(1024, 768);
    Sexy::Graphics g(&picture);
    screen->control()->draw_at(&g, 0, 0);
    // The pixels are stored row by row, 1024 to a row.
    const auto pixel = [&picture](int x, int y) { return picture.GetBits()[y * 1024 + x]; };
    popcap::TextSpot& text = screen->page().text_spot().text_spot();
    EXPECT_EQ(text.font(), &font);
    EXPECT_EQ(text.position(), math::Point2<int>(200, 300));
    EXPECT_EQ(text.size().width, 300);
    EXPECT_EQ(text.color().m_alpha, 255);
    EXPECT_EQ(pixel(10, 20), 0xFFFF0000u) << "ann's portrait at the talker's place";
    // A portrait of 20 by 30 at (10, 20) ends at x = 29 and y = 49, so this is its last pixel and
    // (30, 50) lies just beyond the corner.
    EXPECT_EQ(pixel(29, 49), 0xFFFF0000u);
    EXPECT_NE(pixel(30, 50), 0xFFFF0000u);
    // The skin's colour 255;255;0 at full alpha is 0xFFFFFF00. The whole picture is searched, so
    // yellow outside the 300 by 60 box at (200, 300) is counted too.
    int inside = 0, outside = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (pixel(x, y) == 0xFFFFFF00u)
                ++(x >= 200 && x < 500 && y >= 300 && y < 360 ? inside : outside);
    // Four characters of 80 pixels make 320. Fewer would mean a character cut off or covered.
    EXPECT_EQ(inside, 4 * 8 * 10) << "\"Only\" in yellow boxes";
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(screen->page().ok().position(), math::Point2<int>(900, 700));
    EXPECT_TRUE(screen->page().ok().is_visible());
}

} // namespace
