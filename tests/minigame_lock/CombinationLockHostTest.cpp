// The combination lock on the real mini-game screen, opened through the mini-game table and
// the settings file: turned to the combination of the language texts by mouse clicks and
// submitted with the screen's test button to a win, and submitted wrong to a failure that
// leaves it unsolved.
#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "tests/minigame_lock/LockFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using combination_lock::CombinationLock;

// Each case runs through the screen system as a player would: SetUp registers the lock's row and
// settings and puts a plain level screen at the bottom, open_screen() pushes the game over it, and
// window messages reach the rollers and the test button by pixel position. Time passes only
// through system.calculate(), so a case must step frames before it looks at anything that follows
// an animation or a change of screens. Settings file, table rows, screen size and session
// controller are shared state, which TearDown puts back for the next case.
class CombinationLockHostTest : public LockFixture {
protected:
    // Other cases show the rollers starting at their first characters, here A, X and 1, so the
    // combination CY2 takes two turns of roller 0 and one turn each of rollers 1 and 2.
    CombinationLockHostTest() {
        texts_xml = texts("CY2", "ABC", "XYZ", "123");
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\">"
                      "<test_button position=\"300; 250\" dimensions=\"80; 30\"/>"
                      "</MiniGameScreen></menu>";
    }
    void SetUp() override {
        LockFixture::SetUp();
        popcap::set_screen_size(400, 300);
        dir.write("levels/mini_games.xml", node());
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [this] { return dir / "levels/mini_games.xml"; });
        game::gui::set_mini_games_settings_file(settings_file.get());
        // Clearing before installing leaves the combination lock's row as the only one, whatever
        // ran earlier.
        game::gui::clear_mini_game_rows();
        combination_lock::install_row();
        controller = boost::make_shared<game::gui::SessionControllerBase>(&system, nullptr);
        system.set_session_controller(controller);
        level = boost::make_shared<game::gui::BasicScreen>(&system, "menu/level");
        controller->push_screen(level);
        // A calculate with no time passing lets the pushed level settle before a case opens the
        // game over it.
        system.calculate(0);
    }
    void TearDown() override {
        // The screens leave the system and a zero-time step runs before the last references and
        // the controller are dropped. The global settings pointer is cleared here too, while the
        // file object it points to still lives in the fixture.
        system.pop_all_screens();
        system.calculate(0);
        screen.reset();
        level.reset();
        system.set_session_controller(nullptr);
        controller.reset();
        game::gui::clear_mini_game_rows();
        game::gui::set_mini_games_settings_file(nullptr);
        popcap::set_screen_size(0, 0);
        LockFixture::TearDown();
    }

    CombinationLock& open_screen() {
        screen = game::gui::make_mini_game_screen(game::gui::create_mini_game_screen_data(
            &system, game::lib::mini_game_combination_lock, "t/lock"));
        EXPECT_TRUE(screen);
        // Counts the screen's own completion callback, which is separate from the lock's
        // is_complete() and the screen's completed().
        screen->set_on_complete([this] { ++completions; });
        system.session_controller()->push_modal_screen(screen);
        system.calculate(0);
        auto* made = dynamic_cast<CombinationLock*>(screen->mini_game());
        EXPECT_TRUE(made);
        return *made;
    }
    void step(float dt = frame_dt) { system.calculate(dt); }
    void press_at(int x, int y) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(x, y));
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(x, y));
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(x, y));
    }
    // Clicks roller i times turns, each followed by frames until the roller rests.
    void turn_on_screen(const CombinationLock& lock, int i, int times) {
        // The rollers stand 50 px apart and are clicked at their centres, (120, 130) for roller 0
        // and (220, 130) for roller 2. Waiting for rest matters because a click on a turning
        // roller starts no further turn; the cap of 120 frames keeps a stuck roller from hanging
        // the test.
        for (int t = 0; t < times; ++t) {
            press_at(120 + 50 * i, 130);
            for (int n = 0; n < 120 && !lock.rollers()[std::size_t(i)]->is_idle(); ++n)
                step();
        }
    }
    // The middle of the button laid out in the constructor: 300 + 80 / 2 and 250 + 30 / 2.
    void press_test_button() { press_at(340, 265); }

    // The system holds the address of widgets, so widgets is declared first and destroyed last;
    // the screens and the controller below go before both.
    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
    boost::shared_ptr<game::gui::SessionControllerBase> controller;
    boost::shared_ptr<game::gui::BasicScreen> level;
    boost::shared_ptr<game::gui::MiniGameScreen> screen;
    int completions = 0;
};

TEST_F(CombinationLockHostTest, TurnedToTheCombinationAndSubmittedItCompletesAfterItsAnimation) {
    CombinationLock& lock = open_screen();
    ASSERT_EQ(lock.rollers().size(), 3u);
    turn_on_screen(lock, 0, 2);
    turn_on_screen(lock, 1, 1);
    turn_on_screen(lock, 2, 1);
    ASSERT_EQ(lock.roller_text(0)[std::size_t(lock.rollers()[0]->current_index())], L'C');
    ASSERT_EQ(lock.rollers()[1]->current_index(), 1);
    ASSERT_EQ(lock.rollers()[2]->current_index(), 1);
    press_test_button();
    ASSERT_TRUE(lock.solved()) << "the test button submits the lock";
    EXPECT_TRUE(lock.success_playing());
    step();
    EXPECT_FALSE(screen->completed()) << "the success animation plays first";
    // Enough frames to outlast the success animation, after which the lock and then its screen
    // report completion.
    for (int n = 0; n < 90; ++n)
        step();
    EXPECT_TRUE(lock.is_complete());
    EXPECT_TRUE(screen->completed());
    step(0);
    auto* notice = dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen());
    ASSERT_TRUE(notice) << "the completion notice over the game";
    // The callback count is read only once the notice has been answered and a further step has
    // run.
    notice->on_button(0);
    step(0);
    EXPECT_EQ(completions, 1);
}

TEST_F(CombinationLockHostTest, AWrongCombinationPlaysTheFailureAndStaysUnsolved) {
    CombinationLock& lock = open_screen();
    turn_on_screen(lock, 0, 1);
    press_test_button();
    EXPECT_TRUE(lock.failure_playing());
    EXPECT_FALSE(lock.solved());
    for (int n = 0; n < 90; ++n)
        step();
    EXPECT_FALSE(lock.failure_playing());
    EXPECT_FALSE(screen->completed());
    // Closing an unsolved game must return to the level beneath without firing the completion
    // callback.
    screen->on_close();
    step(0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(system.top_screen(), level.get());
}

} // namespace
} // namespace tarvo::test
