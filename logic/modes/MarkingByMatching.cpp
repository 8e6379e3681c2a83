/*
 * Decides whether the given places can host a mode's objects by linking objects to the places they
 * fit and growing a matching over those links. Required objects take the first node numbers and
 * candidates follow, and both counting steps below rely on that order.
 */
#include "logic/modes/MarkingByMatching.h"

#include "support/BipartiteMatching.h"

#include <algorithm>

namespace tarvo::game::logic {

namespace {

bool any_fits(const ObjsDataManager& manager, const ObjDataPtrs& alternatives, const Place& place) {
    for (const boost::shared_ptr<ObjData>& obj : alternatives)
        if (obj && fits_place(manager, *obj, place))
            return true;
    return false;
}

} // namespace

bool check_marking_by_matching(const ObjsDataManager& manager,
                               const std::vector<ObjDataPtrs>& required,
                               const ObjDataPtrs& candidates, std::int32_t extra_needed,
                               const std::vector<Place>& places) {
    namespace mbm = lib::maximum_bipartite_matching;
    boost::shared_ptr<mbm::Graph> graph(new mbm::Graph);
    graph->y_count = std::int32_t(places.size());
    for (const ObjDataPtrs& alternatives : required) {
        // The node is added even when no place fits. It then has no edges and can never be
        // matched, so a required object without usable alternatives makes the whole check fail.
        graph->adjacency.emplace_back();
        for (std::size_t j = 0; j < places.size(); ++j)
            if (any_fits(manager, alternatives, places[j]))
                graph->adjacency.back().push_back(std::int32_t(j));
    }
    for (const boost::shared_ptr<ObjData>& candidate : candidates) {
        graph->adjacency.emplace_back();
        for (std::size_t j = 0; j < places.size(); ++j)
            if (candidate && fits_place(manager, *candidate, places[j]))
                graph->adjacency.back().push_back(std::int32_t(j));
    }
    graph->x_count = std::int32_t(graph->adjacency.size());
    mbm::BipartiteMatching matching;
    matching.set_graph(graph);
    const std::int32_t required_count = std::int32_t(required.size());
    for (std::int32_t x = 0; x < required_count; ++x)
        matching.try_augment(x);
    if (matching.matching_size() != std::uint32_t(required_count))
        return false;
    // An augmenting path may move a required object to another place but never leaves it without
    // one, so all growth from here on counts candidates.
    for (std::int32_t x = required_count; x < graph->x_count; ++x)
        matching.try_augment(x);
    // With 2 required objects and 3 extra wanted, the matching must reach 5. A negative extra
    // counts as 0, and the 64-bit sum cannot overflow.
    return std::int64_t(matching.matching_size()) >=
           std::int64_t(required_count) + std::max<std::int64_t>(extra_needed, 0);
}

} // namespace tarvo::game::logic
