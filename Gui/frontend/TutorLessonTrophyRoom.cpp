/*
 * Builds one centred tooltip over the tutor's control, taking its text from the language skin.
 * Without a manager or a control it returns an empty list and marks nothing as learned, so a later
 * poll can try again.
 */
#include "Gui/frontend/TutorLessonTrophyRoom.h"

#include "Gui/tutor/TutorLessonsManager.h"
#include "Gui/tutor/TutorTooltip.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"

namespace tarvo::game {

TutorLesson_TrophyRoom::TutorLesson_TrophyRoom() : TutorLesson(lesson_id) {}

TutorTooltips TutorLesson_TrophyRoom::collect_regions() {
    return regions_without_dark();
}

std::wstring TutorLesson_TrophyRoom::tooltip_text() {
    popcap::Skin* language = popcap::skin();
    const char* const key = "menu/tutor/TutorLesson_TrophyRoom";
    return language ? language->text(key) : std::wstring(L"menu/tutor/TutorLesson_TrophyRoom");
}

TutorTooltips TutorLesson_TrophyRoom::regions_without_dark() {
    gui::TutorLessonsManager* tutor = manager();
    popcap::Control* room = tutor ? tutor->control() : nullptr;
    if (!room)
        return {};
    const TutorTooltipPtr tooltip =
        gui::make_centered_tooltip(tooltip_text(), gui::control_rect(*room), gui::close_self);
    // The callback keeps this lesson as a plain pointer, so the lesson has to outlive the tooltip.
    tooltip->set_on_close([this] { mark_learned(); });
    tooltip->pause_game_while_shown(tutor);
    return {tooltip};
}

} // namespace tarvo::game
