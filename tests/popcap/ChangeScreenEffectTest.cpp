// The change-screen effect holds full screen changes back until its animation covers the
// screen, lets the stack apply them while covered, and uncovers the new screen backwards.
// Modal pushes and pops, the first screen and the exit's pop-all pass at once.
#include "popcap/ChangeScreenEffect.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "popcap/ScreenSystem.h"
#include "tests/support/StubChangeAnimation.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>

namespace {

using namespace tarvo::popcap;
using State = ChangeScreenEffect::State;

using StubAnimation = tarvo::test::StubChangeAnimation;

// Starts each test with the menu on top and the effect idle. A full animated change then takes
// eight steps: one to start covering, three to cover, one to apply the queue and start uncovering,
// three to uncover. The loops of four and eight steps in the tests rest on this count.
class ChangeScreenEffectTest : public ::testing::Test {
protected:
    ChangeScreenEffectTest() {
        app.mWidth = 1024;
        app.mHeight = 768;
        effect = boost::make_shared<ChangeScreenEffect>(&system, animation);
        effect->set_covered_callback([this] { ++covered_calls; });
        // Installed before the first push, so that the push of the menu itself goes past the
        // effect.
        system.set_change_screen_effect(effect);
        system.push_screen(menu.get());
        step();
    }
    // Steps and duration exact in binary, so three steps cover and three uncover.
    void step(float dt = 0.125f) { system.calculate(dt); }

    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app};
    boost::shared_ptr<StubAnimation> animation = boost::make_shared<StubAnimation>(0.375f);
    boost::shared_ptr<ChangeScreenEffect> effect;
    // The screens are declared after the system they point to and so are destroyed before it.
    std::unique_ptr<BasicScreen> menu = std::make_unique<BasicScreen>(&system, "menu/main");
    std::unique_ptr<BasicScreen> game = std::make_unique<BasicScreen>(&system, "menu/game");
    std::unique_ptr<BasicScreen> dialog = std::make_unique<BasicScreen>(&system, "menu/dialog");
    int covered_calls = 0;
};

// The constructor has pushed the menu and made a single step. An effect that had started would
// still be covering, with the menu waiting in the queue.
TEST_F(ChangeScreenEffectTest, TheFirstScreenIsShownWithoutTheEffect) {
    EXPECT_EQ(system.top_screen(), menu.get());
    EXPECT_EQ(effect->state(), State::state_idle);
    EXPECT_TRUE(menu->is_active());
}

TEST_F(ChangeScreenEffectTest, APushCoversThenAppliesThenUncovers) {
    system.push_screen(game.get());
    step(); // cannot apply: the effect starts covering
    EXPECT_EQ(effect->state(), State::state_covering);
    EXPECT_EQ(system.top_screen(), menu.get()) << "the push waits behind the effect";
    EXPECT_TRUE(system.is_paused());
    EXPECT_FALSE(menu->is_active());
    EXPECT_EQ(effect->control()->parent(), menu->control()) << "drawn over the top screen";
    // The step that starts the effect does not advance the animation; the first 0.125 of 0.375 is
    // counted in the next one.
    EXPECT_FLOAT_EQ(effect->progress(), 0.0f);

    step();
    EXPECT_EQ(effect->state(), State::state_covering);
    EXPECT_NEAR(effect->progress(), 1.0f / 3, 1e-5);
    step();
    step(); // the animation reaches its end
    EXPECT_EQ(effect->state(), State::state_covered);
    // The callback comes while the old screen is still on top. The queue is applied one step
    // later, so the callback's owner can still queue commands or prepare the change behind the
    // cover.
    EXPECT_EQ(covered_calls, 1);
    EXPECT_FLOAT_EQ(effect->progress(), 1.0f);
    EXPECT_EQ(system.top_screen(), menu.get());

    step(); // covered: the queue applies, and uncovering starts in the same update
    EXPECT_EQ(system.top_screen(), game.get());
    EXPECT_EQ(effect->state(), State::state_uncovering);
    EXPECT_TRUE(system.is_paused());
    EXPECT_FALSE(game->is_active()) << "the new screen waits for the effect's end";
    EXPECT_EQ(effect->control()->parent(), game->control()) << "moved onto the new top screen";
    // Progress starts again from zero for the second half and rises to one third after one step,
    // although the animation itself runs back from its end.
    EXPECT_FLOAT_EQ(effect->progress(), 0.0f);

    step();
    EXPECT_NEAR(effect->progress(), 1.0f / 3, 1e-5) << "uncovering runs the time backwards";
    step();
    step();
    EXPECT_EQ(effect->state(), State::state_idle);
    EXPECT_FALSE(system.is_paused());
    EXPECT_TRUE(game->is_active());
    // Between changes the control has no parent, so it is not tied to the life of any screen.
    EXPECT_EQ(effect->control()->parent(), nullptr);
    EXPECT_FLOAT_EQ(effect->progress(), 0.0f);
}

TEST_F(ChangeScreenEffectTest, ModalPushesAndPopsPassAtOnce) {
    system.push_modal_screen(dialog.get());
    step();
    EXPECT_EQ(system.top_screen(), dialog.get());
    EXPECT_EQ(effect->state(), State::state_idle);
    system.pop_screen();
    step();
    EXPECT_EQ(system.top_screen(), menu.get());
    EXPECT_EQ(effect->state(), State::state_idle);
}

TEST_F(ChangeScreenEffectTest, PoppingEveryScreenAtExitPassesAtOnce) {
    system.pop_all_screens();
    step();
    EXPECT_TRUE(system.is_empty());
    EXPECT_EQ(effect->state(), State::state_idle);
}

// Whoever asks should_start() and then waits for the covered callback (the campaign's next
// action) must get it: a change that passes without the effect is not one it will start for.
TEST_F(ChangeScreenEffectTest, AChangeItSaysItWillStartForIsCovered) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the system and the next
        // screen as arguments.
        void (*queue)(ScreenSystem&, BasicScreen&);
    };
    const Case cases[] = {
        {"push", [](ScreenSystem& s, BasicScreen& next) { s.push_screen(&next); }},
        {"pop of the last screen", [](ScreenSystem& s, BasicScreen&) { s.pop_screen(); }},
        {"pop all", [](ScreenSystem& s, BasicScreen&) { s.pop_all_screens(); }},
        {"pop all, then a push",
         [](ScreenSystem& s, BasicScreen& next) {
             // Both commands are in the queue before any step, so the effect has to judge them
             // together: the pop-all alone would leave the stack empty, the push after it does
             // not.
             s.pop_all_screens();
             s.push_screen(&next);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the menu alone: the exit's pop-all and the first push pass at once.
        system.pop_all_screens();
        step();
        // The step before this push is needed. Queued together, the two commands would be the last
        // case of the table instead of a plain reset.
        system.push_screen(menu.get());
        step();
        ASSERT_EQ(effect->state(), State::state_idle);
        ASSERT_EQ(system.top_screen(), menu.get());
        // Reset after the return to the menu, so that just the case's own change is counted.
        covered_calls = 0;
        c.queue(system, *game);
        // Asked while the change is still queued and before a step can apply it. The table does
        // not say which cases are covered; the test demands that the answer and the number of
        // callbacks agree, 1 for yes and 0 for no.
        const bool promised = effect->should_start();
        for (int i = 0; i < 8; ++i)
            step();
        EXPECT_EQ(covered_calls, promised ? 1 : 0);
        EXPECT_TRUE(system.is_queue_empty()) << "the change was applied";
    }
}

TEST_F(ChangeScreenEffectTest, NotAnimatedCoversInTheSameUpdateButStillUncoversSlowly) {
    effect->set_animated(false, true);
    system.push_screen(game.get());
    step();
    // Starting and covering fall into one step here instead of four. The queue still waits for the
    // next step, and uncovering takes its usual three.
    EXPECT_EQ(effect->state(), State::state_covered);
    EXPECT_EQ(covered_calls, 1);
    step();
    EXPECT_EQ(effect->state(), State::state_uncovering);
    step();
    step();
    step();
    EXPECT_EQ(effect->state(), State::state_idle);
    // restore_after: the next change is animated again.
    system.pop_screen();
    step();
    EXPECT_EQ(effect->state(), State::state_covering);
}

TEST_F(ChangeScreenEffectTest, AColourSetForOneChangeIsGivenBackAfterIt) {
    const Sexy::Color black(0, 0, 0, 255);
    effect->set_color(black, true);
    system.push_screen(game.get());
    // Four steps start the effect and bring it to covered; the next four apply the change and
    // uncover. The colour goes back to white by the time the effect is idle.
    for (int i = 0; i < 4; ++i) {
        step();
        EXPECT_EQ(animation->color(), black);
    }
    for (int i = 0; i < 4; ++i)
        step();
    ASSERT_EQ(effect->state(), State::state_idle);
    EXPECT_EQ(animation->color(), Sexy::Color::White);
}

TEST_F(ChangeScreenEffectTest, PoppingTheCoveredScreenKeepsTheEffectsControl) {
    system.push_screen(game.get());
    for (int i = 0; i < 8; ++i)
        step();
    ASSERT_EQ(system.top_screen(), game.get());
    system.pop_screen();
    // The effect starts on the screen that is about to be popped, so its control becomes a child
    // of that screen's control.
    step();
    ASSERT_EQ(effect->control()->parent(), game->control());
    // Three steps finish covering and the fourth applies the pop. The control must have moved to
    // the menu by then, or it would still hang on the screen destroyed below.
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_EQ(system.top_screen(), menu.get());
    game.reset(); // the popped screen goes; the effect's control must survive it
    EXPECT_EQ(effect->control()->parent(), menu->control());
    // Three steps finish the uncovering and one is to spare.
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_EQ(effect->state(), State::state_idle);
}

TEST_F(ChangeScreenEffectTest, ADisabledEffectLetsEverythingThrough) {
    effect->set_enabled(false);
    system.push_screen(game.get());
    step();
    EXPECT_EQ(system.top_screen(), game.get());
    EXPECT_FALSE(effect->is_running());
}

// Builds its own system, since the fixture's animation has a fixed length of 0.375.
TEST(ChangeScreenEffect, AZeroLengthAnimationCoversAndUncoversAtItsFirstUpdates) {
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app};
    auto effect =
        boost::make_shared<ChangeScreenEffect>(&system, boost::make_shared<StubAnimation>(0.0f));
    system.set_change_screen_effect(effect);
    BasicScreen a(&system, "a"), b(&system, "b");
    system.push_screen(&a);
    system.calculate(0.03f);
    system.push_screen(&b);
    system.calculate(0.03f);
    // No phase is skipped even without a duration: covering, covered, uncovering and idle are each
    // seen after one update, four in all instead of eight.
    EXPECT_EQ(effect->state(), ChangeScreenEffect::state_covering);
    EXPECT_FLOAT_EQ(effect->progress(), 1.0f) << "no duration to divide by";
    system.calculate(0.03f);
    EXPECT_EQ(effect->state(), ChangeScreenEffect::state_covered);
    system.calculate(0.03f);
    EXPECT_EQ(effect->state(), ChangeScreenEffect::state_uncovering);
    system.calculate(0.03f);
    EXPECT_EQ(effect->state(), ChangeScreenEffect::state_idle);
    EXPECT_EQ(system.top_screen(), &b);
}

} // namespace
