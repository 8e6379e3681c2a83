/*
 * Sorts incoming events into five press and release kinds and runs the callback set for each.
 * accept_event picks the kinds and handle_event maps them to callbacks, so both switches must name
 * the same ones. A callback has no say in the answer: the event goes on as unhandled whether or
 * not one ran.
 */
#include "popcap/InputControl.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Events.h"

namespace tarvo::game::gui {

namespace {

// Calling an empty boost::function throws boost::bad_function_call, so a callback that was not set
// is passed over.
void call(const InputControl::PressCallback& callback) {
    if (callback)
        callback();
}

} // namespace

popcap::EventAccepted InputControl::accept_event(const popcap::events::Event& event) {
    switch (event.kind()) {
    case popcap::EventKind::key_press:
    case popcap::EventKind::select_press:
    case popcap::EventKind::select_release:
    case popcap::EventKind::context_press:
    case popcap::EventKind::context_release:
        return true;
    default:
        return false;
    }
}

void InputControl::attach(popcap::Control* parent) {
    if (parent)
        parent->add_child(this);
}

// A missing widget manager also gives (0, 0), which a caller cannot tell from a cursor really in
// the corner.
math::Point2<int> InputControl::mouse_position() {
    const Sexy::SexyAppBase* app = Sexy::gSexyAppBase;
    if (!app || !app->mWidgetManager)
        return {0, 0};
    return {app->mWidgetManager->mLastMouseX, app->mWidgetManager->mLastMouseY};
}

popcap::EventHandled InputControl::handle_event(const popcap::events::Event& event) {
    // What a control before this one took is not ours to act on.
    if (event.handled_by())
        return false;
    switch (event.kind()) {
    case popcap::EventKind::key_press:
        if (m_key_press)
            m_key_press(int(static_cast<const popcap::KeyPressEvent&>(event).key()));
        break;
    case popcap::EventKind::select_press:
        call(m_select_press);
        break;
    case popcap::EventKind::select_release:
        call(m_select_release);
        break;
    case popcap::EventKind::context_press:
        call(m_context_press);
        break;
    case popcap::EventKind::context_release:
        call(m_context_release);
        break;
    default:
        break;
    }
    return false;
}

} // namespace tarvo::game::gui
