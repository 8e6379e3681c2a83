#pragma once
// A session controller owns the screens of a play session: it is the one way the game's screens
// are pushed and popped, and it holds every screen it pushed until the stack has popped it, so
// a screen never dies while it is still on the stack.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>

namespace tarvo::screens {
class Screen;
}
namespace tarvo::game::logic {
class GamePacketSender;
}
namespace tarvo::game::core {
class Session;
}

namespace tarvo::game::gui {

class BasicScreen;
class ScreenSystem;

class SessionControllerBase {
public:
    using ScreenPtr = boost::shared_ptr<screens::Screen>;

    SessionControllerBase(ScreenSystem* system, void* session_argument);
    virtual ~SessionControllerBase();
    SessionControllerBase(const SessionControllerBase&) = delete;
    SessionControllerBase& operator=(const SessionControllerBase&) = delete;

    // On the first update of the screen stack.
    virtual void start() {}

    void push_screen(const ScreenPtr& screen);
    void push_modal_screen(const ScreenPtr& screen);
    // Queues a pop of the top screen; the game screens that the queue will uncover hear of it.
    void pop_screen();
    // Every update of the stack: the per-update hook, then the popped screens are let go.
    void update(std::uint64_t step_ms);

    const std::list<ScreenPtr>& screens() const;
    ScreenSystem* screen_system() const;
    void* session_argument() const;
    // The run's packet bus; null before a session provides one.
    logic::GamePacketSender* game_packet_sender() const;
    // The run's session; null when the controller runs without one.
    core::Session* session() const;

protected:
    virtual void on_update() {}
    void set_game_packet_sender(logic::GamePacketSender* sender);
    // The bus becomes the session's.
    void set_session(core::Session* session);
    // Lets every held screen go.
    void drop_screens();

private:
    void push(const ScreenPtr& screen, bool modal);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Through the current controller of the application's screen system.
void push_screen(const SessionControllerBase::ScreenPtr& screen);
void push_modal_screen(const SessionControllerBase::ScreenPtr& screen);
void pop_screen();

} // namespace tarvo::game::gui
