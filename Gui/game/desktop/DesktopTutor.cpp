/*
 * Connects the level's lessons manager to the desktop: the manager calls back through the host
 * methods here for the screen, control, clock, pause, game and lighting it works with, and nearly
 * all of these pass straight to the desktop. The frame's update goes the other way, from the
 * desktop to the manager, and is held back while teaching would be out of place. The desktop is
 * kept by reference and must outlive this object.
 */
#include "Gui/game/desktop/DesktopTutor.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/lessons/TutorLessonsFouls.h"
#include "Gui/game/lessons/TutorLessonsTasks.h"
#include "Gui/game/screen/GameScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/TutorLesson.h"
#include "logic/game/Game.h"

namespace tarvo::game::gui {

DesktopTutor::DesktopTutor(GameDesktop& desktop) : m_desktop(desktop) {
    // The controller of the desktop's own stack, else the application's.
    ScreenSystem* system = desktop.screen_system();
    SessionControllerBase* controller = system && system->session_controller()
                                            ? system->session_controller().get()
                                            : session_controller();
    // The manager receives this object as its host while m_manager is still null, so a host method
    // called from the manager's constructor must not rely on that pointer.
    m_manager = std::make_unique<TutorLessonsManager>(controller, this);
}

DesktopTutor::~DesktopTutor() = default;

TutorLessonsManager& DesktopTutor::manager() {
    return *m_manager;
}

// Any edit mode other than 0 stops the lessons. Skipping the call leaves the manager as it was,
// and it goes on from there in the next frame that passes the tests.
void DesktopTutor::update(bool playing) {
    if (!playing || m_desktop.game().edit_mode() != 0 ||
        GameDesktop::check_level_complete_ability() || !m_desktop.tutor_allowed())
        return;
    m_manager->update();
}

// The set is local to the call and only its finished list is handed out. A new topic needs its own
// line here before the list is taken.
TutorLessonList DesktopTutor::create_tutor_lessons(TutorLessonsManager& /*manager*/) {
    // Each topic adds its lessons at their places in the level's set (one line per topic).
    TutorLessonSet set;
    add_foul_tutor_lessons(set);
    add_task_tutor_lessons(set);
    return set.lessons();
}

// The stack is searched by the desktop's address, not by screen type alone, since another game
// screen on it would belong to a different desktop. Null means that there is no controller yet or
// that this desktop's screen is not on the stack.
screens::Screen* DesktopTutor::tutor_lessons_screen() {
    SessionControllerBase* controller = m_manager ? m_manager->controller() : nullptr;
    if (!controller)
        return nullptr;
    for (const SessionControllerBase::ScreenPtr& screen : controller->screens()) {
        auto* game_screen = dynamic_cast<GameScreen*>(screen.get());
        if (game_screen && &game_screen->desktop() == &m_desktop)
            return game_screen;
    }
    return nullptr;
}

popcap::Control* DesktopTutor::tutor_control() {
    return &m_desktop;
}

float DesktopTutor::tutor_host_time() {
    return m_desktop.game_time();
}

void DesktopTutor::pause_tutor_game() {
    m_desktop.pause();
}

void DesktopTutor::resume_tutor_game() {
    m_desktop.resume();
}

bool DesktopTutor::tutor_player_has_control() {
    return m_desktop.player_has_control();
}

logic::Game* DesktopTutor::tutor_game() {
    return &m_desktop.game();
}

GameDesktop* DesktopTutor::tutor_desktop() {
    return &m_desktop;
}

Lighting* DesktopTutor::tutor_lighting() {
    return &m_desktop.lighting();
}

} // namespace tarvo::game::gui
