// The pipe assembly on the real mini-game screen, made from its screen data through the
// mini-game table and the settings file: played through the screen's mouse input to a win
// (every piece carried and welded, the test check button switched on) and to a loss (the test
// switched on with free joints: leaks, packet 59, not complete).
#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "tests/minigame_pipe_move/PipeMoveFixture.h"

#include <algorithm>

namespace tarvo::test {
namespace {

class PacketsController : public game::gui::SessionControllerBase {
public:
    PacketsController(game::gui::ScreenSystem* system, game::logic::GamePacketSender* bus)
        : SessionControllerBase(system, nullptr) {
        set_game_packet_sender(bus);
    }
};

// The mini-game control at (0, 0), the test check button in the bottom right corner.
constexpr int check_x = 360, check_y = 260;

class PipeMoveHostTest : public PipeMoveFixture {
protected:
    PipeMoveHostTest() {
        // The buttons right of the pipe's picture.
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\">"
                      "<close position=\"340; 0\" dimensions=\"40; 30\"/>"
                      "<help_button position=\"340; 50\" dimensions=\"40; 30\"/>"
                      "<test_button position=\"340; 100\" dimensions=\"40; 30\"/>"
                      "<test_check_button position=\"340; 250\" dimensions=\"40; 30\"/>"
                      "<mini_game_skip><button position=\"340; 150\" dimensions=\"40; 30\"/>"
                      "</mini_game_skip>"
                      "</MiniGameScreen></menu>";
    }
    void SetUp() override {
        PipeMoveFixture::SetUp();
        popcap::set_screen_size(400, 300);
        write_pictures();
        dir.write("levels/mini_games.xml", pipe_move_xml());
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [this] { return dir / "levels/mini_games.xml"; });
        game::gui::set_mini_games_settings_file(settings_file.get());
        game::gui::clear_mini_game_rows();
        pipe_move::install_row();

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
        PipeMoveFixture::TearDown();
    }

    PipeMove& open() {
        os::srand(11);
        screen = game::gui::make_mini_game_screen(game::gui::create_mini_game_screen_data(
            &system, game::lib::mini_game_pipe_move, "test/pipe_move"));
        EXPECT_TRUE(screen);
        screen->set_on_complete([this] { ++completions; });
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
        auto* made = dynamic_cast<PipeMove*>(screen->mini_game());
        EXPECT_TRUE(made);
        return *made;
    }
    void step(int frames = 1) {
        for (int n = 0; n < frames; ++n)
            system.calculate(frame_dt);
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
    // Grabs a piece at a point only it covers and lets go of it at its place.
    void drag_home(PipeMove& game, std::size_t i) {
        PipeMoveElement& e = *game.elements()[i];
        const P g = e.grid_position();
        P grip(-1, -1);
        for (int y = 0; y < pm_piece_h && grip.x < 0; ++y)
            for (int x = 0; x < pm_piece_w && grip.x < 0; ++x) {
                mouse_to(g.x + x, g.y + y);
                if (game.element_under_cursor().get() == &e)
                    grip = P(x, y);
            }
        ASSERT_GE(grip.x, 0);
        down(g.x + grip.x, g.y + grip.y);
        step();
        mouse_to(place(int(i)).x + grip.x, place(int(i)).y + grip.y);
        step(3);
        up(place(int(i)).x + grip.x, place(int(i)).y + grip.y);
        step(120);
        EXPECT_TRUE(e.is_attached()) << i;
    }
    void click_test_check() {
        mouse_to(check_x, check_y);
        down(check_x, check_y);
        up(check_x, check_y);
        step();
    }
    int count(int packet) const { return int(std::count(packets.begin(), packets.end(), packet)); }

    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    std::vector<int> packets;
    game::logic::GamePacketSender bus;
    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
    boost::shared_ptr<game::gui::BasicScreen> level;
    boost::shared_ptr<game::gui::MiniGameScreen> screen;
    int completions = 0;
};

TEST_F(PipeMoveHostTest, EveryPieceWeldedAndTheTestSwitchedOnWinsWithoutPacket59) {
    PipeMove& game = open();
    ASSERT_EQ(game.elements().size(), 4u) << "the pieces prepared with the screen's data";
    drag_home(game, 1);
    drag_home(game, 2);
    ASSERT_FALSE(game.is_complete());
    click_test_check();
    EXPECT_TRUE(game.pipe_test());
    EXPECT_TRUE(game.is_complete());
    EXPECT_TRUE(game.leaks().empty());
    EXPECT_EQ(count(game::logic::GamePacketType::pipe_test_failed), 0);
    step();
    EXPECT_TRUE(screen->completed());
    EXPECT_EQ(count(18), 1);
}

TEST_F(PipeMoveHostTest, TheTestSwitchedOnWithFreeJointsLeaksAndSendsPacket59) {
    PipeMove& game = open();
    drag_home(game, 1);
    click_test_check();
    EXPECT_TRUE(game.pipe_test());
    EXPECT_FALSE(game.is_complete());
    EXPECT_EQ(game.leaks().size(), 1u) << "a's right joint";
    EXPECT_EQ(count(game::logic::GamePacketType::pipe_test_failed), 1);
    step(30);
    EXPECT_FALSE(game.leaks()[0]->drops().entries().empty()) << "water runs";
    click_test_check();
    EXPECT_FALSE(game.pipe_test());
    EXPECT_TRUE(game.leaks().empty());
    EXPECT_EQ(count(game::logic::GamePacketType::pipe_test_failed), 2)
        << "switching off is a test the pipe does not pass either";
    EXPECT_FALSE(screen->completed());
}

} // namespace
} // namespace tarvo::test
