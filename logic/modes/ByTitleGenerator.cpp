// The by-title mode's level generator: chooses the task list from the pool, reserves the places
// its elements need, then lets a share of the other objects appear and fills a share of the
// empty points with suitable random objects. One seed gives one level: every draw is one call of
// the game's generator, in a fixed order, over lists in a fixed order.
#include "logic/modes/NecessaryObjectsTitles.h"

#include "logic/game/Game.h"
#include "logic/modes/PlacesSelection.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjsGlobals.h"
#include "platform/os/Random.h"
#include "support/ValueParsers.h"

#include <algorithm>

namespace tarvo::game::logic {

namespace {

const char* const taken_before_prefix =
    "\xca\xee\xed\xf4\xeb\xe8\xea\xf2\n\xce\xe1\xfa\xe5\xea\xf2 "
    "Place (palce_id = ";
const char* const taken_before_middle =
    ") \xe1\xfb\xeb \xe2\xe7\xff\xf2 \xf0\xe0\xed\xe5\xe5 \xe2 \xe4\xf0\xf3\xe3\xee\xec \xf3\xf0"
    "\xee\xe2\xed\xe5 \xf1 \xfd\xf2\xe8\xec level_objs.xml\n\xc0 \xe4\xeb\xff \xfd\xf2\xee\xe3"
    "\xee \xf3\xf0\xee\xe2\xed\xff \xee\xed ";

void log_taken_before(const Place& place, const std::string& why) {
    lib::soft_check(taken_before_prefix + std::to_string(place.place_id) + ", obj_data_id = " +
                    place.m_obj_creation_data.obj_name.str() + taken_before_middle + why);
}

// An index past the end of usage counts as not taken, so a usage list shorter than the place list,
// which generate_objs reports but accepts, is never read out of range.
bool taken_before(const std::vector<bool>& usage, std::size_t place_index) {
    return place_index < usage.size() && usage[place_index];
}

// Drops every candidate of that name, not just the first, and passes over null entries. Walking
// from the back keeps the indices still to be visited valid while entries are removed.
void remove_named(ObjDataPtrs& candidates, const StrDup& name) {
    for (std::size_t i = candidates.size(); i-- > 0;)
        if (candidates[i] && candidates[i]->name == name)
            remove_candidate(candidates, i);
}

// A place of the rest with the index it has in the level's place list.
struct RestEntry {
    // A copy: a name written here later reaches the level through out.objs and leaves
    // places_manager unchanged.
    Place place;
    // Needed because remove_rest reorders the rest, while place_objs_taken is indexed by the
    // original list.
    std::uint32_t place_index;
};

// Fills the gap with the last entry, so only index i and the last one change meaning. With 5
// entries, removing 1 moves entry 4 there while 0, 2 and 3 stay put; hence callers must go from
// high indices to low ones.
void remove_rest(std::vector<RestEntry>& rest, std::size_t i) {
    rest[i] = rest.back();
    rest.pop_back();
}

// The drawn entries and every everpresent one, ascending.
std::vector<std::uint32_t> drawn_with_everpresent(const std::vector<std::uint32_t>& optional,
                                                  std::uint32_t k,
                                                  const std::vector<std::uint32_t>& everpresent) {
    std::vector<std::uint32_t> picked = sample_objects(optional, k);
    picked.insert(picked.end(), everpresent.begin(), everpresent.end());
    // The result must be sorted because the callers walk it backwards while place_rest removes
    // entries. The two inputs share no index, so joining them adds no duplicate.
    std::sort(picked.begin(), picked.end());
    return picked;
}

} // namespace

// Works in three passes over one set of places: those reserved for task elements, then the named
// places of the rest, then the empty points. Each pass strikes the names it places from
// fill_candidates, so the random filling repeats none of them. place_objs_taken keeps a named
// object out only when its place is neither reserved nor everpresent; otherwise the clash is just
// logged.
void NecessaryObjectsTitles::generate_objs(GeneratedLevelContent& out, Game& game,
                                           const std::vector<Place>& places_,
                                           const std::vector<bool>& place_objs_taken,
                                           float random_filling_percentage,
                                           float not_everpresent_objects_percentage) {
    const ObjsDataManager& manager = game.objs_data_manager();
    out.objs.clear();
    out.task_elements.clear();
    PlacesManager places_manager(places_);
    if (places_.size() != place_objs_taken.size())
        lib::soft_check("places_.size() == place_objs_taken.num_elements()");
    // The catalogue's name order: one fixed order for one seed.
    ObjDataPtrs fill_candidates = manager.all_objs(true, true);

    // With config_check_level_complete_ability set, the whole task list is asked for instead of
    // num elements.
    const std::int32_t number =
        config_check_level_complete_ability ? std::int32_t(m_task_elements.size()) : num;
    const TaskElementsSelection selection = choose_task_elements(m_task_elements, number);
    std::int32_t from_task_list = 0;
    for (std::size_t i = 0; i < selection.task_elements.size(); ++i) {
        const TaskElementPtr& element = selection.task_elements[i];
        if (!element ||
            !choose_places_selection(manager, places_manager, *element, fill_candidates)) {
            const std::string dump = element ? element->dump() : std::string();
            lib::soft_check(
                "\xcd\xe5 \xf1\xec\xee\xe3 \xe2\xfb\xe1\xf0\xe0\xf2\xfc \xee\xe1\xfa\xe5"
                "\xea\xf2\xfb \xe4\xeb\xff task_element, task_element_info: " +
                dump);
            lib::soft_check(
                "\xd2.\xea. task_element: " + dump +
                "\n\xed\xe5 \xe1\xfb\xeb \xe4\xee\xe1\xe0\xe2\xeb\xe5\xed, \xe2\xee \xe8\xe7\xe1"
                "\xe5\xe6\xe0\xed\xe8\xe5 \xec\xe5\xf0\xf2\xe2\xee\xe9 \xf2\xee\xf7\xea\xe8 \xe2 "
                "\xef\xee\xff\xe2\xeb\xe5\xed\xe8\xe8\xe8 \xe8 \xe2\xfb\xef\xee\xeb\xed\xe5\xed\xe8"
                "\xe8 (\xea\xee\xe3\xe4\xe0 \xe2\xfb\xef\xee\xeb\xed\xe5\xed\xe8\xe5 \xfd\xeb\xe5"
                "\xec\xe5\xed\xf2\xe0 \xe7\xe0\xe4\xe0\xed\xe8\xff "
                "\xe8\xe7\xec\xe5\xed\xff\xe5\xf2 "
                "\xee\xe1\xfa\xe5\xea\xf2 \xe4\xeb\xff \xf1\xeb\xe5\xe4\xf3\xfe\xf9\xe5\xe3\xee "
                "\xe7\xe0\xe4\xe0\xed\xe8\xff) \xfd\xeb\xe5\xec\xe5\xed\xf2\xee\xe2 "
                "\xe7\xe0\xe4\xe0"
                "\xed\xe8\xff \xe2\xf1\xe5 \xef\xee\xf1\xeb\xe5\xe4\xf3\xfe\xf9\xe8\xe5 "
                "\xe7\xe0\xe4"
                "\xe0\xed\xe8\xff \xed\xe5 \xe1\xf3\xe4\xf3\xf2 \xe2\xea\xeb\xfe\xf7\xe5\xed\xfb");
            // The first element without places ends the loop, not just its own turn: no element
            // selected after it is tried, while those before it keep their places and their
            // entries.
            break;
        }
        // An element whose bit is clear still had its places reserved above, so its objects enter
        // the level, but it is neither listed as a task nor counted.
        if (selection.from_task_list.test(i)) {
            out.task_elements.push_back(element);
            ++from_task_list;
        }
    }

    for (std::uint32_t i :
         places_manager.place_indices(PlacesManager::flag_set, PlacesManager::flag_any)) {
        const Place& place = places_manager[i];
        if (taken_before(place_objs_taken, i))
            log_taken_before(place, "\xed\xf3\xe6\xe5\xed \xe4\xeb\xff \xfd\xeb\xe5\xec\xe5\xed"
                                    "\xf2\xe0 \xe7\xe0\xe4\xe0\xed\xe8\xff");
        if (place.m_obj_creation_data.obj_name.empty()) {
            lib::soft_check("!place.obj_name().empty()");
            continue;
        }
        out.objs.push_back(place.m_obj_creation_data);
        remove_named(fill_candidates, place.m_obj_creation_data.obj_name);
    }
    // A shortfall is reported and the level is still built: with number 12 and 8 listed elements,
    // the level goes on with 8 tasks.
    if (from_task_list < number)
        lib::soft_check("\xca\xee\xeb-\xe2\xee \xfd\xeb\xe5\xec\xe5\xed\xf2\xee\xe2 \xe7\xe0\xe4"
                        "\xe0\xed\xe8\xff \xe4\xeb\xff \xf1\xef\xe8\xf1\xea\xe0 \xe7\xe0\xe4\xe0"
                        "\xed\xe8\xff \xec\xe5\xed\xfc\xf8\xe5 \xf7\xe5\xec \xf2\xf0\xe5\xe1\xf3"
                        "\xe5\xf2\xf1\xff, \xe0\xe2\xf2\xee\xe7\xe0\xef\xee\xeb\xed\xe5\xed\xe8"
                        "\xe5 \xf1\xef\xe8\xf1\xea\xe0 \xe7\xe0\xe4\xe0\xed\xe8\xff \xed\xe5 \xef"
                        "\xee\xe4\xe4\xe5\xf0\xe6\xe0\xed\xee");

    std::vector<RestEntry> rest;
    for (std::uint32_t i :
         places_manager.place_indices(PlacesManager::flag_clear, PlacesManager::flag_any))
        rest.push_back({places_manager[i], i});

    // Both lists hold descending rest indices: the order the draws pick from.
    std::vector<std::uint32_t> everpresent;
    std::vector<std::uint32_t> optional;
    for (std::size_t j = rest.size(); j-- > 0;) {
        const RestEntry& entry = rest[j];
        if (entry.place.m_obj_creation_data.obj_name.empty())
            continue;
        // An everpresent object is shown even when its place is marked as taken; any other one is
        // then left out of the draw, and so out of the number its share is taken from.
        if (entry.place.obj_everpresent) {
            if (taken_before(place_objs_taken, entry.place_index))
                log_taken_before(entry.place, "everpresent");
            everpresent.push_back(std::uint32_t(j));
        } else if (!taken_before(place_objs_taken, entry.place_index)) {
            optional.push_back(std::uint32_t(j));
        }
    }
    // The rest entry's object joins the level, and no fill candidate repeats it; the descending
    // walks keep the remaining indices valid as entries leave.
    auto place_rest = [&](std::uint32_t j, const char* unnamed) {
        // This refers into rest, and remove_rest overwrites that slot, so the object must be
        // copied to out.objs and its name struck from the candidates before the entry goes.
        const Place& place = rest[j].place;
        if (place.m_obj_creation_data.obj_name.empty()) {
            lib::soft_check(unnamed);
            return;
        }
        out.objs.push_back(place.m_obj_creation_data);
        remove_named(fill_candidates, place.m_obj_creation_data.obj_name);
        remove_rest(rest, j);
    };
    const std::uint32_t k1 = share_count(optional.size(), {not_everpresent_objects_percentage});
    const std::vector<std::uint32_t> shown = drawn_with_everpresent(optional, k1, everpresent);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        place_rest(*it, "!places[place_index].obj_name().empty()");

    // Gathered anew because the first walk moved entries of rest, which leaves the indices in
    // everpresent and optional out of date. Named places that were not drawn stay in rest and are
    // passed over here, so they remain unused.
    std::vector<std::uint32_t> everpresent_empty;
    std::vector<std::uint32_t> optional_empty;
    for (std::size_t j = rest.size(); j-- > 0;)
        if (rest[j].place.m_obj_creation_data.obj_name.empty())
            (rest[j].place.obj_everpresent ? everpresent_empty : optional_empty)
                .push_back(std::uint32_t(j));
    // An optional empty point is subject to both shares, a named place only to the first.
    // Everpresent empty points are again added outside the count.
    const std::uint32_t k2 = share_count(
        optional_empty.size(), {not_everpresent_objects_percentage, random_filling_percentage});
    const std::vector<std::uint32_t> filled =
        drawn_with_everpresent(optional_empty, k2, everpresent_empty);
    if (!filled.empty() && fill_candidates.empty())
        lib::soft_check("\xce\xf8\xe8\xe1\xea\xe0 \xef\xf0\xe8 \xe7\xe0\xef\xee\xeb\xed\xe5\xed"
                        "\xe8\xe8 \xef\xf3\xf1\xf2\xfb\xf5 \xf2\xee\xf7\xe5\xea:\n\xed\xe5\xf2 "
                        "\xee\xe1\xfa\xe5\xea\xf2\xee\xe2 \xe4\xeb\xff \xe0\xe2\xf2\xee\xe7\xe0"
                        "\xef\xee\xeb\xed\xe5\xed\xe8\xff \xef\xf3\xf1\xf2\xfb\xf5 \xf2\xee\xf7"
                        "\xe5\xea");
    for (auto it = filled.rbegin(); it != filled.rend(); ++it) {
        Place& place = rest[*it].place;
        if (!place.m_obj_creation_data.obj_name.empty()) {
            lib::soft_check("place.obj_name().empty()");
        } else {
            // Built afresh for each point, since place_rest strikes the name just used: from A, B
            // and C, once B is placed the next point can get only A or C.
            ObjDataPtrs suitable;
            for (const boost::shared_ptr<ObjData>& candidate : fill_candidates)
                if (candidate && fits_place(manager, *candidate, place))
                    suitable.push_back(candidate);
            // No random number is drawn when nothing fits, which also keeps the modulo from
            // dividing by zero. Otherwise a draw of 17 over 5 suitable objects picks index 2.
            if (suitable.empty())
                lib::soft_check("\xcd\xe5\xf2 \xef\xee\xe4\xf5\xee\xe4\xff\xf9\xe8\xf5 \xee\xe1"
                                "\xfa\xe5\xea\xf2\xee\xe2 \xe4\xeb\xff \xe7\xe0\xef\xee\xeb\xed"
                                "\xe5\xed\xe8\xff \xef\xf3\xf1\xf2\xee\xe9 \xf2\xee\xf7\xea\xe8 "
                                "\xf1 id = " +
                                std::to_string(place.place_id));
            else
                place.m_obj_creation_data.obj_name =
                    suitable[unsigned(os::rand()) % suitable.size()]->name;
        }
        // A point that stayed unnamed is reported once more here and remains in rest without an
        // object.
        place_rest(*it, "!place.obj_name().empty()");
    }
    out.output_group_0_capacity = output_group;
}

} // namespace tarvo::game::logic
