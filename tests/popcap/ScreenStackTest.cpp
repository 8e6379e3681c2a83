// The screen stack applies queued commands once per step, in order, with the hooks in their
// order; the traces below are the contract the session controllers and the effect rely on.
#include "base/error/Exception.h"
#include "popcap/Screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using tarvo::screens::Screen;
using Trace = std::vector<std::string>;

// Turns the push, pop and change hooks into trace entries. The fixture's screens write into the
// same trace, so system and screen hooks form one sequence and their relative order can be
// compared as a list.
class RecordingSystem : public tarvo::screens::ScreenSystem {
public:
    explicit RecordingSystem(Trace* trace) : m_trace(trace) {}
    bool refuse = false;

protected:
    void before_push(Screen*) override { m_trace->push_back("sys.before_push"); }
    void before_push_modal(Screen*) override { m_trace->push_back("sys.before_push_modal"); }
    void before_pop() override { m_trace->push_back("sys.before_pop"); }
    void on_screen_pushed(Screen*) override { m_trace->push_back("sys.pushed"); }
    void on_modal_screen_pushed(Screen*) override { m_trace->push_back("sys.modal_pushed"); }
    void on_screen_popped() override { m_trace->push_back("sys.popped"); }
    void on_stack_changed() override { m_trace->push_back("sys.changed"); }
    bool can_apply_commands() override { return !refuse; }

private:
    Trace* m_trace;
};

class RecordingScreen : public Screen {
public:
    RecordingScreen(tarvo::screens::ScreenSystem* system, std::string name, Trace* trace)
        : Screen(system), m_name(std::move(name)), m_trace(trace) {}
    // Writes to the trace directly instead of through log, so after_hook does not run for a dying
    // screen.
    ~RecordingScreen() override { m_trace->push_back(m_name + ".destroyed"); }
    void on_show() override { log("show"); }
    void on_hide() override { log("hide"); }
    void on_covering_queued() override { log("covering_queued"); }
    void on_activated() override { log("activated"); }
    void on_deactivated() override { log("deactivated"); }
    void on_command_queued() override { log("command_queued"); }
    void on_calculate(float) override {
        log("calculate");
        ++calculations;
    }
    int calculations = 0;
    // Runs after each recorded hook, with the hook's name.
    std::function<void(const std::string&)> after_hook;

private:
    // The entry goes in before after_hook runs, so whatever the hook causes, such as another
    // screen's destruction, appears after it in the trace.
    void log(const char* what) {
        m_trace->push_back(m_name + "." + what);
        if (after_hook)
            after_hook(what);
    }
    std::string m_name;
    Trace* m_trace;
};

class ScreenStackTest : public ::testing::Test {
protected:
    // Declared before system, which keeps a pointer to it, and so destroyed after it. Screens made
    // in a test body are locals and die earlier still, while the system they were built with
    // exists.
    Trace trace;
    RecordingSystem system{&trace};
    std::unique_ptr<RecordingScreen> make(const char* name) {
        return std::make_unique<RecordingScreen>(&system, name, &trace);
    }
    // Applies the queue and forgets the trace so far.
    void settle() {
        system.calculate(0.032f);
        trace.clear();
    }
};

TEST_F(ScreenStackTest, TwoPushesInOneStepApplyInOrderAndTheFirstIsCoveredAgain) {
    auto a = make("a"), b = make("b");
    system.push_screen(a.get());
    system.push_screen(b.get());
    EXPECT_TRUE(system.stack().empty()) << "nothing changes before the calculation";
    EXPECT_EQ(trace, (Trace{"sys.before_push", "sys.before_push"}));
    trace.clear();
    system.calculate(0.032f);
    // Commands are applied one after the other, not merged: a is activated and shown, then hidden
    // and deactivated to make room for b. Calculation follows the last command, so the covered a
    // gets none in this step.
    EXPECT_EQ(trace, (Trace{"sys.pushed", "a.activated", "a.show", "sys.changed", "a.hide",
                            "a.deactivated", "sys.pushed", "b.activated", "b.show", "sys.changed",
                            "b.calculate"}));
    EXPECT_EQ(system.stack(), (std::vector<Screen*>{a.get(), b.get()}));
    EXPECT_FALSE(a->is_shown());
    EXPECT_FALSE(a->is_active());
    EXPECT_TRUE(b->is_active());
    EXPECT_EQ(system.top_screen(), b.get());
}

TEST_F(ScreenStackTest, QueueingTellsTheTopScreen) {
    auto a = make("a"), m = make("m");
    system.push_screen(a.get());
    settle();
    system.push_modal_screen(m.get());
    // The system's own hook runs first, then the top screen hears that it will be covered and that
    // a command was queued. All of this happens at queue time, before the step.
    EXPECT_EQ(trace, (Trace{"sys.before_push_modal", "a.covering_queued", "a.command_queued"}));
    settle();
    // A modal top screen hears of commands but is not being covered.
    system.pop_screen();
    EXPECT_EQ(trace, (Trace{"sys.before_pop", "m.command_queued"}));
    trace.clear();
    system.pop_all_screens();
    EXPECT_EQ(trace, (Trace{"m.command_queued"})) << "pop all has no hook of its own";
}

TEST_F(ScreenStackTest, ModalPushKeepsTheLowerScreenShownAndCalculated) {
    auto a = make("a"), m = make("m");
    system.push_screen(a.get());
    settle();
    system.push_modal_screen(m.get());
    system.calculate(0.032f);
    // A modal push takes activity from a but does not hide it: there is no a.hide, and a is still
    // calculated, before m, from the bottom up.
    EXPECT_EQ(trace, (Trace{"sys.before_push_modal", "a.covering_queued", "a.command_queued",
                            "a.deactivated", "sys.modal_pushed", "m.activated", "m.show",
                            "sys.changed", "a.calculate", "m.calculate"}));
    EXPECT_TRUE(a->is_shown());
    EXPECT_FALSE(a->is_active());
    EXPECT_TRUE(m->is_modal());
    // Visible screens are listed from the top down, the reverse of the stack's order.
    EXPECT_EQ(tarvo::screens::collect_visible_screens(system.stack()),
              (std::vector<Screen*>{m.get(), a.get()}));
    trace.clear();
    system.pop_screen();
    system.calculate(0.032f);
    // Uncovered without a second on_show.
    EXPECT_EQ(trace, (Trace{"sys.before_pop", "m.command_queued", "m.hide", "m.deactivated",
                            "sys.popped", "a.activated", "sys.changed", "a.calculate"}));
}

TEST_F(ScreenStackTest, PushingAScreenFromTheMiddleMovesItToTheTop) {
    auto a = make("a"), b = make("b"), c = make("c");
    system.push_screen(a.get());
    system.push_screen(b.get());
    system.push_screen(c.get());
    settle();
    // b is already in the stack, so the push takes it out of the middle: a, b, c becomes a, c, b
    // and not a, b, c, b. As a full push it also hides c.
    system.push_screen(b.get());
    settle();
    EXPECT_EQ(system.stack(), (std::vector<Screen*>{a.get(), c.get(), b.get()}));
    EXPECT_TRUE(b->is_shown());
    EXPECT_FALSE(c->is_shown());
}

TEST_F(ScreenStackTest, DestroyedTopScreenQueuesOnePop) {
    auto a = make("a"), b = make("b");
    system.push_screen(a.get());
    system.push_screen(b.get());
    settle();
    b.reset();
    EXPECT_EQ(trace, (Trace{"b.destroyed", "sys.before_pop"})) << "the dying screen is not called";
    // The slot is set to null rather than removed, so the stack keeps two entries until the queued
    // pop is applied. Code that walks the stack in between must expect null.
    EXPECT_EQ(system.stack(), (std::vector<Screen*>{a.get(), nullptr}));
    EXPECT_EQ(system.top_screen(), nullptr);
    EXPECT_FALSE(system.is_queue_empty());
    trace.clear();
    system.calculate(0.032f);
    // The empty slot has no screen to hide or deactivate, so the trace starts with sys.popped. a
    // was hidden under b and therefore gets on_show again, unlike a screen uncovered by a modal
    // one.
    EXPECT_EQ(trace, (Trace{"sys.popped", "a.activated", "a.show", "sys.changed", "a.calculate"}));
    EXPECT_EQ(system.stack(), (std::vector<Screen*>{a.get()}));
    EXPECT_TRUE(system.is_queue_empty());
}

TEST_F(ScreenStackTest, DestroyedTopScreenWithAPopQueuedAddsNoSecondPop) {
    auto a = make("a"), b = make("b");
    system.push_screen(a.get());
    system.push_screen(b.get());
    settle();
    system.pop_screen();
    // The pop queued above will remove the slot that b leaves empty. A second one would find a on
    // top and take it too.
    b.reset();
    system.calculate(0.032f);
    EXPECT_EQ(system.stack(), (std::vector<Screen*>{a.get()})) << "a is not popped as well";
}

TEST_F(ScreenStackTest, DestroyedLowerScreenIsNulledAndGoesWithThePopAbove) {
    auto a = make("a"), b = make("b"), c = make("c");
    system.push_screen(a.get());
    system.push_screen(b.get());
    system.push_screen(c.get());
    settle();
    b.reset();
    EXPECT_TRUE(system.is_queue_empty()) << "only the shown top screen queues a pop";
    EXPECT_EQ(system.stack(), (std::vector<Screen*>{a.get(), nullptr, c.get()}));
    system.pop_screen();
    system.calculate(0.032f);
    // One pop takes c and also the null slot beneath it; otherwise the top would be empty and a
    // would stay hidden.
    EXPECT_EQ(system.stack(), (std::vector<Screen*>{a.get()}));
    EXPECT_TRUE(a->is_active());
    EXPECT_TRUE(a->is_shown());
}

TEST_F(ScreenStackTest, ScreenDestroyedWhileItsPushIsQueuedIsNeverPushed) {
    auto a = make("a");
    system.push_screen(a.get());
    a.reset();
    system.calculate(0.032f);
    EXPECT_TRUE(system.is_empty());
    EXPECT_TRUE(system.is_queue_empty());
}

TEST_F(ScreenStackTest, ScreenDestroyedByAHookBeforeItsPushIsAppliedIsNeverPushed) {
    struct Case {
        bool a_on_stack;  // else a is pushed in the same step, before b
        bool modal;       // how b is pushed
        const char* hook; // a's hook that lets go of b
    };
    // With a pushed in the same step, a.show runs while b's command still waits. With a already on
    // the stack, a.hide and a.deactivated run as part of applying b's own push, so whether b still
    // exists has to be checked after these calls and before b is used.
    for (const Case& c : {Case{false, false, "show"}, Case{false, true, "show"},
                          Case{true, false, "hide"}, Case{true, true, "deactivated"}}) {
        SCOPED_TRACE(std::string(c.hook) + (c.modal ? ", modal push" : ", push"));
        auto a = make("a"), b = make("b");
        system.push_screen(a.get());
        if (c.a_on_stack)
            settle();
        a->after_hook = [&](const std::string& hook) {
            if (hook == c.hook)
                b.reset();
        };
        if (c.modal)
            system.push_modal_screen(b.get());
        else
            system.push_screen(b.get());
        trace.clear();
        system.calculate(0.032f);
        ASSERT_EQ(b, nullptr);
        EXPECT_EQ(system.stack(), (std::vector<Screen*>{a.get()}));
        EXPECT_TRUE(a->is_active());
        EXPECT_TRUE(a->is_shown());
        EXPECT_TRUE(system.is_queue_empty());
        // rfind with position 0 tests for the prefix alone. The one entry of b allowed is its
        // destructor's; a hook would be a call on a destroyed screen.
        for (const std::string& entry : trace)
            EXPECT_TRUE(entry.rfind("b.", 0) != 0 || entry == "b.destroyed") << entry;
        a->after_hook = nullptr;
        // Empties the stack before a goes out of scope, because the cases share one system and the
        // next expects to start with nothing on it.
        system.pop_all_screens();
        settle();
    }
}

TEST_F(ScreenStackTest, PopAllHidesEveryScreen) {
    auto a = make("a"), m = make("m");
    system.push_screen(a.get());
    system.push_modal_screen(m.get());
    settle();
    system.pop_all_screens();
    system.calculate(0.032f);
    EXPECT_TRUE(system.is_empty());
    // Pop all deactivates m before hiding it, while a single pop hides first. a was already
    // deactivated by the modal push and is not activated in between, and sys.changed comes once
    // for the whole command.
    EXPECT_EQ(trace, (Trace{"m.command_queued", "m.deactivated", "m.hide", "sys.popped", "a.hide",
                            "sys.popped", "sys.changed"}));
    EXPECT_FALSE(a->is_shown());
}

TEST_F(ScreenStackTest, PopOfAnEmptyStackDoesNothing) {
    auto a = make("a");
    system.push_screen(a.get());
    system.pop_screen();
    system.pop_screen();
    system.calculate(0.032f);
    EXPECT_TRUE(system.is_empty());
}

TEST_F(ScreenStackTest, RefusedCommandsStayPendingWhileScreensAreCalculated) {
    auto a = make("a"), b = make("b");
    system.push_screen(a.get());
    settle();
    system.refuse = true;
    system.push_screen(b.get());
    system.calculate(0.032f);
    system.calculate(0.032f);
    EXPECT_TRUE(system.has_pending_commands());
    EXPECT_FALSE(system.is_queue_empty());
    // One calculation in settle and one in each of the two refused steps: 1 + 2 = 3.
    EXPECT_EQ(a->calculations, 3);
    EXPECT_EQ(system.top_screen(), a.get());
    system.refuse = false;
    system.calculate(0.032f);
    EXPECT_FALSE(system.has_pending_commands());
    EXPECT_EQ(system.top_screen(), b.get());
}

TEST_F(ScreenStackTest, PausedStackCalculatesNothingAndDeactivatesTheTop) {
    auto a = make("a");
    system.push_screen(a.get());
    settle();
    system.pause();
    system.calculate(0.032f);
    EXPECT_EQ(trace, (Trace{"a.deactivated"}));
    system.resume();
    EXPECT_TRUE(a->is_active());
}

TEST_F(ScreenStackTest, PendingScreenChangeCountsOnlyFullScreens) {
    auto a = make("a"), m = make("m"), b = make("b");
    EXPECT_FALSE(system.has_pending_screen_change());
    system.push_screen(a.get());
    EXPECT_TRUE(system.has_pending_screen_change());
    settle();

    system.push_modal_screen(m.get());
    EXPECT_FALSE(system.has_pending_screen_change()) << "a modal push";
    // pending_stack shows the stack as it will be once the queue is applied; the real one still
    // holds a alone.
    EXPECT_EQ(system.pending_stack(), (std::vector<Screen*>{a.get(), m.get()}));
    settle();

    system.pop_screen();
    EXPECT_FALSE(system.has_pending_screen_change()) << "a pop whose top is modal";
    system.pop_screen();
    EXPECT_TRUE(system.has_pending_screen_change()) << "the second pop uncovers a";
    EXPECT_TRUE(system.pending_stack().empty());
    settle();

    system.push_screen(b.get());
    system.push_modal_screen(m.get());
    system.pop_all_screens();
    // The stack is empty now and will be empty after the queue, yet this counts as a change. The
    // answer therefore cannot come from comparing the two stacks; the queued full screen b makes
    // the difference.
    EXPECT_TRUE(system.has_pending_screen_change());
    EXPECT_TRUE(system.pending_stack().empty());
    EXPECT_TRUE(system.has_pending_commands());
}

TEST_F(ScreenStackTest, QueuedModalPushThenPopAllCountsTheFullScreenBelow) {
    auto a = make("a"), m = make("m");
    system.push_screen(a.get());
    settle();
    system.push_modal_screen(m.get());
    system.pop_all_screens();
    // The pending top is the modal m, but pop all also takes the full screen a below it, so
    // looking at the top alone would give the wrong answer.
    EXPECT_TRUE(system.has_pending_screen_change());
}

} // namespace
