// The pairs mode's generator. One seed gives one level: every draw is one call of the game's
// generator, in a fixed order, over lists in the catalogue's fixed name order.
#include "logic/modes/NecessaryObjectsPairs.h"

#include "base/error/Exception.h"
#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "base/xml/XmlDocument.h"
#include "logic/game/Game.h"
#include "logic/modes/ModeSearchPairs.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/modes/PlaceFilling.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsGlobals.h"
#include "logic/scene/ObjQueries.h"
#include "logic/tasks/TasksListPairs.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::game::logic {

namespace {

Factory<NecessaryObjectsPairs> g_pairs_factory("class tarvo::game::logic::NecessaryObjectsPairs");

// One place of a variant and the candidates that may stand on it.
struct Slot {
    // Index into the places still remaining, not an id. It holds only while that vector is
    // unchanged, so add_pair removes places as its last step.
    std::size_t place_index;
    // Points into the groups passed to add_pair, which must outlive the variants. It never stays
    // empty, because add_pair draws an index below its size.
    std::vector<const NecessaryObjectsPairs::Candidate*> entries;
};

// The places where one group could put its pair. Only variants with at least two slots are kept,
// since a pair needs two different places.
struct Variant {
    std::vector<Slot> slots;
    // Index into slots, not into the places, of the slot whose place already shows an object of
    // the group. It stays -1 when there is none, and also in the first search of add_pair, where
    // every slot shows one.
    int fixed = -1;
};

// Matches by object name and skips entries without an object. The returned pointer refers into g
// and is null when no entry has the name.
const NecessaryObjectsPairs::Candidate* entry_named(const NecessaryObjectsPairs::CandidateGroup& g,
                                                    const StrDup& name) {
    for (const NecessaryObjectsPairs::Candidate& entry : g)
        if (entry.obj && entry.obj->name == name)
            return &entry;
    return nullptr;
}

std::string title_of(const NecessaryObjectsPairs::Candidate& entry) {
    return entry.presentation ? entry.presentation->title_key.str() : std::string();
}

// A pair adds exactly one title to the list, so the number of titles is the number of pairs made
// so far.
std::int32_t pairs_count(const TasksListPairs& list) {
    return std::int32_t(list.titles().size());
}

} // namespace

void NecessaryObjectsPairs::write(io::OStream& out) const {
    NecessaryObjects::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, task_mode);
    io::write_string_vector(out, title_keys);
}

void NecessaryObjectsPairs::read(io::IStream& in) {
    NecessaryObjects::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    std::int32_t mode = 0;
    io::read_pod4(in, mode);
    std::vector<std::string> keys;
    io::read_string_vector(in, keys);
    // The values are read into locals first, so a failed stream leaves task_mode and title_keys as
    // they were. The base fields have been read by then and are not restored.
    if (in.fail())
        return;
    task_mode = mode;
    title_keys = keys;
}

void NecessaryObjectsPairs::save_xml(popcap::xml::Document&, const std::string&) const {
    throw_exception("NOT IMPLEMENTED");
}

void NecessaryObjectsPairs::load_xml(const popcap::xml::Document& document,
                                     const std::string& path) {
    NecessaryObjects::load_xml(document, path);
    // Cleared before the node is looked up, so a missing node leaves an empty list rather than the
    // titles of an earlier load. The task mode is not touched here.
    title_keys.clear();
    if (const popcap::xml::NodePtr node = document.find_node(path))
        title_keys = load_title_keys_xml(*node);
}

void NecessaryObjectsPairs::apply_to_marking(const ObjsDataManager& objs_data_manager,
                                             const popcap::xml::Document& document,
                                             const std::string& path, std::list<Place>& places) {
    // Entries are applied in order, so when an object carries two listed titles the later entry's
    // group replaces the earlier one.
    for (const ScoreGroupEntry& entry : load_score_groups_xml(document, path)) {
        const std::string& title = entry.first;
        const std::int32_t group = entry.second;
        int count = 0;
        for (Place& place : places)
            if (obj_has_presentation_with_title_key(objs_data_manager,
                                                    place.m_obj_creation_data.obj_name, title)) {
                place.m_obj_creation_data.score_group = group;
                ++count;
            }
        // The check only reports: a single matching place keeps the group it was just given.
        if (count < 2)
            // "Fewer than 2 objects with title_key = ... in the level."
            lib::soft_check("\xcd\xe0 \xf3\xf0\xee\xe2\xed\xe5 \xec\xe5\xed\xfc\xf8\xe5 2 "
                            "\xef\xf0\xe5\xe4\xec\xe5\xf2\xee\xe2 \xf1 title_key = " +
                            title);
    }
}

bool NecessaryObjectsPairs::is_data_correct(const ObjsDataManager& objs_data_manager) {
    for (const std::string& title : title_keys)
        if (objs_data_manager.objs_with_title_key(BasicStrDup<char>(title), false, true).empty()) {
            log_error_channel.record() << "\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5"
                                          "\xea\xf2 c item = false \xe8 title = "
                                       << title << std::endl;
            return false;
        }
    return true;
}

bool NecessaryObjectsPairs::check_marking(Game& game, const std::vector<Place>& places) {
    ProfileScope scope("NecessaryObjectsPairs::check_marking");
    const std::vector<bool> taken_before(places.size(), false);
    for (int trial = 0; trial < 10; ++trial) {
        GeneratedLevelContent content;
        // With a filling percentage of 0 the used share is never below the target, so the trial
        // places no random objects beyond the pairs. The generator works on its own copy of the
        // places, so every trial starts from the same marking.
        generate_objs(content, game, places, taken_before, 0, 1);
        task_list_elements_need();
        const auto list = boost::dynamic_pointer_cast<TasksListPairs>(content.task_list);
        // Too many pairs fail the marking as well as too few, and the first trial that misses the
        // number ends the check.
        if (!list || pairs_count(*list) != num)
            return false;
    }
    return true;
}

std::vector<NecessaryObjectsPairs::CandidateGroup>
NecessaryObjectsPairs::pair_groups(const std::vector<Candidate>& candidates) const {
    ProfileScope scope("creating objs_for_pairs");
    std::vector<CandidateGroup> groups;
    {
        ProfileScope reserve("objs_for_pairs.reserve(sqr(objs.size()));");
        // An upper bound that spares reallocation while the groups are added: 4 candidates reserve
        // 16 entries, while at most 7 groups can come out, 6 pairs and the last candidate alone.
        groups.reserve(candidates.size() * candidates.size());
    }
    // Only later candidates are compared, so no pair is listed twice. With A, B and C where only A
    // and B match, the result is {A, B}, {B}, {C}: B finds no partner after it and also gets a
    // group of its own. The order of the groups decides which one a given draw selects.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        bool paired = false;
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            const Candidate& a = candidates[i];
            const Candidate& b = candidates[j];
            if (!a.presentation || !b.presentation) {
                lib::soft_check("pres_data0 && pres_data1");
                continue;
            }
            if (a.obj && b.obj &&
                objs_form_pair(*a.obj, *a.presentation, *b.obj, *b.presentation, task_mode)) {
                ProfileScope add("objs_for_pairs::add pair");
                groups.push_back({a, b});
                paired = true;
            }
        }
        // A group of one lets two copies of the same object make the pair. A candidate without a
        // presentation also ends here, as its comparisons were all skipped.
        if (!paired) {
            ProfileScope add("objs_for_pairs::add single");
            groups.push_back({candidates[i]});
        }
    }
    return groups;
}

NecessaryObjectsPairs::AddResult NecessaryObjectsPairs::add_pair(const ObjsDataManager& manager,
                                                                 const std::string& title,
                                                                 std::vector<Place>& remaining,
                                                                 std::vector<Place>& chosen,
                                                                 TasksListPairs& task_list) const {
    ProfileScope scope("NecessaryObjectsPairs::add_pair(title)");
    std::vector<Candidate> candidates;
    for (const ObjsDataManager::ObjDataPtr& obj :
         manager.objs_with_title_key(BasicStrDup<char>(title), false, true))
        if (obj)
            candidates.push_back({obj, first_presentation_data(manager, *obj)});
    // The temporary groups live until this call returns. That is long enough, because the slots
    // pointing into them are local to the callee and the result holds its own title string.
    return add_pair(manager, pair_groups(candidates), remaining, chosen, task_list);
}

NecessaryObjectsPairs::AddResult NecessaryObjectsPairs::add_pair(const ObjsDataManager& manager,
                                                                 const Candidates& objs,
                                                                 std::vector<Place>& remaining,
                                                                 std::vector<Place>& chosen,
                                                                 TasksListPairs& task_list) const {
    ProfileScope scope("NecessaryObjectsPairs::add_pair(objs)");
    std::vector<Candidate> candidates;
    candidates.reserve(objs.size());
    for (const auto& entry : objs)
        candidates.push_back(entry.second);
    return add_pair(manager, pair_groups(candidates), remaining, chosen, task_list);
}

NecessaryObjectsPairs::AddResult NecessaryObjectsPairs::add_pair(
    const ObjsDataManager& manager, const std::vector<CandidateGroup>& groups,
    std::vector<Place>& remaining, std::vector<Place>& chosen, TasksListPairs& task_list) const {
    ProfileScope scope("NecessaryObjectsPairs::add_pair(objs_for_pairs)");
    std::vector<Variant> variants;
    {
        // Places that already show two objects of a group come first.
        ProfileScope existing("\xef\xee\xe8\xf1\xea \xf1\xf3\xf9-\xe8\xf5 "
                              "\xef\xee\xe4\xf5\xee\xe4\xff\xf9\xe8\xf5 \xef\xe0\xf0");
        // A group qualifies here only when two remaining places already show its objects, so
        // nothing new has to be put on the level for the pair.
        for (const CandidateGroup& group : groups) {
            Variant variant;
            for (std::size_t p = 0; p < remaining.size(); ++p) {
                const StrDup& name = remaining[p].m_obj_creation_data.obj_name;
                if (name.empty())
                    continue;
                if (const Candidate* entry = entry_named(group, name))
                    variant.slots.push_back({p, {entry}});
            }
            if (variant.slots.size() >= 2)
                variants.push_back(variant);
        }
    }
    // Reached only when no group has two places showing its objects. A group therefore matches at
    // most one occupied place below, and fixed is set at most once for each variant.
    if (variants.empty()) {
        ProfileScope creating("\xef\xee\xe8\xf1\xea \xe2\xe0\xf0\xe8\xe0\xed\xf2\xee\xe2 "
                              "\xe4\xeb\xff \xf1\xee\xe7\xe4\xe0\xed\xe8\xff \xef\xe0\xf0\xfb");
        for (const CandidateGroup& group : groups) {
            Variant variant;
            for (std::size_t p = 0; p < remaining.size(); ++p) {
                const Place& place = remaining[p];
                const StrDup& name = place.m_obj_creation_data.obj_name;
                if (!name.empty()) {
                    if (const Candidate* entry = entry_named(group, name)) {
                        variant.fixed = int(variant.slots.size());
                        variant.slots.push_back({p, {entry}});
                    }
                    // An occupied place is never offered as free: it either became the fixed slot
                    // or shows an object foreign to this group, which must stay.
                    continue;
                }
                Slot slot{p, {}};
                // The randomable flag and the fit are asked only for free places. An object the
                // marking has already put on a place is accepted as it stands.
                for (const Candidate& entry : group)
                    if (entry.obj && entry.obj->randomable &&
                        fits_place(manager, *entry.obj, place))
                        slot.entries.push_back(&entry);
                if (!slot.entries.empty())
                    variant.slots.push_back(slot);
            }
            if (variant.slots.size() >= 2)
                variants.push_back(variant);
        }
    }
    // Failure is reported before the first draw and before any change, so the places, the chosen
    // list and the task list are as the caller left them.
    if (variants.empty())
        return {false, std::string()};

    ProfileScope adding("\xe4\xee\xe1\xe0\xe2\xeb\xe5\xed\xe8\xe5 \xef\xe0\xf0\xfb "
                        "(\xe5\xf1\xeb\xe8 \xe5\xf1\xf2\xfc \xe2\xe0\xf0\xe8\xe0\xed\xf2)");
    const Variant& variant = variants[draw_below(variants.size())];
    const std::size_t slots = variant.slots.size();
    // A place that already shows an object of the group must be half of the pair; otherwise the
    // first half is drawn from all slots.
    const std::size_t d = variant.fixed >= 0 ? std::size_t(variant.fixed) : draw_below(slots);
    // Draws the second slot from the others without a retry: the range is one shorter and values
    // from d upwards move up by one. With 4 slots and d = 1, the draws 0, 1, 2 become 0, 2, 3. At
    // least two slots are guaranteed, so the range is never empty.
    std::size_t e = draw_below(slots - 1);
    if (e >= d)
        ++e;
    std::string title;
    // The order d, then e is part of the draw sequence, so swapping it changes the level a seed
    // gives. The pair's title is taken from d, which is the object already on the level when there
    // is a fixed slot.
    for (std::size_t s : {d, e}) {
        const Slot& slot = variant.slots[s];
        const Candidate& entry = *slot.entries[draw_below(slot.entries.size())];
        Place& place = remaining[slot.place_index];
        place.m_obj_creation_data.obj_name = entry.obj->name;
        // Set before the copy below, so that the place in chosen carries the mark when the filling
        // is thinned out.
        place.obj_everpresent = true;
        chosen.push_back(place);
        if (s == d)
            title = title_of(entry);
    }
    task_list.add_pair(title);
    const std::size_t first = variant.slots[d].place_index;
    const std::size_t second = variant.slots[e].place_index;
    // The larger index goes first because removing a place may move those behind it. With indices
    // 2 and 5, removing 5 leaves 2 valid, but removing 2 first could leave 5 pointing at another
    // place or past the end.
    remove_place(remaining, std::max(first, second));
    remove_place(remaining, std::min(first, second));
    return {true, title};
}

void NecessaryObjectsPairs::generate_objs(GeneratedLevelContent& out, Game& game,
                                          const std::vector<Place>& places,
                                          const std::vector<bool>&, float random_filling_percentage,
                                          float not_everpresent_objects_percentage) {
    ProfileScope scope("NecessaryObjectsPairs::generate_objs");
    const ObjsDataManager& manager = game.objs_data_manager();
    std::vector<Place> remaining = places;
    const std::size_t total = remaining.size();

    const bool check_all = config_check_level_complete_ability;
    // In a task mode other than the two below, n stays 0 and no pairs are made.
    std::int32_t n = 0;
    if (task_mode == search_pairs_task_mode_titles) {
        n = task_list_elements_need();
        // The completeness check raises the count so that every listed title can be tried: 3 pairs
        // asked for and 5 titles give 5.
        if (check_all)
            n = std::max(n, std::int32_t(title_keys.size()));
    } else if (task_mode == search_pairs_task_mode_num) {
        n = task_list_elements_need();
        // The most pairs the places can hold, two places each; 7 places give 3.
        if (check_all)
            n = std::int32_t(total / 2);
    }
    std::vector<std::uint32_t> title_indices(title_keys.size());
    for (std::size_t i = 0; i < title_indices.size(); ++i)
        title_indices[i] = std::uint32_t(i);
    const std::vector<std::uint32_t> chosen_titles =
        n > 0 ? sample_objects(title_indices, std::uint32_t(n)) : std::vector<std::uint32_t>();

    out.objs.clear();
    out.task_elements.clear();
    // The local pointer and out share this list, so pairs added further down appear in the result
    // without another assignment.
    const auto list = boost::make_shared<TasksListPairs>(task_mode);
    list->set_output_group_0_capacity(output_group);
    out.task_list = list;
    out.output_group_0_capacity = output_group;

    std::vector<Place> chosen;
    Candidates objs = create_objs_data(manager);

    if (task_mode == search_pairs_task_mode_titles)
        for (std::uint32_t i : chosen_titles) {
            if (remaining.empty())
                break;
            const std::string& title = title_keys[i];
            const AddResult r = add_pair(manager, title, remaining, chosen, *list);
            // Erases by the title the pair was recorded under, which comes from the placed
            // object's first presentation. Neither the later pairs nor the random filling can then
            // bring in another object with that title.
            if (r.first)
                erase_objs_with_title(manager, objs, r.second);
            else
                lib::soft_check("Could not add pair with title_key = " + title);
        }
    // Makes up the pairs still lacking from the whole catalogue; in the num mode all pairs come
    // from here. Each success adds one title and a failure breaks out, so the loop ends.
    if (remaining.size() >= 2)
        while (pairs_count(*list) < n) {
            const AddResult r = add_pair(manager, objs, remaining, chosen, *list);
            if (!r.first)
                break;
            // Only the titles mode keeps titles apart. In the num mode the objects stay candidates
            // and may serve again.
            if (task_mode == search_pairs_task_mode_titles)
                erase_objs_with_title(manager, objs, r.second);
            if (remaining.size() < 2)
                break;
        }

    // The marking's own objects stay where it put them.
    for (std::size_t i = 0; i < remaining.size();) {
        const StrDup name = remaining[i].m_obj_creation_data.obj_name;
        if (name.empty()) {
            ++i;
            continue;
        }
        chosen.push_back(remaining[i]);
        // Keeps the filling from putting a second copy of an object that the marking already
        // shows.
        objs.erase(name.str());
        remove_place(remaining, i);
    }

    if (!objs.empty() && !remaining.empty()) {
        const double share = double(random_filling_percentage) / 100.0;
        // The share counts every place used so far, by pairs and by the marking too, not just by
        // the filling. With 20 places, 6 used and 50 percent asked for, 4 more are filled: 10 / 20
        // is no longer below 0.5. The total is not zero here, as some place remains.
        const auto used_share = [&] {
            return (long double)(total - remaining.size()) / (long double)(float(total));
        };
        if (used_share() < share) {
            ObjDataPtrs candidates;
            for (const auto& entry : objs)
                candidates.push_back(entry.second.obj);
            while (!candidates.empty()) {
                if (remaining.empty() || !(used_share() < share))
                    break;
                const std::pair<std::uint32_t, std::uint32_t> r =
                    place_random_candidate(manager, candidates, remaining);
                // A place index out of range means that nothing could be placed, so the filling
                // stops short of its share.
                if (r.first >= remaining.size())
                    break;
                chosen.push_back(remaining[r.first]);
                remove_place(remaining, r.first);
                // Each candidate is used at most once, so the filling does not repeat an object.
                remove_candidate(candidates, r.second);
            }
        }
    }

    // Left out under the completeness check, where n was raised above what the level asks for and
    // may be out of reach.
    if (!check_all && pairs_count(*list) != n)
        // "The task did not get the number of objects asked for."
        lib::soft_check("\xc2 \xe7\xe0\xe4\xe0\xed\xe8\xe5 \xed\xe5 \xef\xee\xef\xe0\xeb\xee "
                        "\xe7\xe0\xe4\xe0\xe2\xe0\xe5\xec\xee\xe5 \xf7\xe8\xf1\xeb\xee "
                        "\xef\xf0\xe5\xe4\xec\xe5\xf2\xee\xe2");
    thin_out_not_task_places(chosen, not_everpresent_objects_percentage);
    // Only the creation data leaves this method, so the thinning, which works on whole places, has
    // to come before the copy. Places left free were never added to chosen and do not appear in
    // the result.
    for (const Place& place : chosen) {
        if (place.m_obj_creation_data.obj_name.empty()) {
            lib::soft_check("!place.obj_name().empty()");
            continue;
        }
        out.objs.push_back(place.m_obj_creation_data);
    }
}

NecessaryObjectsPairs::Candidates create_objs_data(const ObjsDataManager& manager) {
    ProfileScope scope("create_objs_data");
    NecessaryObjectsPairs::Candidates objs;
    // Entries without an object are dropped here, so users of the map can rely on obj being set.
    // If a name occurs twice, the later object replaces the earlier one.
    for (const ObjsDataManager::ObjDataPtr& obj : manager.all_objs(false, false))
        if (obj)
            objs[obj->name.str()] = {obj, first_presentation_data(manager, *obj)};
    return objs;
}

void erase_objs_with_title(const ObjsDataManager& manager, NecessaryObjectsPairs::Candidates& objs,
                           const std::string& title) {
    // The last argument is false here but true where pairs are looked up, so items are removed
    // along with the rest. Erasing a name that is no longer in the map does nothing.
    for (const ObjsDataManager::ObjDataPtr& obj :
         manager.objs_with_title_key(BasicStrDup<char>(title), false, false))
        if (obj)
            objs.erase(obj->name.str());
}

} // namespace tarvo::game::logic
