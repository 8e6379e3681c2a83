#pragma once
// The game's screen stack: the wrapper's stack plus the session controller that owns the
// screens of a play session, started on the first update and updated on every one after, the
// game's own cursor (drawn by the application over every frame, faded with the screen-change
// effect) and the window-focus flag the level screens poll.
#include "popcap/ScreenSystem.h"

#include "Gui/screens/AppCursorShell.h"
#include "logic/game/CursorManager.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tarvo::game {
class GameAppBase;
}

namespace tarvo::game::gui {

class SessionControllerBase;

class ScreenSystem : public popcap::ScreenSystem {
public:
    // Where the session controller is made and kept under the name of its class.
    struct Context {
        ScreenSystem* system = nullptr;
        void* session_argument = nullptr;
        std::map<std::string, boost::shared_ptr<SessionControllerBase>> registry;
        AppCursorShell cursor_shell;
        logic::CursorManager cursor_manager{cursor_shell};

        explicit Context(Sexy::SexyAppBase* app) : cursor_shell(app) {}
    };

    // Makes the controller of a one-player session; the program's start-up screens come with
    // it, so the program hands it in.
    using SingleSessionFactory = boost::function<boost::shared_ptr<SessionControllerBase>(
        ScreenSystem* system, void* session_argument)>;

    // The single-session controller is made at once and started at the first update; without
    // a factory it is a bare controller that starts nothing.
    ScreenSystem(Sexy::WidgetManager* widget_manager, Sexy::SexyAppBase* app,
                 void* session_argument, GameAppBase* game_app,
                 SingleSessionFactory make_single_session = {});
    // Pops every screen at once, then lets the controller go.
    ~ScreenSystem() override;

    Context& context();
    boost::shared_ptr<SessionControllerBase> get_or_create_single_session_controller();
    const boost::shared_ptr<SessionControllerBase>& session_controller() const;
    // Made current and started at the next update.
    void set_session_controller(const boost::shared_ptr<SessionControllerBase>& controller);
    bool controller_started() const;

    logic::CursorManager& cursor_manager();
    // The game draws the cursor itself: the player's custom cursors are on, the mouse is over
    // the picture and the skin describes cursors.
    bool custom_cursor_active() const;
    // The cursor's part of every update: its place and animation, who draws it, its fade
    // with the screen-change effect.
    void update_cursor(float dt);

    GameAppBase* game_app() const;
    // The application's frame step; outside an application the step of the last calculation.
    std::uint64_t step_milliseconds() const;
    math::Point2<int> mouse_position() const;
    bool is_window_active() const;
    void set_window_inactive(bool inactive);

    void calculate(float dt) override;

protected:
    void update() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The game screen system of a wrapper stack; null for another stack.
ScreenSystem* game_screen_system(popcap::ScreenSystem* system);
// Its current session controller; null without one.
SessionControllerBase* session_controller_of(popcap::ScreenSystem* system);

} // namespace tarvo::game::gui
