// The demo's story screens as the game builds them from the demo data folder with its skins,
// fonts and pictures: the scenario action's picture and text, the comics' three fragments with
// their captions, and the level action's animation with its playing time and two captions, each
// drawn and held against the picture stored in tests/data/draw/story
// (TARVO_WRITE_DRAW_FIXTURE=1 rewrites them).
#include "Gui/story/AnimationA3D_Screen.h"
#include "Gui/story/ComicsScreen.h"
#include "Gui/story/DialogCatalogue.h"
#include "Gui/story/DiaryScreen.h"
#include "Gui/story/Quest.h"
#include "Gui/story/ScenarioActionScreen.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgress.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "animation/AnimationRender.h"
#include "animation/SkinAnimationLibrary.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/PathManager.h"
#include "popcap/ResourceManager.h"
#include "popcap/SkinResources.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "render/ImageLink.h"
#include "tests/gui_story/StoryScreenFixture.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace tarvo;

// Works on data files read through the real loaders, where the other screen tests build their
// skins in code. SetUp points process-wide paths and settings at the demo folder, and TearDown
// puts some of them back for the tests that follow.
class DemoStoryScreensTest : public test::StoryScreenFixture {
protected:
    void SetUp() override {
        // Fills the folder by running the demo content program. The quotes keep paths with spaces
        // whole, and a result other than 0 stops the set-up, so no test body runs on a half-made
        // folder.
        ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()),
                  0);
        StoryScreenFixture::SetUp();
        game::gui::reset_dialog_catalogue_for_tests();
        popcap::app_config_values().set("levels/@dir", dir / "Data/Logic/Levels");
        // Follows the change of the levels folder here and again in TearDown, so that the new
        // value is taken over in both directions.
        popcap::app_config_values().sync_values();
        popcap::set_data_path("Data/");
        popcap::set_game_data_path("Data/");
        Sexy::ImageLinkRegistry::instance().set_data_root("Data/");
        // Read only: nothing is written back into the folder.
        registry.add(popcap::common_property_manager_id, dir / "Data/properties.xml");
        registry.add(popcap::lang_property_manager_id, dir / "Data/properties_en.xml");
        registry.make_read_only();
        popcap::set_property_managers(&registry);
        // The paths must be in place before create_skin and create_common_skin below, which load
        // from them.
        popcap::set_skin_file_path("Data/skin_en.xml");
        popcap::set_common_skin_file_path("Data/common_skin.xml");
        popcap::set_language_xml_path("Data/en.xml");
        popcap::set_resources_xml_path("Data/resources.xml");
        // Puts the real animation library in, so that .a3d files are read from the demo folder.
        popcap::a3d::install_skin_animations();
        // Fatal when it fails, because the lines below and the tests use the skin without asking
        // whether there is one.
        ASSERT_NE(popcap::create_skin(&demo_resources, "Init"), nullptr);
        ASSERT_NE(popcap::create_common_skin(&demo_resources), nullptr);
        // The buttons' plates, as the start-up loads them.
        popcap::skin()->load_resources("Common");
    }
    // The name picks the stored picture: "diary_last_page" is held against
    // draw/story/diary_last_page.png. The drawn frame must be the full 1024 by 768.
    void expect_drawn_as_stored(popcap::BasicScreen& screen, const std::string& name) {
        const Picture picture = draw(screen);
        test::expect_picture_as_stored(picture.bits, 1024, 768, "draw/story/" + name + ".png",
                                       "story_" + name + ".png");
    }

    // Declared before demo_resources, which is built on it: members are made in this order and
    // destroyed in reverse.
    popcap::ResourceManager manager{&app};
    popcap::ManagerSkinResources demo_resources{manager};
    void TearDown() override {
        // The screens go first, while the skin and the pictures they use are still there.
        close_all();
        // There may be no skin: when an ASSERT stops SetUp early, the test framework still runs
        // TearDown.
        if (popcap::skin())
            popcap::skin()->release_resources("Common");
        game::gui::reset_dialog_catalogue_for_tests();
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::app_config_values().sync_values();
        popcap::set_language_xml_path(std::string());
        // The base comes last, the reverse of SetUp, so its parts are still there for the clean-up
        // above.
        StoryScreenFixture::TearDown();
    }
};

TEST_F(DemoStoryScreensTest, TheScenarioActionShowsItsPictureAndTheKeepersWords) {
    const auto screen = amber_vale::make_scenario_action_screen(
        &system, "demo_scenario", "data/Gui/LevelsActions/Scenario/demo_scenario",
        boost::make_shared<popcap::quests::QuestsEvents>());
    ASSERT_TRUE(screen);
    // Pushed as a modal screen, unlike the other screens in these tests; the step of no length
    // then applies the push.
    system.session_controller()->push_modal_screen(screen);
    system.calculate(0);
    // Fatal, since the size read next is that of this picture.
    ASSERT_TRUE(screen->page().picture().image());
    EXPECT_EQ(screen->page().picture().image_size().width, 1024);
    EXPECT_EQ(screen->page().picture().image_size().height, 768);
    // Looks for a few words and not the whole text, so the rest of the wording may change without
    // breaking this check; the stored picture still would notice.
    EXPECT_NE(screen->page().text().text_spot().text().find(L"Look closely"), std::wstring::npos);
    EXPECT_EQ(screen->page().text().text_spot().position(), math::Point2<int>(112, 596));
    EXPECT_EQ(screen->page().next().position(), math::Point2<int>(900, 660));
    expect_drawn_as_stored(*screen, "scenario_action");
}

TEST_F(DemoStoryScreensTest, TheComicsHasThreeFragmentsWithTheirCaptions) {
    EXPECT_TRUE(game::gui::ComicsScreen::has_fragments("data/Gui/Comics/demo", "menu/comics/demo"));
    const auto screen = game::gui::ComicsScreen::create(
        &system, "data/Gui/Comics/demo", "menu/comics/demo", game::gui::ComicsScreen::Callback());
    const auto& fragments = screen->fragments();
    ASSERT_EQ(fragments.size(), 3u);
    EXPECT_EQ(fragments[0].captions.size(), 2u);
    EXPECT_EQ(fragments[1].captions.size(), 1u);
    EXPECT_EQ(fragments[2].captions.size(), 1u);
    for (const auto& fragment : fragments) {
        // The frames are 460 wide and the pictures 400, so a fragment grows by 1.15 when it lands.
        // The stored pictures cover that scaling.
        EXPECT_EQ(fragment.right - fragment.left, 460);
        EXPECT_EQ(fragment.picture->GetWidth(), 400);
        for (const std::wstring& caption : fragment.captions)
            EXPECT_GT(caption.size(), 10u);
    }
    system.session_controller()->push_screen(screen);
    // The first caption typed, the fragment faded in, then it flies and the second fades in
    // half way over the first in its frame.
    for (int i = 0; i < 130; ++i)
        step(0.032f);
    // 130 steps are two more than the fade needs, and at 0.032 s they make about 4.2 s of typing.
    expect_drawn_as_stored(*screen, "comics_showing");
    // Goes through the remaining captions until the fragment takes off. With two captions that is
    // one call for the second caption and one for the flight.
    while (screen->state() == game::gui::ComicsScreen::showing)
        screen->on_next();
    // Half of the 24 steps a flight takes at this step time, so the picture is taken in
    // mid-flight.
    for (int i = 0; i < 12; ++i)
        step(0.032f);
    expect_drawn_as_stored(*screen, "comics_flying");
    // The first 12 steps finish the flight; the other 64 raise the next fragment's alpha by 2
    // each, to 128.
    for (int i = 0; i < 12 + 64; ++i)
        step(0.032f);
    ASSERT_EQ(screen->fragment(), 1);
    expect_drawn_as_stored(*screen, "comics_second");
    // Needs no steps in between: a call during a flight lands the fragment at once. The loop stops
    // as soon as the page is finished, because one more call would end the screen.
    while (screen->state() != game::gui::ComicsScreen::finished)
        screen->on_next();
    step(0.032f);
    expect_drawn_as_stored(*screen, "comics_finished");
}

TEST_F(DemoStoryScreensTest, TheAnimationPlaysSixSecondsOverEightWithTwoCaptions) {
    const auto screen = game::gui::make_animation_screen(&system, "demo");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->render().has_animation());
    // Six seconds played in eight is a speed of 0.75.
    EXPECT_FLOAT_EQ(screen->render().duration(), 6.0f);
    EXPECT_EQ(screen->play_time(), 8.0f);
    const auto& captions = screen->text_fragments();
    ASSERT_EQ(captions.size(), 2u);
    for (const auto& caption : captions) {
        EXPECT_GT(caption.text.size(), 10u);
        // Two captions of 4 s fill the playing time of 8 s exactly, so neither the text nor the
        // animation outlasts the other.
        EXPECT_EQ(caption.life_time, 4.0f);
        EXPECT_EQ(caption.right - caption.left, 800);
    }
    system.session_controller()->push_screen(screen);
    // 100 steps of 0.032 s make 3.2 s: the first caption is still up, and the animation stands at
    // about 2.4 of its 6 s.
    for (int i = 0; i < 100; ++i)
        step(0.032f);
    expect_drawn_as_stored(*screen, "animation");
}

// The diary on a player's two records of the demo story: each fills a page of the pocket book,
// the diary opens on the second under the third chapter button, and pages back to the first.
TEST_F(DemoStoryScreensTest, TheDiaryShowsTheDemoRecordsAPageEach) {
    // Declared before the profiles, so the temporary home is still there when they are destroyed.
    test::TempHome home{"home", "tarvo-demo-diary"};
    game::core::ProfilesManager profiles;
    // Empties the stack before the controller is exchanged, so no screen is left behind on the old
    // one.
    close_all();
    system.set_session_controller(
        boost::make_shared<test::SessionFixtureController>(&system, profiles));
    // The fixture's plain controller back before the profiles go, also after a failed check.
    struct Restore {
        // Declared after the profiles and therefore destroyed before them, also when an ASSERT
        // returns early. The order inside matters: the pops are applied by the step of no length
        // while the session controller is still in place, and then it is replaced.
        game::gui::ScreenSystem& system;
        ~Restore() {
            system.pop_all_screens();
            system.calculate(0);
            system.set_session_controller(
                boost::make_shared<game::gui::SessionControllerBase>(&system, nullptr));
        }
    } restore{system};
    game::core::Session& session = *system.session_controller()->session();
    profiles.add(boost::make_shared<game::core::Profile>("Ann"));
    // Looked up by name after the add. The progress set below goes to the current player, so a
    // profile has to be chosen first.
    session.set_current_profile(profiles.find("Ann"));
    const auto progress = boost::make_shared<game::core::CampaignGraphProgress>();
    session.current_player()->set_progress(progress);
    // The order of the two records is the order of the pages: this one is page 0, and the
    // scenario's, added last, is the one the diary opens on.
    progress->add_diary_record({"menu/diary/demo_intro", 1});
    progress->add_diary_record({"menu/diary/demo_scenario", 1});
    // Made after the records are in, so that it opens with both of them.
    const auto screen = game::gui::DiaryScreen::create(&system);
    system.session_controller()->push_screen(screen);
    system.calculate(0);
    ASSERT_EQ(screen->chapter_buttons().size(), 3u);
    EXPECT_FALSE(screen->chapter_buttons()[0]->is_enabled());
    EXPECT_TRUE(screen->chapter_buttons()[1]->is_enabled());
    EXPECT_FALSE(screen->chapter_buttons()[2]->is_enabled());
    EXPECT_EQ(screen->chapter_buttons()[1]->label(), L"Chapter 1");
    // Counts the buttons from 0, so 1 is the middle of the three, the one enabled and labelled
    // "Chapter 1".
    EXPECT_EQ(screen->chapter(), 1);
    EXPECT_EQ(screen->first(), 1);
    EXPECT_NE(screen->page_text().text_spot().text().find(L"keeper"), std::wstring::npos);
    expect_drawn_as_stored(*screen, "diary_last_page");
    screen->prev_page();
    EXPECT_EQ(screen->first(), 0);
    // One past the last record shown: first 0 and end 1 mean that the page holds record 0 alone.
    EXPECT_EQ(screen->end(), 1);
    expect_drawn_as_stored(*screen, "diary_first_page");
}

} // namespace
