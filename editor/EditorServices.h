#pragma once
// The level editor dialog's free services: the questions it asks about the level and the mini
// games, and the catalogue entries' states and reactions it adds and takes away.
#include "base/util/StrDup.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjEvents.h"
#include "logic/objects/ObjReaction.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>

namespace tarvo::game::logic {
class Game;
}

namespace tarvo::game::gui {

// The object is named by every task list of the level's play parameters, by its title key or
// id, or as one of a group's alternatives.
bool is_title_object(const logic::Game& game, const std::string& name);
// The mini-games settings hold values under the path.
bool mini_game_exists(const std::string& path);
StrDup intern_string(const std::string& text);
void add_obj_state(boost::shared_ptr<logic::ObjData> obj_data);
void remove_last_obj_state(boost::shared_ptr<logic::ObjData> obj_data);
void add_reaction(logic::ObjData::State& state);
void remove_last_reaction(logic::ObjData::State& state);
void set_reaction_event(logic::ObjReaction& reaction, logic::ObjEventId event);
void set_reaction_action(logic::ObjReaction& reaction, logic::ObjActionId action);
// By the first text, then the second, byte-wise.
bool pair_less(const std::pair<std::string, std::string>& a,
               const std::pair<std::string, std::string>& b);

} // namespace tarvo::game::gui
