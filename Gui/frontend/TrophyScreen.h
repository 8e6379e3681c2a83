#pragma once
// The trophy room, so far the part its tutor needs: the room in one of its two modes, with
// its lesson taught while the player browses the room as the campaign's hub.
#include "Gui/screens/BasicScreen.h"
#include "Gui/tutor/TutorLessonsManager.h"

#include <cstdint>
#include <memory>

namespace tarvo::game::gui {

class TrophyScreen : public BasicScreen, public TutorHost {
public:
    enum Mode : std::int32_t {
        // Only to look at the trophies bought.
        mode_view = 0,
        // The campaign's hub: levels start here and trophies are bought.
        mode_campaign = 1,
    };

    TrophyScreen(popcap::ScreenSystem* system, Mode mode);
    ~TrophyScreen() override;

    Mode mode() const;
    TutorLessonsManager& tutor();

    // The tutor runs in the campaign mode.
    void on_calculate(float dt) override;

    // TutorHost: the room's lesson set, taught over the room while it is a live screen.
    TutorLessonList create_tutor_lessons(TutorLessonsManager& manager) override;
    screens::Screen* tutor_lessons_screen() override;
    popcap::Control* tutor_control() override;
    TrophyScreen* tutor_trophy_screen() override { return this; }

private:
    Mode m_mode;
    std::unique_ptr<TutorLessonsManager> m_tutor;
};

} // namespace tarvo::game::gui
