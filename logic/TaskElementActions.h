#pragma once
// What the player would have to do, with the objects in the level now, to complete a task
// element: the ways (each a set of takes, clicks and moves), the hint chosen from them, the
// takeable-state question asked before every take, and the debug check of a whole level.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tarvo::game::logic {

class Game;
class MaterialObj;
class TaskElementBase;
class TaskList;

struct TaskElementAction {
    enum Type { take = 0, click = 1, move = 2 };
    boost::shared_ptr<MaterialObj> obj;
    std::int32_t type = take;
};
// All of them together complete the element once.
using TaskElementActionSet = std::vector<TaskElementAction>;
// Alternative ways; empty when the element cannot be completed with the objects present.
using TaskElementActions = std::vector<TaskElementActionSet>;

enum HintChoiceMode { hint_first_action = 0, hint_whole_way = 1, hint_nothing = 2 };

// With current_only false an object also counts when another of its states would fit.
TaskElementActions task_element_actions(Game& game, const TaskElementBase& element,
                                        bool current_only);
TaskElementActions task_list_element_actions(Game& game, const TaskList& list, int index,
                                             bool current_only);
// The task list's check at level creation: some way exists, in any state.
bool task_list_element_completable(Game& game, TaskList& list, int index);

int hint_choice_mode(const TaskElementBase& element);
int task_list_hint_choice_mode(Game& game, const TaskList& list, int index);
// One way at random; by the mode its first action, all of it, or nothing.
TaskElementActionSet choose_hint_actions(const TaskElementActions& ways, int mode);
TaskElementActionSet task_element_hint_actions(Game& game, const TaskElementBase& element);
TaskElementActionSet task_list_element_hint_actions(Game& game, const TaskList& list, int index);

// A compound shown incomplete is not; otherwise the subscribers of query 7 decide.
bool is_obj_in_takeable_state(MaterialObj& obj);

// The debug check of the level, once per level while "debug/@check_level_complete_ability" is
// set: every object of every way must show enough take points under the object map. Runs again
// in a later frame while some shape has no picture yet; the result goes to a message box, then
// the mission completes.
void check_complete_ability(Game& game);

} // namespace tarvo::game::logic
