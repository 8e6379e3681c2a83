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

    KeyPressEvent key(&input, 13, false);
    EXPECT_TRUE(key.is_key_down(16));
    input.set_key_state(16, false);
    EXPECT_FALSE(key.is_key_down(16));
    EXPECT_FALSE(key.is_key_down(300));
}

TEST(EventPayload, EventsCannotBeCopied) {
    static_assert(!std::is_copy_constructible_v<BasicEvent>);
    static_assert(!std::is_copy_assignable_v<BasicEvent>);
    static_assert(!std::is_copy_constructible_v<CursorEvent>);
    static_assert(!std::is_copy_constructible_v<KeyPressEvent>);
    static_assert(!std::is_polymorphic_v<BasicEvent>);
}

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
    effect.set_running(true);
    {
        ScreenEffectControl host(&effect);
        effect.set_control(&host);
    }
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(effect.running());
}

} // namespace
