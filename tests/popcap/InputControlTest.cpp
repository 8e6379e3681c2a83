// The listening control: each kind of input reaches its own callback, none is taken from the
// controls beside it, and a control without callbacks only accepts.
#include "popcap/InputControl.h"

#include "popcap/Events.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo::popcap;
using tarvo::game::gui::InputControl;

TEST(InputControl, EveryInputReachesItsCallbackAndStaysWithTheOthers) {
    Input input;
    InputControl control;
    std::string heard;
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
    EXPECT_FALSE(control.accept_event(key_up));

    InputControl silent;
    EXPECT_TRUE(silent.accept_event(key));
    EXPECT_FALSE(silent.handle_event(key));
}

} // namespace
