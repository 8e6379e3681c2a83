/*
 * Lets key events and select presses in, but runs the callback for just Space and the select
 * press; other keys are reported as not handled.
 */
#include "Gui/modal/DummyAnyKeyScreenControl.h"

#include "popcap/Events.h"

namespace tarvo::game::gui {

DummyAnyKeyScreenControl::DummyAnyKeyScreenControl(popcap::Control* parent) : Control(parent) {}

popcap::EventAccepted DummyAnyKeyScreenControl::accept_event(const popcap::events::Event& event) {
    return event.is_key() || event.kind() == popcap::EventKind::select_press;
}

popcap::EventHandled DummyAnyKeyScreenControl::handle_event(const popcap::events::Event& event) {
    // The kind is tested before the cast, which is valid for a key press event only.
    const bool space = event.kind() == popcap::EventKind::key_press &&
                       static_cast<const popcap::KeyPressEvent&>(event).key() == space_key;
    if (!space && event.kind() != popcap::EventKind::select_press)
        return false;
    // A copy: the callback may drop the screen and this control with it.
    const boost::function<void()> callback = m_callback;
    // The press counts as handled even when no callback is set.
    if (callback)
        callback();
    return true;
}

} // namespace tarvo::game::gui
