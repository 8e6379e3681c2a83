// The listening control: each kind of input reaches its own callback, none is taken from the
// controls beside it, and a control without callbacks only accepts.
#include "popcap/InputControl.h"

#include "popcap/Events.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo::popcap;
using tarvo::game::gui::InputControl;

// accept_event and handle_event give separate answers here: a control can want an event and still
// report it as not handled.
TEST(InputControl, EveryInputReachesItsCallbackAndStaysWithTheOthers) {
    Input input;
    InputControl control;
    std::string heard;
    // The returned lambda copies the pointer but keeps heard by reference, so all callbacks append
    // to one string and its final text proves the order of the calls as well.
    const auto note = [&heard](const char* what) { return [&heard, what] { heard += what; }; };
    control.set_key_press_callback([&heard](int key) { heard += "key" + std::to_string(key); });
    control.set_select_press_callback(note(" select"));
    control.set_select_release_callback(note(" select-up"));
    control.set_context_press_callback(note(" context"));
    control.set_context_release_callback(note(" context-up"));
    const KeyPressEvent key(&input, 68, false);
    const SelectPressEvent select(&input);
    const SelectReleaseEvent select_up(&input);
    const ContextPressEvent context(&input);
    const ContextReleaseEvent context_up(&input);
    const KeyReleaseEvent key_up(&input, 68);
    for (const events::Event* e :
         {static_cast<const events::Event*>(&key), static_cast<const events::Event*>(&select),
          static_cast<const events::Event*>(&select_up),
          static_cast<const events::Event*>(&context),
          static_cast<const events::Event*>(&context_up)}) {
        EXPECT_TRUE(control.accept_event(*e));
        EXPECT_FALSE(control.handle_event(*e));
    }
    EXPECT_EQ(heard, "key68 select select-up context context-up");
    // Only the press of a key is listened for: a release with the same code, 68, is refused at
    // accept_event.
    EXPECT_FALSE(control.accept_event(key_up));

    InputControl silent;
    // Acceptance does not depend on which callbacks are set, so handle_event must get through an
    // event for which there is nothing to call.
    EXPECT_TRUE(silent.accept_event(key));
    EXPECT_FALSE(silent.handle_event(key));
}

TEST(InputControl, OnlyWhatNoControlTookBeforeReachesTheCallbacksAndItTakesNothing) {
    Input input;
    InputControl control;
    Control earlier;
    int keys = 0, presses = 0, releases = 0, context = 0, context_up = 0;
    control.set_key_press_callback([&keys](int) { ++keys; });
    control.set_select_press_callback([&presses] { ++presses; });
    control.set_select_release_callback([&releases] { ++releases; });
    control.set_context_press_callback([&context] { ++context; });
    control.set_context_release_callback([&context_up] { ++context_up; });
    // These events are not const, because the loop changes who handled them between two deliveries
    // of the same object.
    KeyPressEvent key(&input, ' ', false);
    SelectPressEvent select(&input);
    SelectReleaseEvent select_up(&input);
    ContextPressEvent right(&input);
    ContextReleaseEvent right_up(&input);
    const struct {
        const char* name;
        events::Event* event;
        const int* count;
    } cases[] = {
        {"key press", &key, &keys},
        {"select press", &select, &presses},
        {"select release", &select_up, &releases},
        {"context press", &right, &context},
        {"context release", &right_up, &context_up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An event already taken must leave its counter at 0. Cleared and delivered again, the
        // same object brings it to 1, so the decision rests on handled_by at the moment of the
        // call.
        c.event->set_handled_by(&earlier);
        EXPECT_FALSE(control.handle_event(*c.event));
        EXPECT_EQ(*c.count, 0);
        c.event->set_handled_by(nullptr);
        EXPECT_FALSE(control.handle_event(*c.event));
        EXPECT_EQ(*c.count, 1);
        // If the control put itself into handled_by, whoever is asked later would take the event
        // for used up.
        EXPECT_EQ(c.event->handled_by(), nullptr);
    }
}

TEST(InputControl, AttachedItIsTheParentsLastChild) {
    Control parent;
    Control first(&parent);
    // Built without a parent and attached after first, it goes to the end of the list. Children
    // are asked in list order, so the last one hears what its siblings left.
    InputControl control;
    control.attach(&parent);
    ASSERT_EQ(parent.children().size(), 2u);
    EXPECT_EQ(parent.children().back(), &control);
    EXPECT_EQ(control.parent(), &parent);
}

} // namespace
