/*
 * Couples the lifetime of screens to a stack that stores only raw pointers. A push records the
 * shared pointer here and then passes the bare pointer to the stack; a pop goes to the stack
 * alone, and update() later releases whatever has left it. The free functions at the end forward
 * to the application's current controller and do nothing without one.
 */
#include "Gui/screens/SessionController.h"

#include "Core/Session.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/log/Log.h"
#include "logic/game/GamePacketSender.h"

#include <algorithm>

namespace tarvo::game::gui {

namespace {
LogChannel session_controller_log("Kestrel.SessionController", log_bit_info);
} // namespace

// Only the list of screens owns anything; the system, packet sender and session are plain pointers
// that must outlive their use here.
struct SessionControllerBase::Impl {
    ScreenSystem* system = nullptr;
    void* session_argument = nullptr;
    logic::GamePacketSender* packets = nullptr;
    core::Session* session = nullptr;
    std::list<ScreenPtr> screens;
};

SessionControllerBase::SessionControllerBase(ScreenSystem* system, void* session_argument)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->system = system;
    m_impl->session_argument = session_argument;
}

SessionControllerBase::~SessionControllerBase() = default;

void SessionControllerBase::push(const ScreenPtr& screen, bool modal) {
    // Without a screen system the screen is not recorded either, so its lifetime stays with the
    // caller.
    if (!screen || !m_impl->system)
        return;
    // Ownership is taken before the stack sees the raw pointer, so the screen is held from the
    // moment the stack can refer to it.
    m_impl->screens.push_back(screen);
    if (modal)
        m_impl->system->push_modal_screen(screen.get());
    else
        m_impl->system->push_screen(screen.get());
    // Other kinds of screen are accepted and held too, but get no on_pushed() call.
    if (auto* game = dynamic_cast<BasicScreen*>(screen.get()))
        game->on_pushed();
}

void SessionControllerBase::push_screen(const ScreenPtr& screen) {
    push(screen, false);
}

void SessionControllerBase::push_modal_screen(const ScreenPtr& screen) {
    push(screen, true);
}

void SessionControllerBase::pop_screen() {
    ScreenSystem* system = m_impl->system;
    if (!system)
        return;
    system->pop_screen();
    // After the pop is requested, the pending stack is compared with the current one, and only
    // screens that are pending but not yet on the stack are told. With A on the stack and A, B
    // pending, B gets on_pending() and A does not.
    const std::vector<screens::Screen*>& now = system->stack();
    for (screens::Screen* screen : system->pending_stack())
        if (std::find(now.begin(), now.end(), screen) == now.end())
            if (auto* game = dynamic_cast<BasicScreen*>(screen))
                game->on_pending();
}

void SessionControllerBase::update(std::uint64_t) {
    on_update();
    ScreenSystem* system = m_impl->system;
    // A queued command may still name a screen that is off the stack.
    if (!system || !system->is_queue_empty())
        return;
    // Whatever its class (the loading screens are not game screens), a screen off the stack
    // has been popped: nothing points at it any more.
    const std::vector<screens::Screen*>& stack = system->stack();
    // Releasing the pointer here destroys the screen unless someone else still shares it.
    m_impl->screens.remove_if([&stack](const ScreenPtr& screen) {
        return std::find(stack.begin(), stack.end(), screen.get()) == stack.end();
    });
}

const std::list<SessionControllerBase::ScreenPtr>& SessionControllerBase::screens() const {
    return m_impl->screens;
}

ScreenSystem* SessionControllerBase::screen_system() const {
    return m_impl->system;
}

void* SessionControllerBase::session_argument() const {
    return m_impl->session_argument;
}

logic::GamePacketSender* SessionControllerBase::game_packet_sender() const {
    return m_impl->packets;
}

void SessionControllerBase::set_game_packet_sender(logic::GamePacketSender* sender) {
    m_impl->packets = sender;
}

core::Session* SessionControllerBase::session() const {
    return m_impl->session;
}

// Replaces any sender set earlier; a null session clears both pointers.
void SessionControllerBase::set_session(core::Session* session) {
    m_impl->session = session;
    m_impl->packets = session ? &session->game_packet_sender() : nullptr;
}

// Stack membership is not checked, so the stack must no longer refer to these screens unless
// another owner keeps them alive.
void SessionControllerBase::drop_screens() {
    m_impl->screens.clear();
}

void push_screen(const SessionControllerBase::ScreenPtr& screen) {
    if (SessionControllerBase* controller = session_controller())
        controller->push_screen(screen);
}

void push_modal_screen(const SessionControllerBase::ScreenPtr& screen) {
    if (SessionControllerBase* controller = session_controller())
        controller->push_modal_screen(screen);
}

void pop_screen() {
    if (SessionControllerBase* controller = session_controller())
        controller->pop_screen();
}

} // namespace tarvo::game::gui
