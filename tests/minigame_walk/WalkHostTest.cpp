// The walk on the real mini-game screen, made from its screen data through the table and the
// settings file: led by the held select button around a wall to the finish (the completion runs
// once), and led into a guard's cone (the pulse, the host's loss screen, whose "ok" restarts
// the attempt); the developer keys work only with cheating, and the first edit mode brings the
// editor's panel.
#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "minigames/Walk/WalkLossScreen.h"
#include "platform/os/Files.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"
#include "tests/minigame_walk/WalkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvo::test {
namespace {

using walk::Vec2;
using walk::Walk;

class PacketsController : public game::gui::SessionControllerBase {
public:
    PacketsController(game::gui::ScreenSystem* system, game::logic::GamePacketSender* bus)
        : SessionControllerBase(system, nullptr) {
        set_game_packet_sender(bus);
    }
};

class WalkHostTest : public WalkFixture {
protected:
    WalkHostTest() {
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\"/></menu>";
    }
    void SetUp() override {
        WalkFixture::SetUp();
        popcap::set_screen_size(400, 300);
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [this] { return dir / "mini_games.xml"; });
        game::gui::set_mini_games_settings_file(settings_file.get());
        game::gui::clear_mini_game_rows();
        walk::install_row();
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
        WalkFixture::TearDown();
    }
    Walk& open() {
        dir.write("mini_games.xml", node());
        screen = game::gui::make_mini_game_screen(
            game::gui::create_mini_game_screen_data(&system, game::lib::mini_game_walk, "walk"));
        EXPECT_TRUE(screen);
        screen->set_on_complete([this] { ++completions; });
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
        auto* walk = dynamic_cast<Walk*>(screen->mini_game());
        EXPECT_TRUE(walk);
        return *walk;
    }
    void step(float dt = frame_dt) { system.calculate(dt); }
    void mouse_to(int x, int y) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(x, y));
    }
    void hold(int x, int y) {
        mouse_to(x, y);
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(x, y));
    }
    void let_go(int x, int y) {
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(x, y));
    }
    // Leads the hero toward (x, y) for up to seconds, while the walk is being played.
    void lead(Walk& w, int x, int y, float seconds) {
        mouse_to(x, y);
        for (float t = 0; t < seconds && w.state() == Walk::playing; t += frame_dt)
            step();
    }
    void key(int code) {
        system.process_message(Sexy::WM_KEYDOWN, std::uint32_t(code), 0);
        system.process_message(Sexy::WM_KEYUP, std::uint32_t(code), 0);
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

TEST_F(WalkHostTest, LedAroundTheWallToTheFinishTheWalkIsWonAndCompletedOnce) {
    write_obstacles({{{200, 100}, {200, 300}, true}});
    Walk& w = open();
    hold(40, 150);
    lead(w, 200, 150, 2);
    EXPECT_LT(w.hero()->position().x, 200 - 7) << "the wall stops the hero";
    lead(w, 120, 50, 2);
    lead(w, 360, 50, 3);
    lead(w, 360, 150, 2);
    let_go(360, 150);
    ASSERT_EQ(w.state(), Walk::won) << w.hero()->position().x << ";" << w.hero()->position().y;
    step();
    EXPECT_TRUE(screen->completed());
    step();
    EXPECT_EQ(count(18), 1) << "completion runs once";
    EXPECT_GT(count(20), 0) << "the player's leading is reported";
}

TEST_F(WalkHostTest, LedIntoAConeTheLossScreenRestartsTheAttempt) {
    write_enemies({{Vec2(100, 60)}});
    Walk& w = open();
    hold(40, 150);
    lead(w, 150, 60, 3);
    ASSERT_EQ(w.state(), Walk::lost);
    let_go(150, 60);
    for (int n = 0; n < 60; ++n)
        step();
    EXPECT_LT(w.persons.at(1)->vision().colour() >> 24, 0xFFu) << "the guard's vision pulsed";
    auto* notice = dynamic_cast<walk::WalkLossScreen*>(system.top_screen());
    ASSERT_TRUE(notice) << "the loss screen over the walk";
    for (int n = 0; n < 30; ++n)
        step();
    EXPECT_EQ(system.top_screen(), notice) << "loss_notify once";
    notice->on_button(0);
    step(0);
    EXPECT_EQ(system.top_screen(), screen.get());
    EXPECT_EQ(w.state(), Walk::playing);
    EXPECT_EQ(w.hero()->position(), start);
    EXPECT_FALSE(screen->completed());
}

TEST_F(WalkHostTest, TheDeveloperKeysSwitchTheModeAndTheTargetOnlyWithCheating) {
    Walk& w = open();
    key(walk::walk_key_f4);
    key(walk::walk_key_e);
    EXPECT_EQ(w.mode(), Walk::play);
    EXPECT_EQ(w.editor().target(), walk::WalkEditor::obstacles);
    set_cheating(true);
    key(walk::walk_key_f4);
    key(walk::walk_key_e);
    EXPECT_EQ(w.mode(), Walk::edit);
    EXPECT_EQ(w.editor().target(), walk::WalkEditor::enemies);
    key(walk::walk_key_s);
    EXPECT_TRUE(os::path_exists(dir / "walk/enemies.dat"));
    EXPECT_TRUE(os::path_exists(dir / "walk/obstacles.dat"));
    EXPECT_TRUE(os::path_exists(dir / "hero.txt"));
    key(walk::walk_key_f4);
    EXPECT_EQ(w.mode(), Walk::play);
}

TEST_F(WalkHostTest, TheFirstEditModeBringsTheEditorPanel) {
    open();
    const std::size_t controls = screen->control()->children().size();
    set_cheating(true);
    step();
    EXPECT_EQ(screen->control()->children().size(), controls) << "no panel while played";
    key(walk::walk_key_f4);
    step();
    EXPECT_EQ(screen->control()->children().size(), controls + 1) << "the circular button";
    key(walk::walk_key_f4);
    key(walk::walk_key_f4);
    step();
    EXPECT_EQ(screen->control()->children().size(), controls + 1) << "made once";
}

} // namespace
} // namespace tarvo::test
