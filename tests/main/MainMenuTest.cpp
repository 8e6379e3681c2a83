// The main menu over a headless stack with the real profiles (in a per-user folder of the
// test's own), the real campaign of a small campaign file and its progress: the player check,
// the play flow with its dialogs, the background by the hour, the development keys, the menu
// built off the main thread, and its drawing (welcome line, brackets beside a hovered button).
#include "main/MainMenuScreen.h"

#include "Core/CampaignBase.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/frontend/CampaignScreen.h"
#include "Gui/frontend/TrophyScreen.h"
#include "Gui/modal/ContinueSavedGameScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/modal/PlayerScreens.h"
#include "Gui/modal/SelectGameModeScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/ComicsScreen.h"
#include "base/config/ConfigValues.h"
#include "editor/BrushEffectEditor.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "tests/support/BlockFont.h"
#include "tests/support/SpotSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace tarvo::test {
namespace {

using game::gui::MainMenuScreen;
namespace fs = std::filesystem;

class MenuSessionController : public game::gui::SessionControllerBase {
public:
    MenuSessionController(game::gui::ScreenSystem* system, game::core::ProfilesManager& profiles)
        : SessionControllerBase(system, nullptr), session(profiles) {
        set_session(&session);
    }
    ~MenuSessionController() override {
        drop_screens();
        set_session(nullptr);
    }
    game::core::SingleSession session;
};

// A campaign progress with no playable level left.
class FinishedProgress : public game::core::CampaignProgressBase {
public:
    const game::core::ChapterDescriptor* chapter_curr() override { return nullptr; }
    std::vector<game::core::LevelId> levels_active() override { return {}; }
    game::core::LevelInfo& level_info(const game::core::LevelId& id) override {
        return info[id.str()];
    }
    bool is_campaign_kind() const override { return true; }
    void clear_levels_info() override { info.clear(); }
    std::map<std::string, game::core::LevelInfo> info;
};

// Two levels in one chapter; the first is open at the start.
const char* const campaign_xml =
    "<campaign type=\"graph\" num_fouls_for_level=\"3\"><chapter0 background=\"x\">"
    "<level0 level_button_id=\"a\"><action0 type=\"game\" fname=\"a\"/></level0>"
    "<level1 level_button_id=\"b\" level_for_activation_0=\"0\"><action0 type=\"game\" "
    "fname=\"b\"/></level1></chapter0></campaign>";

// The menu's buttons in a row of 80 by 20 plates, the welcome line above them.
const char* const layout =
    "<menu><main position=\"0; 0\" dimensions=\"320; 200\">"
    "<play position=\"40; 100\" dimensions=\"80; 20\"/>"
    "<logoff position=\"200; 100\" dimensions=\"80; 20\"/>"
    "<gallery position=\"200; 160\" dimensions=\"80; 20\"/>"
    "<welcome position=\"0; 20\" dimensions=\"320; 20\" font=\"welcome_font\" "
    "color=\"255; 255; 0\"/>"
    "</main></menu>";

const char* const texts = "<menu><main><welcome>Hi, %name%</welcome></main></menu>";

class MainMenuTest : public SpotSkin {
protected:
    void SetUp() override {
        old_cwd = os::current_directory();
        os::set_current_directory(dir.path());
        dir.write("data/logic/levels/campaign.xml", campaign_xml);
        game::core::testing_reset_campaign_xml();
        MainMenuScreen::testing_reset_auto_start();
        // The trophy room's lesson would cover the room.
        set_config("debug/@tutor_disable", "true");
        resources.fonts["welcome_font"] = &font;
        resources.fonts["menu/select-player/list-box/font"] = &font;
    }
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        system.set_session_controller(nullptr);
        // The app deletes its own manager, not the fixture's.
        if (app.mWidgetManager == &widgets)
            app.mWidgetManager = nullptr;
        MainMenuScreen::set_local_hour_source({});
        set_config("debug/@tutor_disable", "false");
        set_config("screen/@lx", "1024");
        for (const char* key :
             {"debug/@brush_effect_editing", "debug/@start_game_action", "debug/@cheating"})
            popcap::app_config_values().set(key, std::string());
        popcap::user_config_values().set("profiles/@last_logged", std::string());
        Sexy::clear_key_states();
        game::core::testing_reset_campaign_xml();
        os::set_current_directory(old_cwd);
        SpotSkin::TearDown();
    }
    // The skins, then the session over the profiles (none logged in).
    void start(const std::string& common_xml = "<menu/>") {
        make_skins("<menu/>", common_xml, texts, layout);
        system.set_session_controller(boost::make_shared<MenuSessionController>(&system, profiles));
        // The session reads its campaign once the skins are loaded.
        session().game_packet_sender().send_packet(
            game::logic::GameAction(game::logic::GamePacketType::skin_loaded));
        system.calculate(0);
    }
    boost::shared_ptr<MainMenuScreen> open_menu() {
        auto menu = boost::make_shared<MainMenuScreen>(&system);
        controller().push_screen(menu);
        step();
        return menu;
    }
    void add_player(const std::string& name) {
        profiles.add(boost::make_shared<game::core::Profile>(name));
    }
    // Ann logged in with the campaign's own fresh progress.
    void log_in_ann() {
        add_player("Ann");
        session().set_current_profile(profiles.find("Ann"));
        player().new_campaign(session().campaign());
    }
    void step() {
        system.calculate(0.032f);
        system.calculate(0.032f);
    }
    template <class T> T* top() { return dynamic_cast<T*>(system.top_screen()); }
    static void set_config(const std::string& key, const std::string& value) {
        popcap::app_config_values().set(key, value);
        popcap::app_config_values().sync_values();
    }

    game::gui::SessionControllerBase& controller() { return *system.session_controller(); }
    game::core::Session& session() { return *controller().session(); }
    game::core::CampaignPlayer& player() { return *session().current_player(); }

    TempHome home{"home", "tarvo-menu"};
    std::string old_cwd;
    BlockFont font;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::core::ProfilesManager profiles;
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
};

// With no profile the new-player dialog asks; an empty name makes nobody and the dialog comes
// back at the next activation; a name makes the profile, logs it in and greets it.
TEST_F(MainMenuTest, NoProfileAsksForANameAndAnEmptyNameMakesNobody) {
    start();
    auto menu = open_menu();
    auto* dialog = top<game::gui::NewPlayerScreen>();
    ASSERT_NE(dialog, nullptr);
    menu->on_new_player("");
    step();
    EXPECT_EQ(profiles.count(), 0u);
    EXPECT_FALSE(session().has_profile());
    // The menu, active again under the popped dialog, asks again.
    ASSERT_NE(top<game::gui::NewPlayerScreen>(), nullptr);
    EXPECT_NE(top<game::gui::NewPlayerScreen>(), dialog);
    menu->on_new_player("Mira");
    step();
    ASSERT_TRUE(session().has_profile());
    EXPECT_EQ(session().current_profile()->name(), "Mira");
    EXPECT_EQ(system.top_screen(), menu.get());
    EXPECT_EQ(menu->welcome().text_spot().text(), L"Hi, Mira");
}

// A profile named by "profiles/@last_logged" is logged in at once; a last name that matches
// none gives the player list.
TEST_F(MainMenuTest, TheLastLoggedPlayerIsGreetedElseThePlayerListAsks) {
    start();
    add_player("Ann");
    for (const std::string last : {"Ann", "Bob"}) {
        popcap::user_config_values().set("profiles/@last_logged", last);
        auto menu = open_menu();
        if (last == "Ann") {
            EXPECT_EQ(system.top_screen(), menu.get());
            ASSERT_TRUE(session().has_profile());
            EXPECT_EQ(menu->welcome().text_spot().text(), L"Hi, Ann");
            EXPECT_FALSE(menu->button(MainMenuScreen::gallery).is_enabled()) << "no picture";
        } else {
            EXPECT_FALSE(session().has_profile());
            EXPECT_NE(top<game::gui::SelectPlayerScreen>(), nullptr);
        }
        system.pop_all_screens();
        system.calculate(0);
        session().logoff();
    }
}

// A finished campaign starts over on "/play": the saves go, the progress is new (and so not
// started: no continue question) and the map opens; without "menu/campaign" "enable" the
// trophy room in its campaign mode opens instead.
TEST_F(MainMenuTest, AFinishedCampaignStartsOverOnPlay) {
    for (const bool map : {true, false}) {
        start(map ? "<menu><campaign enable=\"true\"/></menu>" : "<menu/>");
        log_in_ann();
        auto menu = open_menu();
        const std::string saves = game::core::player_dir(player());
        dir.write(fs::path(saves).lexically_relative(dir.path()).string() + "/level.sav", "x");
        auto finished = boost::make_shared<FinishedProgress>();
        player().set_progress(finished);
        menu->on_play();
        step();
        EXPECT_FALSE(fs::exists(saves + "/level.sav")) << map;
        ASSERT_NE(player().progress(), finished);
        EXPECT_FALSE(player().progress()->levels_active().empty());
        if (map) {
            EXPECT_NE(top<game::gui::CampaignScreen>(), nullptr);
        } else {
            auto* room = top<game::gui::TrophyScreen>();
            ASSERT_NE(room, nullptr);
            EXPECT_EQ(room->mode(), game::gui::TrophyScreen::mode_campaign);
        }
        system.pop_all_screens();
        system.calculate(0);
        system.set_session_controller(nullptr);
        profiles.remove_at(0);
        popcap::destroy_skin();
        popcap::destroy_common_skin();
    }
}

// A started game asks whether to continue: cancel stays on the menu, the saved game opens the
// campaign over the same progress, a new game gives a fresh progress first.
TEST_F(MainMenuTest, TheContinueQuestionsThreeAnswers) {
    using Answer = game::gui::ContinueSavedGameScreen;
    // The trophy room stands for the campaign (the map would start the level in progress at
    // once, through the application's level loader).
    start();
    log_in_ann();
    auto menu = open_menu();
    for (const int answer : {Answer::cancel, Answer::load_saved_game, Answer::start_new_game}) {
        player().progress()->set_level_curr(game::core::LevelId("0;0"));
        const auto progress = player().progress();
        menu->on_play();
        step();
        ASSERT_NE(top<Answer>(), nullptr) << answer;
        menu->on_continue_choice(answer);
        step();
        if (answer == Answer::cancel) {
            EXPECT_EQ(system.top_screen(), menu.get());
        } else {
            auto* room = top<game::gui::TrophyScreen>();
            ASSERT_NE(room, nullptr) << answer;
            EXPECT_EQ(room->mode(), game::gui::TrophyScreen::mode_campaign);
            controller().pop_screen();
            step();
        }
        EXPECT_EQ(player().progress() == progress, answer != Answer::start_new_game) << answer;
    }
}

// With the mode choice open the game-mode dialog asks first; "/back" only closes it, "/single"
// sets the single mode and goes on.
TEST_F(MainMenuTest, TheGameModeDialogsBackChangesNothing) {
    start("<menu><campaign enable=\"true\"/></menu>");
    log_in_ann();
    player().set_mode_choice_unlocked(true);
    auto menu = open_menu();
    menu->on_play();
    step();
    ASSERT_NE(top<game::gui::SelectGameModeScreen>(), nullptr);
    menu->start_game(true, game::gui::SelectGameModeScreen::back);
    step();
    EXPECT_EQ(system.top_screen(), menu.get());
    EXPECT_EQ(player().game_mode(), 0);
    menu->on_play();
    step();
    menu->start_game(true, game::gui::SelectGameModeScreen::single);
    step();
    EXPECT_EQ(player().game_mode(), 1);
    EXPECT_NE(top<game::gui::CampaignScreen>(), nullptr);
}

// Intro comics in the common skin come between "/play" and the map; their end opens the map.
TEST_F(MainMenuTest, TheIntroComicsComeBeforeTheMap) {
    start("<menu><campaign enable=\"true\"/><comics position_y=\"0\"><text "
          "char_appear_speed=\"0.1\"/><start><fragment0 position=\"0; 0\" dimensions=\"40; "
          "30\"/></start></comics></menu>");
    log_in_ann();
    std::vector<std::uint32_t> bits(40 * 30, 0xFF806040u);
    ImageLib::Image picture(40, 30, bits.data());
    fs::create_directories(dir / "data/Gui/Comics/start");
    ASSERT_TRUE(ImageLib::WritePNGImage(dir / "data/Gui/Comics/start/image0.png", &picture));
    auto menu = open_menu();
    menu->on_play();
    step();
    ASSERT_NE(top<game::gui::ComicsScreen>(), nullptr);
    controller().pop_screen();
    menu->open_campaign(); // what the comics call when they end
    step();
    EXPECT_NE(top<game::gui::CampaignScreen>(), nullptr);
}

// The options close on OK and on Esc whichever way they were opened: from the menu after a
// visit to the map, from the map's break menu and from the trophy room's.
TEST_F(MainMenuTest, TheOptionsCloseFromEveryWayIn) {
    using game::gui::GameBreakScreen;
    start("<menu><campaign enable=\"true\"/></menu>");
    log_in_ann();
    auto menu = open_menu();
    const auto open_map = [&] {
        menu->on_play();
        step();
        auto* map = top<game::gui::CampaignScreen>();
        if (map) {
            map->on_back_button();
            step();
        }
        return map;
    };
    // Each from the menu on top to the options on top.
    const std::function<void()> ways_in[] = {
        [&] {
            auto* map = open_map();
            ASSERT_NE(map, nullptr);
            map->on_game_break_button(GameBreakScreen::exit);
            step();
            ASSERT_EQ(system.top_screen(), menu.get());
            menu->on_options();
        },
        [&] {
            auto* map = open_map();
            ASSERT_NE(map, nullptr);
            map->on_game_break_button(GameBreakScreen::options);
        },
        [&] {
            const auto room = game::gui::TrophyScreen::create_view(&system, false);
            controller().push_screen(room);
            step();
            room->open_game_break();
            step();
            room->on_game_break_button(GameBreakScreen::options);
        },
    };
    for (const auto& way_in : ways_in)
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::to_string(&way_in - ways_in) + (ok ? " OK" : " Esc"));
            way_in();
            step();
            const std::vector<screens::Screen*> stack = system.stack();
            auto* options = top<game::gui::OptionsScreen>();
            ASSERT_TRUE(options && stack.size() >= 2);
            if (ok) {
                options->ok_button().set_selected(false);
                options->ok_button().set_selected(true);
            } else {
                options->on_back();
            }
            step();
            EXPECT_EQ(system.top_screen(), stack[stack.size() - 2]);
            while (system.top_screen() && system.top_screen() != menu.get()) {
                controller().pop_screen();
                step();
            }
        }
}

// The night animation from 20:00 to 05:59 when its file exists; the day one otherwise.
TEST_F(MainMenuTest, TheBackgroundFollowsTheHour) {
    start();
    log_in_ann();
    auto menu = open_menu();
    const struct {
        int hour;
        bool night_file;
        const char* chosen;
    } cases[] = {
        {19, true, MainMenuScreen::day_animation},  {20, true, MainMenuScreen::night_animation},
        {5, true, MainMenuScreen::night_animation}, {6, true, MainMenuScreen::day_animation},
        {23, false, MainMenuScreen::day_animation},
    };
    for (const auto& c : cases) {
        std::error_code ignored;
        fs::remove(dir / MainMenuScreen::night_animation, ignored);
        if (c.night_file)
            dir.write(MainMenuScreen::night_animation, "not an animation");
        MainMenuScreen::set_local_hour_source([&c] { return c.hour; });
        menu->load_animation();
        EXPECT_EQ(menu->animation_file(), c.chosen) << c.hour << " " << c.night_file;
    }
}

// Key B opens the brush editor only with "debug/@brush_effect_editing"; the development
// auto-start opens the campaign once a run, over a fresh progress.
TEST_F(MainMenuTest, BrushEditorKeyAndTheAutoStartOnce) {
    start();
    log_in_ann();
    auto menu = open_menu();
    menu->on_key('B');
    step();
    EXPECT_EQ(system.top_screen(), menu.get());
    set_config("debug/@brush_effect_editing", "true");
    menu->on_key('B');
    step();
    EXPECT_NE(top<game::gui::BrushEffectEditor>(), nullptr);
    controller().pop_screen();
    step();

    // A level file to play at once (which the trophy room, standing for the map here, leaves to
    // the map).
    set_config("debug/@start_game_action", "a");
    const auto progress = player().progress();
    step();
    ASSERT_NE(top<game::gui::TrophyScreen>(), nullptr);
    EXPECT_NE(player().progress(), progress);
    controller().pop_screen();
    step();
    step();
    EXPECT_EQ(system.top_screen(), menu.get()) << "the auto-start ran once";
}

// Under "debug/@cheating" the D key exports the titles once per press, and only while the menu
// is on top.
TEST_F(MainMenuTest, KeyDExportsOncePerPress) {
    set_config("debug/@cheating", "true");
    start();
    log_in_ann();
    auto menu = open_menu();
    const fs::path page = dir / "items.html";
    Sexy::set_key_down('D', true);
    step();
    EXPECT_TRUE(fs::exists(page));
    fs::remove(page);
    step();
    EXPECT_FALSE(fs::exists(page)) << "held, not pressed again";
    Sexy::set_key_down('D', false);
    step();
    Sexy::set_key_down('D', true);
    step();
    EXPECT_TRUE(fs::exists(page));
    fs::remove(page);
    Sexy::set_key_down('D', false);
    controller().push_modal_screen(game::gui::SelectPlayerScreen::create(&system));
    step();
    Sexy::set_key_down('D', true);
    step();
    EXPECT_FALSE(fs::exists(page)) << "another screen on top";
    set_config("debug/@cheating", "false");
}

// Built on another thread (as the loading screen's worker builds it), the menu loads no
// picture there; its first showing on the main thread loads them.
TEST_F(MainMenuTest, BuiltOffTheMainThreadItLoadsNoPictureThere) {
    start();
    log_in_ann();
    std::vector<std::uint32_t> bits(8 * 8, 0xFFFFFFFFu);
    ImageLib::Image picture(8, 8, bits.data());
    fs::create_directories(dir / "data/Gui/Backgrounds");
    ASSERT_TRUE(ImageLib::WritePNGImage(dir / "data/Gui/Backgrounds/menu-title.png", &picture));
    boost::shared_ptr<game::gui::BasicScreen> built;
    std::thread worker([&] { built = game::gui::new_main_menu_screen(&system); });
    worker.join();
    auto menu = boost::dynamic_pointer_cast<MainMenuScreen>(built);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->has_pictures());
    controller().push_screen(menu);
    step();
    EXPECT_TRUE(menu->has_pictures());
}

// The welcome line in its font and colour; brackets beside the hovered "/play" and none beside
// a hovered "/logoff"; the version's right edge at "screen/@lx".
TEST_F(MainMenuTest, DrawsTheWelcomeTheVersionAndTheBracketsOfTheHoveredButton) {
    set_config("screen/@lx", "300");
    app.mProductVersion = "1.2";
    start("<menu><main><version color=\"0; 255; 0\" position=\"5; 180\"><font "
          "id=\"welcome_font\"/></version></main></menu>");
    log_in_ann();
    const auto bracket = [&](const char* name, std::uint32_t argb) {
        std::vector<std::uint32_t> bits(10 * 30, argb);
        ImageLib::Image picture(10, 30, bits.data());
        fs::create_directories(dir / "data/Gui/Buttons");
        ASSERT_TRUE(
            ImageLib::WritePNGImage(dir / (std::string("data/Gui/Buttons/") + name), &picture));
    };
    bracket("main-menu-bracket-left.png", 0xFFFF0000u);
    bracket("main-menu-bracket-right.png", 0xFF0000FFu);
    auto menu = open_menu();
    delete app.mWidgetManager;
    app.mWidgetManager = &widgets;
    for (const bool over_play : {true, false}) {
        widgets.mLastMouseX = over_play ? 50 : 210;
        widgets.mLastMouseY = 110;
        Sexy::MemoryImage canvas;
        canvas.Create(320, 200);
        {
            Sexy::Graphics g(&canvas);
            menu->control()->draw_at(&g, 0, 0);
        }
        const auto at = [&](int x, int y) { return canvas.GetBits()[y * 320 + x] & 0xFFFFFFu; };
        // The welcome "Hi, Ann" is centred on the line: yellow blocks about x = 160.
        EXPECT_EQ(at(160, 25), 0xFFFF00u);
        // The brackets are 30 high beside the 20-high button: from y 95 to 125.
        EXPECT_EQ(at(35, 96) == 0xFF0000u, over_play) << "left of /play";
        EXPECT_EQ(at(125, 124) == 0x0000FFu, over_play) << "right of /play";
        EXPECT_NE(at(195, 110), 0xFF0000u) << "/logoff has none";
        EXPECT_NE(at(285, 110), 0x0000FFu) << "/logoff has none";
        // "1.2" in 8-pixel blocks from x 276, above the baseline at y 180.
        EXPECT_EQ(at(276, 175), 0x00FF00u);
        EXPECT_EQ(at(297, 175), 0x00FF00u);
        EXPECT_NE(at(275, 175), 0x00FF00u);
    }
}

} // namespace
} // namespace tarvo::test
