// The walk on the real mini-game screen, made from its screen data through the table and the
// settings file: led by the held select button around a wall to the finish (the completion runs
// once), and led into a guard's cone (the pulse, the host's loss screen, whose "ok" restarts
// the attempt); the developer keys work only with cheating, and the first edit mode brings the
// editor's panel.
#include "minigames/Walk/WalkLossScreen.h"
#include "platform/os/Files.h"
#include "platform/sexy/app/WindowMessages.h"
#include "popcap/Control.h"
#include "tests/minigame_walk/WalkFixture.h"
#include "tests/support/MiniGameHostHarness.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using walk::Vec2;
using walk::Walk;

class WalkHostTest : public MiniGameHostOn<WalkFixture> {
protected:
    void SetUp() override {
        WalkFixture::SetUp();
        start_host([] { walk::install_row(); });
    }
    // The settings as the test has set them, then the walk's screen over the level.
    Walk& open() {
        dir.write("levels/mini_games.xml", node());
        auto* walk = dynamic_cast<Walk*>(
            MiniGameHostOn<WalkFixture>::open(game::lib::mini_game_walk, "walk"));
        EXPECT_TRUE(walk);
        return *walk;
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
    // A key pressed and let go.
    void tap(int code) {
        system.process_message(Sexy::WM_KEYDOWN, std::uint32_t(code), 0);
        system.process_message(Sexy::WM_KEYUP, std::uint32_t(code), 0);
    }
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
    tap(walk::walk_key_f4);
    tap(walk::walk_key_e);
    EXPECT_EQ(w.mode(), Walk::play);
    EXPECT_EQ(w.editor().target(), walk::WalkEditor::obstacles);
    set_cheating(true);
    tap(walk::walk_key_f4);
    tap(walk::walk_key_e);
    EXPECT_EQ(w.mode(), Walk::edit);
    EXPECT_EQ(w.editor().target(), walk::WalkEditor::enemies);
    tap(walk::walk_key_s);
    EXPECT_TRUE(os::path_exists(dir / "walk/enemies.dat"));
    EXPECT_TRUE(os::path_exists(dir / "walk/obstacles.dat"));
    EXPECT_TRUE(os::path_exists(dir / "hero.txt"));
    tap(walk::walk_key_f4);
    EXPECT_EQ(w.mode(), Walk::play);
}

TEST_F(WalkHostTest, TheFirstEditModeBringsTheEditorPanel) {
    open();
    const std::size_t controls = screen->control()->children().size();
    set_cheating(true);
    step();
    EXPECT_EQ(screen->control()->children().size(), controls) << "no panel while played";
    tap(walk::walk_key_f4);
    step();
    EXPECT_EQ(screen->control()->children().size(), controls + 1) << "the circular button";
    tap(walk::walk_key_f4);
    tap(walk::walk_key_f4);
    step();
    EXPECT_EQ(screen->control()->children().size(), controls + 1) << "made once";
}

} // namespace
} // namespace tarvo::test
