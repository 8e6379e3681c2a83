#pragma once
// The trophy room's one lesson: on the first visit a box in the middle of the room tells what
// the room is for; once it is closed the player has learned it.
#include "Gui/tutor/TutorLesson.h"

#include <string>

namespace tarvo::game {

class TutorLesson_TrophyRoom : public TutorLesson {
public:
    static constexpr std::int32_t lesson_id = 32;

    TutorLesson_TrophyRoom();

    // At every poll: nothing else makes it wait.
    TutorTooltips collect_regions() override;
    // "menu/tutor/TutorLesson_TrophyRoom" of the language skin.
    virtual std::wstring tooltip_text();
    // The box centred in the room, learned when it closes.
    virtual TutorTooltips regions_without_dark();
};

} // namespace tarvo::game
