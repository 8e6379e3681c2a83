#pragma once
// A control that only listens: it hands every key press (the key code) and the select and
// context presses and releases that no control before it took to callbacks, and takes none of
// them, so the controls after it still get them. The scene's lighting hears its cheat key
// through one; screens catch the clicks and keys their other controls left.
#include "popcap/Control.h"

#include <boost/function.hpp>

#include <cstdint>

namespace tarvo::game::gui {

class InputControl : public popcap::Control {
public:
    using KeyCallback = boost::function<void(int)>;
    using PressCallback = boost::function<void()>;

    // Becomes the parent's last child.
    void attach(popcap::Control* parent);
    // The application's current mouse position; (0, 0) without an application.
    static math::Point2<int> mouse_position();

    void set_key_press_callback(const KeyCallback& callback) { m_key_press = callback; }
    void set_select_press_callback(const PressCallback& callback) { m_select_press = callback; }
    void set_select_release_callback(const PressCallback& callback) { m_select_release = callback; }
    void set_context_press_callback(const PressCallback& callback) { m_context_press = callback; }
    void set_context_release_callback(const PressCallback& callback) {
        m_context_release = callback;
    }

    popcap::EventAccepted accept_event(const popcap::events::Event& event) override;
    // Never handled: the listener only watches.
    popcap::EventHandled handle_event(const popcap::events::Event& event) override;

private:
    KeyCallback m_key_press;
    PressCallback m_select_press;
    PressCallback m_select_release;
    PressCallback m_context_press;
    PressCallback m_context_release;
};

} // namespace tarvo::game::gui
