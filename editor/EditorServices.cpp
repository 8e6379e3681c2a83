#include "editor/EditorInterface.h"

namespace tarvo::game::gui {

bool EditorInterface::is_title_object(const std::string& /*name*/) const {
    return false;
}

bool EditorInterface::mini_game_exists(const std::string& /*path*/) const {
    return false;
}

StrDup intern_string(const std::string& /*text*/) {
    return {};
}

void add_obj_state(boost::shared_ptr<logic::ObjData> /*obj_data*/) {
}

void remove_last_obj_state(boost::shared_ptr<logic::ObjData> /*obj_data*/) {
}

void add_reaction(logic::ObjData::State& /*state*/) {
}

void remove_last_reaction(logic::ObjData::State& /*state*/) {
}

void set_reaction_event(logic::ObjReaction& /*reaction*/, logic::ObjEventId /*event*/) {
}

void set_reaction_action(logic::ObjReaction& /*reaction*/, logic::ObjActionId /*action*/) {
}

bool pair_less(const std::pair<std::string, std::string>& /*a*/, const std::pair<std::string, std::string>& /*b*/) {
    return false;
}

} // namespace tarvo::game::gui
