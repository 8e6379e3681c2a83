/*
 * Small helpers for the editor's dialogs: lookups in the play entries and the mini-game settings,
 * and edits to an object's states and their reactions. The lookups change nothing, while the edits
 * work directly on the data passed in. Choosing an event or action kind also replaces its data, so
 * the two stay matched.
 */
#include "editor/EditorServices.h"

#include "Gui/minigame/MiniGamesSettings.h"
#include "base/xml/XmlValues.h"
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/tasks/TaskElementBase.h"

namespace tarvo::game::gui {

namespace {

// A by-title element is named by its title key, any other by its id.
std::string element_name(const logic::TaskElementBase& element) {
    if (const auto* by_title = dynamic_cast<const logic::TaskElementObjByTitle*>(&element))
        return by_title->title_key;
    return element.id.str();
}

// The element's name, or for a group one of its elements' names (the group's alternatives).
bool element_matches(const logic::TaskElementBase& element, const std::string& name) {
    if (element_name(element) == name)
        return true;
    if (const auto* group = dynamic_cast<const logic::TaskElementGroupElements*>(&element))
        for (const boost::shared_ptr<logic::TaskElementBase>& alternative : group->elements)
            if (alternative && element_name(*alternative) == name)
                return true;
    return false;
}

} // namespace

// True when all play entries are of the titles kind and each lists the name. One entry of another
// kind, or one without the name, is enough for false.
bool is_title_object(const logic::Game& game, const std::string& name) {
    const std::vector<logic::PlayParams>& entries = game.level_marking_data().m_play_params;
    for (const logic::PlayParams& entry : entries) {
        const auto* titles =
            dynamic_cast<const logic::NecessaryObjectsTitles*>(entry.necessary_objects.get());
        if (!titles)
            return false;
        bool listed = false;
        for (const logic::TaskElementPtr& element : titles->task_elements())
            if (element && element_matches(*element, name)) {
                listed = true;
                break;
            }
        if (!listed)
            return false;
    }
    // With no entries the loop refuses nothing, so the empty case is turned into false here.
    return !entries.empty();
}

// The keys are sorted, so the first one not less than the prefix starts with it if any key does.
// For the path "a/b" the prefix is "a/b/@", which "a/b/@x" meets and "a/bc/@x" does not.
bool mini_game_exists(const std::string& path) {
    const std::string prefix = path + "/@";
    const popcap::XmlValues::Map& values = mini_games_settings_tree().values();
    const auto it = values.lower_bound(prefix);
    return it != values.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

StrDup intern_string(const std::string& text) {
    return StrDup(text);
}

void add_obj_state(boost::shared_ptr<logic::ObjData> obj_data) {
    if (obj_data)
        obj_data->states.emplace_back();
}

// A null object or an empty list is left as it is, since pop_back on an empty container is
// undefined.
void remove_last_obj_state(boost::shared_ptr<logic::ObjData> obj_data) {
    if (obj_data && !obj_data->states.empty())
        obj_data->states.pop_back();
}

void add_reaction(logic::ObjData::State& state) {
    state.reactions.emplace_back();
}

void remove_last_reaction(logic::ObjData::State& state) {
    if (!state.reactions.empty())
        state.reactions.pop_back();
}

// Data of the former event is dropped, even when the same event is chosen again.
void set_reaction_event(logic::ObjReaction& reaction, logic::ObjEventId event) {
    reaction.event.type = event;
    reaction.event.m_data = logic::make_event_data(event);
}

void set_reaction_action(logic::ObjReaction& reaction, logic::ObjActionId action) {
    reaction.action.type = action;
    reaction.action.m_data = logic::make_action_data(action);
}

// Orders by the first string, then by the second: ("a", "z") comes before ("b", "a"). Equal pairs
// give false both ways, as sorting requires.
bool pair_less(const std::pair<std::string, std::string>& a,
               const std::pair<std::string, std::string>& b) {
    const int first = a.first.compare(b.first);
    return first < 0 || (first == 0 && a.second.compare(b.second) < 0);
}

} // namespace tarvo::game::gui
