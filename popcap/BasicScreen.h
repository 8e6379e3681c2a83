#pragma once
// The base of the wrapper's screens: a screen of the stack named by a skin path, owning one
// root control (normally a ScreenControl) that holds all of its controls. The screen system
// calls the push and pop operations below; the root control forwards unhandled clicks, Enter,
// Esc, mouse moves and its drawing.
//
// This is the part the screen system drives; the modal backdrop, the resource group and the
// show and close effects come with the rest of the screen base.
#include "popcap/Screen.h"

#include <memory>
#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {

class Control;
class ScreenSystem;

class BasicScreen : public screens::Screen {
public:
    // The root control is a ScreenControl of the skin path.
    BasicScreen(ScreenSystem* system, const std::string& skin_path);
    // The root control is the caller's.
    BasicScreen(ScreenSystem* system, const std::string& skin_path,
                std::unique_ptr<Control> control);
    ~BasicScreen() override;

    // Raises "There is no control installed." without one.
    Control* control() const;
    const std::string& skin_path() const { return m_skin_path; }
    ScreenSystem* screen_system() const;

    // Cursor 0; a modal screen's root control centres itself.
    void on_activated() override;

    virtual void attach_backdrop() {}
    virtual void start_show_effect() {}
    virtual void detach_backdrop() {}
    // After the screen left the stack and its controls the widget manager.
    virtual void on_popped() {}
    // Esc, Enter and a left press that no control handled, on the top screen.
    virtual void on_back() {}
    virtual void on_forward() {}
    virtual void on_click() {}
    virtual void on_screen_control_draw(Sexy::Graphics* /*g*/) {}
    virtual void on_mouse_move(int /*x*/, int /*y*/) {}

private:
    std::string m_skin_path;
    std::unique_ptr<Control> m_control;
};

} // namespace tarvo::popcap
