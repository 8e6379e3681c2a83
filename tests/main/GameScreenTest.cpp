// The game screen base: the first-draw callback waits until no screen change hides the screen,
// the playlist starts only at a drawing after activation, and the stack's pop sets the popped
// flag the session controller reads.
#include "Gui/screens/BasicScreen.h"

#include "Gui/screens/ScreenWithImage.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/app/WindowMessages.h"
#include "popcap/Control.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/ChangeScreenEffect.h"
#include "popcap/ScreenSystem.h"
#include "tests/support/StubChangeAnimation.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

namespace {

using tarvo::game::gui::BasicModalScreen;
using tarvo::game::gui::BasicScreen;
using tarvo::popcap::ChangeScreenEffect;

// Drives screens on a stack without a running application: a push or pop is followed by step()
// before its effects are checked, and the tests call the draw handler themselves with a null
// graphics. The three members depend on each other in declaration order, since the widget manager
// takes the app and the screen system takes both, so the system is destroyed first. Screens are
// locals of each test and go before the fixture does.
class GameScreenTest : public ::testing::Test {
protected:
    GameScreenTest() {
        app.mWidth = 1024;
        app.mHeight = 768;
    }
    void step() { system.calculate(0.125f); }

    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    tarvo::popcap::ScreenSystem system{&widgets, &app};
};

TEST_F(GameScreenTest, FirstDrawCallbackWaitsForTheScreenChangeToEnd) {
    // The effect has to be in place before the second push, because that change from menu to level
    // is the one being watched.
    system.set_change_screen_effect(boost::make_shared<ChangeScreenEffect>(
        &system, boost::make_shared<tarvo::test::StubChangeAnimation>(0.25f)));
    BasicScreen menu(&system, "menu/main");
    system.push_screen(&menu);
    step();
    BasicScreen level(&system, "menu/level");
    int calls = 0;
    level.set_first_draw_callback([&] { ++calls; });
    system.push_screen(&level);
    const ChangeScreenEffect& effect = *system.change_screen_effect();
    bool saw_covering = false, saw_uncovering = false;
    // Idle alone cannot end the loop, since the effect may also be idle before the change begins;
    // it has to have uncovered first. The limit of 20 steps of 0.125 s gives the change 2.5 s,
    // after which the assertions below fail instead of the test hanging.
    for (int i = 0; i < 20 && !(saw_uncovering && effect.state() == ChangeScreenEffect::state_idle);
         ++i) {
        step();
        saw_covering |= effect.state() == ChangeScreenEffect::state_covering;
        saw_uncovering |= effect.state() == ChangeScreenEffect::state_uncovering;
        // A step that ends idle does not draw, so the first idle drawing is left for the check
        // after the loop.
        if (effect.state() != ChangeScreenEffect::state_idle) {
            level.on_screen_control_draw(nullptr);
            EXPECT_EQ(calls, 0) << "state " << effect.state();
        }
    }
    ASSERT_TRUE(saw_covering && saw_uncovering);
    ASSERT_EQ(effect.state(), ChangeScreenEffect::state_idle);
    level.on_screen_control_draw(nullptr);
    level.on_screen_control_draw(nullptr);
    EXPECT_EQ(calls, 1) << "once, at the first drawing after the change";
}

TEST_F(GameScreenTest, PlaylistStartsAtTheDrawingAfterActivationOnlyWhenSet) {
    BasicScreen silent(&system, "menu/silent");
    system.push_screen(&silent);
    step();
    EXPECT_FALSE(silent.play_pending()) << "an empty playlist never starts music";

    BasicModalScreen dialog(&system, "menu/dialog");
    // Set before the push: a name alone leaves nothing pending until the screen is activated.
    dialog.set_playlist("Data/Music/menu.txt", false);
    EXPECT_FALSE(dialog.play_pending());
    system.push_modal_screen(&dialog);
    step();
    EXPECT_TRUE(dialog.play_pending());
    dialog.on_screen_control_draw(nullptr);
    EXPECT_FALSE(dialog.play_pending()) << "started at the drawing";

    // Only the flag differs here, and with the same name that is not enough to make the playlist
    // pending again.
    dialog.set_playlist("Data/Music/menu.txt", true);
    EXPECT_FALSE(dialog.play_pending()) << "the current name changes nothing";
    dialog.set_playlist("Data/Music/other.txt", true);
    EXPECT_EQ(dialog.playlist(), "Data/Music/other.txt");

    EXPECT_FALSE(dialog.is_popped());
    system.pop_screen();
    step();
    EXPECT_TRUE(dialog.is_popped());
    // The flag belongs to the popped screen alone; the one beneath it stays unmarked.
    EXPECT_FALSE(silent.is_popped());
}

TEST_F(GameScreenTest, ScreenWithImageCoversTheScreenAndAnswersClickAndPop) {
    tarvo::popcap::app_config_values().sync_values();
    int clicks = 0;
    std::vector<bool> popped_seen;
    // Both callbacks capture locals by reference, so the counter and the list are declared before
    // the screen and outlive it.
    tarvo::game::gui::ScreenWithImage screen(&system, nullptr, [&] { ++clicks; });
    // Stores the flag as it stands when the callback runs, so one comparison with {true} checks
    // both the order and that it ran once.
    screen.set_on_popped([&] { popped_seen.push_back(screen.is_popped()); });
    EXPECT_EQ(screen.control()->position(), (tarvo::math::Point2<int>(0, 0)));
    EXPECT_EQ(screen.control()->dimensions().width, 1024);
    EXPECT_EQ(screen.control()->dimensions().height, 768);
    system.push_screen(&screen);
    step();
    system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(500, 400));
    EXPECT_EQ(clicks, 1);
    system.pop_screen();
    step();
    EXPECT_EQ(popped_seen, (std::vector<bool>{true})) << "the flag is set before the callback";
}

} // namespace
