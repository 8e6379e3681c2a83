#pragma once
// An invisible control that answers a left press or the Space key with its callback, wherever
// the press lands; its owner places and sizes it (normally over the whole screen). Enter and
// Esc stay with the screen's own forward and back.
#include "popcap/Control.h"

#include <boost/function.hpp>

namespace tarvo::game::gui {

class DummyAnyKeyScreenControl : public popcap::Control {
public:
    static constexpr int space_key = 32;

    explicit DummyAnyKeyScreenControl(popcap::Control* parent);

    void set_callback(boost::function<void()> callback) { m_callback = std::move(callback); }

    // Select presses and key events.
    popcap::EventAccepted accept_event(const popcap::events::Event& event) override;
    // A select press or a Space press is handled; every other event is left alone.
    popcap::EventHandled handle_event(const popcap::events::Event& event) override;

private:
    boost::function<void()> m_callback;
};

} // namespace tarvo::game::gui
