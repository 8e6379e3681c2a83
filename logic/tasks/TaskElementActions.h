#pragma once
// What the player would have to do, with the objects in the level now, to complete a task
// element: the ways (each a set of takes, clicks and moves), the hint chosen from them, the
// takeable-state question asked before every take, the debug completion of one element and the
// debug check of a whole level.
#include "base/config/ConfigValues.h"
#include "base/util/StrDup.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

class Game;
class MaterialObj;
class TaskElementBase;
class TaskElementCompoundComplete;
class TaskElementManagerBase;
class TaskElementPlaceObjects;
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

// The compound object of a compound-complete element and, per part of its presentation, the
// object whose reaction (by index in its data's reactions, state after state) sets the part;
// empty for a part already set. No compound object when some missing part has no source.
struct CompoundPartSources {
    boost::shared_ptr<MaterialObj> compound_obj;
    std::vector<std::pair<boost::shared_ptr<MaterialObj>, std::int32_t>> parts;
};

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

CompoundPartSources compound_part_sources(const Game& game,
                                          const TaskElementCompoundComplete& element);
// The objects to move, in item order; missing ones are logged and left out.
std::vector<boost::shared_ptr<MaterialObj>>
place_objects_moving_objs(const Game& game, const TaskElementPlaceObjects& element);
// (appearing object, moving object) of one item, each empty when not found.
std::pair<boost::shared_ptr<MaterialObj>, boost::shared_ptr<MaterialObj>>
find_place_item_objs(const Game& game, const std::pair<BasicStrDup<char>, BasicStrDup<char>>& item);
// The first object whose current presentation is that id; empty also for an id the
// catalogue does not know.
boost::shared_ptr<MaterialObj> find_obj_showing_presentation(const Game& game,
                                                             BasicStrDup<char> presentation_id);
// A compound-complete element in one of the list's output groups waits for the object's
// current presentation; false for no list.
bool is_compound_obj_of_task(const TaskList* list, const MaterialObj& obj);

// A compound shown incomplete is not; otherwise the subscribers of query 7 decide.
bool is_obj_in_takeable_state(MaterialObj& obj);

// Development switch, read by the task-list displays: a click on an element's line completes it
// through complete_task_element_by_click.
extern popcap::ConfigValueReadOnly<bool> config_complete_task_element_by_click;

// The manager that should receive a take of the object for that element: the element's own, or
// for a group the first live sub-element manager whose element the object serves.
boost::shared_ptr<TaskElementManagerBase> manager_for_obj(const TaskList& list, int index,
                                                          const MaterialObj& obj);

// Completes the element as the player would, with the objects in their current states: takes
// the objects of its first way; a click or a move is left to the developer, with a log record.
void complete_task_element_by_click(Game& game, const TaskList& list, int index);

// The debug check of the level, once per level while "debug/@check_level_complete_ability" is
// set: every object of every way must show enough take points under the object map. Runs again
// in a later frame while some shape has no picture yet; the result goes to a message box, then
// the mission completes.
void check_complete_ability(Game& game);

} // namespace tarvo::game::logic
