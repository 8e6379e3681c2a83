// The gears game on the real mini-game screen, made from its screen data through the table
// and the settings file: won by dragging loose gears onto the axes with the screen's mouse
// input, left unsolved by the close button after a refused drop, and the developer keys that
// reach it only with "debug/@cheating".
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
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"
#include "tests/minigame_gears/GearsFixture.h"

#include <algorithm>

namespace tarvo::test {
namespace {

using gears::Gear;
using gears::Gears;

class PacketsController : public game::gui::SessionControllerBase {
public:
    PacketsController(game::gui::ScreenSystem* system, game::logic::GamePacketSender* bus)
        : SessionControllerBase(system, nullptr) {
        set_game_packet_sender(bus);
    }
};

class GearsHostTest : public GearsFixture {
protected:
    GearsHostTest() {
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"900; 600\"/></menu>";
    }
    void SetUp() override {
        GearsFixture::SetUp();
        popcap::set_screen_size(900, 600);
        dir.write("levels/mini_games.xml", settings_xml());
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [this] { return dir / "levels/mini_games.xml"; });
        game::gui::set_mini_games_settings_file(settings_file.get());
        game::gui::clear_mini_game_rows();
        gears::install_row();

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
        GearsFixture::TearDown();
    }

    Gears& open() {
        screen = game::gui::make_mini_game_screen(game::gui::create_mini_game_screen_data(
            &system, game::lib::mini_game_gears, "test/gears"));
        EXPECT_TRUE(screen);
        screen->set_on_complete([this] { ++completions; });
        screen->set_on_close([this] { ++closes; });
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
        auto* game = dynamic_cast<Gears*>(screen->mini_game());
        EXPECT_TRUE(game);
        return *game;
    }
    void step(float dt = frame_dt) { system.calculate(dt); }
    void mouse_to(float x, float y) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(int(x), int(y)));
    }
    // The player drags the gear with the screen's mouse and drops it at (x, y).
    void drag_on_screen(const Gear& g, float x, float y) {
        const math::Point2<float> from = g.position();
        mouse_to(from.x, from.y);
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON,
                               Sexy::make_lparam(int(from.x), int(from.y)));
        step();
        mouse_to(x, y);
        step();
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(int(x), int(y)));
        for (int n = 0; n < 120; ++n)
            step();
    }
    void key(int code) { system.process_message(Sexy::WM_KEYDOWN, code, 0); }
    int count(int packet) const { return int(std::count(packets.begin(), packets.end(), packet)); }

    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    std::vector<int> packets;
    game::logic::GamePacketSender bus;
    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
    boost::shared_ptr<game::gui::BasicScreen> level;
    boost::shared_ptr<game::gui::MiniGameScreen> screen;
    int completions = 0, closes = 0;
};

TEST_F(GearsHostTest, GearsDraggedOntoTheAxesTurnTheFinishGearAndWin) {
    Gears& game = open();
    ASSERT_EQ(game.gears().size(), 5u);
    drag_on_screen(*game.gears()[3], 150, 300);
    ASSERT_EQ(game.axis_of(*game.gears()[3]), 2);
    EXPECT_FALSE(screen->completed());
    drag_on_screen(*game.gears()[4], 200, 300);
    ASSERT_TRUE(game.is_complete());
    const float finish_before = game.gears()[1]->angle();
    step();
    EXPECT_TRUE(screen->completed());
    EXPECT_NE(game.gears()[1]->angle(), finish_before) << "the chain turns the finish gear";
    EXPECT_EQ(count(18), 1);
    EXPECT_EQ(count(20), 2) << "each attach put the tutor off";
    step(0);
    auto* notice = dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen());
    ASSERT_TRUE(notice);
    notice->on_button(0);
    step(0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(system.top_screen(), level.get());
}

TEST_F(GearsHostTest, ARefusedDropLeavesTheGearFreeAndTheCloseButtonLeavesUnsolved) {
    Gears& game = open();
    drag_on_screen(*game.gears()[3], 150, 300);
    drag_on_screen(*game.gears()[4], 125, 262); // would close a loop with the start gear
    EXPECT_TRUE(game.gears()[4]->is_free());
    EXPECT_FALSE(game.is_complete());
    screen->on_close();
    step(0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(count(18), 0);
    EXPECT_EQ(system.top_screen(), level.get());
}

TEST_F(GearsHostTest, TheScreensDeveloperKeysReachTheGameOnlyWithCheating) {
    Gears& game = open();
    key('E');
    key('G');
    key('S');
    EXPECT_EQ(game.mode(), Gears::play_mode);
    EXPECT_FALSE(game.debug_draw());
    EXPECT_FALSE(std::filesystem::exists(dir / "gears_points.xml"));

    set_cheating(true);
    key('E');
    EXPECT_EQ(game.mode(), Gears::edit_mode);
    key('G');
    EXPECT_TRUE(game.debug_draw());
    key('P');
    EXPECT_EQ(game.mode(), Gears::play_mode);
    key('S');
    EXPECT_TRUE(std::filesystem::exists(dir / "gears_points.xml"));
    EXPECT_FALSE(screen->completed());
}

} // namespace
} // namespace tarvo::test
