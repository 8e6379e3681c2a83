#pragma once
// The marking check of the by-keys mode: every key group's objects that the marked places do
// not hold yet must find free places that accept them. Each group's remaining objects are
// spread evenly over its candidates (the least used first); the last, incomplete round of that
// spread becomes a choice among the candidates. One bipartite matching over all groups decides,
// with a repair step that lets an earlier group move its choice aside for a later one.
#include "logic/modes/PlaceFilling.h"
#include "support/BipartiteMatching.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

// One key group that still needs objects.
struct KeyGroupNeed {
    // Randomable, not items, carrying the group's keys, in catalogue order.
    ObjDataPtrs objs;
    // Per candidate: how many marked places already hold it.
    std::vector<std::int32_t> uses;
    std::int32_t need = 0;
};

class KeyGroupsMatching {
public:
    struct GroupInfo {
        // Each must get a free place (an object may occur several times).
        ObjDataPtrs required;
        // optional_needed of these must get one.
        ObjDataPtrs optional;
        std::int32_t optional_needed = 0;
    };

    // The candidates raised level by level to equal uses; a negative or zero need, or no
    // candidates, gives an empty info.
    static GroupInfo make_group_info(const KeyGroupNeed& need);

    // Whether every need can be met on the free places.
    bool check_key_groups_by_matching(const ObjsDataManager& manager,
                                      const std::vector<KeyGroupNeed>& needs,
                                      const std::vector<Place>& free_places);

    // The x node ranges of group g: its required entries, then its optional ones.
    std::int32_t required_begin(std::size_t g) const;
    std::int32_t optional_begin(std::size_t g) const;
    std::int32_t optional_end(std::size_t g) const;
    // (group index, 0 required or 1 optional) of an x node.
    std::pair<std::size_t, int> group_of(std::int32_t x) const;

    const std::vector<GroupInfo>& groups_info() const { return m_groups_info; }

private:
    std::vector<GroupInfo> m_groups_info;
    boost::shared_ptr<lib::maximum_bipartite_matching::Graph> graph;
};

} // namespace tarvo::game::logic
