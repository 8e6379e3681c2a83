#pragma once
// The controller of a one-player session: the start of a run, the logos, then the start-up
// loading screen, then the first menu screen.
#include "Gui/screens/SessionController.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace tarvo::game::gui {

// The controller of a one-player session.
class SingleSessionController : public SessionControllerBase {
public:
    SingleSessionController(ScreenSystem* system, void* session_argument);
    ~SingleSessionController() override;

    // The logo sequence; its end opens the loading screen.
    void start() override;
    void on_logo_finished();
    // With the screen the loading built; without one the first menu screen is made here.
    void on_loading_finished(const boost::shared_ptr<BasicScreen>& screen);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The game screen stack's factory of its single-session controller.
boost::shared_ptr<SessionControllerBase> make_single_session_controller(ScreenSystem* system,
                                                                        void* session_argument);

} // namespace tarvo::game::gui
