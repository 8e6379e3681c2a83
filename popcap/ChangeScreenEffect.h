#pragma once
// Hides every change of the full screen behind an animation: a queued command that covers or
// uncovers a non-modal screen first plays the animation forward until the screen is covered,
// only then lets the stack apply the queue, and then plays it backward over the new screen.
// While it runs the stack is paused. Modal pushes and pops pass at once.
#include "platform/sexy/graphics/Color.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {

class Control;
class ScreenSystem;

class ChangeScreenEffect {
public:
    enum State : int {
        state_idle = 0,
        state_covering = 1,
        state_covered = 2,
        state_uncovering = 3
    };

    // The playback the effect drives: an .a3d animation render in the game.
    class Animation {
    public:
        virtual ~Animation() = default;
        // Advances the time (and starts the sounds that fall due).
        virtual void update(float dt) = 0;
        virtual void draw(Sexy::Graphics* g) = 0;
        // Restarts the sounds that belong to that time.
        virtual void set_time(float seconds) = 0;
        virtual float time() const = 0;
        virtual float duration() const = 0;
        // Past the duration, or no animation at all.
        virtual bool is_finished() const = 0;
        virtual void set_color(const Sexy::Color& color) = 0;
        virtual Sexy::Color color() const = 0;
    };

    ChangeScreenEffect(ScreenSystem* system, const boost::shared_ptr<Animation>& animation);
    ~ChangeScreenEffect();
    ChangeScreenEffect(const ChangeScreenEffect&) = delete;
    ChangeScreenEffect& operator=(const ChangeScreenEffect&) = delete;

    bool is_enabled() const;
    // Disabled: every command passes at once and nothing is drawn.
    void set_enabled(bool enabled);
    // Not animated: covering completes at once (uncovering still plays). restore_after brings
    // the previous value back when the running or next change ends.
    void set_animated(bool animated, bool restore_after);
    void set_color(const Sexy::Color& color, bool restore_after);
    void set_covered_callback(const boost::function<void()>& callback);

    bool is_running() const;
    bool should_start() const;
    int state() const;
    // Coverage 0 to 1.
    float progress() const;

    // The screen stack's side: once per calculation after the commands, dt in seconds.
    void update(float dt);
    bool can_apply_commands() const;
    // After each command the stack applied.
    void on_stack_changed();
    // The control the stack takes off the popped screen's root control's widget tree: the
    // effect's own when it sits there (so it does not go with the screen), else the root.
    Control* control_to_remove(Control* popped_root);
    Control* control() const;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
