#pragma once
// The real mini-game screen for a harness test: a screen system over a level screen, its
// session controller sending the game packets to a bus whose packets are recorded, the
// mini-games file read from the harness folder, and the screen made from its screen data
// through the mini-game table as a level's lock opens it. The player acts through window
// messages. Header only.
#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

class MiniGameScreenHost {
public:
    // A controller whose packets go to the host's bus.
    class PacketsController : public game::gui::SessionControllerBase {
    public:
        PacketsController(game::gui::ScreenSystem* system, game::logic::GamePacketSender* bus)
            : SessionControllerBase(system, nullptr) {
            set_game_packet_sender(bus);
        }
    };

    explicit MiniGameScreenHost(Sexy::SexyAppBase* app)
        : widgets(app), system(&widgets, app, nullptr, nullptr) {}

    // After the harness's SetUp: the file (written by the caller) and the level below.
    void start(const std::filesystem::path& mini_games_file, int width, int height) {
        popcap::set_screen_size(width, height);
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [mini_games_file] { return mini_games_file.string(); });
        game::gui::set_mini_games_settings_file(settings_file.get());
        auto controller = boost::make_shared<PacketsController>(&system, &bus);
        system.set_session_controller(controller);
        for (int type = 0; type < 96; ++type)
            bus.connect(type,
                        [this](const game::logic::GameAction& p) { packets.push_back(p.type); });
        level = boost::make_shared<game::gui::BasicScreen>(&system, "menu/level");
        controller->push_screen(level);
        system.calculate(0);
    }
    // Before the harness's TearDown.
    void stop() {
        system.pop_all_screens();
        system.calculate(0);
        screen.reset();
        level.reset();
        system.set_session_controller(nullptr);
        game::gui::clear_mini_game_rows();
        game::gui::set_mini_games_settings_file(nullptr);
        popcap::set_screen_size(0, 0);
    }

    // The screen of the game over the level, pushed modally as the desktop opens it.
    void open(std::int32_t type, const std::string& id) {
        screen = game::gui::make_mini_game_screen(
            game::gui::create_mini_game_screen_data(&system, type, id));
        if (!screen)
            return;
        screen->set_on_complete([this] { ++completions; });
        screen->set_on_close([this] { ++closes; });
        screen->set_on_popped([this] { ++pops; });
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
    }
    void step(float dt, int frames = 1) {
        for (int n = 0; n < frames; ++n)
            system.calculate(dt);
    }
    void mouse_to(int x, int y) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(x, y));
    }
    void down(int x, int y) {
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(x, y));
    }
    void up(int x, int y) {
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(x, y));
    }
    void click(int x, int y) {
        mouse_to(x, y);
        down(x, y);
        up(x, y);
    }
    int count(int packet) const { return int(std::count(packets.begin(), packets.end(), packet)); }

    Sexy::WidgetManager widgets;
    game::gui::ScreenSystem system;
    // Before the bus, which tells its end to the handlers as it goes.
    std::vector<int> packets;
    game::logic::GamePacketSender bus;
    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
    boost::shared_ptr<game::gui::BasicScreen> level;
    boost::shared_ptr<game::gui::MiniGameScreen> screen;
    int completions = 0, closes = 0, pops = 0;
};

} // namespace tarvo::test
