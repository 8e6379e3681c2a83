#include "Gui/modal/DummyAnyKeyScreenControl.h"

#include "popcap/Events.h"

namespace tarvo::game::gui {

DummyAnyKeyScreenControl::DummyAnyKeyScreenControl(popcap::Control* parent) : Control(parent) {}

popcap::EventAccepted DummyAnyKeyScreenControl::accept_event(const popcap::events::Event& event) {
    return dynamic_cast<const popcap::KeyEvent*>(&event) != nullptr ||
           dynamic_cast<const popcap::SelectPressEvent*>(&event) != nullptr;
}

popcap::EventHandled DummyAnyKeyScreenControl::handle_event(const popcap::events::Event& event) {
    const auto* key = dynamic_cast<const popcap::KeyPressEvent*>(&event);
    if (!(key && key->key() == space_key) && !dynamic_cast<const popcap::SelectPressEvent*>(&event))
        return false;
    // A copy: the callback may drop the screen and this control with it.
    const boost::function<void()> callback = m_callback;
    if (callback)
        callback();
    return true;
}

} // namespace tarvo::game::gui
