// The level's flow on the desktop and its screen: a restart (by its key or its question) puts
// the restart point back and loads the level anew behind the loading screen, a change to the
// same level does nothing, the screen's data become the level's preloaded data, and the
// in-level menu's options keep the level paused until they close; a restart from the level
// complete screen plays the level again with its objects and its input.
#include "tests/support/DesktopFixture.h"

#include "Gui/game/GameScreen.h"
#include "Gui/modal/ConfirmLevelRestartScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/LevelCompleteScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/scene/ObjDrawer.h"
#include "Gui/scene/ObjRenderer.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/tasks/Mission.h"
#include "platform/os/Files.h"
#include "popcap/CommonLoadingScreen.h"
#include "popcap/Events.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace tarvo::test {
namespace {

using game::gui::CommonLoadingScreen;
using game::gui::GameScreen;

class InstantDrawer : public game::gui::LoadingProgressDrawer {
public:
    void set_progress(float) override {}
    bool is_min_time_elapsed() const override { return true; }
    void draw(Sexy::Graphics*) override {}
};

class LevelFlowTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        game::gui::CommonLoadingScreenServices s;
        s.screen_system = system.get();
        s.pop_screen = [this] { system->session_controller()->pop_screen(); };
        s.push_screen = [this](const boost::shared_ptr<popcap::BasicScreen>& pushed) {
            system->session_controller()->push_screen(pushed);
        };
        s.make_drawer = [](const std::string&) { return boost::make_shared<InstantDrawer>(); };
        s.sleep = [](int) {};
        game::gui::set_common_loading_screen_services(s);
    }
    void TearDown() override {
        level_screen.reset();
        DesktopFixture::TearDown();
        game::gui::set_common_loading_screen_services({});
    }
    template <class T> int stacked() const {
        int n = 0;
        for (screens::Screen* s : system->pending_stack())
            n += dynamic_cast<T*>(s) != nullptr;
        return n;
    }
    // Frames until the loading screen has gone and the level runs again. The loader's worker
    // runs at idle priority, so a busy machine may keep it waiting a while.
    bool run_until_started(GameDesktop& level) {
        for (int i = 0; i < 3000; ++i) {
            preloader.loader().step();
            system->calculate(0.032f);
            if (level.is_started() && stacked<CommonLoadingScreen>() == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    GameScreen& show_demo_level() {
        auto info = boost::make_shared<game::gui::LevelLaunchData>(
            game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, "demo");
        data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
        data->load();
        level_screen = boost::dynamic_pointer_cast<GameScreen>(GameScreen::create(data));
        system->session_controller()->push_screen(level_screen);
        system->calculate(0.032f);
        return *level_screen;
    }

    game::gui::ScreenDataPreloader preloader;
    boost::shared_ptr<GameScreen> level_screen;
};

TEST_F(LevelFlowTest, ARestartPutsThePlayerBackAndLoadsTheLevelAnewBehindTheLoadingScreen) {
    const game::core::LevelId id = game::core::level_id_from_indices(0, 0);
    const std::string point = os::resolve_path(session().restart_flag_path(id));
    // By the development key and by the question's OK alike.
    for (const bool by_key : {true, false}) {
        SCOPED_TRACE(by_key ? "key" : "question");
        desktop.reset();
        GameDesktop& level = start_demo_level();
        const std::int32_t money = progress().score(game::logic::score_kind_money);
        for (int i = 0; i < 5; ++i)
            level.calculate();
        progress().inc_score(50, game::core::score_event_taken_coins);
        const boost::shared_ptr<game::gui::GameScreenData> before = level.preloaded_data();

        if (by_key) {
            popcap::app_config_values().set("debug/@cheating", true);
            popcap::app_config_values().sync_values();
            popcap::KeyPressEvent r(&system->input(), 'R', false);
            level.handle_event(r);
            popcap::app_config_values().set("debug/@cheating", false);
            popcap::app_config_values().sync_values();
        } else {
            int confirmed = 0;
            auto question = game::gui::ConfirmLevelRestartScreen::create(
                system.get(), [&] { level.restart_level(); });
            question->set_on_confirm([&] { ++confirmed; });
            system->session_controller()->push_modal_screen(question);
            system->calculate(0.032f);
            question->on_forward();
            EXPECT_EQ(confirmed, 1);
        }
        EXPECT_FALSE(level.is_started()) << "cleared at once";
        EXPECT_EQ(progress().score(game::logic::score_kind_money), money)
            << "the coins of the level are gone";
        system->calculate(0.032f);
        EXPECT_EQ(stacked<CommonLoadingScreen>(), 1);

        ASSERT_TRUE(run_until_started(level));
        EXPECT_EQ(count(GamePacketType::level_started), 2);
        ASSERT_TRUE(level.preloaded_data());
        EXPECT_NE(level.preloaded_data(), before);
        EXPECT_EQ(level.preloaded_data()->level_path(), level.level_info().path);
        EXPECT_TRUE(std::filesystem::is_directory(point)) << "the new start takes a new point";
        EXPECT_EQ(level.game_time(), 0.0f);
        packets.clear();
    }
}

TEST_F(LevelFlowTest, AChangeToTheSameLevelDoesNothingAnotherLevelLoadsBehindTheLoadingScreen) {
    GameDesktop& level = start_demo_level();
    const std::string path = level.level_info().path;
    level.change_level(boost::make_shared<game::gui::LevelLaunchData>(level.level_info()));
    system->calculate(0.032f);
    EXPECT_EQ(stacked<CommonLoadingScreen>(), 0);
    EXPECT_TRUE(level.is_started());

    // A level opened by its file name alone (as the editor does) has no level id.
    level.change_level(boost::make_shared<game::gui::LevelLaunchData>("demo_keys"));
    EXPECT_NE(level.level_info().path, path);
    EXPECT_FALSE(level.has_level_id());
    system->calculate(0.032f);
    EXPECT_EQ(stacked<CommonLoadingScreen>(), 1);
    ASSERT_TRUE(run_until_started(level));
    ASSERT_TRUE(level.preloaded_data());
    EXPECT_EQ(level.preloaded_data()->level_path(), level.level_info().path);
}

TEST_F(LevelFlowTest, TheScreensDataBecomeThePreloadedDataOfTheRunningLevel) {
    GameScreen& level = show_demo_level();
    EXPECT_EQ(level.desktop().preloaded_data(), data);
    // A start from the data alone leaves none behind.
    auto other = boost::make_shared<game::gui::GameScreenData>(system.get(), data->level_info());
    other->load();
    level.desktop().start_level(*other);
    EXPECT_FALSE(level.desktop().preloaded_data());
}

TEST_F(LevelFlowTest, TheOptionsKeepTheLevelPausedUntilTheyCloseAndGiveThePauseBack) {
    GameScreen& level = show_demo_level();
    // One pause of another's stays: the options give back only the menu's.
    level.desktop().pause();
    level.open_menu();
    system->calculate(0.032f);
    auto* menu = dynamic_cast<game::gui::GameBreakScreen*>(system->top_screen());
    ASSERT_TRUE(menu);
    menu->on_button(1);
    system->calculate(0.032f);
    auto* options = dynamic_cast<game::gui::OptionsScreen*>(system->top_screen());
    ASSERT_TRUE(options);
    EXPECT_EQ(stacked<game::gui::GameBreakScreen>(), 0);
    EXPECT_TRUE(level.desktop().is_paused());
    options->on_back();
    system->calculate(0.032f);
    EXPECT_EQ(stacked<game::gui::OptionsScreen>(), 0);
    EXPECT_TRUE(level.desktop().is_paused()) << "the first pause is still counted";
    level.desktop().resume();
    EXPECT_FALSE(level.desktop().is_paused());
}

TEST_F(LevelFlowTest, TheScreensQuestionRestartsItsLevel) {
    GameScreen& level = show_demo_level();
    for (int i = 0; i < 5; ++i)
        system->calculate(0.032f);
    level.confirm_restart();
    system->calculate(0.032f);
    auto* question = dynamic_cast<game::gui::ConfirmLevelRestartScreen*>(system->top_screen());
    ASSERT_TRUE(question);
    question->on_forward();
    ASSERT_TRUE(run_until_started(level.desktop()));
    system->calculate(0.032f);
    EXPECT_EQ(system->top_screen(), level_screen.get());
}

TEST_F(LevelFlowTest, ARestartFromTheCompleteScreenPlaysTheLevelWithItsObjectsAndInput) {
    dir.write("common_skin.xml",
              "<menu><game score_initial=\"100\" visible_pixel_alpha=\"128\"/></menu>");
    popcap::destroy_common_skin();
    popcap::create_common_skin(&resources);
    GameScreen& level = show_demo_level();
    GameDesktop& desktop = level.desktop();
    for (int i = 0; i < 5; ++i)
        system->calculate(0.032f);
    desktop.game().mission()->do_complete();
    game::gui::LevelCompleteScreen* complete = nullptr;
    for (int i = 0; i < 300 && !complete; ++i) {
        system->calculate(0.032f);
        complete = dynamic_cast<game::gui::LevelCompleteScreen*>(system->top_screen());
    }
    ASSERT_TRUE(complete);
    complete->on_button(game::gui::LevelCompleteScreen::restart_button);
    system->calculate(0.032f);
    auto* question = dynamic_cast<game::gui::ConfirmLevelRestartScreen*>(system->top_screen());
    ASSERT_TRUE(question);
    question->on_forward();
    ASSERT_TRUE(run_until_started(desktop));
    for (int i = 0; i < 5; ++i)
        system->calculate(0.032f);

    EXPECT_EQ(system->top_screen(), level_screen.get());
    EXPECT_FALSE(desktop.is_paused());
    EXPECT_TRUE(desktop.input_enabled());
    EXPECT_EQ(desktop.game().mission()->state(), game::logic::Mission::playing);
    const float before = desktop.game().time();
    system->calculate(0.032f);
    EXPECT_GT(desktop.game().time(), before) << "the clock runs";
    // What greys the panel's buttons: a pause, input switched off, a hidden cursor.
    EXPECT_TRUE(system->cursor_manager().is_visible());
    // Every shown object of the level has a renderer with its picture.
    std::size_t shown = 0;
    for (const auto& obj : desktop.game().objs())
        if (const auto* material = obj->material())
            shown += material->placement().visible;
    std::size_t drawn = 0;
    for (const auto& r : desktop.renderers().renderers())
        if (auto renderer = boost::dynamic_pointer_cast<game::gui::ObjRenderer>(r))
            drawn += renderer->obj_drawer().has_presentation();
    EXPECT_GT(shown, 0u);
    EXPECT_GE(drawn, shown);
    // The desktop draws only while enabled, the screen only while shown.
    EXPECT_TRUE(desktop.is_enabled());
    EXPECT_TRUE(level_screen->control()->is_visible());
}

} // namespace
} // namespace tarvo::test
