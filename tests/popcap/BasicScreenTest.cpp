// The screen base's modal backdrop dims less for each stacked dialog, and the show and close
// effects run with the screen's controls hidden; a close without effect pops at once.
#include "popcap/BasicScreen.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/ScreenEffect.h"
#include "popcap/ScreenSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;

// Runs until the test lets it finish.
class HeldEffect : public ScreenEffect {
public:
    explicit HeldEffect(BasicScreen* screen) : ScreenEffect(screen) {}
    void start() override { ++starts; }
    void stop() override { ++stops; }
    // Depends on the flag alone, not on start(): the effect counts as running from its
    // construction until a test sets finished. The screen notices the end at its next step.
    bool is_running() override { return !finished; }
    bool finished = false;
    int starts = 0;
    int stops = 0;
};

// Lends its two member effects to the base class and logs the callbacks in the order they come.
// The effects belong to the screen, so whoever gets the pointers must not delete them, and a null
// pointer means that there is no effect.
class EffectScreen : public BasicScreen {
public:
    EffectScreen(ScreenSystem* system, std::vector<std::string>* log)
        : BasicScreen(system, ""), show(this), close_effect(this), m_log(log) {}
    ScreenEffect* create_show_effect() override { return with_show ? &show : nullptr; }
    ScreenEffect* create_close_effect() override { return with_close ? &close_effect : nullptr; }
    void on_show_effect_complete() override { m_log->push_back("show complete"); }
    void on_close_effect_complete() override { m_log->push_back("close complete"); }
    void on_popped() override { m_log->push_back("popped"); }

    bool with_show = false;
    bool with_close = false;
    HeldEffect show;
    HeldEffect close_effect;

private:
    std::vector<std::string>* m_log;
};

// Screens made by a test are locals of its body, so they are destroyed before the system and the
// log they point to.
class BasicScreenTest : public ::testing::Test {
protected:
    BasicScreenTest() {
        app.mWidth = 1024;
        app.mHeight = 768;
    }
    std::unique_ptr<EffectScreen> make() { return std::make_unique<EffectScreen>(&system, &log); }
    // Pushes and pops are queued, and calculate() applies them. A check on the stack therefore
    // needs a step after the command, while a check made before the step shows what happened at
    // once.
    void step() { system.calculate(0.032f); }

    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app};
    std::vector<std::string> log;
};

TEST_F(BasicScreenTest, EachStackedModalScreenDimsLessAndOnlyModalScreensShowTheBackdrop) {
    auto full = make();
    system.push_screen(full.get());
    step();
    EXPECT_FALSE(full->backdrop()->is_visible()) << "a full screen has no backdrop";

    // The alpha is fixed by the modal screens on the stack when the screen is made.
    const int expected[] = {128, 64, 42};
    std::vector<std::unique_ptr<EffectScreen>> dialogs;
    for (int alpha : expected) {
        dialogs.push_back(make());
        // The expected values fit 128 divided by the dialog's place among the modal screens, with
        // the fraction dropped: 128 / 1 = 128, 128 / 2 = 64, 128 / 3 = 42. The full screen
        // underneath does not count.
        EXPECT_FLOAT_EQ(dialogs.back()->backdrop_alpha(), alpha / 255.0f) << alpha;
        system.push_modal_screen(dialogs.back().get());
        step();
        EXPECT_TRUE(dialogs.back()->backdrop()->is_visible()) << alpha;
        EXPECT_TRUE(widgets.HasWidget(dialogs.back()->backdrop()->impl())) << alpha;
    }
    EXPECT_EQ(system.modal_count(), 3);

    system.pop_screen();
    step();
    // The popped dialog is still owned by the vector, so its backdrop can be asked for although it
    // has left the widget manager.
    EXPECT_FALSE(widgets.HasWidget(dialogs.back()->backdrop()->impl()));
    // This screen is never pushed, which shows that the alpha is worked out at construction. With
    // two modal screens left it would be the third, hence 42 again.
    EXPECT_FLOAT_EQ(make()->backdrop_alpha(), 42 / 255.0f) << "two modal screens left";

    dialogs.front()->set_backdrop_alpha(0.5f);
    EXPECT_FLOAT_EQ(dialogs.front()->backdrop_alpha(), 0.5f);
    dialogs.front()->set_visible(false);
    EXPECT_FALSE(dialogs.front()->control()->is_visible());
    EXPECT_FALSE(dialogs.front()->backdrop()->is_visible()) << "a modal screen hides both";
}

TEST_F(BasicScreenTest, ModalCountFollowsTheModalScreensOnTheStack) {
    auto full = make();
    system.push_screen(full.get());
    step();
    auto first = make(), second = make();
    system.push_modal_screen(first.get());
    system.push_modal_screen(second.get());
    step();
    ASSERT_EQ(system.modal_count(), 2);

    // The first dialog is already on the stack below the second, so this push brings it to the top
    // instead of adding an entry.
    system.push_modal_screen(first.get());
    step();
    EXPECT_EQ(system.modal_count(), 2) << "a modal screen pushed modal again is counted once";

    // Destroyed while shown on top: each queues its pop.
    first.reset();
    // The count falls during destruction, before the queued pop has run. The step that follows
    // must not subtract the same screen again, so the value is 1 both before and after it.
    EXPECT_EQ(system.modal_count(), 1);
    step();
    EXPECT_EQ(system.modal_count(), 1);
    second.reset();
    step();
    EXPECT_EQ(system.modal_count(), 0);
    // A count left over from the destroyed dialogs would show here as a dimmer value, 64 for one
    // too many.
    EXPECT_FLOAT_EQ(make()->backdrop_alpha(), 128 / 255.0f) << "the next dialog's backdrop";

    // A modal screen destroyed under another one.
    auto lower = make(), upper = make();
    system.push_modal_screen(lower.get());
    system.push_modal_screen(upper.get());
    step();
    // The destroyed screen is not the top one, so removing it must leave the upper dialog in
    // place. The pop below then takes off the upper one and uncovers the full screen.
    lower.reset();
    EXPECT_EQ(system.modal_count(), 1);
    system.pop_screen();
    step();
    EXPECT_EQ(system.modal_count(), 0);
    EXPECT_EQ(system.top_screen(), full.get());
}

TEST_F(BasicScreenTest, CloseWithoutEffectPopsAtOnce) {
    auto screen = make();
    system.push_screen(screen.get());
    step();
    screen->close();
    EXPECT_FALSE(system.is_queue_empty()) << "the pop is queued by close itself";
    step();
    EXPECT_FALSE(system.contains(screen.get()));
    // No "close complete" comes first: that callback belongs to a close effect, and there was
    // none.
    EXPECT_EQ(log, (std::vector<std::string>{"popped"}));
}

TEST_F(BasicScreenTest, CloseEffectKeepsTheScreenUntilItEndsThenTheScreenPopsItself) {
    auto screen = make();
    screen->with_close = true;
    system.push_screen(screen.get());
    step();
    screen->close();
    EXPECT_EQ(screen->close_effect.starts, 1);
    EXPECT_TRUE(screen->close_effect.running());
    EXPECT_FALSE(screen->control()->is_visible());
    // The effect draws through a control of its own, which has to be in the widget manager while
    // the screen's control is hidden.
    EXPECT_TRUE(widgets.HasWidget(screen->close_effect.control()->impl()));
    // Two steps, so that a pop queued by mistake in the first would be applied by the second.
    step();
    step();
    EXPECT_TRUE(system.contains(screen.get())) << "still running";

    screen->close_effect.finished = true;
    step(); // the screen sees the end and queues its pop
    EXPECT_EQ(screen->close_effect.stops, 1);
    EXPECT_EQ(screen->running_close_effect(), nullptr);
    // The pop was queued during the previous step, so it takes one more to remove the screen. The
    // completion callback thus runs while the screen is still on the stack.
    step();
    EXPECT_FALSE(system.contains(screen.get()));
    EXPECT_EQ(log, (std::vector<std::string>{"close complete", "popped"}));
    EXPECT_FALSE(widgets.HasWidget(screen->control()->impl()));
}

TEST_F(BasicScreenTest, ShowEffectHidesTheControlsUntilItEnds) {
    auto screen = make();
    screen->with_show = true;
    system.push_modal_screen(screen.get());
    step();
    EXPECT_EQ(screen->show.starts, 1);
    EXPECT_FALSE(screen->control()->is_visible());
    EXPECT_FALSE(screen->backdrop()->is_visible()) << "no backdrop while the effect runs";

    screen->show.finished = true;
    // One step is enough here, unlike at the end of a close effect: controls and backdrop come
    // back in the step that sees the effect end, with no command to queue.
    step();
    EXPECT_TRUE(screen->control()->is_visible());
    EXPECT_TRUE(screen->backdrop()->is_visible());
    EXPECT_EQ(screen->running_show_effect(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"show complete"}));
}

TEST_F(BasicScreenTest, HidingDuringTheShowEffectEndsItAndLeavesTheControlsVisible) {
    auto screen = make();
    screen->with_show = true;
    system.push_screen(screen.get());
    step();
    ASSERT_FALSE(screen->control()->is_visible());
    // Everything checked below happens inside hide(), without a step: the effect is stopped, its
    // control leaves the widget manager and the screen's control is made visible again.
    screen->hide();
    EXPECT_EQ(screen->show.stops, 1);
    EXPECT_EQ(screen->running_show_effect(), nullptr);
    EXPECT_FALSE(widgets.HasWidget(screen->show.control()->impl()));
    EXPECT_TRUE(screen->control()->is_visible()) << "ready for a later show";
    EXPECT_TRUE(log.empty()) << "an ended effect is not a completed one";
}

// Counts its drawings.
class CountingControl : public Control {
public:
    using Control::Control;
    void on_draw(Sexy::Graphics*) override { ++draws; }
    int draws = 0;
};

TEST_F(BasicScreenTest, TheManagerDrawsNoCoveredScreenAndSaysWhetherItDrewAnything) {
    Sexy::MemoryImage target;
    // The size does not matter, since the test counts calls and looks at no pixels.
    target.Create(8, 8);
    Sexy::Graphics g(&target);
    EXPECT_FALSE(widgets.DrawWidgets(&g)) << "no screen";
    auto below = make(), above = make(), dialog = make();
    // Declared after the screens whose controls are their parents, so they are destroyed before
    // them.
    CountingControl below_part(below->control()), above_part(above->control());
    system.push_screen(below.get());
    step();
    EXPECT_TRUE(widgets.DrawWidgets(&g));
    EXPECT_EQ(below_part.draws, 1);
    system.push_screen(above.get());
    step();
    widgets.DrawWidgets(&g);
    EXPECT_EQ(below_part.draws, 1) << "covered by a full screen";
    EXPECT_EQ(above_part.draws, 1);
    system.push_modal_screen(dialog.get());
    step();
    widgets.DrawWidgets(&g);
    EXPECT_EQ(above_part.draws, 2) << "a dialog leaves the screen below it in sight";
    // Both pops are queued before one step: the first removes the dialog, the second the full
    // screen above. Had just one been applied, the lowest screen would still be covered and its
    // count would stay at 1.
    system.pop_screen();
    system.pop_screen();
    step();
    widgets.DrawWidgets(&g);
    EXPECT_EQ(below_part.draws, 2) << "uncovered again";
}

TEST_F(BasicScreenTest, InputBlockedTakesTheMouseFlagFromRootAndBackdrop) {
    auto screen = make();
    screen->set_input_blocked(true);
    // The backdrop is a control beside the root, not part of it, so blocking has to reach both.
    for (Control* c : {screen->control(), screen->backdrop()})
        EXPECT_TRUE(c->impl()->mWidgetFlagsMod.mRemoveFlags & Sexy::WIDGETFLAGS_ALLOW_MOUSE);
    screen->set_input_blocked(false);
    for (Control* c : {screen->control(), screen->backdrop()}) {
        EXPECT_FALSE(c->impl()->mWidgetFlagsMod.mRemoveFlags & Sexy::WIDGETFLAGS_ALLOW_MOUSE);
        // Unblocking moves the flag from the removed set to the added one. Clearing the removed
        // flag alone would not pass.
        EXPECT_TRUE(c->impl()->mWidgetFlagsMod.mAddFlags & Sexy::WIDGETFLAGS_ALLOW_MOUSE);
    }
}

} // namespace
