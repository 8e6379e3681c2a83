#include "popcap/InputControl.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Events.h"

namespace tarvo::game::gui {

namespace {

void call(const InputControl::PressCallback& callback) {
    if (callback)
        callback();
}

} // namespace

popcap::EventAccepted InputControl::accept_event(const popcap::events::Event& event) {
    return dynamic_cast<const popcap::KeyPressEvent*>(&event) != nullptr ||
           dynamic_cast<const popcap::SelectPressEvent*>(&event) != nullptr ||
           dynamic_cast<const popcap::SelectReleaseEvent*>(&event) != nullptr ||
           dynamic_cast<const popcap::ContextPressEvent*>(&event) != nullptr ||
           dynamic_cast<const popcap::ContextReleaseEvent*>(&event) != nullptr;
}

void InputControl::attach(popcap::Control* parent) {
    if (parent)
        parent->add_child(this);
}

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
    if (const auto* key = dynamic_cast<const popcap::KeyPressEvent*>(&event)) {
        if (m_key_press)
            m_key_press(int(key->key()));
    } else if (dynamic_cast<const popcap::SelectPressEvent*>(&event)) {
        call(m_select_press);
    } else if (dynamic_cast<const popcap::SelectReleaseEvent*>(&event)) {
        call(m_select_release);
    } else if (dynamic_cast<const popcap::ContextPressEvent*>(&event)) {
        call(m_context_press);
    } else if (dynamic_cast<const popcap::ContextReleaseEvent*>(&event)) {
        call(m_context_release);
    }
    return false;
}

} // namespace tarvo::game::gui
