// The development check of a by-title marking: that the elements available at the same time can
// own their places at once, and that the generator can always fill the level so that every task
// can be done.
#include "logic/modes/NecessaryObjectsTitles.h"

#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/modes/MarkingByMatching.h"
#include "logic/modes/PlacesSelection.h"
#include "logic/objects/ObjData.h"
#include "logic/scene/ObjQueries.h"
#include "support/ValueParsers.h"

#include <algorithm>

namespace tarvo::game::logic {

namespace {

const char* const check_prefix = "\xcf\xf0\xee\xe2\xe5\xf0\xea\xe0 \xfd\xeb\xe5\xec\xe5\xed\xf2"
                                 "\xee\xe2 \xe7\xe0\xe4\xe0\xed\xe8\xff\n";

std::string dump_of(const TaskElementPtr& element) {
    return element ? element->dump() : std::string();
}

// The conflicts of one element whose every variant collides with an earlier one of its wave.
std::string conflict_text(const PlacesManager& places_manager,
                          const std::vector<std::int32_t>& places_using,
                          const std::vector<TaskElementPtr>& avail, const TaskElementPtr& element,
                          const std::vector<PlacesSelection>& variants) {
    // places_using holds, per place, the position in avail of its owner, or -1. Only the owned
    // places of a variant are listed: if it uses places 3 and 7 with values -1 and 2, the text
    // names place 7 and the element avail[2].
    std::string text = std::string(check_prefix) +
                       "\xdd\xeb\xe5\xec\xe5\xed\xf2 \xe7\xe0\xe4\xe0"
                       "\xed\xe8\xff (" +
                       dump_of(element) +
                       ") \xea\xee\xed\xf4\xeb\xe8\xea\xf2\xf3\xe5\xf2 \xf1 \xe4\xf0\xf3\xe3\xe8"
                       "\xec\xe8 \xfd\xeb\xe5\xec\xe5\xed\xf2\xe0\xec\xe8 \xe7\xe0\xe4\xe0\xed\xe8"
                       "\xff \xef\xee \xef\xee\xe2\xee\xe4\xf3 \xee\xe1\xfa\xe5\xea\xf2\xee\xe2\n";
    for (const PlacesSelection& variant : variants) {
        text += "\xc4\xeb\xff \xee\xe4\xed\xee\xe3\xee \xe8\xe7 \xe2\xe0\xf0\xe8\xe0\xed\xf2\xee"
                "\xe2 \xe2\xfb\xe1\xee\xf0\xe0 \xee\xe1\xfa\xe5\xea\xf2\xee\xe2:";
        for (std::uint32_t place_index : variant.used_places) {
            if (place_index >= places_using.size() || places_using[place_index] < 0)
                continue;
            if (place_index >= places_manager.size() ||
                std::size_t(places_using[place_index]) >= avail.size()) {
                lib::soft_check("place_index < places_manager.size() && "
                                "(UInt)places_using[place_index] < elements_avail.size()");
                continue;
            }
            const Place& place = places_manager[place_index];
            text += "\n\t\xf2\xee\xf7\xea\xe0 (place_id = " + std::to_string(place.place_id) +
                    " place_obj_data_id = " + place.m_obj_creation_data.obj_name.str() +
                    ") \xf3\xe6\xe5 \xe2\xfb\xe1\xf0\xe0\xed\xe0 \xe4\xeb\xff \xfd\xeb\xe5\xec"
                    "\xe5\xed\xf2\xe0 \xe7\xe0\xe4\xe0\xed\xe8\xff (" +
                    dump_of(avail[std::size_t(places_using[place_index])]) + ")";
        }
        text += "\n";
    }
    return text;
}

} // namespace

// Plays the task through in waves: each round takes the elements available at that moment, gives
// them places they must not share, then marks them as chosen so that the next ones come up. It
// returns nothing; its findings are only soft_check messages.
void check_task_elements_availability_conditions(const ObjsDataManager& manager,
                                                 const std::vector<Place>& places,
                                                 const std::vector<TaskElementPtr>& elements) {
    ProfileScope scope("check_task_elements_availability_conditions()");
    TaskElementsChooser chooser(elements, std::int32_t(elements.size()));
    const PlacesManager places_manager(places);
    std::vector<std::int32_t> places_using(places.size(), -1);
    for (;;) {
        const std::vector<TaskElementPtr> avail = chooser.candidates();
        if (avail.empty())
            break;
        std::vector<std::vector<PlacesSelection>> selections;
        for (const TaskElementPtr& element : avail) {
            // A null element adds no selections, so the two lists stop matching by position. Five
            // elements with one null give four selections, and the size test below then skips the
            // ownership check for the whole wave.
            if (!element) {
                lib::soft_check("*task_element_it");
                continue;
            }
            // The same constant places_manager serves every wave, so nothing is reserved in it;
            // who holds which place is kept in places_using alone.
            selections.push_back(
                places_selection_variants(manager, places_manager, *element, nullptr));
        }
        if (avail.size() != selections.size()) {
            lib::soft_check("elements_avail.size() == places_selections.size()");
        } else {
            // Ownership is cleared for each wave, because only elements available at the same time
            // compete; a later wave may use the same places again.
            std::fill(places_using.begin(), places_using.end(), -1);
            for (std::size_t pos = 0; pos < avail.size(); ++pos) {
                if (!avail[pos])
                    lib::soft_check("elements_avail[i]");
                const std::vector<PlacesSelection>& variants = selections[pos];
                // Having no variants at all is a different finding from a collision, so it gets
                // its own message and the element takes no place from the others.
                if (variants.empty()) {
                    lib::soft_check(std::string(check_prefix) +
                                    "\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed\xfb \xf1\xe2\xee\xe1\xee"
                                    "\xe4\xed\xfb\xe5 \xee\xe1\xfa\xe5\xea\xf2\xfb \xe4\xeb\xff "
                                    "task_element: " +
                                    dump_of(avail[pos]) +
                                    "\n\xef\xee\xf1\xeb\xe5 \xf2\xee\xe3\xee \xea\xe0\xea \xe1"
                                    "\xfb\xeb\xe8 \xe2\xfb\xe1\xf0\xe0\xed\xfb \xee\xe1\xfa\xe5"
                                    "\xea\xf2\xfb \xe4\xeb\xff \xe2\xf1\xe5\xf5 \xe2\xee\xe7\xec"
                                    "\xee\xe6\xed\xfb\xf5 \xef\xf0\xe5\xe4\xf8\xe5\xf1\xf2\xe2"
                                    "\xf3\xfe\xf9\xe8\xf5 \xfd\xeb\xe5\xec\xe5\xed\xf2\xee\xe2 "
                                    "\xe7\xe0\xe4\xe0\xed\xe8\xff");
                    continue;
                }
                bool owned = false;
                // First fit: the element takes the first variant whose places are all unowned, and
                // that choice is never revised for later elements. The outcome thus depends on the
                // order of avail and of the variants.
                for (const PlacesSelection& variant : variants) {
                    bool free = true;
                    for (std::uint32_t place_index : variant.used_places) {
                        if (place_index >= places_using.size()) {
                            lib::soft_check("place_index < places_using.size()");
                            continue;
                        }
                        free = free && places_using[place_index] < 0;
                    }
                    if (!free)
                        continue;
                    // Marked only after the entire variant proved free, so a rejected variant
                    // leaves no marks behind. If places 2 and 5 are wanted and 5 is owned, 2 stays
                    // at -1.
                    for (std::uint32_t place_index : variant.used_places)
                        if (place_index < places_using.size())
                            places_using[place_index] = std::int32_t(pos);
                    owned = true;
                    break;
                }
                if (!owned)
                    lib::soft_check(
                        conflict_text(places_manager, places_using, avail, avail[pos], variants));
            }
        }
        // Moves the chooser on to the elements that this wave makes available; the loop depends on
        // it to reach an empty wave. It runs even when the wave had conflicts, so one run can
        // report problems of several waves.
        chooser.choose_all_available();
    }
    // Elements that never came up as candidates leave the count short: 10 elements with 8 chosen
    // means that two had conditions no wave met.
    if (chooser.selection().from_task_list.count(true) < elements.size())
        lib::soft_check("\xce\xf8\xe8\xe1\xea\xe0 \xe2 \xe7\xe0\xe2\xe8\xf1\xe8\xec\xee\xf1\xf2\xff"
                        "\xf5 \xef\xee\xff\xe2\xeb\xe5\xed\xe8\xff \xfd\xeb\xe5\xec\xe5\xed\xf2\xee"
                        "\xe2 \xe7\xe0\xe4\xe0\xed\xe8\xff\n\xc2\xee\xe7\xec\xee\xe6\xed\xee \xe5"
                        "\xf1\xf2\xfc \xed\xe5\xe2\xfb\xef\xee\xeb\xed\xe8\xec\xee\xe5 \xf3\xf1\xeb"
                        "\xee\xe2\xe8\xe5 (\xee\xf2\xf1\xf3\xf2\xf1\xf2\xe2\xf3\xe5\xf2 \xfd\xeb"
                        "\xe5\xec\xe5\xed\xf2 \xf1 \xed\xe5\xea\xee\xf2\xee\xf0\xfb\xec id, \xed"
                        "\xe0 \xea\xee\xf2\xee\xf0\xfb\xe9 \xf1\xf1\xfb\xeb\xe0\xe5\xf2\xf1\xff "
                        "\xe4\xf0\xf3\xe3\xee\xe9 \xfd\xeb\xe5\xec\xe5\xed\xf2) \xe8\xeb\xe8 \xf6"
                        "\xe8\xea\xeb\xe8\xf7\xe5\xf1\xea\xe0\xff \xe7\xe0\xe2\xe8\xf1\xe8\xec\xee"
                        "\xf1\xf2\xfc");
}

// Gathers the demands of the elements, then lets check_marking_by_matching decide whether the
// empty points can meet them. It fails early when a compound is not found in the places or a
// missing title has no object at all. Findings of the availability check do not change the result.
bool NecessaryObjectsTitles::check_marking(Game& game, const std::vector<Place>& places) {
    ProfileScope scope("NecessaryObjectsTitles::check_marking");
    const ObjsDataManager& manager = game.objs_data_manager();
    check_task_elements_availability_conditions(manager, places, m_task_elements);
    // The pool for the extra objects; it shrinks below as titles and compounds turn up in the
    // marking.
    ObjsByName candidates = randomable_objs_by_name(manager, true);
    const PlacesManager places_manager(places);
    // Asks for the whole list, not num elements, since the generator may pick any of them.
    const TaskElementsSelection selection =
        choose_task_elements(m_task_elements, std::int32_t(m_task_elements.size()));
    std::vector<std::string> required_titles;
    for (const TaskElementPtr& element : selection.task_elements) {
        if (!element)
            continue;
        switch (element->type) {
        case task_element_obj_by_title: {
            const auto* by_title = dynamic_cast<const TaskElementObjByTitle*>(element.get());
            if (!by_title)
                break;
            // Stays false when no place's object carries the title; places whose object lookup
            // yields null are passed over.
            bool marked = false;
            for (std::uint32_t i :
                 places_manager.place_indices(PlacesManager::flag_any, PlacesManager::flag_set)) {
                const ObjsDataManager::ObjDataPtr obj =
                    manager.obj_data(places_manager[i].m_obj_creation_data.obj_name);
                if (obj && has_presentation_with_title_key(manager, *obj, by_title->title_key)) {
                    marked = true;
                    break;
                }
            }
            if (!marked) {
                // No placed object has this title, so an empty point must supply it. The break
                // leaves only the switch, and the next element is looked at.
                required_titles.push_back(by_title->title_key);
                break;
            }
            // The title must not come a second time by random filling.
            for (auto it = candidates.begin(); it != candidates.end();)
                it = it->second && has_presentation_with_title_key(manager, *it->second,
                                                                   by_title->title_key)
                         ? candidates.erase(it)
                         : std::next(it);
            break;
        }
        case task_element_compound_complete: {
            const auto* compound = dynamic_cast<const TaskElementCompoundComplete*>(element.get());
            if (!compound)
                break;
            // Unlike a title, a compound is not passed on to the filling: its objects must already
            // be in the places, and a failed search ends the check with false before any later
            // element is looked at.
            if (!get_compound_complete_objs_places(manager, *compound, places_manager).found) {
                lib::soft_check("\xc2 \xf0\xe0\xe7\xec\xe5\xf2\xea\xe5 \xed\xe5 \xed\xe0\xe9\xe4"
                                "\xe5\xed\xfb \xee\xe1\xfa\xe5\xea\xf2\xfb \xe4\xeb\xff "
                                "task_element_compound_complete \xf1 presentation_data_id = " +
                                compound->presentation_data_id.str());
                return false;
            }
            // Takes the compound's objects out of the pool, so the extras below are not built from
            // them.
            erase_presentation_objs(manager, candidates, compound->presentation_data_id);
            break;
        }
        case task_element_type_invalid:
        case task_element_types_num:
            lib::soft_check("Wrong task_element.type");
            break;
        default:
            break;
        }
    }
    std::vector<Place> empty_points;
    for (const Place& place :
         places_manager.places(PlacesManager::flag_any, PlacesManager::flag_set))
        if (place.m_obj_creation_data.obj_name.empty())
            empty_points.push_back(place);
    // One list per title in required_titles, in the same order; any object of a list would do for
    // its title.
    std::vector<ObjDataPtrs> required;
    for (const std::string& title : required_titles) {
        required.push_back(manager.objs_with_title_key(BasicStrDup<char>(title), true, true));
        // An empty list cannot be met by any number of free points. It is reported here, with its
        // title, because the matching is not given the titles.
        if (required.back().empty()) {
            lib::soft_check(
                "\xc2 \xf0\xe0\xe7\xec\xe5\xf2\xea\xe5 \xed\xe5 \xed\xe0\xe9\xe4\xe5\xed\xe0 \xf1"
                "\xe2\xee\xe1\xee\xe4\xed\xe0\xff \xf2\xee\xf7\xea\xe0 \xf1 \xee\xe1\xfa\xe5\xea"
                "\xf2\xee\xec \xe4\xeb\xff task_element_obj_by_title \xf1 title_key = " +
                title +
                "\n\xcf\xf0\xe8 \xef\xee\xef\xfb\xf2\xea\xe5 \xe2\xfb\xf1\xf2\xe0\xe2\xe8\xf2\xfc "
                "\xef\xee\xe4\xf5\xee\xe4\xff\xf9\xe8\xe9 \xee\xe1\xfa\xe5\xea\xf2 \xe2 \xef\xf3"
                "\xf1\xf2\xf3\xfe \xf2\xee\xf7\xea\xf3 \xe2\xee\xe7\xed\xe8\xea\xeb\xe0 \xee\xf8"
                "\xe8\xe1\xea\xe0:\n\xcd\xe5\xf2 ObjData: randomable, !item, title_key = " +
                title);
            return false;
        }
    }
    // Objects wanted beyond the task list: num 12 with 9 elements gives 3, and with 15 elements
    // the difference of -3 is raised to 0.
    const std::int32_t extra = std::max(num - std::int32_t(m_task_elements.size()), 0);
    return check_marking_by_matching(manager, required, objs_map_values(candidates), extra,
                                     empty_points);
}

} // namespace tarvo::game::logic
