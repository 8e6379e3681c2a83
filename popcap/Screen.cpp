/*
 * Keeps a stack of screens whose length changes only while calculate applies queued commands. The
 * public push and pop calls append to m_queue; calculate moves the queue into a batch, runs one
 * apply function per command, calls update and then calculates the shown screens. Hooks called on
 * the way may queue more commands or destroy screens, which is why the push functions look at
 * top() and m_applying again after calling them. A destroyed screen leaves a null entry behind, so
 * code that walks the stack has to expect nulls.
 */
#include "popcap/Screen.h"

#include "base/error/Exception.h"
#include "base/util/ProfileScope.h"

#include <algorithm>

namespace tarvo::screens {

// m_system is a plain pointer set once at construction, so a system given to a screen has to
// outlive it: the screen's destructor still calls it.
struct ScreenState {
    Screen* m_screen;
    ScreenSystem* m_system;
    bool m_shown = false;
    bool m_active = false;
    bool m_modal = false;
};

Screen::Screen(ScreenSystem* system) : m_state(new ScreenState{this, system}) {}

Screen::~Screen() {
    // Also when the screen only waits in the queue: no pointer to it may outlive it.
    if (m_state->m_system)
        m_state->m_system->on_screen_destroyed(this);
}

ScreenSystem* Screen::screen_system() const {
    return m_state->m_system;
}
bool Screen::is_shown() const {
    return m_state->m_shown;
}
bool Screen::is_active() const {
    return m_state->m_active;
}
bool Screen::is_modal() const {
    return m_state->m_modal;
}

// The flag changes before the hook runs, so is_shown() inside on_show or on_hide gives the new
// value and a nested call with the same value returns at once.
void Screen::set_shown(bool shown) {
    if (m_state->m_shown == shown)
        return;
    m_state->m_shown = shown;
    if (shown)
        on_show();
    else
        on_hide();
}

void Screen::hide() {
    set_shown(false);
}

void activate_screen(Screen& screen) {
    if (screen.m_state->m_active)
        return;
    screen.m_state->m_active = true;
    screen.on_activated();
}

void deactivate_screen(Screen& screen) {
    if (!screen.m_state->m_active)
        return;
    screen.m_state->m_active = false;
    screen.on_deactivated();
}

void calculate_screen(Screen& screen, float dt) {
    screen.on_calculate(dt);
}

void set_screen_modal(Screen& screen, bool modal) {
    screen.m_state->m_modal = modal;
}

// For a stack of A, B modal, C modal, bottom first, the answer is C, B, A; were B not modal, the
// walk would end there and give C, B.
std::vector<Screen*> collect_visible_screens(const std::vector<Screen*>& stack) {
    std::vector<Screen*> visible;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (!*it)
            continue;
        visible.push_back(*it);
        if (!(*it)->is_modal())
            break;
    }
    return visible;
}

struct Command {
    std::int32_t kind;
    Screen* screen;
};

class ScreenSystem::Impl {
public:
    explicit Impl(ScreenSystem* owner) : m_owner(owner) {}

    Screen* top() const { return m_stack.empty() ? nullptr : m_stack.back(); }

    // Takes out every entry equal to screen, so pushing a screen already on the stack moves it: A,
    // B becomes B, A when A is pushed again.
    void remove(Screen* screen) {
        m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), screen), m_stack.end());
    }

    void apply(const Command& c) {
        switch (c.kind) {
        case command_push:
            apply_push(c.screen);
            break;
        case command_push_modal:
            apply_push_modal(c.screen);
            break;
        case command_pop:
            apply_pop();
            break;
        case command_pop_to:
            apply_pop_to(c.screen);
            break;
        case command_pop_all:
            apply_pop_all();
            break;
        default:
            throw_exception("NOT IMPLEMENTED");
        }
    }

    // A screen that was under a modal one is still shown, so set_shown does nothing for it and it
    // gets on_activated without on_show.
    void uncover_top() {
        if (Screen* t = top()) {
            activate_screen(*t);
            t->set_shown(true);
        }
    }

    // The covered screen's hooks may let go of the screen being pushed: the top is uncovered
    // again. Once the screen is on the stack, its entry going null tells the same.
    void apply_push(Screen* s) {
        if (Screen* t = top()) {
            t->hide();
            deactivate_screen(*t);
        }
        if (m_applying != s) {
            uncover_top();
            return;
        }
        remove(s);
        m_stack.push_back(s);
        m_owner->on_screen_pushed(s);
        // The pointer is compared before it is followed: on_screen_pushed may have destroyed s,
        // and on_activated may do so before the next test.
        if (top() == s)
            activate_screen(*s);
        if (top() == s)
            s->set_shown(true);
    }

    // Unlike apply_push, this deactivates the covered top without hiding it, so calculate still
    // reaches it under the modal screen.
    void apply_push_modal(Screen* s) {
        if (Screen* t = top())
            deactivate_screen(*t);
        if (m_applying != s) {
            uncover_top();
            return;
        }
        remove(s);
        set_screen_modal(*s, true);
        m_stack.push_back(s);
        m_owner->on_modal_screen_pushed(s);
        if (top() == s)
            activate_screen(*s);
        if (top() == s)
            s->set_shown(true);
    }

    // Applies the queue's commands of this moment; the hooks' commands wait for the next pass.
    void apply_batch() {
        m_batch.clear();
        m_batch.swap(m_queue);
        try {
            for (m_next = 0; m_next < m_batch.size();) {
                // A copy, because on_screen_destroyed may erase from m_batch while the command
                // runs. m_next moves on first, so a search for waiting commands made from a hook
                // does not count the one being applied.
                const Command c = m_batch[m_next++];
                m_applying = c.screen;
                apply(c);
                m_applying = nullptr;
                m_owner->on_stack_changed();
            }
        } catch (...) {
            m_applying = nullptr;
            m_batch.clear();
            throw;
        }
        m_batch.clear();
    }

    // The commands not applied yet: the rest of the batch, then the queue.
    template <class F> bool any_waiting(F&& f) const {
        return std::any_of(m_batch.begin() + static_cast<std::ptrdiff_t>(m_next), m_batch.end(),
                           f) ||
               std::any_of(m_queue.begin(), m_queue.end(), f);
    }

    // With A, null, B on the stack, bottom first, one pop removes B, finds null on top, removes
    // that too and uncovers A; on_screen_popped is called for both entries.
    void apply_pop() {
        // A pop of an empty stack (a second pop in the same step) has nothing to remove.
        if (m_stack.empty())
            return;
        // Null entries under the popped screen go with it.
        do {
            if (Screen* t = top()) {
                t->hide();
                deactivate_screen(*t);
            }
            // The entry is still on the stack here but already hidden, so a hook that destroys the
            // screen now does not make on_screen_destroyed queue another pop.
            m_owner->on_screen_popped();
            m_stack.pop_back();
            uncover_top();
        } while (!m_stack.empty() && !top());
    }

    // With A, B, C popped to A, C is hidden and deactivated, B only hidden, and A is uncovered. If
    // s is not under the top, the stack ends empty.
    void apply_pop_to(Screen* s) {
        if (m_stack.empty())
            return;
        if (Screen* t = top()) {
            t->hide();
            deactivate_screen(*t);
        }
        m_owner->on_screen_popped();
        m_stack.pop_back();
        while (!m_stack.empty() && top() != s) {
            if (Screen* t = top())
                t->hide();
            m_owner->on_screen_popped();
            m_stack.pop_back();
        }
        uncover_top();
    }

    // Nothing is uncovered on the way, so no lower screen gets on_activated or on_show just before
    // it is removed.
    void apply_pop_all() {
        while (!m_stack.empty()) {
            if (Screen* t = top()) {
                deactivate_screen(*t);
                t->hide();
            }
            m_owner->on_screen_popped();
            m_stack.pop_back();
        }
    }

    ScreenSystem* m_owner;
    std::vector<Screen*> m_stack;
    std::vector<Command> m_queue;
    // The commands being applied, moved out of the queue, and the index of the next one.
    std::vector<Command> m_batch;
    std::size_t m_next = 0;
    // The screen of the command being applied; null once a hook destroyed it.
    Screen* m_applying = nullptr;
    bool m_paused = false;
};

ScreenSystem::ScreenSystem() : m_impl(std::make_unique<Impl>(this)) {}

ScreenSystem::~ScreenSystem() = default;

// The before_ hook runs ahead of push_back, so a command it queues itself is applied before this
// one. Popping all screens has no such hook.
void ScreenSystem::queue(CommandKind kind, Screen* screen) {
    if (kind == command_push)
        before_push(screen);
    else if (kind == command_push_modal)
        before_push_modal(screen);
    else if (kind == command_pop)
        before_pop();
    m_impl->m_queue.push_back({kind, screen});
    m_commands_pending = true;
    Screen* t = m_impl->top();
    if (t && !t->is_modal() && kind != command_pop_all)
        t->on_covering_queued();
    // The top is read again because on_covering_queued may have destroyed the screen t pointed at.
    if ((t = m_impl->top()))
        t->on_command_queued();
}

void ScreenSystem::push_screen(Screen* screen) {
    queue(command_push, screen);
}
void ScreenSystem::push_modal_screen(Screen* screen) {
    queue(command_push_modal, screen);
}
void ScreenSystem::pop_screen() {
    queue(command_pop, nullptr);
}
void ScreenSystem::pop_all_screens() {
    queue(command_pop_all, nullptr);
}

void ScreenSystem::calculate(float dt) {
    ProfileScope scope("screens::ScreenSystem::calculate()");
    Impl& impl = *m_impl;
    // can_apply_commands is asked once per batch, not per command. Commands queued by hooks get
    // another pass in the same call, so the loop ends only when the hooks stop queueing or the
    // system refuses.
    while (!impl.m_queue.empty() && can_apply_commands())
        impl.apply_batch();
    // Set before update(): a command queued there raises the flag again and waits for the next
    // calculation.
    m_commands_pending = !impl.m_queue.empty();
    update();
    if (impl.m_paused)
        return;
    // By index: a screen's calculation may queue commands but never changes the stack.
    for (std::size_t i = 0; i < impl.m_stack.size(); ++i) {
        Screen* s = impl.m_stack[i];
        if (s && s->is_shown())
            calculate_screen(*s, dt);
    }
}

Screen* ScreenSystem::top_screen() const {
    return m_impl->top();
}

bool ScreenSystem::contains(const Screen* screen) const {
    const auto& stack = m_impl->m_stack;
    return screen && std::find(stack.begin(), stack.end(), screen) != stack.end();
}

bool ScreenSystem::is_empty() const {
    return m_impl->m_stack.empty();
}

const std::vector<Screen*>& ScreenSystem::stack() const {
    return m_impl->m_stack;
}

// Looks at m_queue alone: commands already moved into the running batch do not count.
bool ScreenSystem::is_queue_empty() const {
    return m_impl->m_queue.empty();
}

void ScreenSystem::pause() {
    m_impl->m_paused = true;
    if (Screen* t = m_impl->top())
        deactivate_screen(*t);
}

void ScreenSystem::resume() {
    m_impl->m_paused = false;
    if (Screen* t = m_impl->top())
        activate_screen(*t);
}

bool ScreenSystem::is_paused() const {
    return m_impl->m_paused;
}

// Plays m_queue on a copy of the stack and stops at the first full screen touched. With one full
// screen A, a queued modal push and one pop give false; a second pop reaches A and gives true.
bool ScreenSystem::has_pending_screen_change() const {
    std::vector<Screen*> stack = m_impl->m_stack;
    // A full screen, one that is not modal, is covered or uncovered.
    auto pop_covers = [&stack] {
        if (stack.empty())
            return false;
        Screen* s = stack.back();
        if (s && !s->is_modal())
            return true;
        stack.pop_back();
        return false;
    };
    for (const Command& c : m_impl->m_queue) {
        switch (c.kind) {
        case command_push:
            return true;
        case command_push_modal:
            // Null marks the modal screen: its own flag is not set until apply_push_modal runs,
            // and pop_covers treats null as not full.
            stack.push_back(nullptr);
            break;
        case command_pop:
            if (pop_covers())
                return true;
            break;
        case command_pop_all:
            while (!stack.empty())
                if (pop_covers())
                    return true;
            break;
        default:
            break;
        }
    }
    return false;
}

std::vector<Screen*> ScreenSystem::pending_stack() const {
    std::vector<Screen*> stack = m_impl->m_stack;
    for (const Command& c : m_impl->m_queue) {
        switch (c.kind) {
        case command_push:
        case command_push_modal:
            stack.push_back(c.screen);
            break;
        case command_pop:
            if (!stack.empty())
                stack.pop_back();
            break;
        case command_pop_all:
            stack.clear();
            break;
        default:
            break;
        }
    }
    return stack;
}

void ScreenSystem::on_screen_destroyed(Screen* screen) {
    Impl& impl = *m_impl;
    // A push of the screen still waiting, in the queue or later in the batch being applied,
    // would hand the stack a dead pointer.
    const auto pushes_it = [screen](const Command& c) {
        return c.screen == screen && (c.kind == command_push || c.kind == command_push_modal);
    };
    impl.m_queue.erase(std::remove_if(impl.m_queue.begin(), impl.m_queue.end(), pushes_it),
                       impl.m_queue.end());
    impl.m_batch.erase(
        std::remove_if(impl.m_batch.begin() + static_cast<std::ptrdiff_t>(impl.m_next),
                       impl.m_batch.end(), pushes_it),
        impl.m_batch.end());
    if (impl.m_applying == screen)
        impl.m_applying = nullptr;
    if (!contains(screen))
        return;
    // Read before the entry is replaced, as top() is null afterwards. A dying screen that is
    // covered or hidden queues nothing; its null entry goes when a pop reaches it.
    const bool shown_top = impl.top() == screen && screen->is_shown();
    const bool pop_queued = impl.any_waiting([](const Command& c) {
        return c.kind == command_pop || c.kind == command_pop_to || c.kind == command_pop_all;
    });
    // The entry goes null first, so that the queueing below never calls the dying screen.
    std::replace(impl.m_stack.begin(), impl.m_stack.end(), screen, static_cast<Screen*>(nullptr));
    // With A, B on the stack and B destroyed, this pop removes the null entry and uncovers A. Were
    // a pop already waiting, a second one would take A too. before_pop runs here, inside the
    // screen's destructor.
    if (shown_top && !pop_queued)
        pop_screen();
}

} // namespace tarvo::screens
