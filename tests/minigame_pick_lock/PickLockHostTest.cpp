// The lock-picking game on the real mini-game screen, made through the table and the settings
// file and played with the screen's mouse: every iteration picked to a win with its callbacks
// seen as game packets, a foul that puts the key back and sends 65, an action value without a
// packet, and the plane panel that only "debug/@cheating" shows.
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "animation/Matrix4.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "tests/minigame_pick_lock/PickLockFixture.h"
#include "tests/support/MiniGameHostHarness.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using pick_lock::PickLock;
using pick_lock::PickLockKey;
using pick_lock::PickLockScreen;
using pick_lock::Vector3;

// Runs the fixture's key helpers against the real screen: put_mouse, hold and next_frame are
// overridden, so turn, slide, settle and pick_all send the screen mouse messages and steps instead
// of driving the harness. The helpers act on whatever playing points to, so a test calls open_lock
// before it uses them.
class PickLockHostTest : public MiniGameHostOn<PickLockFixture> {
protected:
    // Four buttons of 30 x 20 in one column at x 360. The point (375, 210), which the panel tests
    // press, lies in the first of them, the increase along x.
    PickLockHostTest() {
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\">"
                      "<plane_normal_inc_along_x position=\"360; 200\" dimensions=\"30; 20\"/>"
                      "<plane_normal_dec_along_x position=\"360; 225\" dimensions=\"30; 20\"/>"
                      "<plane_normal_inc_along_y position=\"360; 250\" dimensions=\"30; 20\"/>"
                      "<plane_normal_dec_along_y position=\"360; 275\" dimensions=\"30; 20\"/>"
                      "</MiniGameScreen></menu>";
    }
    // Order matters: the fixture's pictures, sounds and config come first, then the settings file,
    // and the host starts last, when everything it may read is on disk.
    void SetUp() override {
        PickLockFixture::SetUp();
        dir.write("levels/mini_games.xml", node());
        start_host(pick_lock::install_row);
    }

    PickLock& open_lock() {
        // Redirects playing from the fixture's own lock, which is never started here, to the
        // screen's game; key(), handle() and settle() would otherwise look at the wrong one.
        playing = dynamic_cast<PickLock*>(open(game::lib::mini_game_pick_lock, "t/pick"));
        EXPECT_TRUE(playing);
        return *playing;
    }
    void put_mouse(int x, int y) override {
        // Remembered because a button message carries its own position, which hold has to supply.
        at = {x, y};
        mouse_to(x, y);
    }
    void hold(bool down) override {
        if (down)
            system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON,
                                   Sexy::make_lparam(at.x, at.y));
        else
            system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(at.x, at.y));
    }
    void next_frame() override { step(); }

    // The panel's buttons on the screen's root, in their order.
    std::vector<popcap::ImageTextPushButton*> panel_buttons() const {
        // Hidden buttons are found too, so the test without cheating can count four and then check
        // that none is visible.
        std::vector<popcap::ImageTextPushButton*> found;
        for (popcap::Control* c : screen->control()->children())
            if (c->skin_path().find("plane_normal_") != std::string::npos)
                found.push_back(dynamic_cast<popcap::ImageTextPushButton*>(c));
        return found;
    }

    math::Point2<int> at;
};

TEST_F(PickLockHostTest, AScriptedMouseThroughEveryIterationWinsWithThePacketsOfItsSteps) {
    PickLock& lock = open_lock();
    EXPECT_EQ(count(60), 1) << "the key's start";
    pick_all();
    EXPECT_EQ(lock.key()->iteration(), 2u);
    // One at the start and one after each of the two pushes, when the action goes back to
    // rotation.
    EXPECT_EQ(count(60), 3);
    EXPECT_EQ(count(61), 2);
    EXPECT_EQ(count(64), 4) << "two success clicks per iteration";
    EXPECT_EQ(count(65), 0);
    step();
    EXPECT_TRUE(screen->completed());
    step(0);
    auto* notice = dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen());
    ASSERT_TRUE(notice) << "the completion notice over the game";
    notice->on_button(0);
    step(0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(system.top_screen(), level.get());
}

TEST_F(PickLockHostTest, AFoulSends65AndPutsTheKeyBackToStartAgain) {
    PickLock& lock = open_lock();
    key_mouse(0, 40);
    step();
    hold(true);
    turn(0, 0.5, 40);
    ASSERT_EQ(lock.key()->action(), PickLockKey::action_pushing);
    settle();
    // The key was to stay near 0.5 while it is pushed. The foul threshold is 0.3, so the turn
    // fouls soon after 0.8 and the rest of it meets a key already returning.
    turn(0.5, 0.9, 40);
    EXPECT_EQ(lock.key()->state(), PickLockKey::state_returning);
    hold(false);
    for (int n = 0; n < 300 && lock.key()->state() != PickLockKey::state_free; ++n)
        step();
    EXPECT_EQ(count(65), 1);
    EXPECT_EQ(count(64), 1) << "the one success click before the foul";
    EXPECT_DOUBLE_EQ(lock.key()->angle(), 0);
    EXPECT_FLOAT_EQ(lock.key()->depth(), 10);
    EXPECT_EQ(lock.key()->iteration(), 0u);
    EXPECT_EQ(count(60), 2) << "the start again";
    // A second of further frames, so that a completion wrongly started by the foul would have time
    // to show.
    for (int n = 0; n < 60; ++n)
        step();
    EXPECT_FALSE(screen->completed());
    expect_closed_unsolved();
}

TEST_F(PickLockHostTest, WarningsSendTheirPacketsAndAnotherActionSendsNothing) {
    PickLock& lock = open_lock();
    const std::size_t before = packets.size();
    // The callbacks are called directly, since only their translation into packets matters here:
    // one packet for each action, 62 and 63.
    lock.settings()->on_warning_done(PickLockKey::action_pushing);
    lock.settings()->on_warning_done(PickLockKey::action_rotation);
    EXPECT_EQ(count(62), 1);
    EXPECT_EQ(count(63), 1);
    const std::size_t warned = packets.size();
    EXPECT_EQ(warned, before + 2);
    // Neither 7 nor 2 is one of the two known actions; each call logs a failed check and leaves
    // the packet list as it was.
    lock.settings()->on_action(PickLockKey::Action(7));
    lock.settings()->on_warning_done(PickLockKey::Action(2));
    EXPECT_EQ(packets.size(), warned) << "no packet of another number";
    EXPECT_EQ(log_count("EXPECT: action == action_rotation || action == action_pushing"), 2u);
}

TEST_F(PickLockHostTest, WithoutCheatingThePlanePanelIsHiddenAndTheNormalStays) {
    PickLock& lock = open_lock();
    const auto buttons = panel_buttons();
    ASSERT_EQ(buttons.size(), 4u);
    for (const auto* b : buttons)
        EXPECT_FALSE(b->is_visible());
    // The same point turns the normal in the test with cheating, so holding here shows that a
    // hidden button takes no press.
    put_mouse(375, 210);
    hold(true);
    for (int n = 0; n < 10; ++n)
        step();
    hold(false);
    const Vector3 n = lock.settings()->pick_lock_plane.normal();
    EXPECT_FLOAT_EQ(n.x, 0);
    EXPECT_FLOAT_EQ(n.z, 1);
}

TEST_F(PickLockHostTest, WithCheatingAHeldPanelButtonTurnsTheNormalTowardItsAxis) {
    // Set before the game opens. The fixture's TearDown switches it off again, so the next test
    // starts without the panel.
    set_config("debug/@cheating", true);
    PickLock& lock = open_lock();
    const auto buttons = panel_buttons();
    ASSERT_EQ(buttons.size(), 4u);
    for (const auto* b : buttons)
        EXPECT_TRUE(b->is_visible());
    pick_lock::PickLockPlane& plane = lock.settings()->pick_lock_plane;
    // Increase along x: toward the x axis, (-1, 0, 0) for the flat plane.
    put_mouse(375, 210);
    hold(true);
    step();
    const Vector3 n = plane.normal();
    EXPECT_LT(n.x, 0);
    EXPECT_GT(n.z, 0) << "not past the axis";
    EXPECT_FLOAT_EQ(n.y, 0);
    EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1, 1e-5) << "kept of unit length";
    hold(false);
    step();
    const Vector3 kept = plane.normal();
    EXPECT_FLOAT_EQ(kept.x, n.x) << "released, the normal stays";

    // Two held buttons: the later in the order (decrease along y) wins.
    PickLockScreen panel(screen->control(), lock, "menu/MiniGameScreen");
    // The held button has tilted the plane, so it is laid flat again to give the next checks a
    // known start.
    plane.set_normal({0, 0, 1});
    // One mouse cannot hold two buttons, so both are selected by hand on a second panel over the
    // same game, whose update can also be given any frame length.
    panel.button(PickLockScreen::inc_along_x).set_selected(true);
    panel.button(PickLockScreen::dec_along_y).set_selected(true);
    ASSERT_EQ(panel.button(PickLockScreen::dec_along_y).state(), 2);
    panel.update(0.5f);
    const Vector3 later = plane.normal();
    // Any share of the increase along x would have made x negative.
    EXPECT_FLOAT_EQ(later.x, 0);
    EXPECT_GT(later.y, 0) << "toward minus the y axis, (0, 1, 0)";
    // A frame longer than a second lands on the axis, never beyond.
    const Vector3 axis = math::normalized(Vector3() - plane.axis_y());
    panel.update(5);
    const Vector3 landed = plane.normal();
    EXPECT_NEAR(landed.x, axis.x, 1e-5);
    EXPECT_NEAR(landed.y, axis.y, 1e-5);
    EXPECT_NEAR(landed.z, axis.z, 1e-5);
}

} // namespace
} // namespace tarvo::test
