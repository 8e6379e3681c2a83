// The level's flow on the desktop and its screen: a restart (by its key or its question) puts
// the restart point back and loads the level anew behind the loading screen, a change to the
// same level does nothing, the screen's data become the level's preloaded data, and the
// in-level menu's options keep the level paused until they close; a restart from the level
// complete screen plays the level again with its objects and its input; damaged files leave
// the level running.
#include "tests/support/DesktopFixture.h"

#include "Gui/game/screen/GameScreen.h"
#include "Gui/modal/ConfirmLevelRestartScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/LevelCompleteScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/tasks/Mission.h"
#include "platform/os/Files.h"
#include "platform/os/MessageBox.h"
#include "popcap/CommonLoadingScreen.h"
#include "popcap/Events.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
    // Frames until a load behind the loading screen has ended, whichever way.
    void run_until_loaded() {
        for (int i = 0; i < 3000; ++i) {
            preloader.loader().step();
            system->calculate(0.032f);
            if (i > 2 && stacked<CommonLoadingScreen>() == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A level file of the suite's demo folder, put back as it was whatever the test does.
    struct KeptFile {
        explicit KeptFile(std::string at) : path(std::move(at)) {
            EXPECT_TRUE(os::read_whole_file(path, &bytes)) << path;
        }
        ~KeptFile() { put(path, bytes); }
        std::string path, bytes;
    };
    // The demo level on its screen, with the skin's complete screen switched on.
    GameDesktop& show_demo_level_to_complete() {
        dir.write("common_skin.xml",
                  "<menu><game score_initial=\"100\" visible_pixel_alpha=\"128\"/></menu>");
        popcap::destroy_common_skin();
        popcap::create_common_skin(&resources);
        return show_demo_level().desktop();
    }
    // The level completed and frames run until its complete screen is on top; null when it
    // does not come.
    game::gui::LevelCompleteScreen* complete_screen_shown(GameDesktop& level) {
        for (int i = 0; i < 5; ++i)
            system->calculate(0.032f);
        level.game().mission()->do_complete();
        game::gui::LevelCompleteScreen* complete = nullptr;
        for (int i = 0; i < 300 && !complete; ++i) {
            system->calculate(0.032f);
            complete = dynamic_cast<game::gui::LevelCompleteScreen*>(system->top_screen());
        }
        return complete;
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
        EXPECT_TRUE(level.is_started()) << "kept until the new data have loaded";
        system->calculate(0.032f);
        EXPECT_EQ(stacked<CommonLoadingScreen>(), 1);

        ASSERT_TRUE(run_until_started(level));
        EXPECT_EQ(progress().score(game::logic::score_kind_money), money)
            << "the coins of the level are gone";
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
    EXPECT_EQ(level.level_info().path, path) << "its own until the other has loaded";
    system->calculate(0.032f);
    EXPECT_EQ(stacked<CommonLoadingScreen>(), 1);
    ASSERT_TRUE(run_until_started(level));
    EXPECT_NE(level.level_info().path, path);
    EXPECT_FALSE(level.has_level_id());
    ASSERT_TRUE(level.preloaded_data());
    EXPECT_EQ(level.preloaded_data()->level_path(), level.level_info().path);
}

// Files damaged while the level runs (a truncated marking file, a tag error in the objects
// file): a restart or a change into them loads nothing and the level goes on as it was, its
// clock and coins and edits kept; under "debug/@cheating" its author is shown the file and the
// reason.
TEST_F(LevelFlowTest, ARestartOrChangeIntoDamagedFilesLeavesTheLevelRunning) {
    const std::string levels = *demo / "Data/Logic/Levels/";
    struct Case {
        const char* name;
        std::string file;
        std::string damaged;
        std::string reason; // in the box
    };
    const Case cases[] = {
        {"truncated marking", "demo.dat", "", "demo.dat"},
        {"objects tag error", "demo_objs.xml", "<objs>\n  <obj0>\n</objs>\n", "demo_objs.xml"},
    };
    std::vector<os::MessageBoxRequest> boxes;
    const os::MessageBoxHook hook = os::set_message_box_hook([&](const os::MessageBoxRequest& r) {
        boxes.push_back(r);
        return int(os::id_ok);
    });
    for (const Case& c : cases) {
        for (const bool cheating : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (cheating ? ", cheating" : ", playing"));
            desktop.reset();
            GameDesktop& level = start_demo_level();
            for (int i = 0; i < 5; ++i)
                level.calculate();
            progress().inc_score(50, game::core::score_event_taken_coins);
            const std::int32_t money = progress().score(game::logic::score_kind_money);
            const float time = level.game_time();
            const KeptFile file(levels + c.file);
            put(file.path,
                c.damaged.empty() ? file.bytes.substr(0, file.bytes.size() / 2) : c.damaged);
            popcap::app_config_values().set("debug/@cheating", cheating);
            popcap::app_config_values().sync_values();
            boxes.clear();
            packets.clear();

            level.restart_level();
            run_until_loaded();
            EXPECT_EQ(stacked<CommonLoadingScreen>(), 0);
            EXPECT_EQ(count(GamePacketType::level_started), 0) << "not started anew";
            EXPECT_TRUE(level.is_started());
            EXPECT_EQ(level.game_time(), time);
            EXPECT_EQ(progress().score(game::logic::score_kind_money), money)
                << "the player's coins kept";
            EXPECT_EQ(level.level_info().path, levels + "demo");
            if (cheating) {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_NE(boxes[0].text.find("\"demo\""), std::string::npos) << boxes[0].text;
                EXPECT_NE(boxes[0].text.find(c.reason), std::string::npos) << boxes[0].text;
                EXPECT_EQ(boxes[0].style & 0xF0, unsigned(os::mb_iconerror));
            } else {
                EXPECT_TRUE(boxes.empty());
            }
        }
    }
    // A change into another level whose marking is cut short.
    const KeptFile keys(levels + "demo_keys.dat");
    put(keys.path, keys.bytes.substr(0, 10));
    boxes.clear();
    desktop->change_level(boost::make_shared<game::gui::LevelLaunchData>("demo_keys"));
    run_until_loaded();
    EXPECT_EQ(desktop->level_info().path, levels + "demo") << "still the level it was";
    EXPECT_TRUE(desktop->is_started());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("demo_keys.dat"), std::string::npos) << boxes[0].text;
    os::set_message_box_hook(hook);
    popcap::app_config_values().set("debug/@cheating", false);
    popcap::app_config_values().sync_values();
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
    GameDesktop& desktop = show_demo_level_to_complete();
    game::gui::LevelCompleteScreen* complete = complete_screen_shown(desktop);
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

// A restart from the complete screen into files damaged meanwhile: the level stays completed and
// its complete screen comes back, so the player can go on.
TEST_F(LevelFlowTest, ARestartFromTheCompleteScreenIntoDamagedFilesGivesTheScreenBack) {
    GameDesktop& desktop = show_demo_level_to_complete();
    game::gui::LevelCompleteScreen* complete = complete_screen_shown(desktop);
    ASSERT_TRUE(complete);
    const KeptFile marking(*demo / "Data/Logic/Levels/demo.dat");
    put(marking.path, marking.bytes.substr(0, marking.bytes.size() / 2));
    complete->on_button(game::gui::LevelCompleteScreen::restart_button);
    system->calculate(0.032f);
    auto* question = dynamic_cast<game::gui::ConfirmLevelRestartScreen*>(system->top_screen());
    ASSERT_TRUE(question);
    question->on_forward();
    run_until_loaded();
    complete = nullptr;
    for (int i = 0; i < 300 && !complete; ++i) {
        system->calculate(0.032f);
        complete = dynamic_cast<game::gui::LevelCompleteScreen*>(system->top_screen());
    }
    EXPECT_TRUE(complete) << "the complete screen again";
    EXPECT_EQ(stacked<game::gui::LevelCompleteScreen>(), 1);
    EXPECT_EQ(desktop.game().mission()->state(), game::logic::Mission::complete);
}

} // namespace
} // namespace tarvo::test
