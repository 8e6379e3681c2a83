/*
 * Steps a small state machine that holds the screen stack's queue back while an animation covers
 * the old screen. Each update() moves it on: idle, covering, covered, uncovering, idle. The stack
 * asks can_apply_commands() before it applies its queue and reports each applied command through
 * on_stack_changed(), and that report is what lets the covered state end. The same object is a
 * control that place() hangs into the top screen's root while the effect runs.
 */
#include "popcap/ChangeScreenEffect.h"

#include "base/log/Log.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "popcap/ScreenSystem.h"

#include <algorithm>

namespace tarvo::popcap {

// Holds the state and does the drawing in one object. Screens get it as a child, but it stays
// owned by the effect's m_impl.
class ChangeScreenEffect::Impl : public Control {
public:
    Impl(ScreenSystem* system, const boost::shared_ptr<Animation>& animation)
        : m_system(system), m_animation(animation) {
        // The size is read once, here; nothing in this class follows a later change of the
        // application's size.
        Sexy::SexyAppBase* app = system ? system->app() : nullptr;
        set_position(math::Point2<int>(0, 0));
        set_dimensions(app ? math::Dimensions2<int>(app->mWidth, app->mHeight)
                           : math::Dimensions2<int>(1024, 768));
    }
    ~Impl() override = default;

    void on_draw(Sexy::Graphics* g) override {
        Control::on_draw(g);
        // The covered state draws too, so the last frame stays up while the stack swaps the
        // screens beneath it.
        if (m_enabled && m_state != state_idle && m_animation)
            m_animation->draw(g);
    }

    void start_covering() {
        log_info_channel.record() << "ChangeScreenEffect::Impl::before_change_effect_start()"
                                  << std::endl;
        m_system->pause();
        // A flag left from an earlier run would start the uncovering before the new screen is in
        // place.
        m_stack_changed = false;
        if (m_animated) {
            set_time(0);
            m_state = state_covering;
        } else {
            // Without animation the state goes from idle to covered within this one call, so the
            // stack may apply its queue straight after the update.
            complete_covering();
        }
    }

    void complete_covering() {
        log_info_channel.record() << "ChangeScreenEffect::Impl::before_change_effect_complete()"
                                  << std::endl;
        // The time is set to its own value: the frame does not move, but set_time() restarts the
        // sounds that belong to it.
        set_time(time());
        m_state = state_covered;
        // The state is already covered here, so a callback that asks can_apply_commands() gets
        // true.
        if (m_covered)
            m_covered();
    }

    void start_uncovering() {
        log_info_channel.record() << "ChangeScreenEffect::Impl::after_change_effect_start()"
                                  << std::endl;
        m_state = state_uncovering;
        set_time(duration());
    }

    void finish() {
        log_info_channel.record() << "ChangeScreenEffect::Impl::after_change_effect_completed"
                                  << std::endl;
        // The pause made in start_covering() lasts until the new screen is fully uncovered.
        m_system->resume();
        m_state = state_idle;
        // Values set with restore_after while idle live through one whole run, since they are put
        // back only here.
        if (m_restore_animated) {
            m_animated = m_saved_animated;
            m_restore_animated = false;
        }
        if (m_restore_color) {
            if (m_animation)
                m_animation->set_color(m_saved_color);
            m_restore_color = false;
        }
    }

    // Keeps the effect's control under the root of whichever screen is on top. After the stack has
    // changed, the next call moves it to the new root; when the effect is idle or disabled, or the
    // top is no BasicScreen, it leaves the tree.
    void place() {
        screens::Screen* top = m_system->top_screen();
        auto* screen = dynamic_cast<BasicScreen*>(top);
        if (m_enabled && m_state != state_idle && screen) {
            Control* root = screen->control();
            if (parent() != root) {
                detach_from_parent();
                root->add_child(this);
                // The root control may sit off (0, 0) (a centred dialog): cover the logical
                // screen whatever its offset.
                const math::Point2<int> at = root->position();
                // For a root at (200, 150) this gives (-200, -150), which adds up to (0, 0). It is
                // worked out only when the parent changes.
                set_position(math::Point2<int>(-at.x, -at.y));
            }
        } else {
            detach_from_parent();
        }
    }

    void set_time(float t) {
        if (m_animation)
            m_animation->set_time(t);
    }
    // A change the effect holds back: one that leaves a screen to cover. A change that empties
    // the stack (the exit) passes at once, and the effect must not say it will start for it:
    // whoever waits for the cover would wait for ever.
    bool change_waits() const {
        return m_system->has_pending_screen_change() && !m_system->is_empty() &&
               !m_system->pending_stack().empty();
    }
    float time() const { return m_animation ? m_animation->time() : 0.0f; }
    float duration() const { return m_animation ? m_animation->duration() : 0.0f; }

    // Not owned; each update() uses it, so the stack must live as long as the effect is updated.
    ScreenSystem* m_system;
    int m_state = state_idle;
    bool m_stack_changed = false;
    boost::shared_ptr<Animation> m_animation;
    // Switches the state machine and is separate from Control::is_enabled(), which reads the
    // widget's own flag.
    bool m_enabled = true;
    bool m_animated = true;
    bool m_saved_animated = true;
    bool m_restore_animated = false;
    Sexy::Color m_saved_color;
    bool m_restore_color = false;
    boost::function<void()> m_covered;
};

ChangeScreenEffect::ChangeScreenEffect(ScreenSystem* system,
                                       const boost::shared_ptr<Animation>& animation)
    : m_impl(std::make_unique<Impl>(system, animation)) {}

ChangeScreenEffect::~ChangeScreenEffect() = default;

bool ChangeScreenEffect::is_enabled() const {
    return m_impl->m_enabled;
}

void ChangeScreenEffect::set_enabled(bool enabled) {
    m_impl->m_enabled = enabled;
}

void ChangeScreenEffect::set_animated(bool animated, bool restore_after) {
    Impl& i = *m_impl;
    // Passing the current value leaves here, so restore_after has no effect in that call.
    if (animated == i.m_animated)
        return;
    i.m_saved_animated = i.m_animated;
    i.m_restore_animated = restore_after;
    i.m_animated = animated;
}

void ChangeScreenEffect::set_color(const Sexy::Color& color, bool restore_after) {
    Impl& i = *m_impl;
    // The old color must be read before set_color() replaces it.
    if (i.m_animation)
        i.m_saved_color = i.m_animation->color();
    i.m_restore_color = restore_after;
    if (i.m_animation)
        i.m_animation->set_color(color);
}

void ChangeScreenEffect::set_covered_callback(const boost::function<void()>& callback) {
    m_impl->m_covered = callback;
}

bool ChangeScreenEffect::is_running() const {
    return m_impl->m_state != state_idle;
}

bool ChangeScreenEffect::should_start() const {
    const Impl& i = *m_impl;
    return i.m_enabled && i.m_state == state_idle && i.change_waits();
}

int ChangeScreenEffect::state() const {
    return m_impl->m_state;
}

float ChangeScreenEffect::progress() const {
    const Impl& i = *m_impl;
    const float d = i.duration();
    switch (i.m_state) {
    case state_covering:
        // 0.5 s into a 2 s animation gives 0.25. A duration of zero counts as fully covered and
        // avoids the division.
        return d > 0 ? i.time() / d : 1.0f;
    case state_covered:
        return 1.0f;
    case state_uncovering:
        return d > 0 ? 1.0f - i.time() / d : 1.0f;
    default:
        return 0.0f;
    }
}

void ChangeScreenEffect::update(float dt) {
    Impl& i = *m_impl;
    if (i.m_enabled) {
        switch (i.m_state) {
        case state_idle:
            if (should_start())
                i.start_covering();
            break;
        case state_covering:
            if (i.m_animation)
                i.m_animation->update(dt);
            if (!i.m_animation || i.m_animation->is_finished())
                i.complete_covering();
            break;
        case state_covered:
            if (i.m_stack_changed)
                i.start_uncovering();
            break;
        case state_uncovering: {
            // Uncovering runs the time down from the duration: with 1 s and a dt of 0.25 the steps
            // are 0.75, 0.5, 0.25 and 0, and the fourth one finishes. Without an animation the
            // time is 0, so the first step finishes.
            const float t = std::max(i.time() - dt, 0.0f);
            i.set_time(t);
            if (t <= 0)
                i.finish();
            break;
        }
        default:
            break;
        }
    }
    // Comes after the switch so that a start or finish of this step shows at once, and runs when
    // disabled too, which takes the control off the screen.
    i.place();
}

bool ChangeScreenEffect::can_apply_commands() const {
    const Impl& i = *m_impl;
    if (!i.m_enabled)
        return true;
    // Commands queued during the covering or the uncovering wait; only the covered state lets them
    // through.
    if (i.m_state != state_idle)
        return i.m_state == state_covered;
    return !i.change_waits();
}

void ChangeScreenEffect::on_stack_changed() {
    Impl& i = *m_impl;
    // Changes applied while idle, such as modal ones, must not count as the awaited one.
    if (i.m_enabled && i.m_state == state_covered) {
        i.m_system->pause();
        i.m_stack_changed = true;
    }
}

Control* ChangeScreenEffect::control_to_remove(Control* popped_root) {
    // Detaching clears the parent, so the next place() sees a different root and attaches the
    // effect to the new top screen.
    if (m_impl->parent() == popped_root) {
        m_impl->detach_from_parent();
        return m_impl.get();
    }
    return popped_root;
}

Control* ChangeScreenEffect::control() const {
    return m_impl.get();
}

} // namespace tarvo::popcap
