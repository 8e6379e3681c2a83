/*
 * Works out which takes, clicks or moves would fulfil a task element, and puts the answer to use.
 * The result is a list of alternative ways, each a set of actions that belong together; an empty
 * list means no way was found. task_list_element_actions chooses a search by the list's type and,
 * for type 0, hands over to task_element_actions, which chooses by the element's type. Hints,
 * completion by click and the debug check of a whole level start from these ways. current_only
 * limits title, image and key elements to the pictures shown now.
 */
#include "logic/tasks/TaskElementActions.h"

#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "base/util/Text.h"
#include "logic/game/Game.h"
#include "logic/modes/ModeSearchDifferences.h"
#include "logic/modes/ModeSearchPairs.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjEvents.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagers.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TasksListGroups.h"
#include "logic/tasks/TasksListImages.h"
#include "logic/tasks/TasksListPairs.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Random.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

// Has external linkage, unlike the two settings below, which are private to this source.
popcap::ConfigValueReadOnly<bool>
    config_complete_task_element_by_click("debug/@complete_task_element_by_click", false);

namespace {

popcap::ConfigValueReadOnly<bool>
    config_check_level_complete_ability("debug/@check_level_complete_ability", false);
popcap::ConfigValueReadOnly<std::uint32_t> config_check_level_complete_ability_pixels_for_take_min(
    "debug/@check_level_complete_ability_pixels_for_take_min", 10);

using MaterialObjPtr = boost::shared_ptr<MaterialObj>;
using Objs = std::vector<MaterialObjPtr>;

// The level's material objects in list order.
Objs material_objs(const Game& game) {
    // Objects of other classes fail the cast and are left out. The pointers share ownership, so
    // the objects stay alive as long as the result is held.
    Objs res;
    for (const Game::ObjPtr& o : game.objs())
        if (MaterialObjPtr obj = boost::dynamic_pointer_cast<MaterialObj>(o))
            res.push_back(obj);
    return res;
}

TaskElementAction make_action(const MaterialObjPtr& obj, std::int32_t type) {
    TaskElementAction action;
    action.obj = obj;
    action.type = type;
    return action;
}

TaskElementActionSet one_action(const MaterialObjPtr& obj, std::int32_t type) {
    return TaskElementActionSet{make_action(obj, type)};
}

// One way per fitting object, taking it.
template <class Fits> TaskElementActions take_each(const Game& game, Fits fits) {
    // Each fitting object becomes a way of its own: three fitting objects give three alternatives
    // of one action, not one way of three.
    TaskElementActions ways;
    for (const MaterialObjPtr& obj : material_objs(game))
        if (fits(*obj))
            ways.push_back(one_action(obj, TaskElementAction::take));
    return ways;
}

// Goes by the presentation shown now, so the key can differ from those of the object's other
// presentations.
std::string curr_title_key(const Game& game, const MaterialObj& obj) {
    return presentation_title_key(game.objs_data_manager(), obj.presentation_curr_name()).str();
}

bool curr_has_keys(const Game& game, const MaterialObj& obj, const KeysHolder& keys) {
    const ObjsDataManager::PresentationPtr p =
        game.objs_data_manager().presentation_data(obj.presentation_curr_name());
    // A presentation unknown to the manager does not fit, whatever the keys.
    return p && p->keys.contains_all(keys);
}

// The game's texts are windows-1251 for the message box.
std::string ansi(const char* utf8) {
    std::wstring wide;
    to_wide(utf8, -1, wide, code_page_utf8);
    return to_narrow(wide);
}

// Unlike the title and image searches, this gives a single way holding num takes, because the
// element asks for several objects together.
TaskElementActions keys_actions(const Game& game, const TaskElementObjsByKeys& element,
                                bool current_only) {
    const ObjsDataManager& manager = game.objs_data_manager();
    Objs fitting;
    for (const MaterialObjPtr& obj : material_objs(game)) {
        const ObjData* data = obj->obj_data();
        // The picture shown now is tried first; the object's other presentations count only when
        // current_only is off and it has data.
        if (curr_has_keys(game, *obj, element.keys) ||
            (!current_only && data && has_presentation_with_keys(manager, *data, element.keys)))
            fitting.push_back(obj);
    }
    // The sign is tested before the cast, which would turn -1 into a huge number. With num 3 and
    // two fitting objects there is no way; with num 0 the result is one way without actions, which
    // is not the same as an empty list.
    if (element.num < 0 || fitting.size() < std::size_t(element.num)) {
        lib::soft_check("task_element_actions.size() >= task_element_.num");
        return TaskElementActions();
    }
    // num of them at random, without repetition.
    TaskElementActionSet way;
    for (std::int32_t k = 0; k < element.num; ++k) {
        // The cast to unsigned keeps a negative random value from giving a negative index. The
        // divisor is never zero: the size starts at num or more and drops by one a round, so with
        // num 3 and three objects it is 3, 2, 1.
        const std::size_t pick = std::size_t(unsigned(os::rand())) % fitting.size();
        way.push_back(make_action(fitting[pick], TaskElementAction::take));
        // The last object fills the gap and the tail is dropped, which prevents repeats without
        // shifting the rest. From A B C D with pick 1, A D C remain.
        fitting[pick] = fitting.back();
        fitting.pop_back();
    }
    return TaskElementActions{way};
}

TaskElementActions place_objects_actions(const Game& game, const TaskElementPlaceObjects& element) {
    // The moves go into one way, since the items are parts of one element and not alternatives. An
    // object that cannot be found is left out by place_objects_moving_objs, which reports it.
    TaskElementActionSet way;
    for (const MaterialObjPtr& obj : place_objects_moving_objs(game, element))
        way.push_back(make_action(obj, TaskElementAction::move));
    if (way.empty()) {
        lib::soft_check("!task_element_actions.empty()");
        return TaskElementActions();
    }
    return TaskElementActions{way};
}

TaskElementActions compound_actions(const Game& game, const TaskElementCompoundComplete& element) {
    const CompoundPartSources sources = compound_part_sources(game, element);
    if (!sources.compound_obj)
        return TaskElementActions();
    TaskElementActionSet way;
    // Parts already set have no object in their entry and need no click, so the way holds just the
    // missing ones. If none is missing, the result is an empty list.
    for (const auto& part : sources.parts)
        if (part.first)
            way.push_back(make_action(part.first, TaskElementAction::click));
    return way.empty() ? TaskElementActions() : TaskElementActions{way};
}

TaskElementActions group_actions(Game& game, const TaskElementGroupElements& element,
                                 bool current_only) {
    TaskElementActionSet combined;
    for (const boost::shared_ptr<TaskElementBase>& sub : element.elements) {
        if (!sub)
            continue;
        // This calls back into the dispatcher, so a group inside a group is flattened into the
        // same set.
        const TaskElementActions ways = task_element_actions(game, *sub, current_only);
        if (ways.size() > 1)
            soft_check("Для элемента TaskElementGroupElements (" + element.dump() +
                       " )\n, element ( " + sub->dump() +
                       " )\n несколько вариантов выполнения.\nСейчас такая ситуация не "
                       "поддержана");
        // The first way of each sub-element is used and any further ones are only reported. A
        // sub-element without a way adds nothing, so the combined set may cover just part of the
        // group.
        if (!ways.empty())
            combined.insert(combined.end(), ways.front().begin(), ways.front().end());
    }
    return combined.empty() ? TaskElementActions() : TaskElementActions{combined};
}

TaskElementActions pairs_actions(const Game& game, const TasksListPairs& list, int index) {
    TaskElementActions ways;
    const Objs objs = material_objs(game);
    auto pair_way = [](const MaterialObjPtr& a, const MaterialObjPtr& b) {
        return TaskElementActionSet{make_action(a, TaskElementAction::take),
                                    make_action(b, TaskElementAction::take)};
    };
    // In title mode the index selects a title, and the first two objects in list order that show
    // it form the only way.
    if (list.task_mode() == search_pairs_task_mode_titles) {
        if (!(index >= 0 && std::size_t(index) < list.titles().size())) {
            lib::soft_check("element_index < tasks_list.titles().size()");
            return ways;
        }
        Objs fitting;
        for (const MaterialObjPtr& obj : objs)
            if (curr_title_key(game, *obj) == list.titles()[std::size_t(index)])
                fitting.push_back(obj);
        if (fitting.size() >= 2)
            ways.push_back(pair_way(fitting[0], fitting[1]));
    } else if (list.task_mode() == search_pairs_task_mode_num) {
        // In this mode the index plays no part, and the pairs found are offered as alternatives.
        // The inner loop starts after a, so a pair is met once, from its earlier member.
        for (std::size_t a = 0; a < objs.size(); ++a) {
            Objs partners;
            for (std::size_t b = a + 1; b < objs.size(); ++b)
                if (is_pair(objs[a].get(), objs[b].get(), list.task_mode())) {
                    // Both members are added for each match, so one partner gives two entries. If
                    // A matches B and C the list is A B A C: its size of 4 is reported, and the
                    // way made is still A with B.
                    partners.push_back(objs[a]);
                    partners.push_back(objs[b]);
                }
            if (partners.size() >= 2) {
                if (partners.size() != 2)
                    lib::soft_check("objs.size() == 2");
                ways.push_back(pair_way(partners[0], partners[1]));
            }
        }
    }
    return ways;
}

// An object with no twin of the same name at the same place in the other window.
TaskElementActions differences_actions(const Game& game) {
    // One take per difference is what the ways below express, so the mode's setting has to agree
    // with that.
    if (!ModeSearchDifferences::take_one_obj_if_two_difference())
        lib::soft_check("ModeSearchDifferences::take_one_obj_if_two_difference()");
    TaskElementActions ways;
    for (const MaterialObjPtr& obj : material_objs(game)) {
        if (game.windows().size() != 2)
            lib::soft_check("game.windows().size() == 2");
        // The windows are numbered 0 and 1, so 1 minus the index is the other one. This is why the
        // check above wants exactly two windows.
        if (!has_twin_in_window(game, 1 - obj->placement().window_index, obj->placement(),
                                obj->obj_data_id()))
            ways.push_back(one_action(obj, TaskElementAction::take));
    }
    return ways;
}

} // namespace

TaskElementActions task_element_actions(Game& game, const TaskElementBase& element,
                                        bool current_only) {
    const ObjsDataManager& manager = game.objs_data_manager();
    // The static casts below need type to agree with the element's real class, as nothing tests it
    // at run time. A new kind needs its own case here, or it ends in the default with no ways.
    switch (element.type) {
    case task_element_obj_by_title: {
        const auto& e = static_cast<const TaskElementObjByTitle&>(element);
        // With current_only off, an object also fits if another of its presentations has the
        // title, even though the player cannot see it yet.
        return take_each(game, [&](const MaterialObj& obj) {
            const ObjData* data = obj.obj_data();
            return curr_title_key(game, obj) == e.title_key ||
                   (!current_only && data &&
                    has_presentation_with_title_key(manager, *data, e.title_key));
        });
    }
    case task_element_obj_by_image: {
        const auto& e = static_cast<const TaskElementObjByImage&>(element);
        return take_each(game, [&](const MaterialObj& obj) {
            const ObjData* data = obj.obj_data();
            return obj.presentation_curr_name() == e.presentation_data_id ||
                   (!current_only && data && has_presentation(*data, e.presentation_data_id));
        });
    }
    case task_element_objs_by_keys:
        return keys_actions(game, static_cast<const TaskElementObjsByKeys&>(element), current_only);
    case task_element_compound_complete:
        return compound_actions(game, static_cast<const TaskElementCompoundComplete&>(element));
    case task_element_place_objects:
        return place_objects_actions(game, static_cast<const TaskElementPlaceObjects&>(element));
    case task_element_group_elements:
        return group_actions(game, static_cast<const TaskElementGroupElements&>(element),
                             current_only);
    // The object is looked up by its data id and a click is expected to change its state;
    // current_only has no influence on this case.
    case task_element_change_obj_state: {
        const auto& e = static_cast<const TaskElementChangeObjState&>(element);
        const MaterialObjPtr obj = find_obj_by_name(game, e.obj_data_id);
        if (!obj) {
            lib::soft_check("obj");
            return TaskElementActions();
        }
        return TaskElementActions{one_action(obj, TaskElementAction::click)};
    }
    default:
        lib::soft_check("Wrong task_element.type");
        return TaskElementActions();
    }
}

TaskElementActions task_list_element_actions(Game& game, const TaskList& list, int index,
                                             bool current_only) {
    // The numbers are the values of list.type(): 0 holds task elements, 1 pairs, 2 differences, 3
    // images and 4 groups. Other types give no ways and no report.
    switch (list.type()) {
    case 0: {
        // A negative index is caught before the cast and becomes a null element, so it takes the
        // same path as one for which the list has no element.
        const TaskElementPtr element =
            index >= 0 ? list.element(std::size_t(index)) : TaskElementPtr();
        if (!element) {
            lib::soft_check("element_index < elements.size()");
            return TaskElementActions();
        }
        return task_element_actions(game, *element, current_only);
    }
    case 1: {
        const auto* pairs = dynamic_cast<const TasksListPairs*>(&list);
        if (!pairs) {
            lib::soft_check("dynamic_cast<const TasksListPairs*>(&task_list)");
            return TaskElementActions();
        }
        return pairs_actions(game, *pairs, index);
    }
    // The index is not used: any difference left answers for any element of such a list.
    case 2:
        return differences_actions(game);
    case 3: {
        const auto* images = dynamic_cast<const TasksListImages*>(&list);
        if (!images) {
            lib::soft_check("dynamic_cast<const TasksListImages*>(&task_list)");
            return TaskElementActions();
        }
        if (!(index >= 0 && std::size_t(index) < images->items().size())) {
            lib::soft_check("element_index < items.size()");
            return TaskElementActions();
        }
        const BasicStrDup<char> name = images->items()[std::size_t(index)].presentation_name;
        // Only the picture shown now counts for this list type, whatever current_only says.
        return take_each(
            game, [&](const MaterialObj& obj) { return obj.presentation_curr_name() == name; });
    }
    case 4: {
        const auto* groups = dynamic_cast<const TasksListGroups*>(&list);
        if (!groups) {
            lib::soft_check("dynamic_cast<const TasksListGroups*>(&task_list)");
            return TaskElementActions();
        }
        if (!(index >= 0 && std::size_t(index) < groups->groups().size())) {
            lib::soft_check("element_index < tasks_list.groups().size()");
            return TaskElementActions();
        }
        const KeysHolder& keys = groups->group(std::size_t(index)).keys;
        return take_each(game, [&](const MaterialObj& obj) {
            // curr_has_keys would silently turn down an unknown presentation; testing it first
            // gets it reported. As with images, current_only is not consulted.
            if (!game.objs_data_manager().presentation_exists(obj.presentation_curr_name())) {
                lib::soft_check("presentation_data");
                return false;
            }
            return curr_has_keys(game, obj, keys);
        });
    }
    default:
        return TaskElementActions();
    }
}

CompoundPartSources compound_part_sources(const Game& game,
                                          const TaskElementCompoundComplete& element) {
    // Finds, for each part not yet set in the compound picture, an object with a reaction that
    // would set it. The result holds one entry per part: the object and its reaction's number, or
    // a null object for a part already set. A failed size check returns the compound object with
    // no parts, while the other failures return no compound object, so callers need to look at
    // both.
    CompoundPartSources res;
    const ObjsDataManager& manager = game.objs_data_manager();
    const BasicStrDup<char> presentation_data_id = element.presentation_data_id;
    const ObjsDataManager::PresentationPtr compound_presentation_data =
        manager.presentation_data(presentation_data_id);
    if (!compound_presentation_data)
        return res;
    res.compound_obj = find_obj_showing_presentation(game, presentation_data_id);
    if (!res.compound_obj) {
        soft_check("Не найден объект для task_element_compound_complete с "
                   "presentation_data_id = ",
                   presentation_data_id.str());
        return res;
    }
    const std::vector<bool>& bits =
        res.compound_obj->presentation_curr_stats().compound_parts_stats;
    const std::size_t parts_num = compound_presentation_data->compound_out_data.parts.size();
    // The bits and the parts share their index in the loop below, so their numbers must be equal
    // before it starts.
    if (bits.size() != parts_num) {
        lib::soft_check("presentation_stats.compound_parts_stats.size() == "
                        "compound_presentation_data->compound_out_data.parts.size()");
        return res;
    }
    res.parts.resize(parts_num);
    const Objs objs = material_objs(game);
    for (std::size_t h = 0; h < parts_num; ++h) {
        // A set part keeps its default entry, which is how callers tell it from one that needs a
        // click.
        if (bits[h])
            continue;
        bool found = false;
        for (const MaterialObjPtr& obj : objs) {
            const ObjsDataManager::ObjDataPtr data = manager.obj_data(obj->obj_data_id());
            if (!data)
                continue;
            // Counts reactions through all the states of the object, not within one state. If the
            // first state has 2 reactions and the second has 3, the second reaction of the second
            // state has index 3.
            std::int32_t reaction_index = 0;
            for (const ObjData::State& state : data->states) {
                for (const ObjReaction& reaction : state.reactions) {
                    // Other kinds of action give null here and are passed over, but they still add
                    // to the index.
                    const auto* set_part = dynamic_cast<const ObjActionDataCompoundSetPart*>(
                        reaction.action.m_data.get());
                    if (set_part &&
                        set_part->compound_obj_name == res.compound_obj->obj_data_id() &&
                        set_part->part_index == std::int32_t(h)) {
                        // The first match in object, state and reaction order is kept, and the
                        // found flag then ends all three loops.
                        res.parts[h] = std::make_pair(obj, reaction_index);
                        found = true;
                        break;
                    }
                    ++reaction_index;
                }
                if (found)
                    break;
            }
            if (found)
                break;
        }
        if (!found) {
            soft_check("Не найден объект который выставит для compound_out "
                       "presentation_data_id = ",
                       presentation_data_id.str(), " part_index = ", h);
            // One part without a source voids the whole answer, the compound object included, so
            // that a partial list is not mistaken for a way to finish.
            return CompoundPartSources();
        }
    }
    return res;
}

std::pair<boost::shared_ptr<MaterialObj>, boost::shared_ptr<MaterialObj>>
find_place_item_objs(const Game& game,
                     const std::pair<BasicStrDup<char>, BasicStrDup<char>>& item) {
    // Either half can be null when no object has that name. The second one is the object to be
    // moved.
    return std::make_pair(find_obj_by_name(game, item.first), find_obj_by_name(game, item.second));
}

std::vector<boost::shared_ptr<MaterialObj>>
place_objects_moving_objs(const Game& game, const TaskElementPlaceObjects& element) {
    std::vector<boost::shared_ptr<MaterialObj>> res;
    // Found objects keep the order of the items, but a missing one leaves no gap, so an index into
    // the result need not match an index into the items.
    for (const TaskElementPlaceObjects::Item& item : element.items) {
        const auto objs = find_place_item_objs(game, item);
        if (objs.second)
            res.push_back(objs.second);
        else
            lib::soft_check("objs.obj_moving");
    }
    if (res.size() != element.items.size())
        lib::soft_check("res.size() == task_element.items.size()");
    return res;
}

boost::shared_ptr<MaterialObj> find_obj_showing_presentation(const Game& game,
                                                             BasicStrDup<char> presentation_id) {
    if (!game.objs_data_manager().presentation_exists(presentation_id))
        return MaterialObjPtr();
    // Only the presentation shown now is compared; if several objects show it, the first in list
    // order is returned.
    for (const MaterialObjPtr& obj : material_objs(game))
        if (obj->presentation_curr_name() == presentation_id)
            return obj;
    return MaterialObjPtr();
}

bool is_compound_obj_of_task(const TaskList* list, const MaterialObj& obj) {
    if (!list)
        return false;
    const BasicStrDup<char> presentation = obj.presentation_curr_name();
    // Walks the list's output groups instead of all its elements, so an element outside those
    // groups does not count.
    for (std::size_t g = 0; g < TaskList::output_groups_num; ++g)
        for (std::uint32_t i : list->output_group(g)) {
            const TaskElementPtr element = list->element(i);
            if (!element || element->type != task_element_compound_complete)
                continue;
            const auto* compound = dynamic_cast<const TaskElementCompoundComplete*>(element.get());
            if (!compound) {
                lib::soft_check(
                    "dynamic_cast<const TaskElementCompoundComplete*>(task_element.get())");
                continue;
            }
            if (compound->presentation_data_id == presentation)
                return true;
        }
    return false;
}

bool task_list_element_completable(Game& game, TaskList& list, int index) {
    // Passes false, so an object that has to change its state first still makes the element
    // completable.
    return !task_list_element_actions(game, list, index, false).empty();
}

int hint_choice_mode(const TaskElementBase& element) {
    // Relies on the kinds being consecutive, from 0 to 6 at present. A kind added after
    // task_element_change_obj_state gets no hint until this bound moves with it.
    if (element.type >= task_element_obj_by_title && element.type <= task_element_change_obj_state)
        return hint_first_action;
    // Only the two marker values, -1 and 7, are reported; other unknown values quietly give no
    // hint.
    if (element.type == task_element_type_invalid || element.type == task_element_types_num)
        lib::soft_check("Wrong task_element.type");
    return hint_nothing;
}

int task_list_hint_choice_mode(Game&, const TaskList& list, int index) {
    switch (list.type()) {
    case 0: {
        const TaskElementPtr element =
            index >= 0 ? list.element(std::size_t(index)) : TaskElementPtr();
        if (!element) {
            lib::soft_check("task_element_id < elements.size()");
            return hint_nothing;
        }
        return hint_choice_mode(*element);
    }
    // A pair is hinted as a whole, both objects at once, while the types below point at a single
    // object.
    case 1:
        return hint_whole_way;
    case 2:
    case 3:
    case 4:
        return hint_first_action;
    case 5:
        lib::soft_check("Wrong task_list.type");
        return hint_nothing;
    default:
        return hint_nothing;
    }
}

TaskElementActionSet choose_hint_actions(const TaskElementActions& ways, int mode) {
    if (ways.empty())
        return TaskElementActionSet();
    // The early return above keeps the divisor from being zero, and the unsigned cast keeps the
    // index from being negative. Ways are picked at random, so repeated hints for one element may
    // differ.
    const TaskElementActionSet& way = ways[std::size_t(unsigned(os::rand())) % ways.size()];
    switch (mode) {
    case hint_first_action:
        // A way can be without actions even though the list has ways, for example for a keys
        // element with num 0; front() must not be called on it.
        if (way.empty()) {
            lib::soft_check("!actions.empty()");
            return TaskElementActionSet();
        }
        return TaskElementActionSet{way.front()};
    case hint_whole_way:
        return way;
    default:
        return TaskElementActionSet();
    }
}

TaskElementActionSet task_element_hint_actions(Game& game, const TaskElementBase& element) {
    // Passes true, so for title, image and key elements a hint points only at pictures shown at
    // this moment.
    return choose_hint_actions(task_element_actions(game, element, true),
                               hint_choice_mode(element));
}

TaskElementActionSet task_list_element_hint_actions(Game& game, const TaskList& list, int index) {
    return choose_hint_actions(task_list_element_actions(game, list, index, true),
                               task_list_hint_choice_mode(game, list, index));
}

bool is_obj_in_takeable_state(MaterialObj& obj) {
    ProfileScope scope("is_obj_in_takeable_state()");
    // The object's presentation is asked for only when it has a game; without one the compound
    // test is skipped and the check further down reports it.
    const boost::shared_ptr<PresentationData> presentation =
        obj.game() ? obj.presentation_data_curr() : boost::shared_ptr<PresentationData>();
    if (presentation && presentation->out_type == presentation_data::out_compound) {
        // A compound picture with even one part unset cannot be taken, and the game is not asked
        // in that case.
        for (bool set : obj.presentation_curr_stats().compound_parts_stats)
            if (!set)
                return false;
    }
    if (!obj.game()) {
        lib::soft_check("obj.game()");
        return true;
    }
    using Query = GameActionData_Value<std::pair<const MaterialObj*, bool>>;
    // The answer starts as true and a handler of the packet can clear it through the shared query.
    // If nobody objects, the object is takeable.
    boost::shared_ptr<Query> query(new Query(std::pair<const MaterialObj*, bool>(&obj, true)));
    obj.game()->action(GameAction(GamePacketType::query_obj_takeable, query));
    return query->value.second;
}

boost::shared_ptr<TaskElementManagerBase> manager_for_obj(const TaskList& list, int index,
                                                          const MaterialObj& obj) {
    const TaskElementManagerPtr manager = list.element_manager(index);
    // Anything but a group element is served by its own manager, so the search below is for groups
    // only.
    if (!manager || !manager->task_element_data_base() ||
        manager->task_element_data_base()->type != task_element_group_elements)
        return manager;
    const auto* group = dynamic_cast<const TaskElementGroupElementsManager*>(manager.get());
    if (!group)
        return manager;
    // A copy: looking at the sub-elements must not see the records change under it.
    const std::vector<TaskElementGroupElementsManager::ElementInfo> records =
        group->elements_managers();
    const TakenObjView view = taken_obj_view(obj);
    for (const TaskElementGroupElementsManager::ElementInfo& record : records) {
        // The records hold weak references, so a manager that is already gone is skipped.
        const TaskElementManagerPtr sub = record.manager.lock();
        if (sub && sub->task_element_data_base() &&
            task_element_matches_obj(*sub->task_element_data_base(), view))
            return sub;
    }
    // No sub-element fits the object, so the group's own manager stands in.
    return manager;
}

void complete_task_element_by_click(Game& game, const TaskList& list, int index) {
    // Passes true because the takes are carried out right away, on objects as they are now.
    const TaskElementActions ways = task_list_element_actions(game, list, index, true);
    if (ways.empty()) {
        soft_check("Не найдены объекты, взятие которых выполнит заданный элемент задания");
        return;
    }
    // Clicks and moves are the developer's to do.
    auto leave_to_developer = [](const char* what, const MaterialObjPtr& obj) {
        soft_check("Неподдерживаемый тип элемента задания. ", what,
                   (obj ? obj->obj_data_id().str() : std::string()));
    };
    // Just the first way is carried out; the others are alternatives to it. The local list shares
    // ownership of the objects, so they stay alive even if a take removes them from the level.
    for (const TaskElementAction& action : ways.front()) {
        if (action.type == TaskElementAction::click) {
            leave_to_developer("Кликните по объекту name = ", action.obj);
        } else if (action.type == TaskElementAction::move) {
            leave_to_developer("Переместите объект с name = ", action.obj);
        } else if (action.type == TaskElementAction::take) {
            // In the call below the manager's shared pointer is a temporary that lives until take
            // returns, so the raw pointer passed stays valid throughout.
            if (!action.obj)
                lib::soft_check("it->first");
            else
                game.take(action.obj.get(), manager_for_obj(list, index, *action.obj).get());
        }
    }
}

void check_complete_ability(Game& game) {
    ProfileScope scope("Game::Impl::check_complete_ability()");
    // The second test makes this a single run per level: once the flag stays set, later calls
    // return here.
    if (!config_check_level_complete_ability.value() || game.level_complete_ability_checked())
        return;
    // Set before the work and cleared again below if a shape is not ready, so the flag's final
    // value tells whether this run was complete.
    game.set_level_complete_ability_checked(true);
    log_warning_channel.record() << "check_complete_ability start" << std::endl;
    const boost::shared_ptr<TaskList>& list = game.task_list();
    bool all_ok = true;
    if (!list) {
        lib::soft_check("game.task_list()");
    } else {
        const std::uint32_t min_points = config_check_level_complete_ability_pixels_for_take_min;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Passes false, so pictures that objects can show later count as ways too. An element
            // without a way is enough to fail the level.
            const TaskElementActions ways = task_list_element_actions(game, *list, int(i), false);
            if (ways.empty())
                all_ok = false;
            for (const TaskElementActionSet& way : ways)
                for (const TaskElementAction& action : way) {
                    if (!action.obj || action.type < 0 || action.type > 2)
                        continue;
                    const boost::shared_ptr<Shape>& shape = action.obj->shape();
                    if (!shape || !shape->is_valid()) {
                        // Not drawn yet: the whole check runs again in a later frame.
                        game.set_level_complete_ability_checked(false);
                        continue;
                    }
                    const math::Rect box = shape->visible_box();
                    std::uint32_t count = 0;
                    // Probes the visible box in steps of 1, leaving out its right and bottom
                    // edges: a box from 0,0 to 5,2 offers 10 points. A point counts only if the
                    // map finds this very object there, so places covered by another object add
                    // nothing.
                    for (float x = box.x0; x < box.x1; x += 1.0f)
                        for (float y = box.y0; y < box.y1; y += 1.0f) {
                            if (game.objs_map().find_obj(game, math::Point2<float>(x, y)).lock() ==
                                action.obj)
                                ++count;
                            // This ends the current column only. Each later column makes one more
                            // probe and stops as well, so the count can finish above the minimum,
                            // and only its reaching the minimum matters.
                            if (count >= min_points)
                                break;
                        }
                    if (count < min_points) {
                        all_ok = false;
                        log_error_channel.record()
                            << "Для объекта с obj_name = " << action.obj->obj_data_id().str()
                            << " кол-во точек взятия = " << count << std::endl;
                    }
                }
        }
    }
    // Some shape was not ready: the message and the completion wait for a later run, which starts
    // from the first element again and may log the same objects once more.
    if (!game.level_complete_ability_checked())
        return;
    log_warning_channel.record() << "check_complete_ability finish" << std::endl;
    os::message_box(nullptr,
                    all_ok ? ansi("Все объекты задания можно взять")
                           : ansi("Не все объекты задания можно взять. Смотрите log"),
                    "level_complete_ability_checked", os::mb_ok);
    // The mission is completed whatever the result was; do_complete itself ignores a mission that
    // is complete already.
    if (game.mission())
        game.mission()->do_complete();
}

} // namespace tarvo::game::logic
