#include "popcap/ScreenControl.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenSystem.h"

namespace tarvo::popcap {

namespace {
constexpr int key_enter = 13;
constexpr int key_escape = 27;
} // namespace

ScreenControl::ScreenControl(const std::string& skin_path, BasicScreen* screen)
    : m_skin_path(skin_path), m_screen(screen) {}

ScreenControl::~ScreenControl() = default;

void ScreenControl::set_centered(bool centered) {
    if (!centered || !m_screen || !m_screen->screen_system())
        return;
    const Sexy::SexyAppBase* app = m_screen->screen_system()->app();
    if (!app)
        return;
    const math::Dimensions2<int> d = dimensions();
    set_position({app->mWidth / 2 - d.width / 2, app->mHeight / 2 - d.height / 2});
}

EventAccepted ScreenControl::accept_event(const events::Event&) {
    return true;
}

EventHandled ScreenControl::handle_event(const events::Event& event) {
    EventHandled handled = Control::handle_event(event);
    if (!m_screen)
        return handled;
    if (m_screen->is_modal())
        handled = true;
    const ScreenSystem* system = m_screen->screen_system();
    if (!system || system->top_screen() != m_screen)
        return handled;
    handled = true;
    if (event.handled_by())
        return handled;
    if (dynamic_cast<const SelectPressEvent*>(&event)) {
        m_screen->on_click();
    } else if (const auto* key = dynamic_cast<const KeyPressEvent*>(&event)) {
        if (key->key() == key_enter)
            m_screen->on_forward();
        else if (key->key() == key_escape)
            m_screen->on_back();
    }
    return handled;
}

void ScreenControl::on_draw(Sexy::Graphics* g) {
    Control::on_draw(g);
    if (m_screen)
        m_screen->on_screen_control_draw(g);
}

} // namespace tarvo::popcap
