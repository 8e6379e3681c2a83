#pragma once
// The root control of a screen. It sees every event after the screen's other controls, so the
// screen hears of the left presses, Enter and Esc that nothing else took; a modal screen's root
// takes every event, so nothing under the dialog reacts.
#include "popcap/Control.h"

#include <string>

namespace tarvo::popcap {

class BasicScreen;

class ScreenControl : public Control {
public:
    ScreenControl(const std::string& skin_path, BasicScreen* screen);
    ~ScreenControl() override;

    BasicScreen* screen() const { return m_screen; }
    const std::string& skin_path() const { return m_skin_path; }
    // True moves the control to the middle of the logical screen.
    void set_centered(bool centered);

    EventAccepted accept_event(const events::Event& event) override;
    EventHandled handle_event(const events::Event& event) override;
    void on_draw(Sexy::Graphics* g) override;

private:
    std::string m_skin_path;
    BasicScreen* m_screen;
};

} // namespace tarvo::popcap
