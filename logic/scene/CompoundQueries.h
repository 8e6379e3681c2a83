#pragma once
// The questions several places ask about a scene object's current presentation: its title
// key, whether it is a compound presentation, whether the compound is complete, and whether a
// part may be set into it at all.
#include "logic/game/GameCallbacks.h"

#include <string>

namespace tarvo::game::logic {

class MaterialObj;

std::string obj_title_key(const MaterialObj& obj);
bool is_obj_out_compound(const MaterialObj& obj);
// Every part set; a compound without parts is complete.
bool is_obj_compound_complete(const MaterialObj& obj);
bool is_obj_not_compound_or_complete(const MaterialObj& obj);
// With the common skin's "menu/game" "allow_compound_set_part_only_for_task_elements" on, only
// objects a compound-complete task element waits for (asked of the task list) take parts.
bool compound_set_part_allowed(const GameCompoundTaskQuery& task_list, const MaterialObj* obj);

} // namespace tarvo::game::logic
