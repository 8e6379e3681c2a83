#pragma once
// An invisible control that answers any key press or mouse press with its callback, wherever
// the press lands; its owner places and sizes it (normally over the whole screen).
#include "popcap/Control.h"

#include <boost/function.hpp>

namespace tarvo::game::gui {

class DummyAnyKeyScreenControl : public popcap::Control {
public:
    explicit DummyAnyKeyScreenControl(popcap::Control* parent);

    void set_callback(boost::function<void()> callback) { m_callback = std::move(callback); }

    popcap::EventAccepted accept_event(const popcap::events::Event& event) override;
    // Leaves the event to the other controls too (a button under it still gets its press).
    popcap::EventHandled handle_event(const popcap::events::Event& event) override;

private:
    boost::function<void()> m_callback;
};

} // namespace tarvo::game::gui
