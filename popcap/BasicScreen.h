#pragma once
// The base of the wrapper's screens: a screen of the stack named by a skin path, owning one
// root control (normally a ScreenControl) that holds all of its controls. The screen system
// calls the push and pop operations below; the root control forwards unhandled clicks, Enter,
// Esc, mouse moves and its drawing.
// While it exists the screen holds the resource group of its skin path. A modal screen shows a
// dimming backdrop under its controls; show and close effects run with the controls hidden.
#include "base/util/Math.h"
#include "popcap/Screen.h"

#include <memory>
#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {

class Control;
class ScreenEffect;
class ScreenSystem;
class StaticFillRect;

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
    math::Dimensions2<int> control_size() const;

    // The backdrop's alpha as a fraction of 255.
    void set_backdrop_alpha(float alpha);
    float backdrop_alpha() const { return m_backdrop_alpha; }
    // The root control, and the backdrop of a modal screen.
    void set_visible(bool visible);
    void hide_controls() { set_visible(false); }
    // Takes mouse input from the root control and the backdrop.
    void set_input_blocked(bool blocked);
    // Pops the screen once its close effect ended, or at once without one.
    void close();

    void on_show() override;
    void on_hide() override;
    // Cursor 0; a modal screen's root control centres itself.
    void on_activated() override;
    void on_calculate(float dt) override;

    virtual void attach_backdrop();
    virtual void start_show_effect();
    virtual void detach_backdrop();
    // After the screen left the stack and its controls the widget manager.
    virtual void on_popped() {}
    // Esc, Enter and a left press that no control handled, on the top screen.
    virtual void on_back() {}
    virtual void on_forward() {}
    virtual void on_click() {}
    virtual void on_screen_control_draw(Sexy::Graphics* /*g*/) {}
    virtual void on_mouse_move(int /*x*/, int /*y*/) {}
    // The effects are owned by the screen that creates them; null: none.
    virtual ScreenEffect* create_show_effect() { return nullptr; }
    virtual void on_show_effect_complete() {}
    virtual ScreenEffect* create_close_effect() { return nullptr; }
    virtual void on_close_effect_complete() {}

    // The backdrop control, for the screen system's drawing order and for tests.
    Control* backdrop() const;
    ScreenEffect* running_show_effect() const { return m_show_effect; }
    ScreenEffect* running_close_effect() const { return m_close_effect; }

private:
    void start_effect(ScreenEffect* effect);
    // Takes the effect control out and ends the effect.
    void end_effect(ScreenEffect*& effect);

    std::string m_skin_path;
    std::unique_ptr<StaticFillRect> m_backdrop;
    std::unique_ptr<Control> m_control;
    float m_backdrop_alpha = 0;
    ScreenEffect* m_show_effect = nullptr;
    std::unique_ptr<Control> m_effect_control;
    ScreenEffect* m_close_effect = nullptr;
};

} // namespace tarvo::popcap
