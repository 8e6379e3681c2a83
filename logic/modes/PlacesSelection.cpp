/*
 * Finds the places that can serve a task element, picks one possible selection at random and
 * records it in the PlacesManager. choose_places_selection drives this: it asks
 * places_selection_variants for the possibilities, draws one, marks its places as taken and hides
 * the objects that are to appear later. Searches look only at places whose available flag is set,
 * and a place that is already taken can still be found again. On the way, objects the element
 * relies on are struck from the candidates for random filling, so that filling doesn't add them a
 * second time.
 */
#include "logic/modes/PlacesSelection.h"

#include "base/util/ProfileScope.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjReaction.h"
#include "logic/scene/ObjQueries.h"
#include "platform/os/Random.h"
#include "support/ValueParsers.h"

#include <boost/pointer_cast.hpp>

namespace tarvo::game::logic {

// Both flag sets run parallel to the places by index, and at the start each place is available and
// not taken. The places are the manager's own, so indices stay valid as long as none is inserted
// or removed.
PlacesManager::PlacesManager(const std::vector<Place>& places)
    : taken(places.size(), false), available(places.size(), true), m_places(places) {}

Place& PlacesManager::operator[](std::size_t index) {
    if (index >= m_places.size()) {
        lib::soft_check("place_index < m_places.size()");
        // An index out of range gets a scratch place that is reset on each such call. Writes to it
        // are lost, and references from two such calls name the same object.
        static Place none;
        none = Place();
        return none;
    }
    return m_places[index];
}

const Place& PlacesManager::operator[](std::size_t index) const {
    return const_cast<PlacesManager&>(*this)[index];
}

namespace {

// The filter is a bit mask with one bit per flag value. With both bits any place passes, and with
// neither none does.
bool passes(int filter, bool flag) {
    return flag ? (filter & PlacesManager::flag_set) != 0
                : (filter & PlacesManager::flag_clear) != 0;
}

const StrDup& obj_name(const Place& place) {
    return place.m_obj_creation_data.obj_name;
}

// Each removal moves the last candidate into the freed slot, so the highest index goes first.
void remove_candidates(ObjDataPtrs& candidates, const std::vector<std::size_t>& ascending) {
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it)
        remove_candidate(candidates, *it);
}

void remove_candidates_named(ObjDataPtrs* candidates, const StrDup& name) {
    if (!candidates)
        return;
    // Runs backwards because a removal moves the last candidate into slot i. That candidate was
    // already examined, so none is skipped, and several entries with the same name all go.
    for (std::size_t i = candidates->size(); i-- > 0;)
        if ((*candidates)[i] && (*candidates)[i]->name == name)
            remove_candidate(*candidates, i);
}

// Returns one selection per matching place when a single object is needed, and one drawn selection
// when more are needed. An empty result means the element can't be served, and the fill candidates
// are then unchanged.
std::vector<PlacesSelection> take_objs_variants(const ObjsDataManager& manager,
                                                const PlacesManager& places_manager,
                                                const TaskElementTakeObjs& info,
                                                ObjDataPtrs* fill_candidates) {
    // Everpresent places are kept apart because the drawing below uses them up before it touches
    // the others.
    std::vector<std::uint32_t> everpresent;
    std::vector<std::uint32_t> others;
    for (std::uint32_t i :
         places_manager.place_indices(PlacesManager::flag_any, PlacesManager::flag_set)) {
        const Place& place = places_manager[i];
        if (obj_name(place).empty())
            continue;
        const ObjsDataManager::ObjDataPtr obj = manager.obj_data(obj_name(place));
        if (obj && info.matches(*obj))
            (place.obj_everpresent ? everpresent : others).push_back(i);
    }
    // Only the indices are noted here. They stay right until the removal at the end, since nothing
    // changes the list in between.
    std::vector<std::size_t> matching_candidates;
    if (fill_candidates)
        for (std::size_t i = 0; i < fill_candidates->size(); ++i)
            if ((*fill_candidates)[i] && info.matches(*(*fill_candidates)[i]))
                matching_candidates.push_back(i);
    const std::int32_t needed = info.needed();
    // Only objects already standing on places count; the fill candidates can't make up a shortage.
    // Both sides are widened to signed 64 bits so that a negative need isn't turned into a huge
    // unsigned number.
    if (std::int64_t(everpresent.size() + others.size()) < std::int64_t(needed)) {
        lib::soft_check(
            "\xc4\xeb\xff \xfd\xeb\xe5\xec\xe5\xed\xf2\xe0 \xe7\xe0\xe4\xe0\xed\xe8\xff "
            "\xed\xe5 \xed\xe0\xe9\xe4\xe5\xed\xee \xed\xf3\xe6\xed\xee\xe5 \xea\xee"
            "\xeb-\xe2\xee \xf0\xe0\xf1\xf1\xf2\xe0\xe2\xeb\xe5\xed\xed\xfb\xf5 \xee"
            "\xe1\xfa\xe5\xea\xf2\xee\xe2, \xe0 \xe0\xe2\xf2\xee\xe7\xe0\xef\xee\xeb"
            "\xed\xe5\xed\xe8\xe5 \xef\xf3\xf1\xf2\xfb\xf5 \xed\xe5\xef\xee\xe4\xe4"
            "\xe5\xf0\xe6\xe0\xed\xee");
        return {};
    }
    if (needed <= 0)
        lib::soft_check("num_left > 0");
    std::vector<PlacesSelection> variants;
    if (needed == 1) {
        // No draw is made here: choose_places_selection picks among the variants, and each
        // matching place has its own. Everpresent places come first in the list but get no greater
        // weight.
        for (const std::vector<std::uint32_t>* list : {&everpresent, &others})
            for (std::uint32_t i : *list) {
                PlacesSelection variant;
                variant.taken_places.push_back(i);
                variant.used_places.push_back(i);
                variants.push_back(variant);
            }
    } else {
        PlacesSelection variant;
        // With 5 needed, 3 everpresent and 6 other matches, all 3 everpresent places are taken and
        // 2 more are drawn from the others. With 8 everpresent matches, 5 of them are drawn and
        // the others aren't touched.
        std::vector<std::uint32_t> drawn =
            sample_objects(everpresent, std::uint32_t(std::max(needed, 0)));
        const std::uint32_t missing =
            std::uint32_t(std::max(needed, 0)) - std::uint32_t(drawn.size());
        for (std::uint32_t i : sample_objects(others, missing))
            drawn.push_back(i);
        variant.taken_places = drawn;
        variant.used_places = drawn;
        if (std::int64_t(drawn.size()) == std::int64_t(std::max(needed, 0)))
            variants.push_back(variant);
    }
    if (variants.empty())
        return variants;
    // Every matching candidate goes, not just as many as were needed, so filling from this list
    // can't add another object that satisfies the element.
    if (fill_candidates)
        remove_candidates(*fill_candidates, matching_candidates);
    return variants;
}

// Gathers all items of the element into a single variant. Each item names two objects, and both
// must stand on available places; if one is missing, the whole element has no variant.
std::vector<PlacesSelection> place_objects_variants(const PlacesManager& places_manager,
                                                    const TaskElementPlaceObjects& element,
                                                    ObjDataPtrs* fill_candidates) {
    PlacesSelection variant;
    const std::vector<std::uint32_t> avail =
        places_manager.place_indices(PlacesManager::flag_any, PlacesManager::flag_set);
    for (const TaskElementPlaceObjects::Item& item : element.items) {
        // An item with a missing name or the same name twice is logged and skipped, while the
        // other items still count.
        if (item.first.empty() || item.second.empty() || item.first == item.second) {
            lib::soft_check("!item.obj_appear_data_id.empty() && !item.obj_moving_data_id.empty() "
                            "&& item.obj_appear_data_id != item.obj_moving_data_id");
            continue;
        }
        // The 64-bit type leaves room for -1 as "not found" beside every 32-bit index. If a name
        // occurs on several places, this is logged and the last of them is used.
        std::int64_t appear = -1;
        std::int64_t moving = -1;
        for (std::uint32_t i : avail) {
            const StrDup& name = obj_name(places_manager[i]);
            if (name == item.first) {
                if (appear >= 0)
                    lib::soft_check("obj_appear_place_index < 0");
                appear = i;
            }
            if (name == item.second) {
                if (moving >= 0)
                    lib::soft_check("obj_moving_place_index < 0");
                moving = i;
            }
        }
        const std::string prefix = "\xcd\xe5\xf2 \xf1\xe2\xee\xe1\xee\xe4\xed\xee\xe3\xee "
                                   "\xee\xe1\xfa\xe5\xea\xf2\xe0 \xe4\xeb\xff "
                                   "task_element_place_objects \xe4\xeb\xff ";
        if (appear < 0)
            lib::soft_check(prefix + "item.obj_appear_data_id = " + item.first.str());
        if (moving < 0)
            lib::soft_check(prefix + "item.obj_moving_data_id = " + item.second.str());
        if (appear < 0 || moving < 0)
            return {};
        // Both places are taken and used, but only the appearing object is hidden, and only the
        // moving object's name is struck from the fill candidates.
        for (std::vector<std::uint32_t>* list : {&variant.taken_places, &variant.used_places}) {
            list->push_back(std::uint32_t(appear));
            list->push_back(std::uint32_t(moving));
        }
        variant.hidden_places.push_back(std::uint32_t(appear));
        remove_candidates_named(fill_candidates, item.second);
    }
    return {variant};
}

// Gives the lowest index with that name, or -1. The signed 64-bit result keeps -1 apart from every
// valid index.
std::int64_t first_available_named(const PlacesManager& places_manager, const StrDup& name) {
    for (std::uint32_t i :
         places_manager.place_indices(PlacesManager::flag_any, PlacesManager::flag_set))
        if (obj_name(places_manager[i]) == name)
            return i;
    return -1;
}

// Whether some state of the object sets part k into the compound object of that name.
bool sets_part(const ObjData& obj, const StrDup& compound_obj_name, std::size_t k) {
    for (const ObjData::State& state : obj.states)
        for (const ObjReaction& reaction : state.reactions) {
            const auto part =
                boost::dynamic_pointer_cast<ObjActionDataCompoundSetPart>(reaction.action.m_data);
            if (part && part->part_index == std::int32_t(k) &&
                part->compound_obj_name == compound_obj_name)
                return true;
        }
    return false;
}

} // namespace

// The indices come out ascending and refer to the full list of places, so they can be used with
// operator[] and the flag sets.
std::vector<std::uint32_t> PlacesManager::place_indices(int taken_filter,
                                                        int available_filter) const {
    std::vector<std::uint32_t> result;
    for (std::size_t i = 0; i < m_places.size(); ++i)
        if (passes(taken_filter, taken.test(i)) && passes(available_filter, available.test(i)))
            result.push_back(std::uint32_t(i));
    return result;
}

// Returns copies in the same order as place_indices with the same filters: entry j here is the
// place at the index in entry j there. The compound search depends on this to translate its
// results back. Changes to the copies don't reach the manager.
std::vector<Place> PlacesManager::places(int taken_filter, int available_filter) const {
    std::vector<Place> result;
    for (std::uint32_t i : place_indices(taken_filter, available_filter))
        result.push_back(m_places[i]);
    return result;
}

// An empty result means that the element can't be served. The fill candidates may be null, as a
// caller that only wants the variants needs no removal. This call makes no draw except when a
// take-object element needs several objects, where the places are sampled here.
std::vector<PlacesSelection> places_selection_variants(const ObjsDataManager& manager,
                                                       const PlacesManager& places_manager,
                                                       const TaskElementBase& element,
                                                       ObjDataPtrs* fill_candidates) {
    switch (element.type) {
    case task_element_obj_by_title:
    case task_element_obj_by_image:
    case task_element_objs_by_keys: {
        const std::unique_ptr<TaskElementTakeObjs> info = make_take_objs_info(manager, element);
        if (!info)
            return {};
        return take_objs_variants(manager, places_manager, *info, fill_candidates);
    }
    case task_element_compound_complete: {
        const auto* compound = dynamic_cast<const TaskElementCompoundComplete*>(&element);
        if (!compound)
            return {};
        const CompoundCompleteObjsPlaces found =
            get_compound_complete_objs_places(manager, *compound, places_manager);
        if (!found.found) {
            lib::soft_check("\xc2 \xf0\xe0\xe7\xec\xe5\xf2\xea\xe5 \xed\xe5 \xed\xe0\xe9\xe4\xe5"
                            "\xed\xfb \xee\xe1\xfa\xe5\xea\xf2\xfb \xe4\xeb\xff "
                            "task_element_compound_complete \xf1 presentation_data_id = " +
                            compound->presentation_data_id.str());
            return {};
        }
        // The compound's own place is taken but not listed as used, while the part places are
        // both. The names of all of them leave the fill candidates.
        PlacesSelection variant;
        variant.taken_places.push_back(found.compound_place);
        remove_candidates_named(fill_candidates, obj_name(places_manager[found.compound_place]));
        for (std::uint32_t part : found.part_places) {
            if (obj_name(places_manager[part]).empty()) {
                lib::soft_check("!places_manager[place_index].obj_name().empty()");
                continue;
            }
            variant.taken_places.push_back(part);
            variant.used_places.push_back(part);
            remove_candidates_named(fill_candidates, obj_name(places_manager[part]));
        }
        return {variant};
    }
    case task_element_place_objects:
        if (const auto* place = dynamic_cast<const TaskElementPlaceObjects*>(&element))
            return place_objects_variants(places_manager, *place, fill_candidates);
        return {};
    case task_element_group_elements: {
        const auto* group = dynamic_cast<const TaskElementGroupElements*>(&element);
        // The base object alone decides whether the group can be served; the elements inside the
        // group are not examined here.
        const std::int64_t base =
            group ? first_available_named(places_manager, group->base_obj_data_id) : -1;
        if (base < 0)
            return {};
        PlacesSelection variant;
        variant.taken_places.push_back(std::uint32_t(base));
        if (group->hide_base_obj_and_appear_with_task_element)
            variant.hidden_places.push_back(std::uint32_t(base));
        return {variant};
    }
    case task_element_change_obj_state: {
        const auto* change = dynamic_cast<const TaskElementChangeObjState*>(&element);
        // Unlike the group case, a missing object still gives a variant, only with no taken place.
        // The caller therefore gets a selection to judge and not an empty list.
        PlacesSelection variant;
        const std::int64_t place =
            change ? first_available_named(places_manager, change->obj_data_id) : -1;
        if (place >= 0)
            variant.taken_places.push_back(std::uint32_t(place));
        return {variant};
    }
    case task_element_type_invalid:
    case task_element_types_num:
        lib::soft_check("Wrong task_element.type");
        return {};
    default:
        return {};
    }
}

// Changes nothing in the manager until a selection has passed its check. The fill candidates,
// however, are already reduced by the search for variants, and they stay so if the check fails.
bool choose_places_selection(const ObjsDataManager& manager, PlacesManager& places_manager,
                             TaskElementBase& element, ObjDataPtrs& fill_candidates) {
    const std::vector<PlacesSelection> variants =
        places_selection_variants(manager, places_manager, element, &fill_candidates);
    if (variants.empty())
        return false;
    // The draw is made even when there is just one variant. Leaving it out in that case would
    // shift every later draw and change the level for a given seed.
    const PlacesSelection& selection = variants[unsigned(os::rand()) % variants.size()];
    if (!selection.success()) {
        lib::soft_check("selection.success()");
        return false;
    }
    for (std::uint32_t i : selection.taken_places)
        places_manager.taken.set(i, true);
    // Hiding acts on the manager's own place through the non-const operator[]. A place with
    // several possible positions is logged, and only its first position is made invisible.
    for (std::uint32_t i : selection.hidden_places) {
        ObjPlacements& positions = places_manager[i].all_possible_positions();
        if (positions.size() != 1)
            lib::soft_check("places_manager[place_index].all_possible_positions().size() == 1");
        if (!positions.empty())
            positions.front().visible = false;
    }
    // The orientation is stored in the element itself, which is why it is passed as non-const. An
    // image element needs one object, so the selection has one taken place to read from.
    if (element.type == task_element_obj_by_image)
        if (auto* by_image = dynamic_cast<TaskElementObjByImage*>(&element))
            for (std::uint32_t i : selection.taken_places) {
                const ObjPlacements& positions = places_manager[i].all_possible_positions();
                // The task list shows the object turned and flipped as it lies.
                if (positions.empty())
                    continue;
                const ObjDrawingParams& shape = positions.front().drawing_params;
                by_image->representation_angle = shape.angle;
                by_image->representation_reflected_hor = shape.carried_flag_2;
                by_image->representation_reflected_ver = shape.carried_flag_3;
            }
    return true;
}

// Looks for the first place whose object has the compound's presentation, then for the objects
// that set each of its parts. The returned indices refer to the vector passed in. Callers must
// test found first: when a part is missing, compound_place is already set although the search
// failed.
CompoundCompleteObjsPlaces get_compound_complete_objs_places(const ObjsDataManager& manager,
                                                             const TaskElementCompoundComplete& e,
                                                             const std::vector<Place>& places) {
    ProfileScope scope("get_compound_complete_objs_places(const vector<Place>&)");
    CompoundCompleteObjsPlaces result;
    result.presentation_data_id = e.presentation_data_id;
    const ObjsDataManager::PresentationPtr presentation =
        manager.presentation_data(e.presentation_data_id);
    if (!presentation)
        return result;
    std::int64_t compound = -1;
    for (std::size_t i = 0; i < places.size() && compound < 0; ++i) {
        if (obj_name(places[i]).empty())
            continue;
        const ObjsDataManager::ObjDataPtr obj = manager.obj_data(obj_name(places[i]));
        if (obj && has_presentation(*obj, e.presentation_data_id))
            compound = std::int64_t(i);
    }
    if (compound < 0) {
        lib::soft_check("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 \xe4\xeb\xff "
                        "task_element_compound_complete \xf1 presentation_data_id = " +
                        e.presentation_data_id.str());
        return result;
    }
    result.compound_place = std::uint32_t(compound);
    const StrDup& compound_name = obj_name(places[std::size_t(compound)]);
    // Every object that sets part k is listed, not just the first. An object that sets two parts
    // is listed once for each, so part_places can be longer than the number of parts and can
    // repeat an index.
    for (std::size_t k = 0; k < presentation->compound_out_data.parts.size(); ++k) {
        bool served = false;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const ObjsDataManager::ObjDataPtr obj =
                obj_name(places[i]).empty() ? nullptr : manager.obj_data(obj_name(places[i]));
            if (obj && sets_part(*obj, compound_name, k)) {
                result.part_places.push_back(std::uint32_t(i));
                served = true;
            }
        }
        if (!served) {
            lib::soft_check("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 \xea\xee"
                            "\xf2\xee\xf0\xfb\xe9 \xe2\xfb\xf1\xf2\xe0\xe2\xe8\xf2 \xe4\xeb\xff "
                            "compound_out presentation_data_id = " +
                            e.presentation_data_id.str() + " part_index = " + std::to_string(k));
            // One part without an object makes the compound impossible, so the places gathered for
            // earlier parts are dropped.
            result.part_places.clear();
            return result;
        }
    }
    result.found = true;
    return result;
}

// Searches only the available places and then translates the result into indices of the manager.
CompoundCompleteObjsPlaces get_compound_complete_objs_places(const ObjsDataManager& manager,
                                                             const TaskElementCompoundComplete& e,
                                                             const PlacesManager& places_manager) {
    ProfileScope scope("get_compound_complete_objs_places(const PlacesManager&)");
    const std::vector<std::uint32_t> indices =
        places_manager.place_indices(PlacesManager::flag_any, PlacesManager::flag_set);
    CompoundCompleteObjsPlaces result = get_compound_complete_objs_places(
        manager, e, places_manager.places(PlacesManager::flag_any, PlacesManager::flag_set));
    // A failed result goes back untranslated, so its compound_place, if set, is a position in the
    // filtered list and must not be used as a manager index.
    if (!result.found)
        return result;
    // If places 1 and 3 of 5 are unavailable, indices is {0, 2, 4}, and a compound found at
    // position 2 of the filtered list is place 4 of the manager. The parts are mapped the same
    // way.
    result.compound_place = indices[result.compound_place];
    for (std::uint32_t& part : result.part_places)
        part = indices[part];
    return result;
}

} // namespace tarvo::game::logic
