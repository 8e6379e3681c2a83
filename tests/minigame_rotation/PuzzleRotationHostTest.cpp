// The rotation puzzle on the real mini-game screen, made from its screen data through the
// mini-game table and the settings file as a level's lock opens it, over a level's screen:
// played to a win through the screen's mouse input and its completion notice, and left
// unsolved by closing.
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
#include "minigames/PuzzleRotation/PuzzleRotation.h"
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

using puzzle_rotation::PuzzleRotation;
using puzzle_rotation::PuzzleRotationElement;

// A controller whose packets go to the test's bus.
class PacketsController : public game::gui::SessionControllerBase {
public:
    PacketsController(game::gui::ScreenSystem* system, game::logic::GamePacketSender* bus)
        : SessionControllerBase(system, nullptr) {
        set_game_packet_sender(bus);
    }
};

class PuzzleRotationHostTest : public MiniGameHarness {
protected:
    PuzzleRotationHostTest() {
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\"/></menu>";
    }
    void SetUp() override {
        MiniGameHarness::SetUp();
        popcap::set_screen_size(400, 300);
        write_image("rot/background", 400, 300, 0xFF202040);
        for (int c = 0; c < 2; ++c) {
            const std::string stem = "rot/Elements/" + std::to_string(c) + "_0";
            write_image(stem + "_down", 30, 20, 0xFF2040C0);
            write_image(stem + "_down_active", 30, 20, 0xFFF0F0F0);
            write_image(stem + "_up", 36, 24, 0xFF00C000);
        }
        dir.write("levels/mini_games.xml",
                  "<mini_games><test><rotation graphics_dir=\"rot\" board_pos=\"100;50\" "
                  "board_rows_cols=\"1;2\" cell_size=\"40;30\" time_up=\"0.1\" time_down=\"0.1\">"
                  "<rotation accel_abs=\"100\" speed_max_abs=\"20\" back_accel_abs=\"100\"/>"
                  "</rotation></test></mini_games>");
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [this] { return dir / "levels/mini_games.xml"; });
        game::gui::set_mini_games_settings_file(settings_file.get());
        game::gui::clear_mini_game_rows();
        puzzle_rotation::install_row();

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

    // The screen of the lock's mini-game over the level, as the desktop opens it.
    PuzzleRotation& open() {
        os::srand(7);
        screen = game::gui::make_mini_game_screen(game::gui::create_mini_game_screen_data(
            &system, game::lib::mini_game_puzzle_rotation, "test/rotation"));
        EXPECT_TRUE(screen);
        screen->set_on_complete([this] { ++completions; });
        screen->set_on_close([this] { ++closes; });
        screen->set_on_popped([this] { ++pops; });
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
        auto* puzzle = dynamic_cast<PuzzleRotation*>(screen->mini_game());
        EXPECT_TRUE(puzzle);
        return *puzzle;
    }
    void step(float dt = frame_dt) { system.calculate(dt); }
    void press_at(int x, int y) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(x, y));
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(x, y));
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(x, y));
    }
    bool all_resting(const PuzzleRotation& puzzle) const {
        return std::all_of(puzzle.elements().begin(), puzzle.elements().end(), [](const auto& e) {
            return e->state == PuzzleRotationElement::resting;
        });
    }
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

TEST_F(PuzzleRotationHostTest, PlayedUntilEveryTileIsUprightTheHostCompletesItOnce) {
    PuzzleRotation& puzzle = open();
    ASSERT_EQ(puzzle.elements().size(), 2u);
    ASSERT_FALSE(puzzle.is_complete());
    int presses = 0;
    for (int c = 0; c < 2; ++c)
        while (puzzle.elements()[std::size_t(c)]->rotation != 0 && presses < 10) {
            press_at(120 + 40 * c, 65);
            ++presses;
            for (int n = 0; n < 120 && !all_resting(puzzle); ++n)
                step();
        }
    EXPECT_GT(presses, 0);
    ASSERT_TRUE(puzzle.is_complete())
        << presses << " presses, rotations " << puzzle.elements()[0]->rotation << " "
        << puzzle.elements()[1]->rotation;
    EXPECT_EQ(count(20), 2 * presses) << "each press on a resting tile puts the tutor off twice";
    step();
    EXPECT_TRUE(screen->completed());
    EXPECT_EQ(count(18), 1);
    EXPECT_EQ(completions, 0) << "the win is told from the completion notice";

    press_at(120, 65);
    EXPECT_TRUE(all_resting(puzzle)) << "no press reaches the game after completion";
    step(0);
    auto* notice = dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen());
    ASSERT_TRUE(notice) << "the completion notice over the game";
    notice->on_button(0);
    step(0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(system.top_screen(), level.get());
    EXPECT_EQ(count(18), 1);
}

TEST_F(PuzzleRotationHostTest, LeftUnsolvedByTheCloseButtonItClosesWithoutCompletion) {
    PuzzleRotation& puzzle = open();
    press_at(120, 65);
    for (int n = 0; n < 30; ++n)
        step();
    ASSERT_FALSE(puzzle.is_complete());
    screen->on_close();
    step(0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(count(18), 0);
    EXPECT_EQ(system.top_screen(), level.get());
}

TEST_F(PuzzleRotationHostTest, AZeroCellSizeRefusesTheScreenNamingTheFileAndTheKey) {
    dir.write("levels/mini_games.xml",
              "<mini_games><test><rotation graphics_dir=\"rot\" board_rows_cols=\"1;2\" "
              "cell_size=\"0;30\"/></test></mini_games>");
    try {
        open();
        ADD_FAILURE() << "opened";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("mini_games.xml"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("test/rotation/@cell_size"), std::string::npos);
    }
    EXPECT_EQ(system.top_screen(), level.get());
}

} // namespace
} // namespace tarvo::test
