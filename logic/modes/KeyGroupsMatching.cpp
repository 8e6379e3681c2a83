/*
 * Decides whether the empty places can take the objects that the key groups still lack.
 * NecessaryObjectsKeys::check_marking subtracts what the places already hold and passes the open
 * needs on; make_group_info splits each need into objects that must be used and a choice among
 * others. These become the x nodes of a bipartite graph, with the free places as y nodes, numbered
 * group by group with required before optional. The index helpers rely on that order and on
 * m_groups_info, which check_key_groups_by_matching rebuilds first. Required objects are matched
 * before optional ones.
 */
#include "logic/modes/KeyGroupsMatching.h"

#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/modes/NecessaryObjectsKeys.h"
#include "logic/scene/ObjQueries.h"
#include "support/ValueParsers.h"

#include <algorithm>
#include <numeric>

namespace tarvo::game::logic {

// Spreads the need in rounds over the least used objects, letting each level catch up with the
// next before that one joins. With uses A 0, B 0, C 2 and a need of 5, two rounds make A, B, A, B
// required; the last one is any of A, B, C, so optional holds all three and optional_needed is 1.
KeyGroupsMatching::GroupInfo KeyGroupsMatching::make_group_info(const KeyGroupNeed& need) {
    GroupInfo info;
    // A negative need would never be reached by the rounds below.
    if (need.objs.empty() || need.need <= 0)
        return info;
    const std::size_t n = need.objs.size();
    auto uses = [&need](std::size_t i) { return i < need.uses.size() ? need.uses[i] : 0; };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&uses](std::size_t a, std::size_t b) { return uses(a) < uses(b); });
    const std::uint32_t wanted = std::uint32_t(need.need);
    std::uint32_t raised = 0;
    ObjDataPtrs prefix;
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start;
        while (end < n && uses(order[end]) == uses(order[start]))
            prefix.push_back(need.objs[order[end++]]);
        const bool last = end == n;
        const std::int64_t steps = last ? 0 : std::int64_t(uses(order[end])) - uses(order[start]);
        const std::uint32_t p = std::uint32_t(prefix.size());
        for (std::int64_t s = 0; last || s < steps; ++s) {
            // The strict comparison makes an exactly filled round required: a need of 3 over 3
            // unused objects takes all, and the next round ends with optional_needed 0.
            if (wanted < raised + p) {
                if (wanted != raised)
                    info.optional = prefix;
                info.optional_needed = std::int32_t(wanted - raised);
                return info;
            }
            // An object required in two rounds appears twice and becomes two x nodes, each needing
            // a place of its own.
            info.required.insert(info.required.end(), prefix.begin(), prefix.end());
            raised += p;
        }
        start = end;
    }
    return info;
}

// Group g starts after all nodes of the groups before it: with 4 required and 3 optional in group
// 0, group 1 starts at 7.
std::int32_t KeyGroupsMatching::required_begin(std::size_t g) const {
    if (g >= m_groups_info.size()) {
        lib::soft_check("group_dst_index < m_groups_info.size()");
        return 0;
    }
    std::int32_t begin = 0;
    for (std::size_t i = 0; i < g; ++i)
        begin += std::int32_t(m_groups_info[i].required.size() + m_groups_info[i].optional.size());
    return begin;
}

std::int32_t KeyGroupsMatching::optional_begin(std::size_t g) const {
    if (g >= m_groups_info.size()) {
        lib::soft_check("group_index < m_groups_info.size()");
        return 0;
    }
    return required_begin(g) + std::int32_t(m_groups_info[g].required.size());
}

std::int32_t KeyGroupsMatching::optional_end(std::size_t g) const {
    if (g >= m_groups_info.size()) {
        lib::soft_check("group_index < m_groups_info.size()");
        return 0;
    }
    return optional_begin(g) + std::int32_t(m_groups_info[g].optional.size());
}

std::pair<std::size_t, int> KeyGroupsMatching::group_of(std::int32_t x) const {
    std::int32_t begin = 0;
    for (std::size_t g = 0; g < m_groups_info.size(); ++g) {
        const std::int32_t optional = begin + std::int32_t(m_groups_info[g].required.size());
        const std::int32_t end = optional + std::int32_t(m_groups_info[g].optional.size());
        if (begin <= x && x < optional)
            return {g, 0};
        if (optional <= x && x < end)
            return {g, 1};
        begin = end;
    }
    return {m_groups_info.size(), -1};
}

bool KeyGroupsMatching::check_key_groups_by_matching(const ObjsDataManager& manager,
                                                     const std::vector<KeyGroupNeed>& needs,
                                                     const std::vector<Place>& free_places) {
    namespace mbm = lib::maximum_bipartite_matching;
    m_groups_info.clear();
    for (const KeyGroupNeed& need : needs)
        m_groups_info.push_back(make_group_info(need));
    graph.reset(new mbm::Graph);
    graph->y_count = std::int32_t(free_places.size());
    auto add_x = [&](const ObjDataPtrs& objs) {
        for (const boost::shared_ptr<ObjData>& obj : objs) {
            // A node is added even for a null object or one that fits nowhere; skipping it would
            // shift the numbers of the later nodes.
            graph->adjacency.emplace_back();
            for (std::size_t j = 0; j < free_places.size(); ++j)
                if (obj && fits_place(manager, *obj, free_places[j]))
                    graph->adjacency.back().push_back(std::int32_t(j));
        }
    };
    for (const GroupInfo& info : m_groups_info) {
        add_x(info.required);
        add_x(info.optional);
    }
    graph->x_count = std::int32_t(graph->adjacency.size());
    mbm::BipartiteMatching matching;
    matching.set_graph(graph);

    // An augmenting path may move earlier objects to other places but unmatches none, so a
    // required object that cannot be added settles the answer.
    for (std::size_t g = 0; g < m_groups_info.size(); ++g)
        for (std::int32_t x = required_begin(g); x < optional_begin(g); ++x)
            if (!matching.try_augment(x))
                return false;

    for (std::size_t g = 0; g < m_groups_info.size(); ++g) {
        const std::int32_t n = m_groups_info[g].optional_needed;
        if (n <= 0)
            continue;
        std::int32_t count = 0;
        for (std::int32_t x = optional_begin(g); count != n; ++x) {
            if (x >= optional_end(g))
                return false;
            if (matching.try_augment(x)) {
                ++count;
                continue;
            }
            // An optional object of a group met before may hold the place x needs: when that
            // group can take another of its optional objects instead, it lets the place go.
            std::vector<bool> visited(m_groups_info.size(), false);
            // Example: group 0 needs one of A and B, and A holds the only place that x fits. If B
            // can go elsewhere, B is matched, A is unmatched and x takes the place, so group 0
            // still has one. Required owners are passed over since all of them must stay.
            for (std::int32_t r : matching.reachable_x_nodes(x)) {
                const std::pair<std::size_t, int> owner = group_of(r);
                if (owner.second != 1 || visited[owner.first])
                    continue;
                visited[owner.first] = true;
                bool moved = false;
                for (std::int32_t h = optional_begin(owner.first);
                     h < optional_end(owner.first) && !moved; ++h)
                    moved = !matching.is_x_node_in_use(h) && matching.try_augment(h);
                if (!moved)
                    continue;
                if (!matching.is_x_node_in_use(r)) {
                    lib::soft_check("bipartite_matching.is_x_node_in_use(reachable_x_node)");
                } else {
                    matching.unmatch(r);
                    if (matching.try_augment(x))
                        ++count;
                    else
                        lib::soft_check("inserted");
                }
                break;
            }
        }
    }
    return true;
}

bool NecessaryObjectsKeys::check_marking(Game& game, const std::vector<Place>& places) {
    ProfileScope scope("NecessaryObjectsKeys::check_marking");
    const ObjsDataManager& manager = game.objs_data_manager();
    std::vector<KeyGroupNeed> needs;
    // Shared by all groups: the first group whose objs contain a place's object claims it, and
    // later groups skip that place, so the order of groups matters.
    std::vector<bool> used_places(places.size(), false);
    for (const KeyGroup& group : groups) {
        KeyGroupNeed need;
        need.objs = manager.obj_datas_with_keys(group.keys, true, true);
        need.uses.assign(need.objs.size(), 0);
        need.need = group.num;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const StrDup& name = places[i].m_obj_creation_data.obj_name;
            if (used_places[i] || name.empty())
                continue;
            if (need.need != 0 && obj_has_presentation_with_keys(manager, name, group.keys))
                --need.need;
            for (std::size_t c = need.objs.size(); c-- > 0;)
                if (need.objs[c] && need.objs[c]->name == name) {
                    used_places[i] = true;
                    // Feeds make_group_info, which then prefers objects that the places hold less
                    // often.
                    ++need.uses[c];
                    break;
                }
        }
        if (need.need != 0)
            needs.push_back(need);
    }
    std::vector<Place> free_places;
    for (const Place& place : places)
        if (place.m_obj_creation_data.obj_name.empty())
            free_places.push_back(place);
    KeyGroupsMatching matching;
    // With no open need the graph has no x nodes and the result is true.
    return matching.check_key_groups_by_matching(manager, needs, free_places);
}

} // namespace tarvo::game::logic
