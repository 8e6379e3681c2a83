/*
 * Turns window messages into game events and offers them to the controls behind the widget
 * manager's widgets. process_message keeps the Input up to date and builds the event;
 * dispatch_event collects the visible, enabled controls that accept it and calls them in order.
 * Mouse messages also show and drop the tooltip. The push and pop hooks add a screen's control to
 * the widget manager and take it out again, and an optional change effect has a say in when queued
 * commands apply. While the command queue is not empty, no event is delivered.
 */
#include "popcap/ScreenSystem.h"

#include "platform/os/CodePage.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/ChangeScreenEffect.h"
#include "popcap/Control.h"
#include "popcap/Events.h"
#include "popcap/ScreenControl.h"
#include "popcap/Tooltip.h"
#include "popcap/VitalityInformer.h"

#include <algorithm>
#include <vector>

namespace tarvo::popcap {

namespace {
// Bit 30 of a key message's lparam: Windows sets it when the key was already down before the
// message, as in auto-repeat.
constexpr std::uint32_t repeat_bit = 1u << 30;
} // namespace

// The widget manager and the application may both be null, so the code tests each pointer before
// using it. m_owner gives the event code access to the command queue's state.
class ScreenSystem::Impl {
public:
    Impl(Sexy::WidgetManager* widget_manager, Sexy::SexyAppBase* app, ScreenSystem* owner)
        : m_widget_manager(widget_manager), m_app(app), m_owner(owner) {}

    void dispatch_event(events::Event& event);
    void collect(Control* control, const events::Event& event);
    // The first tooltip under p in front of and in the first screen; empty when none.
    boost::shared_ptr<Tooltip> find_tooltip(const math::Point2<int>& p) const;
    static boost::shared_ptr<Tooltip> find_tooltip(Control* control, const math::Point2<int>& p);
    void check_tooltip(const math::Point2<int>& p);
    void drop_tooltip();

    Sexy::WidgetManager* m_widget_manager;
    Sexy::SexyAppBase* m_app;
    Input m_input;
    // Filled by collect and swapped out before any control is called, so it is empty again while
    // handlers run.
    std::vector<VitalityRef<Control>> m_candidates;
    events::Event* m_event = nullptr;
    // The screen being popped: no longer counted as modal while its pop runs.
    screens::Screen* m_popping = nullptr;
    boost::shared_ptr<Tooltip> m_tooltip;
    ScreenSystem* m_owner;
    int m_hidden_cursor = 0;
    boost::shared_ptr<ChangeScreenEffect> m_change_screen_effect;
    // The step of the calculation under way, for the effect's update.
    float m_dt = 0;
};

// Depth first, children before their parent, so a button is offered an event before the panel that
// holds it. A hidden or disabled control takes its whole subtree out, even children that are
// visible themselves.
void ScreenSystem::Impl::collect(Control* control, const events::Event& event) {
    if (!control->is_visible() || !control->is_enabled())
        return;
    for (Control* child : control->children())
        collect(child, event);
    if (control->accept_event(event))
        m_candidates.emplace_back(control);
}

void ScreenSystem::Impl::dispatch_event(events::Event& event) {
    // Tested on each dispatch, not just once per message: if handling the press of a double click
    // queues a screen change, the open event that follows is dropped here.
    if (!m_owner->is_queue_empty())
        return;
    m_event = &event;
    m_candidates.clear();
    if (m_widget_manager) {
        for (Sexy::Widget* widget : m_widget_manager->GetWidgets())
            if (Control* control = Control::control_of(widget))
                collect(control, event);
    }
    event.set_handled_by(nullptr);
    // Every candidate gets the event; later ones read handled_by to learn who took it.
    // Swapped out first: a control's handling may dispatch again.
    std::vector<VitalityRef<Control>> candidates;
    candidates.swap(m_candidates);
    // An earlier handler may destroy a later candidate. Its reference then yields null and is
    // skipped, where a plain pointer would dangle.
    for (const VitalityRef<Control>& ref : candidates) {
        Control* control = ref.get();
        if (!control)
            continue;
        // The first control that reports the event handled is recorded. Later ones are still
        // called, but do not replace it.
        if (control->handle_event(event) && !event.handled_by())
            event.set_handled_by(control);
    }
    m_event = nullptr;
}

// The deepest match wins: children are asked first, and a control's own tooltip serves when none
// of them has one. A control that p misses ends the search below it, so a child reaching outside
// its parent is not found there.
boost::shared_ptr<Tooltip> ScreenSystem::Impl::find_tooltip(Control* control,
                                                            const math::Point2<int>& p) {
    if (!control->is_visible() || !control->is_enabled() || !control->hit_test(p))
        return {};
    for (Control* child : control->children())
        if (boost::shared_ptr<Tooltip> found = find_tooltip(child, p))
            return found;
    return control->tooltip();
}

// Widgets in front of the first screen are searched, then that screen, and the loop stops even if
// it had no tooltip. A covered screen therefore cannot show one through the front screen.
boost::shared_ptr<Tooltip> ScreenSystem::Impl::find_tooltip(const math::Point2<int>& p) const {
    if (!m_widget_manager)
        return {};
    for (Sexy::Widget* widget : m_widget_manager->GetWidgets()) {
        Control* control = Control::control_of(widget);
        if (!control)
            continue;
        if (boost::shared_ptr<Tooltip> found = find_tooltip(control, p))
            return found;
        // Screens under the front one are covered.
        if (dynamic_cast<ScreenControl*>(control))
            break;
    }
    return {};
}

// With no tooltip held, the popup place is left alone, since something else may be using it.
void ScreenSystem::Impl::drop_tooltip() {
    if (!m_tooltip)
        return;
    m_tooltip->hide();
    m_tooltip.reset();
    if (m_widget_manager)
        m_widget_manager->RemovePopup();
}

// The tooltip stays while the pointer is over it and goes once the pointer leaves it.
void ScreenSystem::Impl::check_tooltip(const math::Point2<int>& p) {
    if (m_tooltip && !m_tooltip->hit_test(p))
        drop_tooltip();
}

ScreenSystem::ScreenSystem(Sexy::WidgetManager* widget_manager, Sexy::SexyAppBase* app)
    : m_impl(std::make_unique<Impl>(widget_manager, app, this)) {}

// The popup is removed only if it is still this system's tooltip; a popup set by someone else
// since then stays.
ScreenSystem::~ScreenSystem() {
    if (m_impl->m_tooltip && m_impl->m_widget_manager &&
        m_impl->m_widget_manager->GetPopupWidget() == m_impl->m_tooltip->impl())
        m_impl->m_widget_manager->RemovePopup();
}

Sexy::WidgetManager* ScreenSystem::widget_manager() const {
    return m_impl->m_widget_manager;
}
Sexy::SexyAppBase* ScreenSystem::app() const {
    return m_impl->m_app;
}
Input& ScreenSystem::input() {
    return m_impl->m_input;
}
const Input& ScreenSystem::input() const {
    return m_impl->m_input;
}
// With two modal screens on the stack and the upper one being popped, the result is 1, although
// the popped screen may still be on the stack.
int ScreenSystem::modal_count() const {
    // Counted off the stack: a screen destroyed on it or pushed modal twice needs no bookkeeping.
    const std::vector<screens::Screen*>& entries = stack();
    const screens::Screen* popping = m_impl->m_popping;
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [popping](const screens::Screen* s) {
            // The stack may hold null entries, which are not counted.
            return s && s != popping && s->is_modal();
        }));
}

// Key state is kept even while a screen change is queued; everything else is dropped then.
// Otherwise the message picks an event type and goes through dispatch_event. Messages without a
// case are ignored.
void ScreenSystem::process_message(std::uint32_t message, std::uint32_t wparam,
                                   std::uint32_t lparam) {
    Impl& impl = *m_impl;
    Input& input = impl.m_input;
    const bool repeat = (lparam & repeat_bit) != 0;
    if (!is_queue_empty()) {
        // No event reaches a screen that is about to change, but the key state follows the
        // keyboard: a key let go now would otherwise stay down for good.
        if (message == Sexy::WM_KEYDOWN || message == Sexy::WM_SYSKEYDOWN)
            input.set_key_state(static_cast<int>(wparam), true);
        else if (message == Sexy::WM_KEYUP || message == Sexy::WM_SYSKEYUP)
            input.set_key_state(static_cast<int>(wparam), false);
        // Mouse moves are dropped as well and the stored position stays old, so the next delivered
        // move reports the whole distance since the last recorded one.
        return;
    }
    // Remapped before the point is built, so the tooltip tests and the stored cursor position use
    // the manager's coordinates. For key and character messages lparam holds flags, and their
    // cases do not use the point.
    int x = Sexy::lparam_x(lparam), y = Sexy::lparam_y(lparam);
    if (impl.m_widget_manager)
        impl.m_widget_manager->RemapMouse(x, y);
    const math::Point2<int> point(x, y);
    switch (message) {
    case Sexy::WM_MOUSEMOVE: {
        impl.check_tooltip(point);
        // Read before the new position is stored, or the difference would always be zero. From
        // (100, 50) to (103, 48) the event carries (3, -2), and its handlers already see the new
        // position in the Input.
        const math::Point2<int> previous = input.mouse_position();
        input.set_cursor_position(point);
        PositionEvent e(&input, {point.x - previous.x, point.y - previous.y});
        impl.dispatch_event(e);
        break;
    }
    case Sexy::WM_NCMOUSEMOVE:
        // Outside the client area the move makes no event and leaves the stored position alone; it
        // can only drop the tooltip.
        impl.check_tooltip(point);
        break;
    case Sexy::WM_LBUTTONDOWN: {
        // The button events carry the Input, not this message's own point, so their position is
        // the one stored by the last move.
        SelectPressEvent e(&input);
        impl.dispatch_event(e);
        break;
    }
    case Sexy::WM_LBUTTONUP: {
        SelectReleaseEvent e(&input);
        impl.dispatch_event(e);
        break;
    }
    case Sexy::WM_LBUTTONDBLCLK: {
        // The second press of the gesture comes as the double click.
        SelectPressEvent press(&input);
        impl.dispatch_event(press);
        OpenEvent_ open(&input);
        impl.dispatch_event(open);
        break;
    }
    case Sexy::WM_RBUTTONDOWN: {
        ContextPressEvent e(&input);
        impl.dispatch_event(e);
        break;
    }
    case Sexy::WM_RBUTTONUP: {
        ContextReleaseEvent e(&input);
        impl.dispatch_event(e);
        break;
    }
    case Sexy::WM_RBUTTONDBLCLK: {
        ContextPressEvent press(&input);
        impl.dispatch_event(press);
        ContextOpenEvent open(&input);
        impl.dispatch_event(open);
        break;
    }
    case Sexy::WM_MBUTTONDOWN: {
        MiddlePressEvent e(&input);
        impl.dispatch_event(e);
        break;
    }
    case Sexy::WM_MBUTTONUP: {
        MiddleReleaseEvent e(&input);
        impl.dispatch_event(e);
        break;
    }
    case Sexy::WM_MOUSEWHEEL: {
        // The wheel distance is the signed high word of wparam. For 0xFF880000 the shift gives
        // 0xFF88, which as a 16-bit signed value is -120; without the cast it would be 65416.
        WheelEvent e(&input, static_cast<std::int16_t>(wparam >> 16));
        impl.dispatch_event(e);
        break;
    }
    case Sexy::WM_KEYDOWN:
    case Sexy::WM_SYSKEYDOWN: {
        // A control handling the press still sees the key up.
        KeyPressEvent e(&input, static_cast<std::int32_t>(wparam), repeat);
        impl.dispatch_event(e);
        input.set_key_state(static_cast<int>(wparam), true);
        break;
    }
    case Sexy::WM_KEYUP:
    case Sexy::WM_SYSKEYUP: {
        // The state changes after the dispatch, so a control handling the release still sees the
        // key down.
        KeyReleaseEvent e(&input, static_cast<std::int32_t>(wparam));
        impl.dispatch_event(e);
        input.set_key_state(static_cast<int>(wparam), false);
        break;
    }
    case Sexy::WM_CHAR:
    case Sexy::WM_SYSCHAR: {
        // The window's characters are UTF-16; the game's are in its 8-bit code page. A
        // character above U+FFFF comes as two halves and makes one "?".
        const auto unit = static_cast<char16_t>(wparam);
        // The second half of a surrogate pair is dropped. U+1F600 arrives as 0xD83D and 0xDE00:
        // the first has no place in the code page and becomes "?", the second ends here.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            break;
        unsigned char code = 0;
        if (!os::unicode_to_cp1251(unit, &code))
            code = '?';
        CharEvent e(&input, code, repeat);
        impl.dispatch_event(e);
        break;
    }
    case Sexy::WM_MOUSEHOVER: {
        if (impl.m_tooltip && impl.m_widget_manager && !impl.m_widget_manager->GetPopupWidget())
            impl.m_tooltip.reset(); // something else cleared the popup place
        // Hovering over the shown tooltip itself keeps it, instead of searching the controls
        // beneath and replacing it.
        if (impl.m_tooltip && impl.m_tooltip->hit_test(point))
            break;
        // A find replaces the current tooltip; finding nothing drops it, so an old one does not
        // linger over an empty place.
        if (boost::shared_ptr<Tooltip> found = impl.find_tooltip(point))
            show_tooltip(found, point.x, point.y);
        else
            impl.drop_tooltip();
        break;
    }
    default:
        break;
    }
}

int ScreenSystem::cursor() const {
    return m_impl->m_app ? m_impl->m_app->GetCursor() : 0;
}

// An unchanged number causes no call to the application.
void ScreenSystem::set_cursor(int number) {
    if (m_impl->m_app && m_impl->m_app->GetCursor() != number)
        m_impl->m_app->SetCursor(number);
}

// Hiding remembers the current cursor number, and showing puts that number back.
void ScreenSystem::show_cursor(bool show) {
    if (show) {
        set_cursor(m_impl->m_hidden_cursor);
        return;
    }
    m_impl->m_hidden_cursor = cursor();
    set_cursor(no_cursor);
}

void ScreenSystem::set_screen_mode(bool windowed, bool is_3d) {
    Sexy::SexyAppBase* app = m_impl->m_app;
    // The switch is made only when one of the two settings really changes, so asking for the
    // current mode costs nothing.
    if (app && (app->mIsWindowed != windowed || app->mIs3D != is_3d))
        app->SwitchScreenMode(windowed, is_3d, false);
}

bool ScreenSystem::is_windowed() const {
    // Without an application the system counts as windowed, and is_3d answers false.
    return !m_impl->m_app || m_impl->m_app->mIsWindowed;
}

bool ScreenSystem::is_3d() const {
    return m_impl->m_app && m_impl->m_app->mIs3D;
}

void ScreenSystem::set_custom_cursors(bool enabled) {
    if (m_impl->m_app)
        m_impl->m_app->EnableCustomCursors(enabled);
}

bool ScreenSystem::custom_cursors() const {
    return m_impl->m_app && m_impl->m_app->mCustomCursorsEnabled;
}

// An empty tooltip clears the popup place as well as the stored pointer.
void ScreenSystem::set_tooltip(const boost::shared_ptr<Tooltip>& tooltip) {
    m_impl->m_tooltip = tooltip;
    if (m_impl->m_widget_manager)
        m_impl->m_widget_manager->SetPopupWidget(tooltip ? tooltip->impl() : nullptr);
}

// Centres the tooltip on x, with its bottom edge two pixels below y, then pushes it inside the
// window's left, right and top edges. In an 800 pixel wide window, a tooltip 100 wide and 40 high
// shown at (790, 20) starts at left 740 and top -18, and ends at (700, 0).
void ScreenSystem::show_tooltip(const boost::shared_ptr<Tooltip>& tooltip, int x, int y) {
    set_tooltip(tooltip);
    if (!tooltip)
        return;
    const math::Dimensions2<int> size = tooltip->dimensions();
    int left = x - size.width / 2;
    if (left < 0)
        left = 0;
    if (m_impl->m_app && left + size.width > m_impl->m_app->mWidth)
        left = m_impl->m_app->mWidth - size.width;
    int top = y + 2 - size.height;
    if (top < 0)
        top = 0;
    // The tooltip's own offset moves it off the point, a tail onto the cursor.
    math::Point2<int> at(left - tooltip->offset().x, top - tooltip->offset().y);
    // A parented control's position is relative to its parent, so the parent's absolute origin is
    // taken off. With the parent at (200, 100), the window point (700, 120) becomes (500, 20).
    if (const Control* parent = tooltip->parent()) {
        const math::Point2<int> origin = parent->absolute_position();
        at = {at.x - origin.x, at.y - origin.y};
    }
    tooltip->set_position(at);
}

void ScreenSystem::hide_tooltip() {
    m_impl->drop_tooltip();
}

const boost::shared_ptr<Tooltip>& ScreenSystem::shown_tooltip() const {
    return m_impl->m_tooltip;
}

// A screen that is not a BasicScreen has no control to show and is passed over. The show effect
// starts last, when the screen's control is already in the widget manager.
void ScreenSystem::on_screen_pushed(screens::Screen* screen) {
    auto* basic = dynamic_cast<BasicScreen*>(screen);
    if (!basic)
        return;
    basic->attach_backdrop();
    if (m_impl->m_widget_manager)
        m_impl->m_widget_manager->AddWidget(basic->control()->impl());
    basic->start_show_effect();
}

void ScreenSystem::on_modal_screen_pushed(screens::Screen* screen) {
    on_screen_pushed(screen);
}

void ScreenSystem::calculate(float dt) {
    // Stored before the base class runs, because update takes no arguments and reads the step from
    // here.
    m_impl->m_dt = dt;
    screens::ScreenSystem::calculate(dt);
}

const boost::shared_ptr<ChangeScreenEffect>& ScreenSystem::change_screen_effect() const {
    return m_impl->m_change_screen_effect;
}

void ScreenSystem::set_change_screen_effect(const boost::shared_ptr<ChangeScreenEffect>& effect) {
    m_impl->m_change_screen_effect = effect;
}

void ScreenSystem::on_stack_changed() {
    if (m_impl->m_change_screen_effect)
        m_impl->m_change_screen_effect->on_stack_changed();
}

void ScreenSystem::update() {
    if (m_impl->m_change_screen_effect)
        m_impl->m_change_screen_effect->update(m_impl->m_dt);
}

// Without an effect commands may apply at once. With one, the effect decides; as long as commands
// wait in the queue, dispatch_event delivers nothing, so input rests too.
bool ScreenSystem::can_apply_commands() {
    return !m_impl->m_change_screen_effect || m_impl->m_change_screen_effect->can_apply_commands();
}

// The popped screen is still top_screen here. It is marked first, so that code running during the
// pop already gets a modal_count without it.
void ScreenSystem::on_screen_popped() {
    m_impl->m_popping = top_screen();
    // Clears the mark on every way out, the early return and an exception included. A mark left
    // behind would keep that screen out of modal_count if it were pushed again.
    struct ClearOnExit {
        screens::Screen*& slot;
        ~ClearOnExit() { slot = nullptr; }
    } clear_popping{m_impl->m_popping};
    auto* basic = dynamic_cast<BasicScreen*>(top_screen());
    if (!basic)
        return;
    // The effect's control must not go away with the screen's controls.
    if (m_impl->m_change_screen_effect)
        m_impl->m_change_screen_effect->control_to_remove(basic->control());
    // Runs after the effect has been told about the control, so the effect can still act while the
    // control is in the widget manager. on_popped comes last, when the widget and the backdrop are
    // already detached.
    if (m_impl->m_widget_manager)
        m_impl->m_widget_manager->RemoveWidget(basic->control()->impl());
    basic->detach_backdrop();
    basic->on_popped();
}

} // namespace tarvo::popcap
