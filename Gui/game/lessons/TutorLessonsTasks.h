#pragma once
// The level lessons on the task list: the list of each play mode, the hint picture of a task
// box, and the boxes of compound and place-objects tasks.
#include "Gui/game/lessons/TutorLessonsCommon.h"
#include "Gui/tutor/TutorLesson.h"
#include "base/util/Math.h"
#include "logic/game/GamePacketClient.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <limits>

namespace tarvo::game::logic {
struct TooltipInterface;
struct TooltipManagerInterface;
} // namespace tarvo::game::logic

namespace tarvo::game {

namespace gui {
class TutorLessonSet;
}

// The lessons on the task list, the hint button, the clock, the score and the candle puzzle's
// objects, each at its place in the level's set.
void add_task_tutor_lessons(gui::TutorLessonSet& set);

// The task list of one play mode (ids 1 to 4: by title, pairs, differences, by image), shown
// "time_to_teach" after the level starts and learned at the first take in that mode.
class TutorLesson_TasksList : public TutorLessonGameBasic {
public:
    explicit TutorLesson_TasksList(std::int32_t id);
    ~TutorLesson_TasksList() override;
    void attach() override;
    TutorTooltips collect_regions() override;

    // 1 -> 0 (by title) ... 5 -> 4 (by keys); -1 for any other id.
    static std::int32_t play_mode_of(std::int32_t id);
    // "menu/tutor/" and the mode's word.
    static std::string text_key(std::int32_t play_mode);
    std::int32_t play_mode() const { return m_play_mode; }

private:
    std::int32_t m_play_mode;
    logic::GamePacketClient m_client;
    float m_due_time = 0;
    gui::LessonLife m_life;
};

// The hint picture of a task box: as soon as the pointer rests on a box, else
// "time_to_teach" into the level (again after each take).
class TutorLesson_TaskElementHintImage : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 41;
    static const char* const skin_node;
    TutorLesson_TaskElementHintImage();
    ~TutorLesson_TaskElementHintImage() override;
    void attach() override;
    TutorTooltips collect_regions() override;

private:
    logic::GamePacketClient m_client;
    float m_due_time;
    gui::LessonLife m_life;
};

// A compound task's box, once it has faded in.
class TutorLesson_TaskElementCompoundComplete : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 45;
    TutorLesson_TaskElementCompoundComplete();
    ~TutorLesson_TaskElementCompoundComplete() override;
    void attach() override;
    TutorTooltips collect_regions() override;

private:
    logic::GamePacketClient m_client;
    float m_due_time = std::numeric_limits<float>::infinity();
    std::int32_t m_element_index = -1;
    gui::LessonLife m_life;
};

// A place-objects task: small in-game tooltips while the pointer rests on its box, and once
// per level (unless such a tooltip has ended) the overlay pointing at the box and at the
// place of its first object. Learned when an object is put in place.
class TutorLesson_TaskElementPlaceObjects : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 46;
    static const char* const skin_node;
    TutorLesson_TaskElementPlaceObjects();
    ~TutorLesson_TaskElementPlaceObjects() override;
    void attach() override;
    TutorTooltips collect_regions() override;

    bool hover_alive() const;
    bool main_closed() const { return m_main_closed; }

private:
    void show_hover(int element_index);
    TutorTooltips main_lesson();

    logic::GamePacketClient m_client;
    boost::shared_ptr<logic::TooltipManagerInterface> m_expiry_handler;
    boost::weak_ptr<logic::TooltipInterface> m_hover_text_hide;
    boost::weak_ptr<logic::TooltipInterface> m_hover_contour_hide;
    math::Vector2<float> m_hover_mouse;
    bool m_main_closed = false;
    float m_due_time = std::numeric_limits<float>::infinity();
    std::int32_t m_element_index = -1;
    gui::LessonLife m_life;
};

} // namespace tarvo::game
