#include "Gui/frontend/TrophyScreen.h"

#include "Gui/frontend/TutorLessonTrophyRoom.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/TutorHostScreen.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

TrophyScreen::TrophyScreen(popcap::ScreenSystem* system, Mode mode)
    : BasicScreen(system, "menu/trophy-room"), m_mode(mode) {
    m_tutor = std::make_unique<TutorLessonsManager>(session_controller_of(system), this);
}

TrophyScreen::~TrophyScreen() {
    m_tutor.reset();
}

TrophyScreen::Mode TrophyScreen::mode() const {
    return m_mode;
}

TutorLessonsManager& TrophyScreen::tutor() {
    return *m_tutor;
}

void TrophyScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    if (m_mode == mode_campaign && m_tutor)
        m_tutor->update();
}

TutorLessonList TrophyScreen::create_tutor_lessons(TutorLessonsManager&) {
    return {boost::make_shared<TutorLesson_TrophyRoom>()};
}

screens::Screen* TrophyScreen::tutor_lessons_screen() {
    return live_tutor_screen(*this);
}

popcap::Control* TrophyScreen::tutor_control() {
    return control();
}

} // namespace tarvo::game::gui
