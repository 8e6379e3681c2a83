#pragma once
// The maximum matching between x nodes (required objects) and y nodes (places) that the
// content checks run to see whether a level's marking can host what a mode requires, and that
// the restore-places mini-game uses to pair pieces with slots. The augmenting search scans
// adjacency lists from their ends, which decides which of several matchings is found.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvo::game::lib::maximum_bipartite_matching {

struct Graph {
    // For each x node, the y nodes it may be matched to, in the order they were added.
    std::vector<std::vector<std::int32_t>> adjacency;
    std::int32_t x_count = 0;
    std::int32_t y_count = 0;
};

class BipartiteMatching {
public:
    BipartiteMatching();
    // Frees the search lists and releases the graph.
    ~BipartiteMatching();
    BipartiteMatching(const BipartiteMatching&) = delete;
    BipartiteMatching& operator=(const BipartiteMatching&) = delete;

    // Starts over with no pairs.
    void set_graph(const boost::shared_ptr<Graph>& graph);
    // Searches an augmenting path from x and flips it. Meant for an unmatched x: from a matched
    // one it still flips a path and counts one pair more.
    bool try_augment(std::int32_t x);
    // try_augment for every x node in order.
    void compute();
    bool is_x_node_in_use(std::int32_t x) const;
    // Nothing for an unmatched x.
    void unmatch(std::int32_t x);
    // The x nodes reachable from x by alternating paths, in discovery order, x itself not
    // included.
    std::vector<std::int32_t> reachable_x_nodes(std::int32_t x);
    // -1 when unmatched.
    std::int32_t y_of(std::int32_t x) const;
    std::int32_t x_of(std::int32_t y) const;

    std::uint32_t matching_size() const;

private:
    struct Private;
    std::unique_ptr<Private> m;
};

} // namespace tarvo::game::lib::maximum_bipartite_matching
