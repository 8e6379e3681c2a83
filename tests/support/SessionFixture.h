#pragma once
// A session controller over a real single session on the test's profiles manager, for screens
// that reach the session through their screen system's controller. Header only: a suite that
// uses it links the game screens and the core.
#include "Core/Session.h"
#include "Gui/screens/SessionController.h"

namespace tarvo::test {

class SessionFixtureController : public game::gui::SessionControllerBase {
public:
    SessionFixtureController(game::gui::ScreenSystem* system, game::core::ProfilesManager& profiles)
        : SessionControllerBase(system, nullptr), session(profiles) {
        set_session(&session);
    }
    ~SessionFixtureController() override {
        drop_screens();
        set_session(nullptr);
    }
    game::core::SingleSession session;
};

} // namespace tarvo::test
