#pragma once
// The abstract screen stack. Screens are never pushed or popped in the middle of a frame:
// callers queue commands and the stack applies them once per step, when the system allows it.
// Only the top screen is active; the screens below a modal screen stay shown. The stack holds
// plain pointers: screens are owned elsewhere and tell the stack when they die.
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvo::screens {

class ScreenSystem;
struct ScreenState;

class Screen {
public:
    explicit Screen(ScreenSystem* system);
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void on_show() {}
    virtual void on_hide() {}
    // On the top screen, when it is not modal, as soon as a push, a modal push or a pop is
    // queued.
    virtual void on_covering_queued() {}
    virtual void on_activated() {}
    virtual void on_deactivated() {}
    // On the top screen after any command has been queued.
    virtual void on_command_queued() {}
    // Once per step while shown and the stack is not paused.
    virtual void on_calculate(float /*dt*/) {}

    ScreenSystem* screen_system() const;
    bool is_shown() const;
    bool is_active() const;
    bool is_modal() const;
    // Calls on_show or on_hide when the value changes.
    void set_shown(bool shown);
    void hide();

private:
    friend void activate_screen(Screen& screen);
    friend void deactivate_screen(Screen& screen);
    friend void set_screen_modal(Screen& screen, bool modal);
    std::unique_ptr<ScreenState> m_state;
};

void activate_screen(Screen& screen);
void deactivate_screen(Screen& screen);
void calculate_screen(Screen& screen, float dt);
void set_screen_modal(Screen& screen, bool modal);

// The screens that are drawn: from the top down to the first screen that is not modal, null
// entries skipped; the top screen comes first.
std::vector<Screen*> collect_visible_screens(const std::vector<Screen*>& stack);

class ScreenSystem {
public:
    enum CommandKind : std::int32_t {
        command_push = 0,
        command_push_modal = 1,
        command_reserved = 2,
        command_pop = 3,
        command_pop_to = 4,
        command_pop_all = 5,
    };

    ScreenSystem();
    virtual ~ScreenSystem();
    ScreenSystem(const ScreenSystem&) = delete;
    ScreenSystem& operator=(const ScreenSystem&) = delete;

    void push_screen(Screen* screen);
    void push_modal_screen(Screen* screen);
    void pop_screen();
    void pop_all_screens();

    // Applies the queue, updates, calculates the shown screens.
    void calculate(float dt);

    // Null when the stack is empty or its top screen was destroyed.
    Screen* top_screen() const;
    bool contains(const Screen* screen) const;
    bool is_empty() const;
    const std::vector<Screen*>& stack() const;
    // Commands were queued and not all of them applied at the last calculation.
    bool has_pending_commands() const { return m_commands_pending; }
    // No command is queued at this moment (input is dispatched only then).
    bool is_queue_empty() const;

    // While paused nothing is calculated and the top screen is inactive.
    void pause();
    void resume();
    bool is_paused() const;

    // Whether the queue covers or uncovers a full (non-modal) screen.
    bool has_pending_screen_change() const;
    // The stack as the queued commands will leave it (pop-to is not simulated).
    std::vector<Screen*> pending_stack() const;

    // Called by a screen's destructor.
    void on_screen_destroyed(Screen* screen);

protected:
    virtual void before_push(Screen* /*screen*/) {}
    virtual void before_push_modal(Screen* /*screen*/) {}
    virtual void before_pop() {}
    // After each applied command.
    virtual void on_stack_changed() {}
    virtual void on_screen_pushed(Screen* /*screen*/) {}
    virtual void on_modal_screen_pushed(Screen* /*screen*/) {}
    // Before the top entry is removed.
    virtual void on_screen_popped() {}
    // Once per calculation, after the commands were applied.
    virtual void update() {}
    virtual bool can_apply_commands() { return true; }

private:
    class Impl;
    void queue(CommandKind kind, Screen* screen);
    std::unique_ptr<Impl> m_impl;
    bool m_commands_pending = false;
};

} // namespace tarvo::screens
