// The pipe on the real mini-game screen, made from its screen data through the mini-game table
// and the settings file as a level's chest opens it: turned through the screen's mouse input
// until the flow joins the pair, and left unsolved by the close button.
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
#include "minigames/Pipe/Pipe.h"
#include "platform/os/Random.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace tarvo::test {
namespace {

using pipe::PipeConnection;

class PacketsController : public game::gui::SessionControllerBase {
public:
    PacketsController(game::gui::ScreenSystem* system, game::logic::GamePacketSender* bus)
        : SessionControllerBase(system, nullptr) {
        set_game_packet_sender(bus);
    }
};

class PipeHostTest : public MiniGameHarness {
protected:
    PipeHostTest() {
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\"/></menu>";
    }
    void SetUp() override {
        MiniGameHarness::SetUp();
        popcap::set_screen_size(400, 300);
        for (const char* kind : {"end", "line"}) {
            const std::string stem = std::string("cells/") + kind;
            write_image(stem + "_down", 20, 20, 0xFF3060C0);
            write_image(stem + "_activation", 20, 20, 0xFFFFFF00);
            write_image(stem + "_up", 24, 24, 0xFF00C000);
            for (int n = 0; n < 4; ++n)
                write_image(stem + "_" + std::to_string(n), 20, 40, 0xFFC000C0);
        }
        dir.write("levels/mini_games.xml",
                  "<mini_games><pipe><elements size=\"20;20\" time_up=\"0.1\" time_down=\"0.1\" "
                  "time_activation=\"0.3\">"
                  "<element0 id=\"end\" rows_in_animations=\"2\" animation_time=\"0.2\" "
                  "connection0=\"U\"/>"
                  "<element1 id=\"line\" rows_in_animations=\"2\" animation_time=\"0.2\" "
                  "connection0=\"UD\"/></elements></pipe>"
                  "<test><pipe><board pos=\"40;30\" rows_cols=\"1;3\" cells_images_dir=\"cells\">"
                  "<need_connect0 cell0=\"0;0\" cell1=\"0;2\"/>"
                  "<cell_0_0 element_id=\"end\" situation=\"1\"/>"
                  "<cell_0_1 element_id=\"line\"/>"
                  "<cell_0_2 element_id=\"end\" situation=\"3\"/>"
                  "</board></pipe></test></mini_games>");
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [this] { return dir / "levels/mini_games.xml"; });
        game::gui::set_mini_games_settings_file(settings_file.get());
        game::gui::clear_mini_game_rows();
        pipe::install_row();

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
        MiniGameHarness::TearDown();
    }

    PipeConnection& open() {
        os::srand(7);
        screen = game::gui::make_mini_game_screen(game::gui::create_mini_game_screen_data(
            &system, game::lib::mini_game_pipe, "test/pipe"));
        EXPECT_TRUE(screen);
        screen->set_on_complete([this] { ++completions; });
        screen->set_on_close([this] { ++closes; });
        screen->set_on_popped([this] { ++pops; });
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
        auto* game = dynamic_cast<PipeConnection*>(screen->mini_game());
        EXPECT_TRUE(game);
        return *game;
    }
    void step(float dt = frame_dt) { system.calculate(dt); }
    void press_at(int x, int y) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(x, y));
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(x, y));
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(x, y));
    }
    bool all_idle(const PipeConnection& game) const {
        return std::all_of(game.elements().begin(), game.elements().end(),
                           [](const auto& e) { return e->state == pipe::idle; });
    }
    int count(int packet) const { return int(std::count(packets.begin(), packets.end(), packet)); }

    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    std::vector<int> packets;
    game::logic::GamePacketSender bus;
    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
    boost::shared_ptr<game::gui::BasicScreen> level;
    boost::shared_ptr<game::gui::MiniGameScreen> screen;
    int completions = 0, closes = 0, pops = 0;
};

TEST_F(PipeHostTest, TurnedUntilTheFlowJoinsThePairTheHostCompletesIt) {
    PipeConnection& game = open();
    ASSERT_EQ(game.elements().size(), 3u);
    ASSERT_FALSE(game.is_complete());
    int presses = 0;
    while (!game.is_complete() && presses < 4) {
        press_at(70, 40);
        ++presses;
        for (int n = 0; n < 200 && !all_idle(game); ++n)
            step();
    }
    ASSERT_TRUE(game.is_complete()) << presses << " presses";
    EXPECT_EQ(count(20), presses) << "each turn tells the tutor";
    step();
    EXPECT_TRUE(screen->completed());
    EXPECT_EQ(count(18), 1);
    step(0);
    auto* notice = dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen());
    ASSERT_TRUE(notice) << "the completion notice over the game";
    notice->on_button(0);
    step(0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(system.top_screen(), level.get());
}

TEST_F(PipeHostTest, LeftUnsolvedByTheCloseButtonItClosesWithoutCompletion) {
    PipeConnection& game = open();
    ASSERT_FALSE(game.is_complete());
    screen->on_close();
    step(0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(count(18), 0);
    EXPECT_EQ(system.top_screen(), level.get());
}

TEST_F(PipeHostTest, ABadConnectionLetterRefusesTheScreenNamingTheFileAndTheKey) {
    dir.write("levels/mini_games.xml",
              "<mini_games><pipe><elements size=\"20;20\"><element0 id=\"end\" "
              "rows_in_animations=\"2\" connection0=\"Z\"/></elements></pipe>"
              "<test><pipe><board rows_cols=\"1;1\"/></pipe></test></mini_games>");
    try {
        open();
        ADD_FAILURE() << "opened";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("mini_games.xml"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("pipe/elements/element0/@connection0"),
                  std::string::npos);
    }
    EXPECT_EQ(system.top_screen(), level.get());
}

} // namespace
} // namespace tarvo::test
