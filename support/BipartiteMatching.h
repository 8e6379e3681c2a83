#pragma once
// The maximum matching between x nodes (required objects) and y nodes (places) that the
// content checks run to see whether a level's marking can host what a mode requires. So far
// the data and its lifetime; the augmenting search comes with the play modes.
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

    std::uint32_t matching_size() const;

private:
    struct Private;
    std::unique_ptr<Private> m;
};

} // namespace tarvo::game::lib::maximum_bipartite_matching
