// The demo's story screens as the game builds them from the demo data folder: the scenario
// action's picture and text, the comics' three fragments with their captions, and the level
// action's animation with its playing time and two captions.
#include "Gui/story/AnimationA3D_Screen.h"
#include "Gui/story/ComicsScreen.h"
#include "Gui/story/DialogCatalogue.h"
#include "Gui/story/Quest.h"
#include "Gui/story/ScenarioActionScreen.h"

#include "animation/AnimationRender.h"
#include "animation/SkinAnimationLibrary.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "tests/gui_story/StoryScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace tarvo;

class DemoStoryScreensTest : public test::StoryScreenFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()),
                  0);
        StoryScreenFixture::SetUp();
        game::gui::reset_dialog_catalogue_for_tests();
        popcap::app_config_values().set("levels/@dir", dir / "Data/Logic/Levels");
        popcap::app_config_values().sync_values();
        registry.add(popcap::common_property_manager_id, dir / "Data/properties.xml");
        registry.add(popcap::lang_property_manager_id, dir / "Data/properties_en.xml");
        registry.make_read_only();
        popcap::set_property_managers(&registry);
        popcap::set_skin_file_path(dir / "Data/skin_en.xml");
        popcap::set_common_skin_file_path(dir / "Data/common_skin.xml");
        popcap::set_language_xml_path(dir / "Data/en.xml");
        popcap::set_resources_xml_path(dir / "none.xml");
        popcap::a3d::install_skin_animations();
        popcap::create_skin(&resources);
        popcap::create_common_skin(&resources);
    }
    void TearDown() override {
        close_all();
        game::gui::reset_dialog_catalogue_for_tests();
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::app_config_values().sync_values();
        popcap::set_language_xml_path(std::string());
        StoryScreenFixture::TearDown();
    }
};

TEST_F(DemoStoryScreensTest, TheScenarioActionShowsItsPictureAndTheKeepersWords) {
    const auto screen = amber_vale::make_scenario_action_screen(
        &system, "demo_scenario", "data/Gui/LevelsActions/Scenario/demo_scenario",
        boost::make_shared<popcap::quests::QuestsEvents>());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->page().picture().image());
    EXPECT_EQ(screen->page().picture().image_size().width, 1024);
    EXPECT_EQ(screen->page().picture().image_size().height, 768);
    EXPECT_NE(screen->page().text().text_spot().text().find(L"Look closely"), std::wstring::npos);
    EXPECT_EQ(screen->page().text().text_spot().position(), math::Point2<int>(112, 596));
    EXPECT_EQ(screen->page().next().position(), math::Point2<int>(900, 660));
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
        EXPECT_EQ(fragment.right - fragment.left, 300);
        EXPECT_EQ(fragment.picture->GetWidth(), 400);
        for (const std::wstring& caption : fragment.captions)
            EXPECT_GT(caption.size(), 10u);
    }
}

TEST_F(DemoStoryScreensTest, TheAnimationPlaysSixSecondsOverEightWithTwoCaptions) {
    const auto screen = game::gui::make_animation_screen(&system, "demo");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->render().has_animation());
    EXPECT_FLOAT_EQ(screen->render().duration(), 6.0f);
    EXPECT_EQ(screen->play_time(), 8.0f);
    const auto& captions = screen->text_fragments();
    ASSERT_EQ(captions.size(), 2u);
    for (const auto& caption : captions) {
        EXPECT_GT(caption.text.size(), 10u);
        EXPECT_EQ(caption.life_time, 4.0f);
        EXPECT_EQ(caption.right - caption.left, 800);
    }
}

} // namespace
