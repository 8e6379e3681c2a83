#pragma once
// What the level lessons on the task list, the hint, the clock, the score and the scene's
// objects share: the level they teach on, their skin values, the regions they leave undimmed
// and the place of a task box on the screen.
#include "Gui/tutor/TutorLesson.h"
#include "Gui/tutor/TutorTooltip.h"
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace tarvo::game::logic {
class Game;
}

namespace tarvo::game::gui {

class GameDesktop;
class Interface;
class TaskListInterface;

// The game desktop the lesson's manager serves; null outside a level.
GameDesktop* lesson_desktop(const TutorLesson& lesson);
// The level's running time; 0 outside a level.
float lesson_now(const TutorLesson& lesson);
// The desktop's heads-up interface; null before it exists.
Interface* lesson_hud(const TutorLesson& lesson);
// The language skin's text of the key (the key itself when missing).
std::wstring lesson_text(const std::string& key);
// The common skin's number of the lesson's node, else the default.
float lesson_float(const std::string& node, const char* attr, float default_value);
// A region at the common skin's position of the node, with the language skin's picture; a
// missing picture gives a region without a cut-out.
TutorRegion skin_region(const std::string& node, const std::string& image);

// The centre of the task box showing the element, and the task-box region about it; false
// when no box shows the element.
bool task_box_target(TaskListInterface& panel, int element_index, math::Point2<int>& target,
                     TutorRegion& region);

// A close action that does nothing once its lesson has gone: the overlay may hold a tooltip
// longer than the level holds the lesson.
class LessonLife {
public:
    LessonLife() : m_token(boost::shared_ptr<int>(new int(0))) {}
    boost::function<void()> guard(const boost::function<void()>& action) const;

private:
    boost::shared_ptr<int> m_token;
};

} // namespace tarvo::game::gui
