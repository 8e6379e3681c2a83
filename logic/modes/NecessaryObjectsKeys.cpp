/*
 * Builds a play whose tasks are groups of objects recognised by their keys, and loads, checks and
 * stores those groups. Groups are served in list order: first from places whose object already
 * matches, then by putting matching objects on free places. Settled places move from the working
 * copy to a list of used ones, which next takes in the leftover fixed objects and the random
 * filling. That list is thinned and only then turned into the objects handed out, so whatever must
 * survive as a task has to be flagged on its place beforehand.
 */
#include "logic/modes/NecessaryObjectsKeys.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "logic/game/Game.h"
#include "logic/modes/PlaceFilling.h"
#include "logic/scene/ObjQueries.h"
#include "logic/tasks/TasksListGroups.h"
#include "platform/os/Random.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace tarvo::game::logic {

namespace {

Factory<NecessaryObjectsKeys> g_keys_factory("class tarvo::game::logic::NecessaryObjectsKeys");

// The group's objects that the marking does not hold yet, on the free places that accept
// them: the group's unused objects first, then any of them again, each draw on a free place
// it fits, until left objects are placed or no free place fits any.
void place_group_objs_on_free_places(const ObjsDataManager& manager, std::vector<Place>& used,
                                     TasksListGroups& list,
                                     const NecessaryObjectsKeys::KeyGroup& group,
                                     const ObjsByName& group_objs, const ObjsByName& pool_g,
                                     std::vector<Place>& work, std::int32_t left) {
    // Maps an object's name to the indices of the free places it fits. The indices hold because
    // work is left untouched until the very end; places used meanwhile are only noted in taken.
    std::map<std::string, std::vector<std::uint32_t>> fits;
    for (const auto& entry : group_objs)
        for (std::size_t i = 0; i < work.size(); ++i)
            if (work[i].m_obj_creation_data.obj_name.empty() && entry.second &&
                fits_place(manager, *entry.second, work[i]))
                fits[entry.first].push_back(std::uint32_t(i));
    std::set<std::uint32_t> taken;
    const std::size_t free_count = std::size_t(free_places_count(work));
    auto with_fits = [&fits](const ObjsByName& objs) {
        ObjDataPtrs result;
        for (const auto& entry : objs)
            if (fits.count(entry.first))
                result.push_back(entry.second);
        return result;
    };
    // The first round offers group objects not yet used. With 5 to place and 3 unused objects that
    // all find room, 3 come from this round and 2 from a refill, which may repeat objects.
    ObjDataPtrs cands = with_fits(pool_g);
    // A negative count never gets to the stop at 0 by ordinary counting down, so it fills until no
    // free place fits.
    if (left != 0)
        while (!fits.empty() && free_count != taken.size()) {
            // The refill cannot come out empty: the loop runs only while fits has entries, and
            // their names all come from group_objs. The draw below therefore has something to
            // choose from.
            if (cands.empty())
                cands = with_fits(group_objs);
            const std::uint32_t d = draw_below(cands.size());
            const std::string name = cands[d]->name.str();
            std::vector<std::uint32_t>& fitting = fits[name];
            std::vector<std::uint32_t> free;
            for (auto it = fitting.begin(); it != fitting.end();)
                if (taken.count(*it)) {
                    it = fitting.erase(it);
                } else {
                    free.push_back(*it);
                    ++it;
                }
            // All places this object fits are taken. Dropping it from both fits and cands keeps it
            // out of this round and of later refills, and lets the loop end; left is not lowered.
            if (free.empty()) {
                fits.erase(name);
                remove_candidate(cands, d);
                continue;
            }
            const std::uint32_t u = free[draw_below(free.size())];
            used.push_back(work[u]);
            used.back().m_obj_creation_data.obj_name = cands[d]->name;
            // Set on the copy in used, as is done for marked places, so that thinning finds every
            // task place flagged alike.
            used.back().obj_everpresent = true;
            // Called once per object placed, so the list follows what really found a place and not
            // the number the group asked for.
            list.add_group(group.title_key, group.keys);
            taken.insert(u);
            remove_candidate(cands, d);
            if (--left == 0)
                break;
        }
    // The set is sorted, and going through it backwards removes the highest index first, which
    // leaves the lower ones valid.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        remove_place(work, *it);
}

} // namespace

void read_group_entries(const popcap::xml::Document& document, const std::string& path,
                        NecessaryObjectsKeys::KeyGroups& groups) {
    // Emptied before the lookup, so a missing node means no groups. Entries without a title_key or
    // num are skipped, and the rest keep the document's order, in which the generator serves them.
    groups.clear();
    const popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        return;
    for (const popcap::xml::NodePtr& child : node->children) {
        if (!child || child->name != "group")
            continue;
        const popcap::xml::Attribute* title_key = child->find_attribute("title_key");
        const popcap::xml::Attribute* num = child->find_attribute("num");
        if (!title_key || !num)
            continue;
        NecessaryObjectsKeys::KeyGroup group;
        group.title_key = to_narrow(title_key->value);
        group.num = num->as_int();
        group.keys.load_xml(*child);
        groups.push_back(group);
    }
}

void NecessaryObjectsKeys::write(io::OStream& out) const {
    NecessaryObjects::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(groups.size()));
    for (const KeyGroup& group : groups) {
        if (!out.good())
            return;
        // Each group has its own version byte besides the one of the whole record; read takes both
        // in but does not act on them.
        io::write_pod1(out, std::uint8_t(0));
        out.write_string(group.title_key);
        io::write_pod4(out, group.num);
        group.keys.write(out);
    }
}

void NecessaryObjectsKeys::read(io::IStream& in) {
    NecessaryObjects::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    std::int32_t count = 0;
    // A group takes at least its version byte, the title's length, num and the keys' record.
    if (!io::read_count(in, count) || !in.check_length(count, 14, "Key group count"))
        return;
    // The member is replaced only after the whole list was read without failure; otherwise the
    // former groups stay, though the base fields may already have changed.
    KeyGroups read_groups;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        KeyGroup group;
        io::read_pod1(in, version);
        in.read_string(group.title_key);
        io::read_pod4(in, group.num);
        group.keys.read(in);
        read_groups.push_back(group);
    }
    if (!in.fail())
        groups = read_groups;
}

bool NecessaryObjectsKeys::is_data_correct(const ObjsDataManager& objs_data_manager) {
    // Stops at the first group whose keys no object matches and logs those keys. Without groups
    // the data counts as correct.
    for (const KeyGroup& group : groups)
        if (objs_data_manager.obj_datas_with_keys(group.keys, false, true).empty()) {
            log_info_channel.record()
                << "\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 c item = false "
                   "\xe8 keys = "
                << std::endl;
            group.keys.dump();
            return false;
        }
    return true;
}

void NecessaryObjectsKeys::save_xml(popcap::xml::Document&, const std::string&) const {
    throw_exception("NOT IMPLEMENTED");
}

void NecessaryObjectsKeys::load_xml(const popcap::xml::Document& document,
                                    const std::string& path) {
    NecessaryObjects::load_xml(document, path);
    read_group_entries(document, path, groups);
}

void NecessaryObjectsKeys::generate_objs(GeneratedLevelContent& out, Game& game,
                                         const std::vector<Place>& places, const std::vector<bool>&,
                                         float random_filling_percentage,
                                         float not_everpresent_objects_percentage) {
    const ObjsDataManager& manager = game.objs_data_manager();
    std::vector<Place> work(places);
    const std::size_t n_all = places.size();
    out.objs.clear();
    const auto list = boost::make_shared<TasksListGroups>();
    list->set_output_group_0_capacity(output_group);
    out.task_list = list;
    std::vector<Place> used;
    ObjsByName pool = randomable_objs_by_name(manager, false);

    for (const KeyGroup& group : groups) {
        // Taken from the catalogue for each group and not from pool, so what earlier groups
        // removed from pool does not narrow this group's choice.
        const ObjsByName group_objs = randomable_objs_by_name(manager, group.keys, false);
        ObjsByName pool_g = group_objs;
        std::int32_t left = group.num;
        std::vector<std::uint32_t> marked;
        for (std::size_t i = 0; i < work.size(); ++i) {
            const StrDup& name = work[i].m_obj_creation_data.obj_name;
            if (!name.empty() && obj_has_presentation_with_keys(manager, name, group.keys))
                marked.push_back(std::uint32_t(i));
        }
        // At most num of the matching places are used. With num 4 and 2 marked places, both are
        // taken and 2 objects remain for free places; with num 2 and 3 marked, the third stays in
        // work, where a later group may still claim it.
        std::vector<std::uint32_t> chosen = sample_objects(marked, std::uint32_t(group.num));
        std::sort(chosen.begin(), chosen.end());
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
            const Place& place = work[*it];
            const StrDup name = place.m_obj_creation_data.obj_name;
            if (name.empty() || !obj_has_presentation_with_keys(manager, name, group.keys))
                lib::soft_check("!place.obj_name().empty() && "
                                "is_any_state_contain_keys(objs_data_manager, place.obj_name(), "
                                "group.keys)");
            used.push_back(place);
            used.back().obj_everpresent = true;
            list->add_group(group.title_key, group.keys);
            pool.erase(name.str());
            pool_g.erase(name.str());
            // Must follow the copy into used, because place refers into work. The name was copied
            // beforehand for the same reason, and the descending order keeps the remaining chosen
            // indices right.
            remove_place(work, *it);
            --left;
        }
        place_group_objs_on_free_places(manager, used, *list, group, group_objs, pool_g, work,
                                        left);
        // What could serve this group is not random filling.
        erase_objs_with_keys(manager, pool, group.keys);
    }

    // Fixed objects that no group claimed join the play with their everpresent flag as the marking
    // set it. Taking them out of the pool keeps random filling from placing them again.
    for (std::size_t i = 0; i < work.size();) {
        const StrDup name = work[i].m_obj_creation_data.obj_name;
        if (name.empty()) {
            ++i;
            continue;
        }
        used.push_back(work[i]);
        pool.erase(name.str());
        remove_place(work, i);
    }

    ObjDataPtrs candidates = objs_map_values(pool);
    while (!candidates.empty()) {
        // work is tested first, which also rules out a division by zero when there are no places.
        // With 10 places and 30 %, filling goes on at 2 used places and stops at 3.
        if (work.empty() || !(static_cast<long double>(random_filling_percentage) / 100 >
                              static_cast<long double>(n_all - work.size()) / n_all))
            break;
        const std::pair<std::uint32_t, std::uint32_t> placed =
            place_random_candidate(manager, candidates, work);
        // An index past the end reports that no remaining candidate could be placed, so filling
        // ends below the wanted share.
        if (placed.first >= work.size())
            break;
        used.push_back(work[placed.first]);
        remove_place(work, placed.first);
        remove_candidate(candidates, placed.second);
    }

    // Receives only the places and the percentage, so obj_everpresent is the mark this function
    // leaves on them for tasks. It has to run before the records are copied out, as out.objs
    // carries only each place's creation data.
    thin_out_not_task_places(used, not_everpresent_objects_percentage);
    for (const Place& place : used) {
        if (place.m_obj_creation_data.obj_name.empty())
            lib::soft_check("!place.obj_name().empty()");
        out.objs.push_back(place.m_obj_creation_data);
    }
}

} // namespace tarvo::game::logic
