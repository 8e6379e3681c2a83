// The pause's and the game message's any-key control: a left press or Space answers, Enter and
// Esc stay with the screen's own forward and back.
#include "Gui/modal/DummyAnyKeyScreenControl.h"

#include "popcap/Events.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace tarvo;
using game::gui::DummyAnyKeyScreenControl;

// Accepting and handling are asked separately: a control may accept an event, so that it is
// offered to it, and still answer that it did not handle it, leaving it to others.
TEST(DummyAnyKeyScreenControl, TakesSpaceAndALeftPressOnly) {
    popcap::Input input;
    popcap::Control parent;
    DummyAnyKeyScreenControl control(&parent);
    EXPECT_EQ(control.parent(), &parent);
    int calls = 0;
    control.set_callback([&calls] { ++calls; });
    // Key events are accepted whatever the key, even a release, but only the press of key 32 is
    // handled. Of the mouse events only the left press is accepted at all.
    const struct {
        const char* name;
        std::shared_ptr<popcap::events::Event> event;
        bool accepted, handled;
    } cases[] = {
        {"space", std::make_shared<popcap::KeyPressEvent>(&input, 32, false), true, true},
        {"left press", std::make_shared<popcap::SelectPressEvent>(&input), true, true},
        {"enter", std::make_shared<popcap::KeyPressEvent>(&input, 13, false), true, false},
        {"escape", std::make_shared<popcap::KeyPressEvent>(&input, 27, false), true, false},
        {"a letter", std::make_shared<popcap::KeyPressEvent>(&input, 'A', false), true, false},
        {"space released", std::make_shared<popcap::KeyReleaseEvent>(&input, 32), true, false},
        {"left release", std::make_shared<popcap::SelectReleaseEvent>(&input), false, false},
        {"right press", std::make_shared<popcap::ContextPressEvent>(&input), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back for each row, so that the count below is 1 for a handled event and 0 for the
        // rest.
        calls = 0;
        EXPECT_EQ(bool(control.accept_event(*c.event)), c.accepted);
        EXPECT_EQ(bool(control.handle_event(*c.event)), c.handled);
        EXPECT_EQ(calls, c.handled ? 1 : 0);
    }

    // Without a callback the press still counts as handled, and handling it must not try to call
    // the empty callback.
    DummyAnyKeyScreenControl unset(&parent);
    EXPECT_TRUE(unset.handle_event(popcap::KeyPressEvent(&input, 32, false)));
}

} // namespace
