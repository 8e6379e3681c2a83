#pragma once
// The in-level modal screens as the demo data draws them: the demo's skins, fonts and pictures,
// each screen drawn into a picture and held against the one stored in tests/data/draw/modal.
// The cases are one typed suite: each drawing pipeline instantiates it with its own drawer.
// TARVO_WRITE_DRAW_FIXTURE=1 rewrites the stored pictures; a picture that differs is left in
// the build folder for a look.
#include "Gui/modal/ConfirmTakeObjScreen.h"
#include "Gui/modal/CreditsScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/GameMessageScreen.h"
#include "Gui/modal/GamePauseScreen.h"
#include "Gui/modal/LevelCompleteScreen.h"
#include "Gui/modal/MissionFailedScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/modal/TrophyBuyScreen.h"
#include "base/config/ConfigValues.h"
#include "base/file/FileSystem.h"
#include "base/property/PropertyManagerRegistry.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/Game.h"
#include "logic/game/GameMessage.h"
#include "logic/game/TrophyShopItem.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "popcap/Control.h"
#include "popcap/PathManager.h"
#include "popcap/ResourceManager.h"
#include "popcap/Skin.h"
#include "popcap/SkinResources.h"
#include "popcap/SlideShow.h"
#include "popcap/gui/ImageCheckButton.h"
#include "popcap/gui/Slidebar.h"
#include "popcap/gui/TextSpot.h"
#include "render/ImageLink.h"
#include "tests/support/Paths.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvo::test {

using namespace tarvo::game::gui;

// The demo data folder as the program's current folder, with its skins made as the start-up
// makes them.
class DemoModalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()),
                  0);
        old_cwd = os::current_directory();
        os::set_current_directory(dir.path());
        popcap::set_data_path("Data/");
        popcap::set_game_data_path("Data/");
        Sexy::ImageLinkRegistry::instance().set_data_root("Data/");
        // Read only: nothing is written back into the folder.
        registry.add(popcap::lang_property_manager_id, dir / "Data/properties_en.xml");
        registry.add(popcap::common_property_manager_id, dir / "Data/properties.xml");
        registry.make_read_only();
        popcap::set_property_managers(&registry);
        popcap::set_skin_file_path("Data/skin_en.xml");
        popcap::set_language_xml_path("Data/en.xml");
        popcap::set_resources_xml_path("Data/resources.xml");
        popcap::set_common_skin_file_path("Data/common_skin.xml");
        ASSERT_NE(popcap::create_skin(&skin_resources, "Init"), nullptr);
        ASSERT_NE(popcap::create_common_skin(&skin_resources), nullptr);
        popcap::skin()->load_resources("Common");
    }
    void TearDown() override {
        if (popcap::skin())
            popcap::skin()->release_resources("Common");
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        popcap::set_property_managers(nullptr);
        os::set_current_directory(old_cwd);
    }

    // The screen's root control and everything on it drawn at the origin on a black ground.
    virtual std::vector<std::uint32_t> draw(popcap::Control& root, int width, int height) = 0;
    // How far a channel may stray from the stored picture.
    virtual int tolerance() const { return 1; }
    virtual std::string output_prefix() const { return "modal_"; }

    void expect_drawn_as_stored(popcap::BasicScreen& screen, const std::string& name) {
        const math::Dimensions2<int> size = screen.control()->dimensions();
        ASSERT_GT(size.width, 0);
        const std::vector<std::uint32_t> drawn = draw(*screen.control(), size.width, size.height);
        if (HasFatalFailure())
            return;
        test::expect_picture_as_stored(drawn, size.width, size.height,
                                       "draw/modal/" + name + ".png",
                                       output_prefix() + name + ".png", tolerance());
    }

    test::TempFolder dir;
    std::string old_cwd;
    popcap::PropertyManagerRegistry registry;
    Sexy::SexyAppBase app;
    popcap::ResourceManager resources{&app};
    popcap::ManagerSkinResources skin_resources{resources};
};

template <class Drawer> class DemoModalPictures : public Drawer {};
TYPED_TEST_SUITE_P(DemoModalPictures);

TYPED_TEST_P(DemoModalPictures, PauseMissionFailedAndTakeConfirmation) {
    auto pause = GamePauseScreen::create(nullptr);
    this->expect_drawn_as_stored(*pause, "game_pause");
    auto failed = MissionFailedScreen::create(nullptr);
    this->expect_drawn_as_stored(*failed, "mission_failed");
    game::logic::Game game;
    auto take = ConfirmTakeObjScreen::create(nullptr, game);
    this->expect_drawn_as_stored(*take, "confirm_take_obj");
}

// The options: the two volume sliders with their titles, the three check buttons with theirs,
// and the credits and OK buttons.
TYPED_TEST_P(DemoModalPictures, TheOptionsScreen) {
    popcap::user_config_values().load(this->dir / "none_user.cfg.xml");
    popcap::user_config_values().set("sound/@volume", 30);
    popcap::user_config_values().set("music/@volume", 80);
    popcap::user_config_values().set("screen/@custom_cursors", true);
    popcap::user_config_values().set("screen/@acceleration_3d", true);
    auto options = OptionsScreen::create(nullptr, {});
    EXPECT_EQ(options->sound_slider().percent(), 30);
    EXPECT_EQ(options->music_slider().percent(), 80);
    EXPECT_FALSE(options->full_screen_button().is_checked()) << "no window: windowed";
    this->expect_drawn_as_stored(*options, "options");
    popcap::user_config_values().load(this->dir / "none_user.cfg.xml");
}

// The in-level menu: its title, line and the three buttons in a column.
TYPED_TEST_P(DemoModalPictures, TheGameBreakMenu) {
    auto menu = GameBreakScreen::create(nullptr);
    ASSERT_EQ(menu->button_count(), 3u);
    this->expect_drawn_as_stored(*menu, "game_break");
}

// The credits once their first slide has faded in: the background, the slide's picture and its
// caption laid out in the text rectangle.
TYPED_TEST_P(DemoModalPictures, ACreditsSlide) {
    auto credits = CreditsScreen::create(nullptr);
    ASSERT_EQ(credits->slides().slide_count(), 3);
    credits->on_calculate(1.0f);
    EXPECT_EQ(credits->slides().alpha(), 255.0f);
    this->expect_drawn_as_stored(*credits, "credits_slide");
}

// The message the demo level sends once the clock is found, with the clock's picture.
TYPED_TEST_P(DemoModalPictures, TheDemoLevelsClockMessage) {
    const std::string level = this->dir.read("Data/Logic/Levels/demo.xml");
    const std::size_t at = level.find("text_skin_path=\"menu/game/messages/clock_found\"");
    ASSERT_NE(at, std::string::npos) << "the demo level sends the message";
    game::logic::GameMessage message;
    message.image_file_path = "Data\\Gui\\Objects\\clock.png";
    message.text_skin_path = "menu/game/messages/clock_found";
    EXPECT_NE(level.rfind("image_file_path=\"" + message.image_file_path + "\"", at),
              std::string::npos);
    auto screen = GameMessageScreen::create(nullptr, message, {});
    ASSERT_TRUE(screen->picture()) << "the clock's picture loads";
    EXPECT_EQ(screen->text().text(), L"You found the clock: the time is yours now.");
    this->expect_drawn_as_stored(*screen, "clock_found_message");
}

// The first trophy of the demo shop, with its icon, for a player with coins enough.
TYPED_TEST_P(DemoModalPictures, TheDemoShopsFirstTrophy) {
    struct Coins : game::logic::CampaignProgressData {
        Items& items(std::int32_t) override { return none; }
        void add_item(std::int32_t, const std::string&) override {}
        bool remove_item(std::int32_t, const std::string&) override { return false; }
        std::int32_t fouls(std::int32_t) override { return 0; }
        std::int32_t score(std::int32_t kind) override {
            return kind == game::logic::score_kind_money ? 500 : 0;
        }
        Items none;
    } coins;
    game::core::TrophyShopItem item;
    ASSERT_TRUE(item.load("menu/trophy-room/items_sell/slot0/trophy0"));
    TrophyBuyScreen screen(nullptr, item, coins);
    ASSERT_TRUE(screen.icon()) << "the icon loads";
    this->expect_drawn_as_stored(screen, "trophy_buy");
}

// A completed level with all three bonus rows, its total and the second place.
TYPED_TEST_P(DemoModalPictures, TheLevelCompleteScreenWithThreeRowsAndAPlace) {
    auto screen = LevelCompleteScreen::create(nullptr, {}, {});
    screen->set_desktop([] {});
    screen->set_bonus_table({{L"Level complete", 100}, {L"Sharp eyes", 40}, {L"No hints", 25}});
    screen->set_level_score(230);
    screen->set_result(395, 2);
    this->expect_drawn_as_stored(*screen, "level_complete");
}

REGISTER_TYPED_TEST_SUITE_P(DemoModalPictures, PauseMissionFailedAndTakeConfirmation,
                            TheOptionsScreen, TheGameBreakMenu, ACreditsSlide,
                            TheDemoLevelsClockMessage, TheDemoShopsFirstTrophy,
                            TheLevelCompleteScreenWithThreeRowsAndAPlace);

} // namespace tarvo::test
