#pragma once
// The level's tutor: the game desktop as the host of a lessons manager, with the level's
// lesson set. Lessons reach the desktop through `TutorLessonsManager::desktop`.
#include "Gui/tutor/TutorLessonsManager.h"

#include <memory>

namespace tarvo::game::gui {

class GameDesktop;

class DesktopTutor : public TutorHost {
public:
    // The lessons are made and attached here: the desktop must be whole.
    explicit DesktopTutor(GameDesktop& desktop);
    ~DesktopTutor() override;

    TutorLessonsManager& manager();
    // Once per frame: the manager teaches only while the level plays, outside the edit mode,
    // without "debug/@check_level_complete_ability", and while no object is on its way.
    void update(bool playing);

    TutorLessonList create_tutor_lessons(TutorLessonsManager& manager) override;
    // The live game screen whose desktop this is.
    screens::Screen* tutor_lessons_screen() override;
    popcap::Control* tutor_control() override;
    float tutor_host_time() override;
    void pause_tutor_game() override;
    void resume_tutor_game() override;
    bool tutor_player_has_control() override;
    logic::Game* tutor_game() override;
    GameDesktop* tutor_desktop() override;
    Lighting* tutor_lighting() override;

private:
    GameDesktop& m_desktop;
    std::unique_ptr<TutorLessonsManager> m_manager;
};

} // namespace tarvo::game::gui
