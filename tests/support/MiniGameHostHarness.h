#pragma once
// One mini-game on the real mini-game screen, over a level's screen on a screen stack whose
// session controller sends the game packets to the harness's bus (every packet type recorded):
// the settings file is the harness folder's "levels/mini_games.xml", which the fixture writes
// in its SetUp before open(); the mouse reaches the screen through window messages. Header
// only, over the mini-game harness or over a game's fixture on it (MiniGameHostOn<Fixture>).
#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "platform/os/Random.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

template <class Base = MiniGameHarness> class MiniGameHostOn : public Base {
protected:
    using Base::app;
    using Base::dir;
    using Base::frame_dt;
    using Base::layouts_xml;

    // A controller whose packets go to the harness's bus.
    class PacketsController : public game::gui::SessionControllerBase {
    public:
        PacketsController(game::gui::ScreenSystem* system, game::logic::GamePacketSender* bus)
            : SessionControllerBase(system, nullptr) {
            set_game_packet_sender(bus);
        }
    };

    MiniGameHostOn() {
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\"/></menu>";
    }
    // The table's rows are the ones install fills; the screen is of the size given (the
    // layout's MiniGameScreen should match it).
    void start_host(const std::function<void()>& install, int width = 400, int height = 300) {
        popcap::set_screen_size(width, height);
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [this] { return dir / "levels/mini_games.xml"; });
        game::gui::set_mini_games_settings_file(settings_file.get());
        game::gui::clear_mini_game_rows();
        install();
        auto controller = boost::make_shared<PacketsController>(&system, &bus);
        system.set_session_controller(controller);
        for (int type = 0; type < 96; ++type)
            bus.connect(type,
                        [this](const game::logic::GameAction& p) { packets.push_back(p.type); });
        level = boost::make_shared<game::gui::BasicScreen>(&system, "menu/level");
        controller->push_screen(level);
        system.calculate(0);
    }
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        screen.reset();
        level.reset();
        system.set_session_controller(nullptr);
        game::gui::clear_mini_game_rows();
        game::gui::set_mini_games_settings_file(nullptr);
        popcap::set_screen_size(0, 0);
        Base::TearDown();
    }

    // The screen of the mini-game over the level, as a level's lock opens it; null when the
    // screen was refused (the exception passes on).
    game::lib::MiniGameBase* open(int type, const std::string& id, unsigned seed = 7) {
        os::srand(seed);
        screen = game::gui::make_mini_game_screen(
            game::gui::create_mini_game_screen_data(&system, type, id));
        EXPECT_TRUE(screen);
        screen->set_on_complete([this] { ++completions; });
        screen->set_on_close([this] { ++closes; });
        screen->set_on_popped([this] { ++pops; });
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
        return screen->mini_game();
    }
    void step(float dt = frame_dt) { system.calculate(dt); }
    void mouse_to(int x, int y) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(x, y));
    }
    void press_at(int x, int y) {
        mouse_to(x, y);
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(x, y));
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(x, y));
    }
    // The close button on the game's screen: closed without a win (no packet 18), back to the
    // level.
    void expect_closed_unsolved() {
        screen->on_close();
        step(0);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(pops, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(count(18), 0);
        EXPECT_EQ(system.top_screen(), level.get());
    }
    // A won game seen through: completed with packet 18 once, its notice over the game
    // continued, the win told once and the level back on top.
    void expect_won_through_notice() {
        EXPECT_TRUE(screen->completed());
        EXPECT_EQ(count(18), 1);
        step(0);
        auto* notice = dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen());
        ASSERT_TRUE(notice) << "the completion notice over the game";
        notice->on_button(0);
        step(0);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(system.top_screen(), level.get());
    }
    // The screen refused with an error naming the settings file and the key; the level stays on
    // top.
    void expect_refused(int type, const std::string& id, const std::string& key) {
        try {
            open(type, id);
            ADD_FAILURE() << "opened";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("mini_games.xml"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
        EXPECT_EQ(system.top_screen(), level.get());
    }
    void key(int code) { system.process_message(Sexy::WM_KEYDOWN, code, 0); }
    int count(int packet) const { return int(std::count(packets.begin(), packets.end(), packet)); }

    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    // Before the bus, which tells its end to the handlers as it goes.
    std::vector<int> packets;
    game::logic::GamePacketSender bus;
    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
    boost::shared_ptr<game::gui::BasicScreen> level;
    boost::shared_ptr<game::gui::MiniGameScreen> screen;
    int completions = 0, closes = 0, pops = 0;
};

using MiniGameHostHarness = MiniGameHostOn<>;

} // namespace tarvo::test
