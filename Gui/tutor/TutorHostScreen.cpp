/*
 * Tells whether a host screen is still live by finding its address among the screens its session
 * controller holds; no controller, a popped screen or no match gives null.
 */
#include "Gui/tutor/TutorHostScreen.h"

#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"

namespace tarvo::game::gui {

screens::Screen* live_tutor_screen(BasicScreen& screen) {
    SessionControllerBase* controller = session_controller_of(screen.screen_system());
    if (!controller || screen.is_popped())
        return nullptr;
    for (const SessionControllerBase::ScreenPtr& held : controller->screens())
        if (held.get() == &screen)
            return &screen;
    return nullptr;
}

} // namespace tarvo::game::gui
