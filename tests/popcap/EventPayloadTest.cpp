// Events read the screen system's Input when asked and keep nothing of their own.
#include "popcap/Events.h"
#include "popcap/ScreenEffect.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using namespace tarvo::popcap;

TEST(EventPayload, EventsReadTheInputLiveAndLeaveItAlone) {
    Input input;
    input.set_cursor_position({10, 20});
    input.set_key_state(16, true);
    {
        // The inner scope ends the life of both events before the checks below it, so those checks
        // also show that destroying an event does not reset the Input it pointed to.
        SelectPressEvent press(&input);
        OpenEvent_ open(&input);
        EXPECT_EQ(press.input(), &input);
        // Both alive at once: they answer from the same Input, and follow it as it changes.
        input.set_cursor_position({30, 40});
        EXPECT_EQ(press.position().x, 30);
        EXPECT_EQ(open.position().y, 40);
        EXPECT_TRUE(open.is_key_down(16));
    }
    EXPECT_EQ(input.mouse_position().x, 30);
    EXPECT_TRUE(input.is_key_down(16));

    // Key 16 is still down from the start of the test, so this event reports it although its own
    // key is 13: the answer comes from the Input and not from the event's key.
    KeyPressEvent key(&input, 13, false);
    EXPECT_TRUE(key.is_key_down(16));
    input.set_key_state(16, false);
    EXPECT_FALSE(key.is_key_down(16));
    // A code that was never set must simply read as not down.
    EXPECT_FALSE(key.is_key_down(300));
}

// These are compile-time checks: a class that became copyable would stop the build, and the test
// has nothing to do at run time. BasicEvent must also stay without virtual functions, so a derived
// event can't be destroyed through a BasicEvent pointer.
TEST(EventPayload, EventsCannotBeCopied) {
    static_assert(!std::is_copy_constructible_v<BasicEvent>);
    static_assert(!std::is_copy_assignable_v<BasicEvent>);
    static_assert(!std::is_copy_constructible_v<CursorEvent>);
    static_assert(!std::is_copy_constructible_v<KeyPressEvent>);
    static_assert(!std::is_polymorphic_v<BasicEvent>);
}

// A control casts statically after switching on the kind: each class must name its own kind,
// and the category tests must agree with the class tree.
TEST(EventPayload, EveryEventClassCarriesItsOwnKind) {
    Input input;
    const PositionEvent position(&input, {1, 2});
    const SelectPressEvent select_press(&input);
    const SelectReleaseEvent select_release(&input);
    const ContextPressEvent context_press(&input);
    const ContextReleaseEvent context_release(&input);
    const MiddlePressEvent middle_press(&input);
    const MiddleReleaseEvent middle_release(&input);
    const OpenEvent_ open(&input);
    const ContextOpenEvent context_open(&input);
    const WheelEvent wheel(&input, 120);
    const KeyPressEvent key_press(&input, 65, false);
    const KeyReleaseEvent key_release(&input, 65);
    const CharEvent character(&input, 'a', false);
    // Each row holds a reference and not a copy, so the events above must be locals that outlive
    // the table. A temporary written straight into a row would not do.
    const struct {
        const events::Event& event;
        EventKind kind;
    } cases[] = {
        {position, EventKind::position},
        {select_press, EventKind::select_press},
        {select_release, EventKind::select_release},
        {context_press, EventKind::context_press},
        {context_release, EventKind::context_release},
        {middle_press, EventKind::middle_press},
        {middle_release, EventKind::middle_release},
        {open, EventKind::open},
        {context_open, EventKind::context_open},
        {wheel, EventKind::wheel},
        {key_press, EventKind::key_press},
        {key_release, EventKind::key_release},
        {character, EventKind::character},
    };
    for (const auto& c : cases) {
        const events::Event& e = c.event;
        // The trace prints the number of the kind, which tells the rows apart when a check in the
        // loop fails.
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(e.kind(), c.kind);
        // The pointer form of dynamic_cast gives null for an unrelated class instead of throwing,
        // so comparing with null turns the real class tree into a bool to hold against the
        // category test.
        EXPECT_EQ(e.is_cursor(), dynamic_cast<const CursorEvent*>(&e) != nullptr);
        EXPECT_EQ(e.is_keyboard(), dynamic_cast<const KeyboardEvent*>(&e) != nullptr);
        EXPECT_EQ(e.is_key(), dynamic_cast<const KeyEvent*>(&e) != nullptr);
    }
}

// An effect that only counts its stop() calls. The count lives outside, in the test's own
// variable, which has to outlive the effect.
class CountingEffect : public ScreenEffect {
public:
    explicit CountingEffect(int* stops) : ScreenEffect(nullptr), m_stops(stops) {}
    void stop() override { ++*m_stops; }

private:
    int* m_stops;
};

TEST(EventPayload, DestroyingTheEffectHostLeavesTheEffect) {
    int stops = 0;
    CountingEffect effect(&stops);
    // Running is switched on by hand, so a host that stopped the effect on its way out would show
    // in either of the two checks at the end.
    effect.set_running(true);
    {
        // The host lives in a shorter scope than the effect, so its destructor runs while the
        // effect still exists.
        ScreenEffectControl host(&effect);
        effect.set_control(&host);
    }
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(effect.running());
}

} // namespace
